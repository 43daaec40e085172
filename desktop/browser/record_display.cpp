#include "record_display.h"

namespace vylview {

void ShowInControls(vyl::TRecord& Rec, THighlightView& View, vyl::TMolForm& Formula, vyl::RingListType& Rings) {
  View.ClearMarks();
  View.Structure.CopyFrom(Rec.Table);
  Rings = {};
  Rec.Table.FindSSSR(Rings);
  vyl::TFormulaRec F;
  if (!Rec.Table.CalcMolecularFormula(F)) F.FLeng = 0;
  Formula.SetFormulaRec(F);
}

}  // namespace vylview
