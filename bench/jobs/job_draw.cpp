// Job 4: draw every record of an SD file as a 300 x 200 picture: bonds and
// the labels of the atoms other than carbon, fitted into the bitmap with a
// margin, the way an application makes thumbnails with the structure view.
//   png    paints each record into a bitmap and saves it as OUTDIR/<n>.png;
//   paint  paints into the bitmap only, no encoding;
//   none   reads the records only (the part to subtract from the others).
// Usage: vylchem_job_draw FILE.sdf png|paint|none [OUTDIR]
#include "sd_loop.h"

#include <Vyl_chemgrph.h>
#include <Vyl_graphics.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  const std::string Mode = argc >= 3 ? argv[2] : "";
  if ((Mode != "png" && Mode != "paint" && Mode != "none") || argc > 4) {
    std::fprintf(stderr, "usage: %s FILE.sdf png|paint|none [OUTDIR]\n", argv[0]);
    return 2;
  }
  const std::string OutDir = argc == 4 ? argv[3] : ".";
  constexpr int32_t Width = 300, Height = 200, Margin = 8, MaxBondLeng = 30;

  vyl::TChemGraph View;
  // The view is drawn into the bitmap below, not onto a form.
  View.SetSuppressPaint(true);
  vyl::TBitmap Bitmap(Width, Height);
  vyl::TCanvas& Canvas = Bitmap.Canvas();
  vylbench::LoopCounts Counts;
  int64_t Files = 0, Failed = 0;
  const bool Opened = vylbench::ForEachRecord(argv[1], View.Structure, Counts, [&](const vyl::TCTab&) {
    if (Mode == "none") return;
    Canvas.Brush().SetColor(vyl::clWhite);
    Canvas.Brush().SetStyle(vyl::bsSolid);
    Canvas.FillRect(vyl::TRect{0, 0, Width, Height});
    View.ShowMoleculeInABox(Canvas, vyl::dmHeteroOnly, Margin, Margin, Width - Margin, Height - Margin,
                            MaxBondLeng);
    if (Mode == "png") {
      if (Bitmap.SaveToPNG(OutDir + "/" + std::to_string(Counts.read) + ".png")) ++Files;
      else ++Failed;
    }
  });
  if (!Opened) return 1;
  vylbench::PrintCounts("draw", Counts);
  std::fprintf(stderr, "draw: %s, files %lld, failed %lld\n", Mode.c_str(), static_cast<long long>(Files),
               static_cast<long long>(Failed));
  return Failed == 0 ? 0 : 1;
}
