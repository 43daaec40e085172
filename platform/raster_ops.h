// Private: pixel-by-pixel combining for copy modes and pen modes.
#pragma once

#include <Vyl_graphics.h>

#include <cstdint>
#include <cstring>

namespace vyl {

enum class TRasterOp : uint8_t { Copy, NotCopy, And, Or, Xor, Not, Black, White, Nop };

TRasterOp PenModeOp(TPenMode Mode);
TRasterOp CopyModeOp(TCopyMode Mode);

// Src and Dst are 0xRRGGBB pixel values; so is the result.
uint32_t ApplyRasterOp(TRasterOp Op, uint32_t Src, uint32_t Dst);

// Between TColor (0xBBGGRR, possibly a system colour) and a surface pixel.
uint32_t ColorToPixel(TColor Color);
TColor PixelToColor(uint32_t Pixel);

// Surface memory is bytes; pixels are read and written without type punning.
inline uint32_t LoadPixel(const unsigned char* P) {
  uint32_t V;
  std::memcpy(&V, P, sizeof V);
  return V;
}
inline void StorePixel(unsigned char* P, uint32_t V) { std::memcpy(P, &V, sizeof V); }

}  // namespace vyl
