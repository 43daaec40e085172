// The settings of pictures made for people to look at.
#include <Vyl_chemgrph.h>

namespace vyl {

namespace {

// Sans-serif, with an O that no one takes for a 0; from fonts-dejavu-core.
const char* const kPictureFont = "DejaVu Sans";

}  // namespace

void UsePictureSettings(TChemGraph& View, bool Smooth, bool Frame) {
  const bool WasSuppressed = View.SuppressPaint();
  View.SetSuppressPaint(true);
  View.SetYAxisUp(true);
  View.SetAllCharges(true);
  View.SetIsotVis(ivSpecial);
  View.Font().SetName(kPictureFont);
  View.SetFrameStyle(Frame ? fsSimple : fsNone);
  View.SetSmooth(Smooth);
  View.SetSuppressPaint(WasSuppressed);
}

}  // namespace vyl
