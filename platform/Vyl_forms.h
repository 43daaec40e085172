// TForm: a headless host window for controls.
//
// It owns a pixel surface of its client size, is the parent of controls,
// paints them, hands them pointer events and saves itself as PNG. Nothing is
// shown on a screen: a test, the command-line tool or a desktop host (which
// shows Surface in a window and feeds the window's pointer events to the
// calls below) reads the surface. Repaints asked for with Invalidate wait
// until ProcessPaints, which erases the pending area with Color and paints
// the controls on it, bottom first. The font is handed to the controls whose
// ParentFont is true.
//
// No call declared here raises EInOutError.
#pragma once

#include <Vyl_component.h>
#include <Vyl_controls.h>
#include <Vyl_export.h>
#include <Vyl_graphics.h>

#include <string>
#include <utility>
#include <vector>

namespace vyl {

struct TCanvasTarget;

class VYL_API TForm : public TComponent {
public:
  explicit TForm(TComponent* AOwner = nullptr);
  ~TForm() override;

  // 640 x 480 when created; sizes are clamped to 0..32767.
  int32_t ClientWidth() const { return FSurface.Width(); }
  int32_t ClientHeight() const { return FSurface.Height(); }
  void SetClientWidth(int32_t Value) { SetClientSize(Value, ClientHeight()); }
  void SetClientHeight(int32_t Value) { SetClientSize(ClientWidth(), Value); }
  void SetClientSize(int32_t Width, int32_t Height);

  // Background; button face by default.
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& Value) { FFont.Assign(Value); }

  // Draws on the whole surface.
  TCanvas& Canvas() { return FSurface.Canvas(); }
  // The pixels as painted so far.
  const TBitmap& Surface() const { return FSurface; }
  TColor Pixels(int32_t X, int32_t Y) const { return FSurface.Pixels(X, Y); }
  [[nodiscard]] bool SaveToPNG(const std::string& FileName) const { return FSurface.SaveToPNG(FileName); }

  // Child controls, bottom first; nullptr for an index out of range.
  int32_t ControlCount() const { return static_cast<int32_t>(FControls.size()); }
  TGraphicControl* Controls(int32_t Index) const;
  // The topmost visible control at P; nullptr when there is none.
  TGraphicControl* ControlAtPos(TPoint P) const;

  void Invalidate();
  void InvalidateRect(const TRect& R);
  // Carries out pending repaints (also those asked for while painting, up
  // to a few rounds); true when anything was painted.
  bool ProcessPaints();
  // Called when the surface wants showing again: a repaint was asked for,
  // or a control drew on its canvas outside ProcessPaints (controls that
  // paint at once). A host with a screen queues a redraw of its window
  // here; drawing on Canvas() itself calls nothing.
  const TNotifyEvent& OnUpdate() const { return FOnUpdate; }
  void SetOnUpdate(TNotifyEvent Value) { FOnUpdate = std::move(Value); }

  // Pointer input in client coordinates. A press captures the pointer for
  // the control under it until the release; a left release over that
  // control clicks it. The pressed button is added to the shift state of
  // the press and taken from that of the release.
  void MouseMove(int32_t X, int32_t Y, TShiftState Shift = {});
  void MouseDown(TMouseButton Button, int32_t X, int32_t Y, TShiftState Shift = {});
  void MouseUp(TMouseButton Button, int32_t X, int32_t Y, TShiftState Shift = {});
  // Press and release of the left button.
  void Click(int32_t X, int32_t Y, TShiftState Shift = {});
  // A double click as a user makes it: a click, then a second press (with
  // ssDouble) that fires OnDblClick and OnMouseDown, then its release.
  void DblClick(int32_t X, int32_t Y, TShiftState Shift = {});

private:
  friend class TGraphicControl;
  friend class TControlCanvas;
  void AlignControls();
  void InsertControl(TGraphicControl* Control);
  void RemoveControl(TGraphicControl* Control);
  bool HasControl(const TGraphicControl* Control) const;
  bool HostTarget(TCanvasTarget& Target) const;
  void FontChanged();

  TBitmap FSurface;
  TColor FColor = clBtnFace;
  TFont FFont;
  std::vector<TGraphicControl*> FControls;
  TRect FInvalid;
  TRect FPaintClip;
  bool FPainting = false;
  TGraphicControl* FCapture = nullptr;
  bool FClickPending = false;
  bool FAligning = false;
  TNotifyEvent FOnUpdate;
};

}  // namespace vyl
