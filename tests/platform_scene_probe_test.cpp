// A control's canvas as a scene of coloured stripes, drawn over piece by
// piece: lines of every pen mode, style and width running out of the
// control, rectangles in three modes, and text in several fonts, styles and
// qualities, some of it cut by the control's edges. Each piece is compared
// with the stripes before it: which pixels it may touch, the colour each
// touched pixel must get, and that nothing outside the control changes.
#include <Vyl_forms.h>
#include <Vyl_graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pixel_probe.h"

using namespace vyl;

namespace {

// Eight stripes, then whatever Draw adds.
class TScene : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;
  std::function<void(TCanvas&)> Draw;

protected:
  void Paint() override {
    TCanvas& C = Canvas();
    for (int32_t k = 0; k < 8; ++k) {
      C.Brush().SetStyle(bsSolid);
      C.Brush().SetColor(RGB(uint8_t(30 * k), uint8_t(255 - 20 * k), uint8_t(90 + 15 * k)));
      C.FillRect({0, 25 * k, Width(), 25 * k + 25});
    }
    if (Draw) Draw(C);
  }
};

using TPicture = std::vector<TColor>;

// The scene at (10, 5) on a 330 x 220 host.
struct SceneOnForm : ::testing::Test {
  static constexpr int32_t kW = 330, kH = 220;
  static constexpr TRect kControl{10, 5, 310, 205};
  SceneOnForm() {
    Form.SetClientSize(kW, kH);
    Scene = new TScene(&Form);
    Scene->SetParent(&Form);
    Scene->SetBounds(kControl.Left, kControl.Top, kControl.Width(), kControl.Height());
  }
  TPicture Shot(std::function<void(TCanvas&)> Draw) {
    Scene->Draw = std::move(Draw);
    Scene->Invalidate();
    Form.ProcessPaints();
    TPicture P(size_t(kW) * kH);
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x) P[size_t(y) * kW + size_t(x)] = Form.Pixels(x, y);
    return P;
  }
  static TColor At(const TPicture& P, int32_t X, int32_t Y) { return P[size_t(Y) * kW + size_t(X)]; }
  // The pixels where After differs from Before, in host coordinates.
  static std::vector<TPoint> Changed(const TPicture& Before, const TPicture& After) {
    std::vector<TPoint> Out;
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x)
        if (At(Before, x, y) != At(After, x, y)) Out.push_back({x, y});
    return Out;
  }
  // Saves the host's picture next to the test's output and says where.
  std::string Saved(const std::string& Name) {
    const std::string Path = ::testing::TempDir() + "vyl_scene_" + Name + ".png";
    return Form.SaveToPNG(Path) ? Path : "not saved";
  }
  TForm Form;
  TScene* Scene;  // owned by the form
};

// The colour a pixel of colour Below gets from pen or brush colour P.
TColor Combined(TPenMode Mode, TColor Below, TColor P) {
  switch (Mode) {
    case pmCopy: return P;
    case pmNotCopy: return ~P & 0xFFFFFF;
    case pmMask: return Below & P;
    case pmMerge: return Below | P;
    case pmXor: return (Below ^ P) & 0xFFFFFF;
    case pmNot: return ~Below & 0xFFFFFF;
    case pmBlack: return clBlack;
    case pmWhite: return clWhite;
    case pmNop: return Below;
  }
  return Below;
}

const char* kModeNames[] = {"copy", "notcopy", "mask", "merge", "xor", "not", "black", "white", "nop"};
const char* kStyleNames[] = {"solid", "dash", "dot"};

// Three sides of a triangle that runs out of the control at the top, left
// and bottom, as in the lines of the scene.
void Triangle(TCanvas& C, int32_t i) {
  C.MoveTo(-15 + 9 * i, -10);
  C.LineTo(310 - 11 * i, 60 + 7 * i);
  C.LineTo(5 + 4 * i, 210);
  C.LineTo(-15 + 9 * i, -10);
}

