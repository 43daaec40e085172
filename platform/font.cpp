/*
 * Holds a font's name, size, style, colour and quality; each setter stores only a differing value
 * and then calls Changed, so the change handler runs only on a real change.
 */
#include <Vyl_graphics.h>

namespace vyl {

void TFont::CopyValues(const TFont& Other) {
  FName = Other.FName;
  FSize = Other.FSize;
  FStyle = Other.FStyle;
  FColor = Other.FColor;
  FQuality = Other.FQuality;
}

void TFont::Assign(const TFont& Source) {
  // Assigning a font to itself returns before Changed, so no handler runs; any other Assign copies
  // all five values and fires once, even if none differed.
  if (&Source == this) return;
  CopyValues(Source);
  Changed();
}

void TFont::Changed() {
  if (FOnChange) FOnChange(this);
}

void TFont::SetName(const std::string& Value) {
  if (Value == FName) return;
  FName = Value;
  Changed();
}

void TFont::SetSize(int32_t Value) {
  if (Value == FSize) return;
  FSize = Value;
  Changed();
}

void TFont::SetStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TFont::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TFont::SetQuality(TFontQuality Value) {
  if (Value == FQuality) return;
  FQuality = Value;
  Changed();
}

}  // namespace vyl
