/*
 * Exercises graphic controls on a form: painting only when the form processes pending paints,
 * clipping to the control's place, stacking and hit testing, pointer routing with capture, parent
 * fonts, copy-mode transparency, alignment, freeing in either order, key-flag conversion, update
 * notices and the form's pixel surface. Most tests share a 100 x 80 white form holding one red
 * swatch that the form owns. Pixels are read back through the form's canvas and the probe helpers.
 */
#include <Vyl_controls.h>
#include <Vyl_forms.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pixel_probe.h"

using namespace vyl;
using vyl_test::CountPixels;
using vyl_test::InkBounds;

namespace {

// Fills its place, and tries to draw beyond it, on every paint.
class TSwatch : public TGraphicControl {
public:
  // Fill is used for both pen and brush, so the whole control, outline included, comes out in one
  // colour.
  explicit TSwatch(TComponent* AOwner, TColor Fill = clRed) : TGraphicControl(AOwner), FFill(Fill) {}
  // Counts Paint calls, so tests can tell a real paint from a place that is only marked pending.
  int Paints = 0;
  // Not owned. When set, the mouse-move hook appends to it, so its order against OnMouseMove can
  // be checked.
  std::vector<std::string>* Log = nullptr;
  TWMMouseMove LastMessage;

protected:
  void Paint() override {
    ++Paints;
    Canvas().Pen().SetColor(FFill);
    Canvas().Brush().SetColor(FFill);
    // The rectangle reaches 10 pixels past every edge so the tests can see the canvas clip it: a
    // 30 x 25 control must ink exactly 30 * 25 pixels.
    Canvas().Rectangle(-10, -10, Width() + 10, Height() + 10);
  }
  void WMMouseMove(TWMMouseMove& Message) override {
    // The base handling, which fires OnMouseMove, runs before the log entry, so the handler is
    // logged before the hook.
    TGraphicControl::WMMouseMove(Message);
    LastMessage = Message;
    if (Log) Log->push_back("hook");
  }

private:
  TColor FFill;
};

struct PlatformControls : ::testing::Test {
  PlatformControls() {
    Form.SetClientSize(100, 80);
    Form.SetColor(clWhite);
    A = new TSwatch(&Form, clRed);
    // In form coordinates the control covers x 10..40 and y 20..45.
    A->SetBounds(10, 20, 30, 25);
    A->SetParent(&Form);
  }
  TForm Form;
  TSwatch* A;  // owned by the form
};

TEST_F(PlatformControls, ControlPaintsAtItsPlaceAndNowhereElse) {
  EXPECT_TRUE(Form.ProcessPaints());
  EXPECT_EQ(A->Paints, 1);
  // InkBounds is the box of all non-white pixels. It must equal the control's bounds, so nothing
  // from the oversized rectangle leaked.
  EXPECT_EQ(InkBounds(Form.Canvas(), {0, 0, 100, 80}, clWhite), (TRect{10, 20, 40, 45}));
  EXPECT_EQ(CountPixels(Form.Canvas(), {10, 20, 40, 45}, clRed), 30 * 25);
  // The control's canvas is relative to the control and ends at its border.
  EXPECT_EQ(A->Canvas().Pixels(0, 0), clRed);
  // Column 30 is one past the right edge, so the control's canvas gives clNone there.
  EXPECT_EQ(A->Canvas().Pixels(30, 0), clNone);
  EXPECT_EQ(A->Canvas().ClipRect(), (TRect{0, 0, 30, 25}));
}

TEST_F(PlatformControls, InvalidatePaintsOnlyWhenProcessed) {
  Form.ProcessPaints();
  EXPECT_FALSE(Form.ProcessPaints()) << "nothing pending";
  // Invalidate only marks the place. The count stays at 1 until ProcessPaints, while Repaint below
  // paints at once.
  A->Invalidate();
  EXPECT_EQ(A->Paints, 1);
  EXPECT_TRUE(Form.ProcessPaints());
  EXPECT_EQ(A->Paints, 2);
  A->Repaint();
  EXPECT_EQ(A->Paints, 3);

  // Moving repaints the old place with the background and the new place with the control.
  A->SetLeft(50);
  // After SetLeft(50) the control spans x 50..80, but the old red at (15, 30) stays until the
  // paints are processed.
  EXPECT_EQ(Form.Pixels(15, 30), clRed) << "not yet processed";
  Form.ProcessPaints();
  EXPECT_EQ(Form.Pixels(15, 30), clWhite);
  EXPECT_EQ(InkBounds(Form.Canvas(), {0, 0, 100, 80}, clWhite), (TRect{50, 20, 80, 45}));
}

TEST_F(PlatformControls, HiddenControlPaintsOnlyAtDesignTime) {
  A->SetVisible(false);
  Form.ProcessPaints();
  EXPECT_EQ(A->Paints, 0);
  EXPECT_EQ(Form.Pixels(15, 30), clWhite);
  A->Invalidate();
  // While hidden and not designing, Invalidate queues nothing, so ProcessPaints reports no work.
  EXPECT_FALSE(Form.ProcessPaints()) << "a hidden control asks for nothing";

  // In design mode the hidden control is painted again, putting red back at (15, 30).
  A->SetDesigning(true);
  A->Invalidate();
  Form.ProcessPaints();
  EXPECT_EQ(A->Paints, 1);
  EXPECT_EQ(Form.Pixels(15, 30), clRed);
}

TEST_F(PlatformControls, RepaintOfALowerControlRepaintsTheOneAbove) {
  auto* B = new TSwatch(&Form, clBlue);
  B->SetBounds(30, 30, 30, 30);
  B->SetParent(&Form);
  Form.ProcessPaints();
  EXPECT_EQ(Form.Pixels(35, 35), clBlue) << "the later control lies on top";
  // A and B overlap at x 30..40, y 30..45. Repainting A's place also repaints B after it, hence
  // B's second paint and the blue staying on top.
  A->Invalidate();
  Form.ProcessPaints();
  EXPECT_EQ(B->Paints, 2);
  EXPECT_EQ(Form.Pixels(35, 35), clBlue);
  EXPECT_EQ(Form.ControlCount(), 2);
  EXPECT_EQ(Form.Controls(1), B);
  // Index 1 is the second control, B. Index 2 is past the end and yields null.
  EXPECT_EQ(Form.Controls(2), nullptr);
  // Where controls overlap, ControlAtPos returns the later, topmost one.
  EXPECT_EQ(Form.ControlAtPos({35, 35}), B);
  EXPECT_EQ(Form.ControlAtPos({12, 22}), A);
  EXPECT_EQ(Form.ControlAtPos({0, 0}), nullptr);
  // Deleting B detaches it from the form. After the next ProcessPaints its old place shows the
  // white background.
  delete B;
  EXPECT_EQ(Form.ControlCount(), 1);
  Form.ProcessPaints();
  EXPECT_EQ(Form.Pixels(55, 55), clWhite) << "its place is erased";
}

TEST_F(PlatformControls, PointerMovesReachTheControlUnderThePointer) {
  std::vector<std::string> Log;
  A->Log = &Log;
  TShiftState Seen;
  TPoint At;
  A->SetOnMouseMove([&](TObject* Sender, TShiftState Shift, int32_t X, int32_t Y) {
    EXPECT_EQ(Sender, A);
    Seen = Shift;
    At = {X, Y};
    Log.push_back("OnMouseMove");
  });
  // Form point (15, 27) becomes (5, 7) in the control at (10, 20), and ssShift plus ssLeft become
  // mkShift | mkLButton in the message.
  Form.MouseMove(15, 27, {ssShift, ssLeft});
  EXPECT_EQ(At, (TPoint{5, 7}));
  EXPECT_EQ(Seen, (TShiftState{ssShift, ssLeft}));
  EXPECT_EQ(A->LastMessage.XPos, 5);
  EXPECT_EQ(A->LastMessage.Keys, mkShift | mkLButton);
  EXPECT_EQ(Log, (std::vector<std::string>{"OnMouseMove", "hook"})) << "the base handling comes first";

  Log.clear();
  Form.MouseMove(5, 5);
  A->SetVisible(false);
  // The first move lands outside every control and the second lands on A after it is hidden, so
  // neither reaches A.
  Form.MouseMove(15, 27);
  EXPECT_TRUE(Log.empty()) << "no control there, or a hidden one";
}

TEST_F(PlatformControls, PressAndReleaseClickTheControlWithCapture) {
  std::vector<std::string> Log;
  A->SetOnMouseDown([&](TObject*, TMouseButton B, TShiftState S, int32_t X, int32_t Y) {
    Log.push_back("down " + std::to_string(B) + " " + std::to_string(X) + "," + std::to_string(Y) +
                  (S.Contains(ssLeft) ? " L" : "") + (S.Contains(ssCtrl) ? " C" : "") +
                  (S.Contains(ssDouble) ? " D" : ""));
  });
  A->SetOnMouseUp([&](TObject*, TMouseButton B, TShiftState S, int32_t X, int32_t Y) {
    Log.push_back("up " + std::to_string(B) + " " + std::to_string(X) + "," + std::to_string(Y) +
                  (S.Contains(ssLeft) ? " L" : ""));
  });
  A->SetOnClick([&](TObject*) { Log.push_back("click"); });
  A->SetOnDblClick([&](TObject*) { Log.push_back("dblclick"); });

  // (12, 21) is (2, 1) in A. The press carries ssLeft and the release does not.
  Form.Click(12, 21, {ssCtrl});
  EXPECT_EQ(Log, (std::vector<std::string>{"down 0 2,1 L C", "click", "up 0 2,1"}));

  Log.clear();
  Form.MouseDown(mbLeft, 12, 21);
  Form.MouseUp(mbLeft, 90, 70);  // released elsewhere: the pressed control hears it, no click
  EXPECT_EQ(Log, (std::vector<std::string>{"down 0 2,1 L", "up 0 80,50"}));

  Log.clear();
  // A right press and release report button 1 and fire no click.
  Form.MouseDown(mbRight, 12, 21);
  Form.MouseUp(mbRight, 12, 21);
  EXPECT_EQ(Log, (std::vector<std::string>{"down 1 2,1", "up 1 2,1"}));

  Log.clear();
  // A double click plays a whole click, then OnDblClick, then a second press carrying ssDouble and
  // its release, with no second click.
  Form.DblClick(12, 21);
  EXPECT_EQ(Log, (std::vector<std::string>{"down 0 2,1 L", "click", "up 0 2,1", "dblclick", "down 0 2,1 L D",
                                           "up 0 2,1"}));

  Log.clear();
  // (1, 1) is outside A, so nothing is logged.
  Form.Click(1, 1);
  EXPECT_TRUE(Log.empty());

  // While captured, a release far away still arrives, its position held in range.
  Log.clear();
  Form.MouseDown(mbLeft, 12, 21);
  // Control coordinates subtract (10, 20). Y gives INT32_MAX - 20, while X, which would fall below
  // INT32_MIN, is held at INT32_MIN.
  Form.MouseUp(mbLeft, INT32_MIN, INT32_MAX);
  EXPECT_EQ(Log, (std::vector<std::string>{"down 0 2,1 L", "up 0 " + std::to_string(INT32_MIN) + "," +
                                                              std::to_string(INT32_MAX - 20)}));
}

TEST_F(PlatformControls, ControlRemovedByItsOwnHandlerIsNotTouchedAgain) {
  // The handler deletes the control in the middle of a click. The form must then skip it for the
  // release and for the next move.
  A->SetOnClick([&](TObject*) { delete A; });
  Form.Click(12, 21);
  EXPECT_EQ(Form.ControlCount(), 0);
  Form.MouseMove(12, 21);
}

TEST_F(PlatformControls, ParentFontFollowsTheHostUntilTheControlGetsItsOwn) {
  EXPECT_TRUE(A->ParentFont());
  Form.Font().SetName("Courier New");
  Form.Font().SetSize(14);
  EXPECT_EQ(A->Font().Name(), "Courier New");
  EXPECT_EQ(A->Font().Size(), 14);
  EXPECT_TRUE(A->ParentFont());

  // Setting a font property on the control clears ParentFont, so later changes to the form's font
  // stop reaching it until SetParentFont(true) copies them back.
  A->Font().SetSize(8);
  EXPECT_FALSE(A->ParentFont());
  Form.Font().SetSize(20);
  EXPECT_EQ(A->Font().Size(), 8);
  A->SetParentFont(true);
  EXPECT_EQ(A->Font().Size(), 20);
}

// Draws red text over whatever lies below: a black-on-white mask ANDed
// onto the host, then the red-on-black picture ORed on top.
class TTransparentText : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;

protected:
  void Paint() override {
    const int32_t W = Width(), H = Height();
    TBitmap Mask(W, H), Picture(W, H);
    Picture.Canvas().Brush().SetColor(clBlack);
    Picture.Canvas().FillRect({0, 0, W, H});
    for (TBitmap* B : {&Mask, &Picture}) {
      B->Canvas().SetFont(Font());
      B->Canvas().Font().SetSize(16);
      B->Canvas().Brush().SetStyle(bsClear);
    }
    Mask.Canvas().Font().SetColor(clBlack);
    Picture.Canvas().Font().SetColor(clRed);
    Mask.Canvas().TextOut(2, 2, "Cl");
    Picture.Canvas().TextOut(2, 2, "Cl");
    // cmSrcAnd keeps the host where the mask is white and blackens the glyphs. cmSrcPaint then ORs
    // the red glyphs in and leaves the rest alone, because the picture is black there.
    Canvas().SetCopyMode(cmSrcAnd);
    Canvas().CopyRect({0, 0, W, H}, Mask.Canvas(), {0, 0, W, H});
    Canvas().SetCopyMode(cmSrcPaint);
    Canvas().Draw(0, 0, Picture);
    // Restores plain copying so later drawing on this canvas does not combine with what lies
    // below.
    Canvas().SetCopyMode(cmSrcCopy);
  }
};