TEST_F(SceneOnForm, LinesTouchTheSamePixelsInEveryModeAndCombineThemByTheMode) {
  const TPicture Stripes = Shot(nullptr);
  const TPenMode Modes[] = {pmCopy, pmNotCopy, pmMask, pmMerge, pmXor, pmNot, pmBlack, pmWhite, pmNop};
  const TPenStyle Styles[] = {psSolid, psDash, psDot};
  int32_t i = 0;
  for (TPenMode M : Modes)
    for (TPenStyle S : Styles) {
      const int32_t Width = i % 5 == 4 ? 3 : 1;
      const TColor Pen = RGB(uint8_t(40 * i), uint8_t(200 - 7 * i), uint8_t(13 * i));
      const std::string Name = std::string(kModeNames[M]) + "_" + kStyleNames[S] + "_width" + std::to_string(Width);
      SCOPED_TRACE(Name);
      auto Line = [&](TPenMode Mode, TPenStyle Style, TColor Colour) {
        return Shot([=](TCanvas& C) {
          C.Pen().SetMode(Mode);
          C.Pen().SetStyle(Style);
          C.Pen().SetWidth(Width);
          C.Pen().SetColor(Colour);
          Triangle(C, i);
        });
      };
      // The stripes are never black: black copied shows every pixel touched.
      const std::vector<TPoint> Touched = Changed(Stripes, Line(pmCopy, S, clBlack));
      const std::vector<TPoint> Solid = Changed(Stripes, Line(pmCopy, psSolid, clBlack));
      const TPicture Got = Line(M, S, Pen);

      int Wrong = 0;
      TPicture Expected = Stripes;
      for (const TPoint& P : Touched) {
        EXPECT_TRUE(kControl.Contains(P)) << "drawn outside the control at " << P.X << ", " << P.Y;
        Expected[size_t(P.Y) * kW + size_t(P.X)] = Combined(M, At(Stripes, P.X, P.Y), Pen);
      }
      for (int32_t y = 0; y < kH && Wrong < 3; ++y)
        for (int32_t x = 0; x < kW && Wrong < 3; ++x)
          if (At(Got, x, y) != At(Expected, x, y)) {
            ADD_FAILURE() << "(" << x << ", " << y << ") is " << std::hex << At(Got, x, y) << ", expected "
                          << At(Expected, x, y) << " over " << At(Stripes, x, y) << std::dec << "; picture "
                          << Saved(Name);
            ++Wrong;
          }

      // A solid line of width 1 has no gaps and keeps to its path; dashes
      // and dots are parts of the solid line; a wide pen covers the thin line.
      if (S != psSolid) {
        size_t InSolid = 0;
        for (const TPoint& P : Touched)
          InSolid += std::find(Solid.begin(), Solid.end(), P) != Solid.end();
        EXPECT_EQ(InSolid, Touched.size()) << "dashes off the solid line";
        EXPECT_LT(Touched.size(), Solid.size() * 9 / 10) << "no gaps";
        EXPECT_GT(Touched.size(), Solid.size() / 5);
      }
    }
}

