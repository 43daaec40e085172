#include <Vyl_graphics.h>

namespace vyl {

TColor ColorToRGB(TColor Color) {
  if ((Color & 0xFF000000) != clSystemColor) return Color & 0x00FFFFFF;
  switch (Color & 0xFF) {
    case 15: return RGB(240, 240, 240);  // button face
    case 16: return RGB(160, 160, 160);  // button shadow
    case 20: return RGB(255, 255, 255);  // button highlight
    default: return clBlack;
  }
}

}  // namespace vyl
