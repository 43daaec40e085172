#include <Vyl_vectorcanvas.h>

#include "canvas_target.h"

#include <Vyl_bytestreams.h>

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <algorithm>
#include <cstdio>

namespace vyl {

// Cairo writes through Write below, so that every write is checked: its own
// file output lets a failed write pass unnoticed.
struct TVectorCanvas::TFile {
  cairo_surface_t* Surface = nullptr;
  std::FILE* Own = nullptr;   // the file opened by name
  TStream* Stream = nullptr;  // or the caller's stream
  bool WriteFailed = false;
  bool Finished = false;
  bool Written = false;

  static cairo_status_t Write(void* Closure, const unsigned char* Data, unsigned int Length) {
    auto* F = static_cast<TFile*>(Closure);
    const size_t Done = F->Own ? std::fwrite(Data, 1, Length, F->Own) : F->Stream ? F->Stream->Write(Data, Length) : 0;
    if (Done != Length) F->WriteFailed = true;
    return F->WriteFailed ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
  }

  void Create(TVectorFormat Format, int32_t Width, int32_t Height) {
    if (Format == vfSVG) {
      Surface = cairo_svg_surface_create_for_stream(Write, this, Width, Height);
      cairo_svg_surface_set_document_unit(Surface, CAIRO_SVG_UNIT_PX);
    } else {
      // PDF measures in points; one pixel is 3/4 point at 96 per inch.
      Surface = cairo_pdf_surface_create_for_stream(Write, this, Width * 0.75, Height * 0.75);
      cairo_surface_set_device_scale(Surface, 0.75, 0.75);
    }
  }
};

TVectorCanvas::TVectorCanvas(const std::string& FileName, TVectorFormat Format, int32_t Width, int32_t Height)
    : FFile(std::make_unique<TFile>()), FWidth(std::clamp(Width, 1, 32767)), FHeight(std::clamp(Height, 1, 32767)) {
  FFile->Own = std::fopen(FileName.c_str(), "wb");
  FFile->WriteFailed = FFile->Own == nullptr;
  FFile->Create(Format, FWidth, FHeight);
}

TVectorCanvas::TVectorCanvas(TStream& Stream, TVectorFormat Format, int32_t Width, int32_t Height)
    : FFile(std::make_unique<TFile>()), FWidth(std::clamp(Width, 1, 32767)), FHeight(std::clamp(Height, 1, 32767)) {
  FFile->Stream = &Stream;
  FFile->Create(Format, FWidth, FHeight);
}

TVectorCanvas::~TVectorCanvas() {
  // A caller who wants to know whether the file was written calls Finish.
  static_cast<void>(Finish());
  cairo_surface_destroy(FFile->Surface);
}

bool TVectorCanvas::Ok() const {
  return !FFile->WriteFailed && cairo_surface_status(FFile->Surface) == CAIRO_STATUS_SUCCESS;
}

bool TVectorCanvas::Finish() {
  if (!FFile->Finished) {
    const bool WasOk = Ok();
    cairo_surface_finish(FFile->Surface);
    if (FFile->Own && std::fclose(FFile->Own) != 0) FFile->WriteFailed = true;
    FFile->Own = nullptr;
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
