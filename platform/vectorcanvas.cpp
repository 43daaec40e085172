#include <Vyl_vectorcanvas.h>

#include "canvas_target.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <algorithm>

namespace vyl {

struct TVectorCanvas::TFile {
  cairo_surface_t* Surface = nullptr;
  bool Finished = false;
  bool Written = false;
};

TVectorCanvas::TVectorCanvas(const std::string& FileName, TVectorFormat Format, int32_t Width, int32_t Height)
    : FFile(std::make_unique<TFile>()), FWidth(std::clamp(Width, 1, 32767)), FHeight(std::clamp(Height, 1, 32767)) {
  if (Format == vfSVG) {
    FFile->Surface = cairo_svg_surface_create(FileName.c_str(), FWidth, FHeight);
    cairo_svg_surface_set_document_unit(FFile->Surface, CAIRO_SVG_UNIT_PX);
  } else {
    // PDF measures in points; one pixel is 3/4 point at 96 per inch.
    FFile->Surface = cairo_pdf_surface_create(FileName.c_str(), FWidth * 0.75, FHeight * 0.75);
    cairo_surface_set_device_scale(FFile->Surface, 0.75, 0.75);
  }
}

TVectorCanvas::~TVectorCanvas() {
  // A caller who wants to know whether the file was written calls Finish.
  static_cast<void>(Finish());
  cairo_surface_destroy(FFile->Surface);
}

bool TVectorCanvas::Ok() const { return cairo_surface_status(FFile->Surface) == CAIRO_STATUS_SUCCESS; }

bool TVectorCanvas::Finish() {
  if (!FFile->Finished) {
    const bool WasOk = Ok();
    cairo_surface_finish(FFile->Surface);
    FFile->Written = WasOk && Ok();
    FFile->Finished = true;
  }
  return FFile->Written;
}

bool TVectorCanvas::GetTarget(TCanvasTarget& Target) const {
  if (FFile->Finished || !Ok()) return false;
  Target.Surface = FFile->Surface;
  Target.Origin = {0, 0};
  Target.Clip = {0, 0, FWidth, FHeight};
  Target.Raster = false;
  return true;
}

}  // namespace vyl
