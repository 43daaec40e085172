// What the pointer over the structure view marks, and what the status bar
// says about it: with Shift held the ring next to the pointer, with Ctrl the
// chain, else the atom under the pointer when the pointer is close to it.
#pragma once

#include "highlight_view.h"

#include <Vyl_controls.h>
#include <Vyl_cstruct.h>
#include <Vyl_records.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vylview {

struct THover {
  std::vector<int32_t> Atoms;  // to mark; none when nothing is under the pointer
  std::string Text;            // for the status bar; empty with no atoms
};

// From the view's move-over event: the nearest atom and its distance, the
// shift state and the pointer in world coordinates. Rec is the record the
// view shows and Rings its smallest rings.
THover HoverAt(THighlightView& View, const vyl::TRecord& Rec, const vyl::RingListType& Rings, int32_t Closest,
               double Dist, vyl::TShiftState Shift, double X, double Y);

}  // namespace vylview
