// SMILES: any text leaves the table cleared or holding a molecule; an
// accepted molecule writes a SMILES that reads back into the same text, and
// it gets 2-D coordinates without trouble.
// seeds: fuzz_seeds/smiles
#include "fuzz_input.h"

#include <Vyl_coords2d.h>
#include <Vyl_smiles.h>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string text = FuzzText(Data, Size);
  vyl::TCTab t;
  vyl::TSmilesError err;
  if (!vyl::ReadSmiles(text, t, err)) {
    VYL_FUZZ_CHECK(t.NAtoms() == 0);
    VYL_FUZZ_CHECK(err.Column >= 1 && static_cast<size_t>(err.Column) <= text.size() + 1);
    return 0;
  }
  const std::string written = vyl::WriteSmiles(t);
  vyl::TCTab back;
  VYL_FUZZ_CHECK(vyl::ReadSmiles(written, back, err));
  VYL_FUZZ_CHECK(vyl::WriteSmiles(back) == written);
  vyl::TCoords2D xy;
  vyl::Compute2DCoords(t, xy);
  for (int i = 1; i <= t.NAtoms(); ++i) VYL_FUZZ_CHECK(std::isfinite(xy[i].x) && std::isfinite(xy[i].y));
  return 0;
}
