/*
 * A graphic control has no surface of its own: its canvas draws onto its parent form's surface,
 * moved to the control's left-top and clipped to its bounds. Changes to bounds, visibility,
 * alignment, parent and font invalidate the affected areas on the parent and realign it when the
 * control is aligned. Mouse and click calls from the form arrive here and go on to the handlers
 * set on the control.
 */
#include <Vyl_controls.h>
#include <Vyl_forms.h>

#include "canvas_target.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace vyl {

// The canvas of a control: the host's surface seen through the control's place.
class TControlCanvas : public TCanvas {
public:
  explicit TControlCanvas(const TGraphicControl& Control) : FControl(Control) {}

protected:
  bool GetTarget(TCanvasTarget& Target) const override {
    const TForm* Host = FControl.Parent();
    // No parent, or a host without a raster target, gives no target.
    if (!Host || !Host->HostTarget(Target)) return false;
    const TRect B = FControl.BoundsRect();
    // A control beyond kFarCoord gets an empty clip, so nothing is drawn and the origin never
    // takes such a far value.
    if (std::max(std::abs(int64_t{B.Left}), std::abs(int64_t{B.Top})) > kFarCoord) {
      Target.Clip = {};  // far off any surface
      return true;
    }
    Target.Origin = {B.Left, B.Top};
    Target.Clip = IntersectRect(Target.Clip, B);
    return true;
  }

private:
  const TGraphicControl& FControl;
};

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TComponent(AOwner), FCanvas(std::make_unique<TControlCanvas>(*this)) {
  FFont.SetOnChange([this](TObject*) { FontChanged(); });
}

// Leaving the parent takes the control out of the form's list before its memory goes.
TGraphicControl::~TGraphicControl() { SetParent(nullptr); }

void TGraphicControl::SetParent(TForm* Value) {
  if (Value == FParent) return;
  if (FParent) {
    // The old area is invalidated while FParent is still set, since Invalidate needs it.
    Invalidate();
    TForm* Old = FParent;
    Old->RemoveControl(this);
    FParent = nullptr;
    if (FAlign != alNone) Old->AlignControls();
  }
  FParent = Value;
  if (FParent) {
    FParent->InsertControl(this);
    if (FParentFont) TakeParentFont();
    Invalidate();
    if (FAlign != alNone) FParent->AlignControls();
  }
}

void TGraphicControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  // Negative sizes become zero.
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  // Invalidating before and after the change repaints both the area left and the area now covered.
  Invalidate();
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  Invalidate();
  if (FParent && FAlign != alNone) FParent->AlignControls();
}

void TGraphicControl::SetAlign(TAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  if (FParent) FParent->AlignControls();
}

TRect TGraphicControl::BoundsRect() const {
  // Right and bottom stop at INT32_MAX: Left 2147483000 with Width 1000 gives Right 2147483647
  // instead of overflowing.
  auto Far = [](int64_t V) {
    return static_cast<int32_t>(std::min<int64_t>(V, std::numeric_limits<int32_t>::max()));
  };
  return {FLeft, FTop, Far(int64_t{FLeft} + FWidth), Far(int64_t{FTop} + FHeight)};
}

void TGraphicControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  if (!FParent) return;
  // BoundsRect is invalidated directly because Invalidate skips hidden controls, and a control
  // just hidden must still clear its old area.
  FParent->InvalidateRect(BoundsRect());
  if (FAlign != alNone) FParent->AlignControls();
}

void TGraphicControl::SetParentFont(bool Value) {
  FParentFont = Value;
  if (FParentFont && FParent) TakeParentFont();
}

void TGraphicControl::TakeParentFont() {
  // The flag lets FontChanged tell a font taken from the parent, which keeps ParentFont set, from
  // any other change, which clears it.
  FTakingParentFont = true;
  FFont.Assign(FParent->Font());
  FTakingParentFont = false;
}

void TGraphicControl::FontChanged() {
  if (!FTakingParentFont) FParentFont = false;
  Invalidate();
}

TCanvas& TGraphicControl::Canvas() { return *FCanvas; }

void TGraphicControl::Invalidate() {
  // Hidden controls invalidate nothing unless designing, matching the controls ProcessPaints
  // paints.
  if (FParent && (FVisible || Designing())) FParent->InvalidateRect(BoundsRect());
}

void TGraphicControl::Repaint() {
  Invalidate();
  // Paints at once; inside a paint round ProcessPaints returns at once and the area follows in the
  // next round.
  if (FParent) FParent->ProcessPaints();
}

void TGraphicControl::Paint() {}

void TGraphicControl::WMMouseMove(TWMMouseMove& Message) {
  MouseMove(KeysToShiftState(Message.Keys), Message.XPos, Message.YPos);
}

void TGraphicControl::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (FOnMouseMove) FOnMouseMove(this, Shift, X, Y);
}

void TGraphicControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (FOnMouseDown) FOnMouseDown(this, Button, Shift, X, Y);
}

void TGraphicControl::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (FOnMouseUp) FOnMouseUp(this, Button, Shift, X, Y);
}

void TGraphicControl::Click() {
  if (FOnClick) FOnClick(this);
}

void TGraphicControl::DblClick() {
  if (FOnDblClick) FOnDblClick(this);
}

}  // namespace vyl