TEST(PlatformControlTransparency, MaskAndCopyModesLetTheHostShowAroundTheGlyphs) {
  TForm Form;
  Form.SetClientSize(80, 50);
  Form.SetColor(clLime);
  // With no owner, T lives on the stack. Declared after Form, it is destroyed before Form.
  TTransparentText T(nullptr);
  T.SetBounds(20, 10, 40, 30);
  T.SetParent(&Form);
  Form.ProcessPaints();
  const int Red = CountPixels(Form.Canvas(), {20, 10, 60, 40}, clRed);
  EXPECT_GT(Red, 20);
  // Every pixel must be either lime or red, so no mask or picture background shows.
  EXPECT_EQ(Red + CountPixels(Form.Canvas(), {0, 0, 80, 50}, clLime), 80 * 50) << "only host and glyph colours";
  // The ink must lie inside (22, 12)..(60, 40), because the text starts at (2, 2) inside a control
  // placed at (20, 10).
  EXPECT_EQ(InkBounds(Form.Canvas(), {0, 0, 80, 50}, clLime),
            IntersectRect(InkBounds(Form.Canvas(), {0, 0, 80, 50}, clLime), {22, 12, 60, 40}));
}

TEST(PlatformControlAlign, HostPlacesAlignedControlsInTheFreeSpace) {
  TForm Form;
  Form.SetClientSize(100, 80);
  auto* Top = new TSwatch(&Form);
  auto* Left = new TSwatch(&Form);
  auto* Fill = new TSwatch(&Form);
  auto* Loose = new TSwatch(&Form);
  Top->SetHeight(10);
  Left->SetWidth(20);
  Loose->SetBounds(5, 5, 7, 7);
  for (TSwatch* C : {Top, Left, Fill, Loose}) C->SetParent(&Form);
  // The alignments are set fill, left, top, yet the top strip gets the full width, the left strip
  // the height below it and the fill the rest.
  Fill->SetAlign(alClient);
  Left->SetAlign(alLeft);
  Top->SetAlign(alTop);
  EXPECT_EQ(Top->BoundsRect(), (TRect{0, 0, 100, 10}));
  EXPECT_EQ(Left->BoundsRect(), (TRect{0, 10, 20, 80}));
  EXPECT_EQ(Fill->BoundsRect(), (TRect{20, 10, 100, 80}));
  // An unaligned control keeps its own bounds.
  EXPECT_EQ(Loose->BoundsRect(), (TRect{5, 5, 12, 12}));

  Form.SetClientSize(60, 50);
  EXPECT_EQ(Fill->BoundsRect(), (TRect{20, 10, 60, 50}));
  Top->SetHeight(30);  // an aligned control that grows pushes the others
  EXPECT_EQ(Fill->BoundsRect(), (TRect{20, 30, 60, 50}));
  Top->SetVisible(false);
  // With Top hidden, Left takes the whole height, 0..50.
  EXPECT_EQ(Left->BoundsRect(), (TRect{0, 0, 20, 50}));
  Left->SetWidth(1000);  // wider than the host: nothing is left for the fill
  // Left 1000 wide leaves no room, so Fill sits at x 60 with zero width rather than a negative
  // one.
  EXPECT_EQ(Fill->BoundsRect(), (TRect{60, 0, 60, 50}));
  EXPECT_EQ(Fill->Width(), 0);
}

