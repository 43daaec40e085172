/*
 * A form owns a drawing surface and a list of graphic controls that draw onto it. Invalidations
 * gather into one rectangle and call the update handler; ProcessPaints then fills that rectangle
 * with the form colour and asks each visible or designing control that crosses it to paint,
 * repeating while new invalidations arrive. Aligned controls are placed in AlignControls, which
 * their own moves call back into. Mouse events go to the topmost visible control under the point,
 * or to the control captured by a press until its release, in coordinates relative to that
 * control.
 */
#include <Vyl_forms.h>

#include "canvas_target.h"

#include <algorithm>
#include <cstdint>

namespace vyl {

namespace {

constexpr int kMaxPaintRounds = 8;  // a Paint that keeps invalidating itself stops here

// Any other button value falls through to ssLeft.
TShiftStateItem ButtonShift(TMouseButton Button) {
  switch (Button) {
    case mbLeft: return ssLeft;
    case mbRight: return ssRight;
    case mbMiddle: return ssMiddle;
  }
  return ssLeft;
}

// A client coordinate relative to a control's edge, held within 32 bits.
int32_t Relative(int32_t Coord, int32_t Edge) {
  // The difference is taken in 64 bits and clamped: Coord INT32_MIN and Edge 1 give INT32_MIN
  // instead of wrapping round.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{Coord} - Edge, INT32_MIN, INT32_MAX));
}

}  // namespace

// The surface is filled with the form colour at once, so it holds defined pixels before any paint
// round.
TForm::TForm(TComponent* AOwner) : TComponent(AOwner), FSurface(640, 480) {
  FFont.SetOnChange([this](TObject*) { FontChanged(); });
  Canvas().Brush().SetColor(FColor);
  Canvas().FillRect({0, 0, ClientWidth(), ClientHeight()});
  Invalidate();
}

TForm::~TForm() {
  // Controls may outlive the host (they belong to their owner); they show nowhere then.
  for (TGraphicControl* C : FControls) C->FParent = nullptr;
  FControls.clear();
}

// Invalidating first covers the whole new client area; aligned controls are then placed in the new
// size.
void TForm::SetClientSize(int32_t Width, int32_t Height) {
  FSurface.SetSize(Width, Height);
  Invalidate();
  AlignControls();
}

void TForm::AlignControls() {
  if (FAligning) return;  // the moves below report back here
  FAligning = true;
  // Free is the client area not yet claimed; the passes place top controls first and client ones
  // last, each pass in list order.
  TRect Free{0, 0, ClientWidth(), ClientHeight()};
  for (TAlign Kind : {alTop, alBottom, alLeft, alRight, alClient})
    for (size_t i = 0; i < FControls.size(); ++i) {
      TGraphicControl* C = FControls[i];
      if (C->Align() != Kind || !C->Visible()) continue;
      // The free space only shrinks to nothing, never below.
      const int32_t W = Free.Width(), H = Free.Height();
      switch (Kind) {
        case alTop:
          C->SetBounds(Free.Left, Free.Top, W, C->Height());
          // Example: with Free 10 high and a control 30 high, the control keeps height 30,
          // Free.Top moves by 10 and later controls get H of 0.
          Free.Top += std::min(C->Height(), H);
          break;
        case alBottom:
          C->SetBounds(Free.Left, Free.Bottom - std::min(C->Height(), H), W, C->Height());
          Free.Bottom -= std::min(C->Height(), H);
          break;
        case alLeft:
          C->SetBounds(Free.Left, Free.Top, C->Width(), H);
          Free.Left += std::min(C->Width(), W);
          break;
        case alRight:
          C->SetBounds(Free.Right - std::min(C->Width(), W), Free.Top, C->Width(), H);
          Free.Right -= std::min(C->Width(), W);
          break;
        case alClient:
        // No pass uses alNone, so this label only completes the switch.
        case alNone:
          C->SetBounds(Free.Left, Free.Top, W, H);
          break;
      }
    }
  FAligning = false;
}

void TForm::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Invalidate();
}

TGraphicControl* TForm::Controls(int32_t Index) const {
  // An index out of range gives null.
  if (Index < 0 || Index >= ControlCount()) return nullptr;
  return FControls[static_cast<size_t>(Index)];
}

TGraphicControl* TForm::ControlAtPos(TPoint P) const {
  // Searched from the back: later controls paint after earlier ones, so the last one containing
  // the point is the one on top.
  for (auto It = FControls.rbegin(); It != FControls.rend(); ++It)
    if ((*It)->Visible() && (*It)->BoundsRect().Contains(P)) return *It;
  return nullptr;
}

void TForm::Invalidate() { InvalidateRect({0, 0, ClientWidth(), ClientHeight()}); }

void TForm::InvalidateRect(const TRect& R) {
  // Only the part inside the client area counts; an empty part neither grows FInvalid nor calls
  // the update handler.
  const TRect Part = IntersectRect(R, {0, 0, ClientWidth(), ClientHeight()});
  if (Part.IsEmpty()) return;
  // The union is the bounding rectangle: {0,0,10,10} and {20,20,30,30} give {0,0,30,30}.
  FInvalid = UnionRect(FInvalid, Part);
  if (FOnUpdate) FOnUpdate(this);
}

