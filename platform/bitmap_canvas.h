// Private: the canvas of a TBitmap, owner of its pixel surface.
#pragma once

#include "canvas_target.h"

namespace vyl {

class TBitmapCanvas : public TCanvas {
public:
  TBitmapCanvas(int32_t Width, int32_t Height);
  ~TBitmapCanvas() override;

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  void Resize(int32_t Width, int32_t Height);
  bool SaveToPNG(const std::string& FileName) const;
  const uint32_t* ScanLine(int32_t Y) const;
  bool SaveToPNG(TStream& Stream) const;

protected:
  bool GetTarget(TCanvasTarget& Target) const override;

private:
  cairo_surface_t* FSurface = nullptr;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
};

}  // namespace vyl
