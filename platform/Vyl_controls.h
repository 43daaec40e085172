// TGraphicControl: a windowless control that paints on its host's surface.
//
// A control has a place on its parent (a TForm), a visibility, a font that
// follows the parent's while ParentFont is true, and a canvas that draws at
// the control's place on the parent's surface, clipped to it. Paint is the
// hook a control draws itself in; Invalidate asks the host for a repaint
// that happens when the host processes its pending paints. The host hands
// pointer moves, presses and releases to the control under the pointer,
// with coordinates relative to the control and the shift state.
//
// No call declared here raises EInOutError.
#pragma once

#include <Vyl_component.h>
#include <Vyl_export.h>
#include <Vyl_graphics.h>
#include <Vyl_sets.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vyl {

// Horizontal placement of a control's content.
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
// Where the host keeps a control: anywhere (alNone), or along an edge of
// the space still free, or filling it.
enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TStyleElement : uint8_t { seFont, seClient, seBorder };
using TStyleElements = TSet<TStyleElement>;

enum TShiftStateItem : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
// Modifier keys and mouse buttons held during a pointer event.
using TShiftState = TSet<TShiftStateItem>;
enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// Key and button flags of a pointer message.
constexpr uint32_t mkLButton = 0x01;
constexpr uint32_t mkRButton = 0x02;
constexpr uint32_t mkShift = 0x04;
constexpr uint32_t mkControl = 0x08;
constexpr uint32_t mkMButton = 0x10;
constexpr uint32_t mkAlt = 0x20;

VYL_API TShiftState KeysToShiftState(uint32_t Keys);
// The inverse; ssDouble has no flag and is dropped.
VYL_API uint32_t ShiftStateToKeys(TShiftState Shift);

// A pointer move: flags and position relative to the control.
struct TWMMouseMove {
  uint32_t Keys = 0;
  int32_t XPos = 0;
  int32_t YPos = 0;
};

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y)>;

class TForm;
class TControlCanvas;

class VYL_API TGraphicControl : public TComponent {
public:
  explicit TGraphicControl(TComponent* AOwner = nullptr);
  ~TGraphicControl() override;

  // The host the control shows on; nullptr when it shows nowhere. Setting a
  // parent does not change ownership.
  TForm* Parent() const { return FParent; }
  void SetParent(TForm* Value);

  int32_t Left() const { return FLeft; }
  int32_t Top() const { return FTop; }
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  void SetLeft(int32_t Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int32_t Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int32_t Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int32_t Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  // Negative sizes become 0. A change asks the host to repaint the old and
  // the new place.
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  // The place on the parent.
  TRect BoundsRect() const;
  // (0, 0, Width, Height).
  TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }

  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

  // The host places an aligned control: by edges in the order top, bottom,
  // left, right, then the client fill, each in the order of its controls.
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);

  // Kept for the application; the headless host shows no hints and no
  // themes. Setting ShowHint clears ParentShowHint.
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value) {
    FShowHint = Value;
    FParentShowHint = false;
  }
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value) { FParentShowHint = Value; }
  TStyleElements StyleElements() const { return FStyleElements; }
  void SetStyleElements(TStyleElements Value) { FStyleElements = Value; }

  // Changing the font by hand clears ParentFont.
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& Value) { FFont.Assign(Value); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);

  TCanvas& Canvas();

  // A later repaint of the control's place, carried out by the host's
  // ProcessPaints; nothing for a hidden control at run time.
  void Invalidate();
  // Invalidate, then let the host carry out its pending paints at once.
  void Repaint();

  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }
  const TNotifyEvent& OnDblClick() const { return FOnDblClick; }
  void SetOnDblClick(TNotifyEvent Value) { FOnDblClick = std::move(Value); }
  const TMouseEvent& OnMouseDown() const { return FOnMouseDown; }
  void SetOnMouseDown(TMouseEvent Value) { FOnMouseDown = std::move(Value); }
  const TMouseEvent& OnMouseUp() const { return FOnMouseUp; }
  void SetOnMouseUp(TMouseEvent Value) { FOnMouseUp = std::move(Value); }
  const TMouseMoveEvent& OnMouseMove() const { return FOnMouseMove; }
  void SetOnMouseMove(TMouseMoveEvent Value) { FOnMouseMove = std::move(Value); }

protected:
  // Draws the control on Canvas(); the base draws nothing.
  virtual void Paint();
  // The pointer moved over the control. The base turns the flags into a
  // shift state and calls MouseMove (which fires OnMouseMove); a control
  // that follows the pointer overrides this and calls the base first.
  virtual void WMMouseMove(TWMMouseMove& Message);
  virtual void MouseMove(TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void Click();
  virtual void DblClick();

private:
  friend class TForm;
  void FontChanged();
  void TakeParentFont();

  TForm* FParent = nullptr;
  int32_t FLeft = 0;
  int32_t FTop = 0;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  bool FVisible = true;
  TAlign FAlign = alNone;
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TStyleElements FStyleElements{seFont, seClient, seBorder};
  TFont FFont;
  bool FParentFont = true;
  bool FTakingParentFont = false;
  std::unique_ptr<TControlCanvas> FCanvas;
  TNotifyEvent FOnClick;
  TNotifyEvent FOnDblClick;
  TMouseEvent FOnMouseDown;
  TMouseEvent FOnMouseUp;
  TMouseMoveEvent FOnMouseMove;
};

}  // namespace vyl
