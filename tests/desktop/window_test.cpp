// The GTK host and vylchem-view as a user meets them: real programs on an X
// server of the test's own, driven by real input events (xdotool), checked
// on their output, their window titles and the pixels of the screen.
#include "event_log_control.h"
#include "x_session.h"

#include <Vyl_forms.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace wintest;

// The browser's mark of the atom under the pointer.
constexpr uint32_t kHover = 0xFF8000;

class WindowTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(X.Ok()) << "Xvfb did not start"; }
  static void Pause(int Ms) { std::this_thread::sleep_for(std::chrono::milliseconds(Ms)); }

  TXServer X;
};

// Consecutive moves to the same place say nothing new.
std::vector<std::string> WithoutRepeatedMoves(const std::vector<std::string>& Lines) {
  std::vector<std::string> Out;
  for (const std::string& L : Lines)
    if (L != "drawn" && (Out.empty() || L.rfind("move", 0) != 0 || Out.back() != L)) Out.push_back(L);
  return Out;
}

TEST_F(WindowTest, GtkHostHandsPointerEventsOnAsTheHeadlessHost) {
  TProgram Probe({VYL_HOST_PROBE});
  ASSERT_NE(Probe.WaitForLine("drawn", 30), "");
  const std::string W = WaitForWindow("^host probe$", 10);
  ASSERT_NE(W, "");
  Pause(200);
  // The same pointer work by hand on the screen and by calls on a headless host.
  XDo("mousemove --window " + W + " 100 80");
  XDo("keydown shift mousemove --window " + W + " 110 90 keyup shift");
  XDo("click 1");
  Pause(700);  // not a double click with the click before
  XDo("mousemove --window " + W + " 112 92 click --repeat 2 --delay 60 1");
  Pause(700);
  XDo("mousedown 3 mousemove --window " + W + " 280 190 mouseup 3");
  XDo("keydown ctrl mousemove --window " + W + " 120 100 keyup ctrl");
  ASSERT_NE(Probe.WaitForLine("move 70 60 Ctrl", 10), "") << "the last event";

  std::vector<std::string> Headless;
  vyl::TForm Form;
  Form.SetClientSize(300, 200);
  auto* Log = new TEventLogControl(&Form, [&](const std::string& Line) { Headless.push_back(Line); });
  Log->SetBounds(50, 40, 150, 100);
  Log->SetParent(&Form);
  Form.MouseMove(100, 80);
  Form.MouseMove(110, 90, {vyl::ssShift});
  Form.Click(110, 90);
  Form.MouseMove(112, 92);
  Form.DblClick(112, 92);
  Form.MouseDown(vyl::mbRight, 112, 92);
  Form.MouseMove(280, 190, {vyl::ssRight});
  Form.MouseUp(vyl::mbRight, 280, 190, {vyl::ssRight});
  Form.MouseMove(120, 100, {vyl::ssCtrl});

  EXPECT_EQ(WithoutRepeatedMoves(Probe.Lines()), Headless);
}

// Structure ink: the browser draws in black, anti-aliased or not; GTK's
// own texts are not of an even grey.
bool IsInk(uint32_t C) {
  const uint32_t R = C >> 16 & 0xFF, G = C >> 8 & 0xFF, B = C & 0xFF;
  return C != 0xFFFFFFFFu && R == G && G == B && R < 96;
}

struct TBox {
  int X1 = 1 << 30, Y1 = 1 << 30, X2 = -1, Y2 = -1;  // inclusive
  bool Empty() const { return X2 < X1; }
};

// The ink in the part of the screen where the browser shows the structure:
// right of the record list and below the record's formula and texts.
TBox InkOfView(const TPicture& P, const std::string& Window, int* RightmostY = nullptr) {
  std::string G = XDo("getwindowgeometry --shell " + Window);
  int WX = 0, WY = 0, WW = 0, WH = 0;
  std::sscanf(G.substr(G.find("X=")).c_str(), "X=%d\nY=%d\nWIDTH=%d\nHEIGHT=%d", &WX, &WY, &WW, &WH);
  TBox B;
  for (int Y = WY + WH / 3; Y < WY + WH - 40; ++Y)
    for (int X = WX + 250; X < WX + WW; ++X)
      if (IsInk(P.At(X, Y))) {
        if (X > B.X2 && RightmostY) *RightmostY = Y;
        B = {std::min(B.X1, X), std::min(B.Y1, Y), std::max(B.X2, X), std::max(B.Y2, Y)};
      }
  return B;
}

// Where the screen shows Color.
TBox Find(const TPicture& P, uint32_t Color) {
  TBox B;
  for (int Y = 0; Y < P.Height; ++Y)
    for (int X = 0; X < P.Width; ++X)
      if (P.At(X, Y) == Color) B = {std::min(B.X1, X), std::min(B.Y1, Y), std::max(B.X2, X), std::max(B.Y2, Y)};
  return B;
}