TEST_F(SceneOnForm, SolidLinesRunWithoutGapsAlongTheirPathAndWidePensCoverThem) {
  const TPicture Stripes = Shot(nullptr);
  for (int32_t i : {0, 7, 13, 26}) {
    SCOPED_TRACE(i);
    auto Touched = [&](int32_t Width) {
      return Changed(Stripes, Shot([=](TCanvas& C) {
                       C.Pen().SetColor(clBlack);
                       C.Pen().SetWidth(Width);
                       Triangle(C, i);
                     }));
    };
    const std::vector<TPoint> Thin = Touched(1), Wide = Touched(3);
    // Host coordinates of the triangle's corners.
    const double X[] = {kControl.Left - 15.0 + 9 * i, kControl.Left + 310.0 - 11 * i, kControl.Left + 5.0 + 4 * i};
    const double Y[] = {kControl.Top - 10.0, kControl.Top + 60.0 + 7 * i, kControl.Top + 210.0};
    auto Near = [](const std::vector<TPoint>& Set, double Px, double Py, double Reach) {
      for (const TPoint& P : Set)
        if (std::abs(P.X - Px) <= Reach && std::abs(P.Y - Py) <= Reach) return true;
      return false;
    };
    for (int s = 0; s < 3; ++s) {
      const double X1 = X[s], Y1 = Y[s], X2 = X[(s + 1) % 3], Y2 = Y[(s + 1) % 3];
      const int Steps = int(std::max(std::abs(X2 - X1), std::abs(Y2 - Y1)));
      for (int t = 1; t < Steps; ++t) {
        const double Px = X1 + (X2 - X1) * t / Steps, Py = Y1 + (Y2 - Y1) * t / Steps;
        if (Px < kControl.Left + 1 || Px > kControl.Right - 2 || Py < kControl.Top + 1 || Py > kControl.Bottom - 2)
          continue;
        if (!Near(Thin, Px, Py, 1.0)) ADD_FAILURE() << "gap near " << Px << ", " << Py;
      }
    }
    for (const TPoint& P : Thin)
      if (!Near(Wide, P.X, P.Y, 0)) {
        ADD_FAILURE() << "the wide pen leaves out " << P.X << ", " << P.Y;
        break;
      }
    EXPECT_GT(Wide.size(), Thin.size() * 2);
  }
}

TEST_F(SceneOnForm, RectanglesCombineOutlineAndFillOnceCutAtTheBottom) {
  const TPicture Stripes = Shot(nullptr);
  const TColor Pen = RGB(uint8_t(40 * 26), uint8_t(200 - 7 * 26), uint8_t(13 * 26));
  for (TPenMode M : {pmCopy, pmXor, pmNot})
    for (bool Thin : {false, true}) {
      const int32_t X1 = (Thin ? 30 : 20) + 60 * int32_t(M), X2 = Thin ? X1 + 1 : X1 + 50;
      const int32_t Y1 = Thin ? 160 : 150, Y2 = Thin ? 190 : 230;
      SCOPED_TRACE(std::string(kModeNames[M]) + (Thin ? " thin" : " wide"));
      const TPicture Got = Shot([=](TCanvas& C) {
        C.Pen().SetMode(M);
        C.Pen().SetColor(Pen);
        C.Brush().SetStyle(bsSolid);
        C.Brush().SetColor(clYellow);
        C.Rectangle(X1, Y1, X2, Y2);
      });
      int Wrong = 0;
      for (int32_t y = 0; y < kH && Wrong < 3; ++y)
        for (int32_t x = 0; x < kW && Wrong < 3; ++x) {
          const int32_t Cx = x - kControl.Left, Cy = y - kControl.Top;  // control coordinates
          const bool Inside = kControl.Contains({x, y}) && Cx >= X1 && Cx < X2 && Cy >= Y1 && Cy < Y2;
          const bool Edge = Cx == X1 || Cx == X2 - 1 || Cy == Y1 || Cy == Y2 - 1;
          const TColor Below = At(Stripes, x, y);
          const TColor Want = !Inside ? Below : Combined(M, Below, Edge ? Pen : clYellow);
          if (At(Got, x, y) != Want) {
            ADD_FAILURE() << "(" << x << ", " << y << ") is " << std::hex << At(Got, x, y) << ", expected " << Want
                          << std::dec << "; picture " << Saved(kModeNames[M]);
            ++Wrong;
          }
        }
    }
}