TEST(PlatformControlLifetime, ControlsAndHostsFreedInAnyOrder) {
  auto Owner = std::make_unique<TComponent>();
  // C is owned by a plain component but parented by a form that dies first, so it must detach and
  // keep working without a host.
  auto* C = new TSwatch(Owner.get());
  {
    TForm Form;
    C->SetParent(&Form);
    C->SetBounds(0, 0, 10, 10);
    EXPECT_EQ(Form.ControlCount(), 1);
  }
  EXPECT_EQ(C->Parent(), nullptr);
  EXPECT_EQ(C->Canvas().Pixels(0, 0), clNone) << "no host, no pixels";
  C->Canvas().LineTo(5, 5);
  C->Invalidate();
  // With no host, drawing and invalidating show nothing, yet text can still be measured.
  EXPECT_EQ(C->Canvas().TextWidth("abc"), C->Canvas().TextWidth("abc")) << "measuring needs no host";
  EXPECT_GT(C->Canvas().TextWidth("abc"), 0);

  // A control owned and parented by the same host.
  auto Form = std::make_unique<TForm>();
  // D is owned and parented by the same form.
  auto* D = new TSwatch(Form.get());
  D->SetParent(Form.get());
  Form.reset();  // frees D after detaching it
}

TEST(PlatformControlShift, KeyFlagsAndShiftStateConvert) {
  struct Case {
    uint32_t Keys;
    TShiftState Shift;
  } Cases[] = {
      {0, {}},
      {mkShift, {ssShift}},
      {mkControl | mkAlt, {ssCtrl, ssAlt}},
      {mkLButton | mkRButton | mkMButton, {ssLeft, ssRight, ssMiddle}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Keys);
    EXPECT_EQ(KeysToShiftState(K.Keys), K.Shift);
    EXPECT_EQ(ShiftStateToKeys(K.Shift), K.Keys);
  }
  // ssDouble has no key flag and converts to 0.
  EXPECT_EQ(ShiftStateToKeys({ssDouble}), 0u);
}

