// Private: the pixels of one-pixel lines and the dash patterns of pens.
#pragma once

#include <Vyl_graphics.h>

#include <cstdint>
#include <functional>

namespace vyl {

// Calls Visit(x, y) for every pixel of the line from A towards B that lies
// in Clip; B itself is not part of the line. Index counts the pixels from
// the start (for dashes) and goes on from FirstIndex; the line's length in
// pixels is returned.
int64_t RasterizeLine(TPoint A, TPoint B, const TRect& Clip, int64_t FirstIndex,
                      const std::function<void(int32_t X, int32_t Y, int64_t Index)>& Visit);

// On and off lengths in pixels of a one-pixel pen; {0, 0} for a solid pen.
struct TDashPattern {
  int32_t On = 0;
  int32_t Off = 0;
};
TDashPattern DashPattern(TPenStyle Style);
bool DashCovers(const TDashPattern& Dash, int64_t Index);

// Cuts the segment A-B to the square of half-width kFarCoord; false when
// nothing of it is left.
bool CutToFarBox(TPoint& A, TPoint& B);

}  // namespace vyl
