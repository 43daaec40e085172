// Draws lines, rectangles and text with the platform canvas, once into a
// bitmap saved as PNG and once into an SVG file, with the same calls.
//
//   draw_shapes [output-prefix]     writes <prefix>.png and <prefix>.svg
#include <Vyl_graphics.h>
#include <Vyl_vectorcanvas.h>

#include <cstdio>
#include <string>

namespace {

void DrawScene(vyl::TCanvas& C, int32_t W, int32_t H) {
  using namespace vyl;
  C.Pen().SetColor(clGray);
  C.Brush().SetColor(clBtnFace);
  C.Rectangle(0, 0, W, H);

  // A row of rectangles in a few colours.
  const TColor Fills[] = {clRed, clGreen, clBlue, clYellow};
  C.Pen().SetColor(clBlack);
  for (int i = 0; i < 4; ++i) {
    C.Brush().SetColor(Fills[i]);
    C.Rectangle(20 + i * 70, 20, 80 + i * 70, 70);
  }

  // Lines: solid, dashed, dotted and wide, fanning out from one point.
  const TPenStyle Styles[] = {psSolid, psDash, psDot, psSolid};
  for (int i = 0; i < 4; ++i) {
    C.Pen().SetStyle(Styles[i]);
    C.Pen().SetWidth(i == 3 ? 3 : 1);
    C.Pen().SetColor(RGB(128, 0, 0));
    C.MoveTo(20, 100);
    C.LineTo(300, 90 + i * 20);
  }
  C.Pen().SetStyle(psSolid);
  C.Pen().SetWidth(1);

  // Text in three faces, on a clear and on a solid brush.
  C.Brush().SetStyle(bsClear);
  const char* Faces[] = {"Arial", "Times New Roman", "Courier New"};
  int32_t Y = 180;
  for (const char* Face : Faces) {
    C.Font().SetName(Face);
    C.Font().SetSize(12);
    C.Font().SetColor(clNavy);
    C.TextOut(20, Y, std::string(Face) + ": C6H12O6");
    Y += C.TextHeight("M") + 4;
  }
  C.Brush().SetStyle(bsSolid);
  C.Brush().SetColor(clMaroon);
  C.Font().SetColor(clWhite);
  C.Font().SetStyle({fsBold});
  C.TextOut(20, Y, "NH4+");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string Prefix = argc > 1 ? argv[1] : "draw_shapes";
  constexpr int32_t W = 320, H = 280;

  vyl::TBitmap Bitmap(W, H);
  DrawScene(Bitmap.Canvas(), W, H);
  if (!Bitmap.SaveToPNG(Prefix + ".png")) {
    std::fprintf(stderr, "draw_shapes: cannot write %s.png\n", Prefix.c_str());
    return 1;
  }

  vyl::TVectorCanvas Svg(Prefix + ".svg", vyl::vfSVG, W, H);
  DrawScene(Svg, W, H);
  if (!Svg.Finish()) {
    std::fprintf(stderr, "draw_shapes: cannot write %s.svg\n", Prefix.c_str());
    return 1;
  }
  std::printf("wrote %s.png and %s.svg\n", Prefix.c_str(), Prefix.c_str());
  return 0;
}
