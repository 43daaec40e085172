#include <Vyl_graphics.h>

#include "canvas_target.h"
#include "raster_ops.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vyl {

namespace {

// Maps destination offset i (0..|DstLen|-1) to a source coordinate, nearest
// pixel centre, mirrored when the two lengths have opposite signs.
int64_t SourceCoord(int64_t i, int64_t SrcFrom, int64_t SrcLen, int64_t DstLen) {
  const int64_t Ad = std::llabs(DstLen), As = std::llabs(SrcLen);
  if ((SrcLen < 0) != (DstLen < 0)) i = Ad - 1 - i;
  return std::min(SrcFrom, SrcFrom + SrcLen) + (2 * i + 1) * As / (2 * Ad);
}

// How a sampled pixel shows on a vector file, where the destination cannot
// be read: AND leaves the destination under white, OR and XOR under black.
// Exact for the black-and-white masks that transparent drawing uses.
bool VectorSkips(TRasterOp Op, uint32_t Src) {
  switch (Op) {
    case TRasterOp::And: return Src == 0xFFFFFF;
    case TRasterOp::Or:
    case TRasterOp::Xor: return Src == 0;
    default: return false;
  }
}

}  // namespace

void TCanvas::Draw(int32_t X, int32_t Y, const TBitmap& Bitmap) {
  X = std::clamp(X, -kFarCoord, kFarCoord);
  Y = std::clamp(Y, -kFarCoord, kFarCoord);
  CopyRect({X, Y, X + Bitmap.Width(), Y + Bitmap.Height()}, Bitmap.Canvas(),
           {0, 0, Bitmap.Width(), Bitmap.Height()});
}

void TCanvas::CopyRect(const TRect& Dest, const TCanvas& Canvas, const TRect& Source) {
  TCanvasTarget DT, ST;
  if (!GetTarget(DT) || !GetCanvasTarget(Canvas, ST) || !ST.Raster) return;
  const int64_t Dw = int64_t{Dest.Right} - Dest.Left, Dh = int64_t{Dest.Bottom} - Dest.Top;
  const int64_t Sw = int64_t{Source.Right} - Source.Left, Sh = int64_t{Source.Bottom} - Source.Top;
  if (Dw == 0 || Dh == 0 || Sw == 0 || Sh == 0) return;

  // Only destination pixels inside the clip are sampled, so the work is
  // bounded by the surface whatever rectangles come in.
  const TRect DNorm{std::min(Dest.Left, Dest.Right), std::min(Dest.Top, Dest.Bottom),
                    std::max(Dest.Left, Dest.Right), std::max(Dest.Top, Dest.Bottom)};
  const TRect Vis = IntersectRect(DNorm, ClipRect());
  if (Vis.IsEmpty()) return;
  const int32_t Vw = Vis.Width(), Vh = Vis.Height();

  // Sample first, combine afterwards: source and destination may share a surface.
  cairo_surface_flush(ST.Surface);
  const unsigned char* SData = cairo_image_surface_get_data(ST.Surface);
  const int SStride = cairo_image_surface_get_stride(ST.Surface);
  std::vector<uint32_t> Pix(size_t(Vw) * size_t(Vh));
  std::vector<bool> Has(Pix.size(), false);
  for (int32_t vy = 0; vy < Vh; ++vy) {
    const int64_t Sy = SourceCoord(int64_t{Vis.Top} + vy - DNorm.Top, Source.Top, Sh, Dh) + ST.Origin.Y;
    if (Sy < ST.Clip.Top || Sy >= ST.Clip.Bottom) continue;
    for (int32_t vx = 0; vx < Vw; ++vx) {
      const int64_t Sx = SourceCoord(int64_t{Vis.Left} + vx - DNorm.Left, Source.Left, Sw, Dw) + ST.Origin.X;
      if (Sx < ST.Clip.Left || Sx >= ST.Clip.Right) continue;
      const size_t k = size_t(vy) * size_t(Vw) + size_t(vx);
      Pix[k] = LoadPixel(SData + Sy * SStride + Sx * 4) & 0xFFFFFF;
      Has[k] = true;
    }
  }

  const TRasterOp Op = CopyModeOp(FCopyMode);
  if (DT.Raster) {
    cairo_surface_flush(DT.Surface);
    unsigned char* DData = cairo_image_surface_get_data(DT.Surface);
    const int DStride = cairo_image_surface_get_stride(DT.Surface);
    for (int32_t vy = 0; vy < Vh; ++vy)
      for (int32_t vx = 0; vx < Vw; ++vx) {
        const size_t k = size_t(vy) * size_t(Vw) + size_t(vx);
        if (!Has[k]) continue;
        unsigned char* P = DData + ptrdiff_t{Vis.Top + vy + DT.Origin.Y} * DStride +
                           ptrdiff_t{Vis.Left + vx + DT.Origin.X} * 4;
        StorePixel(P, ApplyRasterOp(Op, Pix[k], LoadPixel(P)));
      }
    cairo_surface_mark_dirty_rectangle(DT.Surface, Vis.Left + DT.Origin.X, Vis.Top + DT.Origin.Y, Vw, Vh);
    return;
  }

  // Vector file: the sampled block becomes an embedded image whose skipped
  // pixels are transparent.
  cairo_surface_t* Img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Vw, Vh);
  if (cairo_surface_status(Img) == CAIRO_STATUS_SUCCESS) {
    unsigned char* IData = cairo_image_surface_get_data(Img);
    const int IStride = cairo_image_surface_get_stride(Img);
    for (int32_t vy = 0; vy < Vh; ++vy)
      for (int32_t vx = 0; vx < Vw; ++vx) {
        const size_t k = size_t(vy) * size_t(Vw) + size_t(vx);
        const bool Show = Has[k] && !VectorSkips(Op, Pix[k]);
        const uint32_t V = Show ? (0xFF000000u | Pix[k]) : 0u;
        StorePixel(IData + ptrdiff_t{vy} * IStride + ptrdiff_t{vx} * 4, V);
      }
    cairo_surface_mark_dirty(Img);
    TCairoContext Cr(DT);
    cairo_set_source_surface(Cr, Img, Vis.Left, Vis.Top);
    cairo_pattern_set_filter(cairo_get_source(Cr), CAIRO_FILTER_NEAREST);
    cairo_paint(Cr);
  }
  cairo_surface_destroy(Img);
}

}  // namespace vyl