// A host with a screen learns from OnUpdate when to show the surface again.
TEST_F(PlatformControls, UpdateIsAskedForByRepaintsAndByControlsThatPaintAtOnce) {
  // Flushes the paints pending from setup, so the update count starts clean.
  Form.ProcessPaints();
  int Updates = 0;
  Form.SetOnUpdate([&](TObject* Sender) {
    EXPECT_EQ(Sender, &Form);
    ++Updates;
  });
  // Invalidating a place on the surface asks for an update at once.
  A->Invalidate();
  EXPECT_EQ(Updates, 1);
  Updates = 0;
  Form.ProcessPaints();
  EXPECT_EQ(Updates, 0) << "what ProcessPaints paints is shown by the host that called it";
  Form.InvalidateRect({200, 200, 300, 300});
  EXPECT_EQ(Updates, 0) << "outside the surface";
  A->Canvas().Pen().SetColor(clBlue);
  A->Canvas().MoveTo(0, 0);
  A->Canvas().LineTo(5, 0);
  EXPECT_GT(Updates, 0) << "drawn outside ProcessPaints";
  // Drawing outside ProcessPaints reaches the form at once. Control (0, 0) is form (10, 20), hence
  // blue at (12, 20).
  EXPECT_EQ(Form.Pixels(12, 20), clBlue);
}

