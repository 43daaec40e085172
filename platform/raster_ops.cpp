/*
 * Maps pen modes and copy modes onto one set of raster operations and combines a source and
 * destination pixel by that operation. It also converts between TColor values and surface pixels,
 * which keep red in the high byte instead of the low one.
 */
#include "raster_ops.h"

namespace vyl {

TRasterOp PenModeOp(TPenMode Mode) {
  switch (Mode) {
    case pmCopy: return TRasterOp::Copy;
    case pmNotCopy: return TRasterOp::NotCopy;
    case pmMask: return TRasterOp::And;
    case pmMerge: return TRasterOp::Or;
    case pmXor: return TRasterOp::Xor;
    case pmNot: return TRasterOp::Not;
    case pmBlack: return TRasterOp::Black;
    case pmWhite: return TRasterOp::White;
    case pmNop: return TRasterOp::Nop;
  }
  // Reached only for a value outside the enumerators; plain copy is the fallback.
  return TRasterOp::Copy;
}

TRasterOp CopyModeOp(TCopyMode Mode) {
  switch (Mode) {
    case cmSrcCopy: return TRasterOp::Copy;
    case cmSrcAnd: return TRasterOp::And;
    case cmSrcPaint: return TRasterOp::Or;
    case cmSrcInvert: return TRasterOp::Xor;
  }
  return TRasterOp::Copy;
}

uint32_t ApplyRasterOp(TRasterOp Op, uint32_t Src, uint32_t Dst) {
  // Every result is cut to the low 24 bits, so the top byte of a pixel word stays zero; e.g.
  // NotCopy of 0x00123456 gives 0x00EDCBA9, not 0xFFEDCBA9.
  constexpr uint32_t kMask = 0x00FFFFFF;
  switch (Op) {
    case TRasterOp::Copy: return Src & kMask;
    case TRasterOp::NotCopy: return ~Src & kMask;
    case TRasterOp::And: return Src & Dst & kMask;
    case TRasterOp::Or: return (Src | Dst) & kMask;
    case TRasterOp::Xor: return (Src ^ Dst) & kMask;
    case TRasterOp::Not: return ~Dst & kMask;
    case TRasterOp::Black: return 0;
    case TRasterOp::White: return kMask;
    case TRasterOp::Nop: return Dst & kMask;
  }
  return Dst & kMask;
}

uint32_t ColorToPixel(TColor Color) {
  // ColorToRGB runs first, so a TColor that may be a system colour becomes plain RGB before its
  // channels are taken.
  TColor C = ColorToRGB(Color);
  return (uint32_t{GetRValue(C)} << 16) | (uint32_t{GetGValue(C)} << 8) | GetBValue(C);
}

TColor PixelToColor(uint32_t Pixel) {
  return RGB(static_cast<uint8_t>(Pixel >> 16), static_cast<uint8_t>(Pixel >> 8),
             static_cast<uint8_t>(Pixel));
}

}  // namespace vyl
