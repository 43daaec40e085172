// What showing a record does to the controls: the structure into the view,
// its formula into the formula display, its smallest rings found for the
// texts about its atoms.
#pragma once

#include "highlight_view.h"

#include <Vyl_cform.h>
#include <Vyl_cstruct.h>
#include <Vyl_records.h>

namespace vylview {

// The view and the formula display paint; Rings takes the smallest rings.
void ShowInControls(vyl::TRecord& Rec, THighlightView& View, vyl::TMolForm& Formula, vyl::RingListType& Rings);

}  // namespace vylview
