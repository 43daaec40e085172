/*
 * Reads one atom or bond line of a molfile block. Each reader first parses the whole line as text
 * and, when every item parses, skips past it; otherwise it reads the same items one by one from
 * the file and then skips the rest of the line. Both paths take the same items in the same order:
 * x, y, z, three symbol characters, mass difference and charge code, or first atom, second atom
 * and bond type.
 */
#include "sd_lines.h"

#include "text_numbers.h"
#include "textfile_inplace.h"

#include <cstddef>

namespace vyl::sdlines {

void ReadAtomItems(TTextFile& In, AtomLine& Atom) {
  for (double& v : Atom.XYZ) v = In.ReadReal();
  for (char& c : Atom.Symbol) c = In.ReadChar();
  Atom.MassDiff = In.ReadInteger();
  Atom.ChargeCode = In.ReadInteger();
  In.SkipLine();
}

void ReadBondItems(TTextFile& In, BondLine& Bond) {
  Bond.First = In.ReadInteger();
  Bond.Second = In.ReadInteger();
  Bond.Type = In.ReadInteger();
  In.SkipLine();
}

bool ParseAtomLine(std::string_view Line, AtomLine& Atom) {
  const char* p = Line.data();
  const char* const End = p + Line.size();
  // A failed item returns false at once, and the caller then reads the line item by item, which
  // assigns every field again.
  for (double& v : Atom.XYZ)
    if (!textnum::TakeRealItem(p, End, v)) return false;
  // The symbol is the three characters after z, the blank that ended z
  // first; a line end among them would be read as a character.
  if (End - p < static_cast<std::ptrdiff_t>(Atom.Symbol.size())) return false;
  for (char& c : Atom.Symbol) c = *p++;
  return textnum::TakeIntegerItem(p, End, Atom.MassDiff) && textnum::TakeIntegerItem(p, End, Atom.ChargeCode);
}

bool ParseBondLine(std::string_view Line, BondLine& Bond) {
  const char* p = Line.data();
  const char* const End = p + Line.size();
  return textnum::TakeIntegerItem(p, End, Bond.First) && textnum::TakeIntegerItem(p, End, Bond.Second) &&
         textnum::TakeIntegerItem(p, End, Bond.Type);
}

void ReadAtomLine(TTextFile& In, AtomLine& Atom) {
  std::string_view Line;
  if (TextFileInPlace::PeekLine(In, Line) && ParseAtomLine(Line, Atom))
    TextFileInPlace::SkipLine(In, Line);
  else
    ReadAtomItems(In, Atom);
}

void ReadBondLine(TTextFile& In, BondLine& Bond) {
  std::string_view Line;
  if (TextFileInPlace::PeekLine(In, Line) && ParseBondLine(Line, Bond))
    TextFileInPlace::SkipLine(In, Line);
  else
    ReadBondItems(In, Bond);
}

}  // namespace vyl::sdlines
