/*
 * Every TBitmap call is forwarded to its TBitmapCanvas, which owns a Cairo RGB24 image surface and
 * its size. Resize builds a new white surface, copies the overlapping old pixels into it, then
 * frees the old one. GetTarget gives that surface as a raster target with origin (0, 0) and the
 * whole bitmap as clip. The readers flush the surface before touching its raw bytes. A zero size
 * or a failed surface leaves no surface at all; GetTarget and SaveToPNG then return false, and
 * ScanLine returns nullptr.
 */
#include <Vyl_graphics.h>

#include "bitmap_canvas.h"
#include "png_writer.h"

#include <Vyl_bytestreams.h>

#include <algorithm>
#include <cstddef>

namespace vyl {

namespace {
constexpr int32_t kMaxSide = 32767;  // the largest image Cairo makes
}

TBitmapCanvas::TBitmapCanvas(int32_t Width, int32_t Height) { Resize(Width, Height); }

TBitmapCanvas::~TBitmapCanvas() {
  if (FSurface) cairo_surface_destroy(FSurface);
}

void TBitmapCanvas::Resize(int32_t Width, int32_t Height) {
  Width = std::clamp(Width, 0, kMaxSide);
  Height = std::clamp(Height, 0, kMaxSide);
  // The same clamped size keeps the surface and its pixels; SetSize(40000, 10) on a 32767x10
  // bitmap changes nothing.
  if (Width == FWidth && Height == FHeight) return;
  cairo_surface_t* New = nullptr;
  if (Width > 0 && Height > 0) {
    New = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
    // When Cairo cannot make the surface the bitmap becomes 0x0, and the old pixels are freed
    // below.
    if (cairo_surface_status(New) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(New);
      New = nullptr;
      Width = Height = 0;
    } else {
      cairo_t* Cr = cairo_create(New);
      // White is painted first, so any area beyond the old size ends up white.
      cairo_set_source_rgb(Cr, 1, 1, 1);
      cairo_paint(Cr);
      if (FSurface) {
        // SOURCE replaces the pixels instead of blending them. The rectangle is the overlap only:
        // 100x50 resized to 80x70 copies 80x50 and leaves the rest white.
        cairo_set_operator(Cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(Cr, FSurface, 0, 0);
        cairo_rectangle(Cr, 0, 0, std::min(Width, FWidth), std::min(Height, FHeight));
        cairo_fill(Cr);
      }
      cairo_destroy(Cr);
    }
  }
  if (FSurface) cairo_surface_destroy(FSurface);
  FSurface = New;
  FWidth = New ? Width : 0;
  FHeight = New ? Height : 0;
}

bool TBitmapCanvas::GetTarget(TCanvasTarget& Target) const {
  if (!FSurface) return false;
  Target.Surface = FSurface;
  Target.Origin = {0, 0};
  Target.Clip = {0, 0, FWidth, FHeight};
  Target.Raster = true;
  return true;
}

bool TBitmapCanvas::SaveToPNG(const std::string& FileName) const {
  if (!FSurface) return false;
  // The flush makes Cairo's pending drawing reach the raw data before it is encoded.
  cairo_surface_flush(FSurface);
  return WritePNGFile(FileName, cairo_image_surface_get_data(FSurface), FWidth, FHeight,
                      cairo_image_surface_get_stride(FSurface));
}

const uint32_t* TBitmapCanvas::ScanLine(int32_t Y) const {
  if (!FSurface || Y < 0 || Y >= FHeight) return nullptr;
  cairo_surface_flush(FSurface);
  // An RGB24 row holds one native 32-bit word per pixel, the top byte unused.
  const unsigned char* Row =
      cairo_image_surface_get_data(FSurface) + ptrdiff_t{Y} * cairo_image_surface_get_stride(FSurface);
  return reinterpret_cast<const uint32_t*>(Row);
}

bool TBitmapCanvas::SaveToPNG(TStream& Stream) const {
  if (!FSurface) return false;
  cairo_surface_flush(FSurface);
  const std::vector<uint8_t> Png = EncodePNG(cairo_image_surface_get_data(FSurface), FWidth, FHeight,
                                             cairo_image_surface_get_stride(FSurface));
  // An empty encoding and a short write both fail.
  return !Png.empty() && Stream.Write(Png.data(), Png.size()) == Png.size();
}

TBitmap::TBitmap() : TBitmap(0, 0) {}
TBitmap::TBitmap(int32_t Width, int32_t Height) : FCanvas(std::make_unique<TBitmapCanvas>(Width, Height)) {}
TBitmap::~TBitmap() = default;

int32_t TBitmap::Width() const { return FCanvas->Width(); }
int32_t TBitmap::Height() const { return FCanvas->Height(); }
void TBitmap::SetSize(int32_t NewWidth, int32_t NewHeight) { FCanvas->Resize(NewWidth, NewHeight); }
TCanvas& TBitmap::Canvas() { return *FCanvas; }
const TCanvas& TBitmap::Canvas() const { return *FCanvas; }
bool TBitmap::SaveToPNG(const std::string& FileName) const { return FCanvas->SaveToPNG(FileName); }
const uint32_t* TBitmap::ScanLine(int32_t Y) const { return FCanvas->ScanLine(Y); }
bool TBitmap::SaveToPNG(TStream& Stream) const { return FCanvas->SaveToPNG(Stream); }

}  // namespace vyl