TEST_F(SceneOnForm, TextStaysInItsCellWithItsStylesAndEdges) {
  const TPicture Stripes = Shot(nullptr);
  struct Text {
    TFontStyles Style;
    TFontQuality Quality;
    TBrushStyle Brush;
    const char* Name;
  } Texts[] = {
      {{}, fqNonAntialiased, bsClear, "Courier New"},
      {{fsBold}, fqNonAntialiased, bsSolid, "Courier New"},
      {{fsItalic, fsUnderline}, fqNonAntialiased, bsClear, "Arial"},
      {{fsStrikeOut}, fqAntialiased, bsClear, "Times New Roman"},
      {{fsBold, fsItalic}, fqAntialiased, bsSolid, "Arial"},
  };
  const std::string Line = "NH4+ O- Cl Br 12";
  int32_t y = -6;  // the first text sticks out of the control at the top and left
  for (const Text& T : Texts) {
    const std::string Name = std::string(T.Name) + (T.Quality == fqAntialiased ? " smooth" : " hard");
    SCOPED_TRACE(Name);
    const TColor Ink = RGB(200, uint8_t(y + 50), 20);
    TBitmap Measure(1, 1);
    TFont& F = Measure.Canvas().Font();
    F.SetName(T.Name);
    F.SetStyle(T.Style);
    F.SetQuality(T.Quality);
    F.SetSize(9 + y / 10);
    const TPoint At0{kControl.Left + y * 2 - 10, kControl.Top + y};
    const TRect Cell{At0.X, At0.Y, At0.X + Measure.Canvas().TextWidth(Line),
                     At0.Y + Measure.Canvas().TextHeight(Line)};
    const TRect Shown = IntersectRect(Cell, kControl);
    const TPicture Got = Shot([&](TCanvas& C) {
      C.Font().Assign(F);
      C.Font().SetColor(Ink);
      C.Brush().SetStyle(T.Brush);
      C.Brush().SetColor(clAqua);
      C.TextOut(y * 2 - 10, y, Line);
    });
    const std::vector<TPoint> Touched = Changed(Stripes, Got);
    int InkPixels = 0, Blended = 0;
    for (const TPoint& P : Touched) {
      const TColor C = At(Got, P.X, P.Y);
      if (!Shown.Contains(P)) {
        ADD_FAILURE() << "drawn outside its cell at " << P.X << ", " << P.Y << "; picture " << Saved("text");
        break;
      }
      InkPixels += C == Ink;
      Blended += C != Ink && C != clAqua;
    }
    // The last text shows only its first columns at the control's right edge.
    const bool MostlyShown = Shown.Width() * 2 >= Cell.Width();
    EXPECT_GT(InkPixels, MostlyShown ? 50 : 0);
    if (T.Quality == fqNonAntialiased) {
      EXPECT_EQ(Blended, 0) << "hard edges: ink and brush colours only";
    } else {
      EXPECT_GT(Blended, 0) << "smoothed edges";
    }
    if (T.Brush == bsSolid) {
      EXPECT_EQ(Touched.size(), size_t(Shown.Width()) * size_t(Shown.Height())) << "the whole cell filled";
    }

    // Underline and strike-out: one row of ink across most of the text.
    int32_t LongestRowAt = -1, Longest = 0;
    for (int32_t Row = Shown.Top; Row < Shown.Bottom; ++Row) {
      const int N = vyl_test::CountPixels(Form.Canvas(), {Shown.Left, Row, Shown.Right, Row + 1}, Ink);
      if (N > Longest) Longest = N, LongestRowAt = Row;
    }
    const bool Ruled = T.Style.Contains(fsUnderline) || T.Style.Contains(fsStrikeOut);
    if (Ruled) {
      EXPECT_GT(Longest, Shown.Width() * 8 / 10);
      const int32_t Middle = (Cell.Top + Cell.Bottom) / 2;
      if (T.Style.Contains(fsUnderline)) {
        EXPECT_GT(LongestRowAt, Middle) << "below the middle";
      } else {
        EXPECT_LE(std::abs(LongestRowAt - Middle), Cell.Height() / 4) << "through the middle";
      }
    } else if (MostlyShown) {
      EXPECT_LT(Longest, Shown.Width() / 2) << "no rule through or under the text";
    }
    y += 40;
  }
}

}  // namespace
