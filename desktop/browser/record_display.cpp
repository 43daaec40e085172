#include "record_display.h"

#include <Vyl_coords2d.h>

namespace vylview {

void ShowInControls(vyl::TRecord& Rec, THighlightView& View, vyl::TMolForm& Formula, vyl::RingListType& Rings) {
  View.ClearMarks();
  // Clean 2-D coordinates for a SMILES or a 3-D record, as the tool draws
  // them; in the record before the copy, so that the view paints once.
  vyl::UsePictureCoords(Rec.Table, false);
  View.Structure.CopyFrom(Rec.Table);
  Rings = {};
  Rec.Table.FindSSSR(Rings);
  vyl::TFormulaRec F;
  if (!Rec.Table.CalcMolecularFormula(F)) F.FLeng = 0;
  Formula.SetFormulaRec(F);
}

}  // namespace vylview