TEST(PlatformForm, SurfaceRowsHoldThePixels) {
  TForm Form;
  Form.SetClientSize(7, 3);
  Form.Canvas().SetPixels(6, 2, RGB(1, 2, 3));
  const TBitmap& S = Form.Surface();
  ASSERT_NE(S.ScanLine(2), nullptr);
  // Rows hold 32-bit pixels. ScanLine is null for rows outside 0..Height-1 and for an empty
  // bitmap.
  EXPECT_EQ(S.ScanLine(2)[6] & 0xFFFFFFu, 0x010203u) << "0x00RRGGBB";
  EXPECT_EQ(S.ScanLine(0)[0] & 0xFFFFFFu, 0xF0F0F0u) << "button face";
  EXPECT_EQ(S.ScanLine(3), nullptr);
  EXPECT_EQ(S.ScanLine(-1), nullptr);
  EXPECT_EQ(TBitmap().ScanLine(0), nullptr);
}

TEST(PlatformForm, ResizesErasesWithItsColourAndSavesAsPNG) {
  TForm Form;
  // A new form is 640 wide. After resizing to 20 x 10, x 20 is outside and reads clNone.
  EXPECT_EQ(Form.ClientWidth(), 640);
  Form.SetClientSize(20, 10);
  Form.ProcessPaints();
  EXPECT_EQ(Form.Pixels(19, 9), RGB(240, 240, 240)) << "button face";
  EXPECT_EQ(Form.Pixels(20, 9), clNone);
  Form.SetColor(clNavy);
  Form.ProcessPaints();
  EXPECT_EQ(CountPixels(Form.Canvas(), {0, 0, 20, 10}, clNavy), 200);
  const std::string Path = ::testing::TempDir() + "platform_form.png";
  EXPECT_TRUE(Form.SaveToPNG(Path));
  // A PNG file starts with one byte and then the letters PNG, hence bytes 1..3.
  EXPECT_EQ(vyl_test::ReadFile(Path).substr(1, 3), "PNG");
  std::remove(Path.c_str());
}

}  // namespace