TEST_F(WindowTest, BrowserShowsRecordsAndMarksWhatIsUnderThePointer) {
  TProgram View({VYL_VIEW, "--print-status", VYL_EXAMPLE_DATA "/samples.sdf"});
  const std::string W = WaitForWindow("^ethanol", 30);
  ASSERT_NE(W, "") << "the window names record 1";
  ASSERT_NE(View.WaitForLine("record 1", 10), "");
  Pause(300);
  TPicture Before = Screenshot();
  int Y = 0;
  const TBox Ethanol = InkOfView(Before, W, &Y);
  ASSERT_FALSE(Ethanol.Empty()) << "the molecule is drawn";
  // Ethanol is drawn from left to right C, C, O: the rightmost ink is the
  // label of its oxygen.
  const int X = Ethanol.X2 - 3;
  EXPECT_TRUE(Find(Before, kHover).Empty());
  XDo("mousemove " + std::to_string(X) + " " + std::to_string(Y));
  EXPECT_NE(View.WaitForLine("atom 3: O, charge 0, 1 H, in no ring, at (2.5980, 0.0000, 0.0000)", 10), "");
  Pause(200);
  // A box round the oxygen, which the pointer is on.
  const TBox Mark = Find(Screenshot(), kHover);
  EXPECT_TRUE(Mark.X1 < X && X < Mark.X2 && Mark.Y1 < Y && Y < Mark.Y2)
      << Mark.X1 << "," << Mark.Y1 << " - " << Mark.X2 << "," << Mark.Y2 << " round " << X << "," << Y;
  // Ctrl marks the chain next to the pointer.
  XDo("keydown ctrl mousemove " + std::to_string(X - 2) + " " + std::to_string(Y) + " keyup ctrl");
  EXPECT_NE(View.WaitForLine("chain of 3 atoms", 10), "");

  XDo("key Next");
  EXPECT_TRUE(WaitUntil([&] { return WindowName(W).rfind("benzene", 0) == 0; }, 10)) << WindowName(W);
  EXPECT_NE(View.WaitForLine("record 2", 10), "");
  Pause(300);
  // Shift marks the ring next to the pointer.
  const TBox Benzene = InkOfView(Screenshot(), W);
  ASSERT_FALSE(Benzene.Empty());
  const std::string Centre = std::to_string((Benzene.X1 + Benzene.X2) / 2) + " " + std::to_string((Benzene.Y1 + Benzene.Y2) / 2);
  XDo("keydown shift mousemove " + Centre + " keyup shift");
  EXPECT_NE(View.WaitForLine("ring of 6 atoms", 10), "");
}

TEST_F(WindowTest, BrowserExportsThePictureItShows) {
  const std::string Path = ::testing::TempDir() + "vyl_view_export_" + std::to_string(getpid()) + ".png";
  std::remove(Path.c_str());
  TProgram View({VYL_VIEW, "--print-status", "--record", "4", VYL_EXAMPLE_DATA "/samples.sdf"});
  const std::string W = WaitForWindow("^caffeine", 30);
  ASSERT_NE(W, "");
  XDo("mousemove --window " + W + " 500 400 key ctrl+e");
  const std::string Dialog = WaitForWindow("^Export the picture", 10);
  ASSERT_NE(Dialog, "");
  Pause(500);
  XDo("mousemove --window " + Dialog + " 20 20 windowfocus --sync " + Dialog);
  XDo("key ctrl+a type --delay 2 '" + Path + "'");
  XDo("key Return");
  ASSERT_NE(View.WaitForLine("picture written to " + Path, 10), "");
  const TPicture P = ReadPicture(Path);
  ASSERT_GT(P.Width, 100);
  int Ink = 0;
  for (int Y = 0; Y < P.Height; ++Y)
    for (int X = 0; X < P.Width; ++X) Ink += IsInk(P.At(X, Y));
  EXPECT_GT(Ink, 300) << "caffeine's bonds and labels";
  std::remove(Path.c_str());
}

TEST_F(WindowTest, BrowserShowsWhatCannotBeReadAndGoesOn) {
  TProgram View({VYL_VIEW, "--print-status", "--record", "3", VYL_TEST_DATA "/records.sdf"});
  EXPECT_NE(View.WaitForLine("records.sdf: record 3, line ", 30), "");
  const std::string W = WaitForWindow("^record 3 \\(not read\\)", 10);
  ASSERT_NE(W, "");
  XDo("mousemove --window " + W + " 500 400 key Next");
  EXPECT_TRUE(WaitUntil([&] { return WindowName(W).rfind("acetic acid", 0) == 0; }, 10)) << WindowName(W);

  TProgram Missing({VYL_VIEW, "--print-status", "/nonexistent/none.sdf"});
  EXPECT_NE(Missing.WaitForLine("/nonexistent/none.sdf", 30), "");
  EXPECT_NE(WaitForWindow("^vylchem-view$", 10), "");
}

}  // namespace
