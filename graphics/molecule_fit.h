// Private: the fit of a molecule into a box, shared by the painting and
// the drawing into a box.
#pragma once

#include <Vyl_chemgrph.h>

namespace vyl {

struct TChemGraph::TFit {
  TTransForm Transform;
  int32_t FontSize = 8;
};

}  // namespace vyl
