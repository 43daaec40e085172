#include <Vyl_graphics.h>

#include "canvas_target.h"
#include "direct_pixels.h"
#include "line_raster.h"
#include "raster_ops.h"

#include <algorithm>
#include <cstdlib>

namespace vyl {

namespace {

int32_t ClampFar(int32_t V) { return std::clamp(V, -kFarCoord, kFarCoord); }

TRect CanvasClip(const TCanvasTarget& T) {
  return {T.Clip.Left - T.Origin.X, T.Clip.Top - T.Origin.Y, T.Clip.Right - T.Origin.X,
          T.Clip.Bottom - T.Origin.Y};
}

void AddRect(cairo_t* Cr, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  X1 = ClampFar(X1), Y1 = ClampFar(Y1), X2 = ClampFar(X2), Y2 = ClampFar(Y2);
  cairo_rectangle(Cr, X1, Y1, double(X2) - X1, double(Y2) - Y1);
}

// Collects line pixels into horizontal or vertical runs, one Cairo
// rectangle per run instead of one per pixel.
class TPixelRuns {
public:
  explicit TPixelRuns(cairo_t* Cr) : FCr(Cr) {}
  void Add(int32_t X, int32_t Y) {
    if (FOpen) {
      if (FRun.Height() == 1 && Y == FRun.Top) {
        if (X == FRun.Right) return void(++FRun.Right);
        if (X == FRun.Left - 1) return void(--FRun.Left);
      }
      if (FRun.Width() == 1 && X == FRun.Left) {
        if (Y == FRun.Bottom) return void(++FRun.Bottom);
        if (Y == FRun.Top - 1) return void(--FRun.Top);
      }
      Flush();
    }
    FRun = {X, Y, X + 1, Y + 1};
    FOpen = true;
  }
  void Flush() {
    if (FOpen) cairo_rectangle(FCr, FRun.Left, FRun.Top, FRun.Width(), FRun.Height());
    FOpen = false;
  }

private:
  cairo_t* FCr;
  TRect FRun;
  bool FOpen = false;
};

// The pixel of a raster canvas at canvas point (X, Y); nullptr outside.
unsigned char* PixelAddress(const TCanvasTarget& T, int32_t X, int32_t Y) {
  if (!T.Raster || std::abs(int64_t{X}) > kFarCoord || std::abs(int64_t{Y}) > kFarCoord) return nullptr;
  const TPoint P{X + T.Origin.X, Y + T.Origin.Y};
  if (!T.Clip.Contains(P)) return nullptr;
  return cairo_image_surface_get_data(T.Surface) + ptrdiff_t{P.Y} * cairo_image_surface_get_stride(T.Surface) +
         ptrdiff_t{P.X} * 4;
}

}  // namespace

void FillArea(const TCanvasTarget& T, TColor Color, TRasterOp Op, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  if (T.Raster) {
    const TRect Clip = CanvasClip(T);
    TDirectPixels(T, Color, Op).Rect({std::max(X1, Clip.Left), std::max(Y1, Clip.Top), std::min(X2, Clip.Right),
                                      std::min(Y2, Clip.Bottom)});
    return;
  }
  PaintShape(T, Color, Op, [&](cairo_t* Cr) {
    AddRect(Cr, X1, Y1, X2, Y2);
    cairo_fill(Cr);
  });
}

bool GetCanvasTarget(const TCanvas& Canvas, TCanvasTarget& Target) { return Canvas.GetTarget(Target); }

void TCanvas::MoveTo(int32_t X, int32_t Y) { FPenPos = {X, Y}; }

void TCanvas::LineTo(int32_t X, int32_t Y) {
  const TPoint Line[2] = {FPenPos, {X, Y}};
  StrokePolyline(Line, 2);
  FPenPos = {X, Y};
}

void TCanvas::StrokePolyline(const TPoint* Points, int Count) {
  TCanvasTarget T;
  if (FPen.Style() == psClear || Count < 2 || !GetTarget(T)) return;
  const int32_t Width = std::max(FPen.Width(), 1);
  const TDashPattern Dash = DashPattern(FPen.Style());

  const TRasterOp Op = PenModeOp(FPen.Mode());
  // Coverage can only be blended in the plain copy mode.
  const bool Smooth = FPen.Smooth() && Op == TRasterOp::Copy;

  if (T.Raster && Width == 1 && !Smooth) {
    // Thin lines are rasterised here, pixel by pixel, so that the end point
    // is left out and every pixel is where the midpoint rule puts it.
    const TRect Clip = CanvasClip(T);
    // A polyline may cross itself; only XOR and NOT would show a pixel
    // painted twice, so those go through one mask of the whole line.
    if (Count == 2 || (Op != TRasterOp::Xor && Op != TRasterOp::Not)) {
      TDirectPixels Pixels(T, FPen.Color(), Op);
      const bool Solid = Dash.On <= 0;
      int64_t Index = 0;
      for (int k = 1; k < Count; ++k)
        Index += RasterizeLine(Points[k - 1], Points[k], Clip, Index, [&](int32_t X, int32_t Y, int64_t I) {
          if (Solid || DashCovers(Dash, I)) Pixels.Pixel(X, Y);
        });
      return;
    }
    PaintShape(T, FPen.Color(), Op, [&](cairo_t* Cr) {
      TPixelRuns Runs(Cr);
      int64_t Index = 0;
      for (int k = 1; k < Count; ++k)
        Index += RasterizeLine(Points[k - 1], Points[k], Clip, Index, [&](int32_t X, int32_t Y, int64_t I) {
          if (DashCovers(Dash, I)) Runs.Add(X, Y);
          else Runs.Flush();
        });
      Runs.Flush();
      cairo_fill(Cr);
    });
    return;
  }

  // Wide and smooth pens, and vector files: a stroke through the pixel centres.
  PaintShape(T, FPen.Color(), Op, [&](cairo_t* Cr) {
    if (Smooth) cairo_set_antialias(Cr, CAIRO_ANTIALIAS_GRAY);
    cairo_set_line_width(Cr, Width);
    if (Dash.On > 0) {
      const double Pattern[2] = {double(Dash.On) * Width, double(Dash.Off) * Width};
      cairo_set_dash(Cr, Pattern, 2, 0);
      cairo_set_line_cap(Cr, CAIRO_LINE_CAP_BUTT);
    } else {
      // Round ends let smooth lines that meet at a point join without a notch.
      const bool Round = Width > 1 || Smooth;
      cairo_set_line_cap(Cr, Round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
      cairo_set_line_join(Cr, Round ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    }
    const bool Closed = Count > 2 && Points[0] == Points[Count - 1];
    bool Open = false;
    TPoint Last;
    for (int k = 1; k < Count; ++k) {
      TPoint A = Points[k - 1], B = Points[k];
      if (!CutToFarBox(A, B)) continue;
      if (!Open || !(A == Last)) cairo_move_to(Cr, A.X + 0.5, A.Y + 0.5);
      if (Closed && k == Count - 1) cairo_close_path(Cr);
      else cairo_line_to(Cr, B.X + 0.5, B.Y + 0.5);
      Open = true;
      Last = B;
    }
    cairo_stroke(Cr);
  });
}

void TCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  if (X1 > X2) std::swap(X1, X2);
  if (Y1 > Y2) std::swap(Y1, Y2);
  TCanvasTarget T;
  if (X1 == X2 || Y1 == Y2 || !GetTarget(T)) return;
  // The brush fills inside the outline, so that no pixel is combined twice
  // in a mode such as XOR; without a pen it fills the whole rectangle.
  const int32_t Inset = FPen.Style() == psClear ? 0 : 1;
  if (FBrush.Style() == bsSolid && int64_t{X2} - X1 > 2 * Inset && int64_t{Y2} - Y1 > 2 * Inset)
    FillArea(T, FBrush.Color(), PenModeOp(FPen.Mode()), X1 + Inset, Y1 + Inset, X2 - Inset, Y2 - Inset);
  const TPoint Outline[5] = {{X1, Y1}, {X2 - 1, Y1}, {X2 - 1, Y2 - 1}, {X1, Y2 - 1}, {X1, Y1}};
  StrokePolyline(Outline, 5);
}

void TCanvas::FillRect(const TRect& R) {
  TCanvasTarget T;
  if (R.IsEmpty() || FBrush.Style() == bsClear || !GetTarget(T)) return;
  FillArea(T, FBrush.Color(), TRasterOp::Copy, R.Left, R.Top, R.Right, R.Bottom);
}

TColor TCanvas::Pixels(int32_t X, int32_t Y) const {
  TCanvasTarget T;
  if (!GetTarget(T)) return clNone;
  if (T.Raster) cairo_surface_flush(T.Surface);
  const unsigned char* P = PixelAddress(T, X, Y);
  return P ? PixelToColor(LoadPixel(P)) : clNone;
}

void TCanvas::SetPixels(int32_t X, int32_t Y, TColor Color) {
  TCanvasTarget T;
  if (!GetTarget(T)) return;
  if (T.Raster) cairo_surface_flush(T.Surface);
  unsigned char* P = PixelAddress(T, X, Y);
  if (!P) return;
  StorePixel(P, ColorToPixel(Color));
  cairo_surface_mark_dirty_rectangle(T.Surface, X + T.Origin.X, Y + T.Origin.Y, 1, 1);
}

TRect TCanvas::ClipRect() const {
  TCanvasTarget T;
  return GetTarget(T) ? CanvasClip(T) : TRect{};
}

}  // namespace vyl
