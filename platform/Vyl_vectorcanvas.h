// TVectorCanvas: a canvas that records its drawing into an SVG or PDF file.
//
// It takes the same calls as any canvas, so a picture drawn on a bitmap or a
// control can be drawn for print as well. Sizes are in pixels at 96 per
// inch (a PDF page of 96 pixels is one inch wide). Lines and shapes become
// vector paths, text keeps its glyph outlines, copied bitmaps become
// embedded images. Nothing can be read back: Pixels gives clNone, and the
// canvas is no source for CopyRect. AND/OR copies show the source where it
// is not white (AND) or not black (OR), which is exact for a black-and-white
// mask followed by a colour picture on black.
//
// No call declared here raises EInOutError.
#pragma once

#include <Vyl_export.h>
#include <Vyl_graphics.h>

#include <memory>
#include <string>

namespace vyl {

enum TVectorFormat : uint8_t { vfSVG, vfPDF };

class TStream;

class VYL_API TVectorCanvas : public TCanvas {
public:
  // Opens FileName; Ok() tells whether that worked. Sizes are clamped to 1..32767.
  TVectorCanvas(const std::string& FileName, TVectorFormat Format, int32_t Width, int32_t Height);
  // Writes the file's bytes to Stream instead, which must outlive the
  // canvas; a write that the stream takes only in part fails the file.
  TVectorCanvas(TStream& Stream, TVectorFormat Format, int32_t Width, int32_t Height);
  // Finishes the file if Finish has not been called.
  ~TVectorCanvas() override;

  [[nodiscard]] bool Ok() const;
  // Completes and closes the file; later drawing goes nowhere. True when
  // the whole file was written: every write is checked, the closing too.
  [[nodiscard]] bool Finish();

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }

protected:
  bool GetTarget(TCanvasTarget& Target) const override;

private:
  struct TFile;
  std::unique_ptr<TFile> FFile;
  int32_t FWidth;
  int32_t FHeight;
};

}  // namespace vyl
