// The structure view paints any table a molfile reader accepts, in every
// display mode, into a bitmap and into a box of another canvas, also with
// the settings and the coordinates of pictures for people.
// seeds: .
// dict: structure.dict
#include "fuzz_input.h"

#include <Vyl_chemgrph.h>
#include <Vyl_coords2d.h>
#include <Vyl_graphics.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  vyl::TChemGraph view;
  view.SetSuppressPaint(true);
  vyl::TTextFile f;
  f.OpenText(FuzzText(Data, Size));
  if (!view.Structure.ReadFromMDLMolFile(f)) return 0;
  vyl::TBitmap bitmap;
  bitmap.SetSize(160, 120);
  const auto mode = static_cast<vyl::TCGDispMode>(Size % 4);
  view.ShowMoleculeInABox(bitmap.Canvas(), mode, 5, 5, 155, 115, static_cast<int32_t>(Size % 50));
  view.ShowMoleculeInABox(bitmap.Canvas(), mode, 150, 110, 10, 10, 0);  // turned by half a turn
  // As the tool paints pictures for people, on the file's coordinates and on computed ones.
  vyl::UsePictureSettings(view);
  view.SetBounds(0, 0, 160, 120);
  view.SetDispMode(mode);
  view.PaintTo(bitmap.Canvas());
  static_cast<void>(vyl::UsePictureCoords(view.Structure, Size % 2 == 0));
  view.PaintTo(bitmap.Canvas());
  vyl::RingType ring;
  view.FindRingNextToCursor(100.0f, 100.0f, ring);
  vyl::AtListType chain;
  view.FindChainNexttoCursor(100.0f, 100.0f, chain);
  VYL_FUZZ_CHECK(chain.NrAtoms >= 0 && chain.NrAtoms <= vyl::MaxAtoms);
  return 0;
}
