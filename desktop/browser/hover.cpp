/*
 * Decides what the pointer marks in the structure view and the status text for it. Shift is
 * checked before Ctrl, so with both held the ring wins. Without either, only the nearest atom is
 * marked, and only if it is near enough. The nearness rule takes the larger of a fixed pixel
 * distance and a share of the mean bond length on screen, so atoms in small drawings stay easy to
 * hit.
 */
#include "hover.h"

#include "record_text.h"

#include <algorithm>
#include <cmath>

namespace vylview {

namespace {

// An atom counts as under the pointer this close, in pixels, or within
// this share of the mean bond length when that is more.
constexpr double kNearPixels = 10;
constexpr double kNearBondShare = 0.4;

}  // namespace

THover HoverAt(THighlightView& View, const vyl::TRecord& Rec, const vyl::RingListType& Rings, int32_t Closest,
               double Dist, vyl::TShiftState Shift, double X, double Y) {
  THover H;
  if (View.Structure.NAtoms() == 0 || !std::isfinite(X) || !std::isfinite(Y)) return H;
  if (Shift.Contains(vyl::ssShift)) {
    vyl::RingType Ring;
    View.FindRingNextToCursor(static_cast<float>(X), static_cast<float>(Y), Ring);
    // Capping at MaxAtoms keeps the AtList reads within the list.
    const int32_t Size = std::min<int32_t>(Ring.RingSize, vyl::MaxAtoms);
    if (Size == 0) return H;
    for (int32_t k = 1; k <= Size; ++k) H.Atoms.push_back(Ring.AtList[static_cast<size_t>(k)]);
    H.Text = DescribeAtoms("ring", H.Atoms.data(), Size);
    return H;
  }
  if (Shift.Contains(vyl::ssCtrl)) {
    vyl::AtListType Chain;
    const int32_t Count = std::clamp(View.FindChainNexttoCursor(static_cast<float>(X), static_cast<float>(Y), Chain),
                                     0, vyl::MaxAtoms);
    for (int32_t k = 1; k <= Count; ++k)
      if (Chain.AtList[static_cast<size_t>(k)] != 0) H.Atoms.push_back(Chain.AtList[static_cast<size_t>(k)]);
    if (!H.Atoms.empty()) H.Text = DescribeAtoms("chain", H.Atoms.data(), static_cast<int32_t>(H.Atoms.size()));
    return H;
  }
  double MinX, MinY, MaxX, MaxY, CX, CY;
  const double Bond = View.Structure.CalcMolExtents(MinX, MinY, MaxX, MaxY, CX, CY);
  const double Scale = View.TransForm().Scale;
  // Dist is in world units, and multiplying by Scale compares it in pixels. With Scale 20 and mean
  // bond 1.5, the limit is max(10, 0.4·1.5·20) = 12 px, so the atom counts within 0.6 world units.
  if (Closest < 1 || Dist * Scale > std::max(kNearPixels, kNearBondShare * Bond * Scale)) return H;
  H.Atoms.push_back(Closest);
  H.Text = DescribeAtom(Rec, Rings, Closest);
  return H;
}

}  // namespace vylview