bool TForm::ProcessPaints() {
  if (FPainting) return false;  // a Paint asking for its host's paints: they follow in the next round
  bool Painted = false;
  // Each round takes the whole invalid rectangle and empties it first, so invalidations made while
  // painting wait for the next round; what remains after kMaxPaintRounds rounds stays for a later
  // call.
  for (int Round = 0; Round < kMaxPaintRounds && !FInvalid.IsEmpty(); ++Round) {
    const TRect R = FInvalid;
    FInvalid = {};
    // HostTarget cuts every control's drawing to this rectangle while FPainting is set.
    FPaintClip = R;
    FPainting = true;
    TCanvas& C = Canvas();
    // The brush is saved and restored so the background fill leaves the canvas brush as the
    // controls set it.
    const TBrush Saved = C.Brush();
    C.Brush().SetColor(FColor);
    C.Brush().SetStyle(bsSolid);
    C.FillRect(R);
    C.SetBrush(Saved);
    // By index: a Paint may add or remove controls.
    for (size_t i = 0; i < FControls.size(); ++i) {
      TGraphicControl* Ctl = FControls[i];
      // Designing controls paint even when hidden.
      if ((Ctl->Visible() || Ctl->Designing()) && !IntersectRect(Ctl->BoundsRect(), R).IsEmpty()) Ctl->Paint();
    }
    FPainting = false;
    Painted = true;
  }
  return Painted;
}

// During a round the target is cut to the round's rectangle; outside one, a control draws at once,
// and the update handler is called so the new pixels get shown.
bool TForm::HostTarget(TCanvasTarget& Target) const {
  if (!GetCanvasTarget(FSurface.Canvas(), Target)) return false;
  if (FPainting) Target.Clip = IntersectRect(Target.Clip, FPaintClip);
  else if (FOnUpdate) FOnUpdate(const_cast<TForm*>(this));  // a control painting at once
  return true;
}

void TForm::InsertControl(TGraphicControl* Control) { FControls.push_back(Control); }

void TForm::RemoveControl(TGraphicControl* Control) {
  // Every occurrence is removed, and a captured control loses the capture so later mouse events
  // skip it.
  FControls.erase(std::remove(FControls.begin(), FControls.end(), Control), FControls.end());
  if (FCapture == Control) FCapture = nullptr;
}

bool TForm::HasControl(const TGraphicControl* Control) const {
  return std::find(FControls.begin(), FControls.end(), Control) != FControls.end();
}

void TForm::FontChanged() {
  // By index, as in ProcessPaints, since a font handler may change the list.
  for (size_t i = 0; i < FControls.size(); ++i)
    if (FControls[i]->ParentFont()) FControls[i]->TakeParentFont();
}

void TForm::MouseMove(int32_t X, int32_t Y, TShiftState Shift) {
  // A captured control gets moves even outside its bounds.
  TGraphicControl* C = FCapture ? FCapture : ControlAtPos({X, Y});
  if (!C) return;
  TWMMouseMove Message{ShiftStateToKeys(Shift), Relative(X, C->Left()), Relative(Y, C->Top())};
  C->WMMouseMove(Message);
}

void TForm::MouseDown(TMouseButton Button, int32_t X, int32_t Y, TShiftState Shift) {
  TGraphicControl* C = ControlAtPos({X, Y});
  if (!C) return;
  // The pressed control keeps the mouse until the next MouseUp.
  FCapture = C;
  Shift.Include(ButtonShift(Button));
  // A click is armed only by a single left press; a double left press calls DblClick instead and
  // arms none.
  const bool Double = Shift.Contains(ssDouble) && Button == mbLeft;
  FClickPending = Button == mbLeft && !Double;
  if (Double) {
    C->DblClick();
    if (!HasControl(C)) return;  // the handler took the control away
  }
  C->MouseDown(Button, Shift, Relative(X, C->Left()), Relative(Y, C->Top()));
}

void TForm::MouseUp(TMouseButton Button, int32_t X, int32_t Y, TShiftState Shift) {
  TGraphicControl* C = FCapture ? FCapture : ControlAtPos({X, Y});
  // Capture is released before any handler runs, whatever the handler does.
  const bool Captured = FCapture != nullptr;
  FCapture = nullptr;
  if (!C) return;
  const TPoint P{Relative(X, C->Left()), Relative(Y, C->Top())};
  Shift.Exclude(ButtonShift(Button));
  // Click fires only for a left release on the control that got the press, with a click armed and
  // the point still in its client rectangle.
  if (Button == mbLeft && Captured && FClickPending && C->ClientRect().Contains(P)) {
    FClickPending = false;
    C->Click();
    // A control removed by its Click handler gets no MouseUp.
    if (!HasControl(C)) return;
  }
  C->MouseUp(Button, Shift, P.X, P.Y);
}

void TForm::Click(int32_t X, int32_t Y, TShiftState Shift) {
  MouseDown(mbLeft, X, Y, Shift);
  MouseUp(mbLeft, X, Y, Shift);
}

void TForm::DblClick(int32_t X, int32_t Y, TShiftState Shift) {
  // A double click is played as a click, then a second press flagged ssDouble, which calls
  // DblClick, then its release.
  Click(X, Y, Shift);
  MouseDown(mbLeft, X, Y, Shift + TShiftState{ssDouble});
  MouseUp(mbLeft, X, Y, Shift);
}

}  // namespace vyl
