/*
 * Checks how the formula display control draws a formula: mass numbers raised and small, element
 * symbols at full size, and counts lowered and small, all placed by its alignment. Most checks
 * compare the control's pixels on a white form with a reference strip that DrawPieces draws from a
 * list of pieces. Mismatches compares them with a column shift, and Glyphs groups inked columns
 * into runs for coarser position checks. Further tests cover the default water formula, the height
 * taken from the font, transparency, and which setters paint at once and which wait for the host.
 * The last tests check Assign and AssignTo.
 */
#include <Vyl_cform.h>
#include <Vyl_controls.h>
#include <Vyl_forms.h>
#include <Vyl_graphics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "formula_entries.h"
#include "pixel_probe.h"

namespace {

using namespace vyl;
using vyltest::Entries;
using vyltest::SetEntries;

// A control that counts its paints.
class TCountingMolForm : public TMolForm {
public:
  using TMolForm::TMolForm;
  // Tests set this to 0 before an operation and then read it to see whether the operation painted.
  int Paints = 0;
  // Makes the protected AssignTo callable, so a test can try a target directly without going
  // through the target's Assign.
  bool CallAssignTo(TPersistent* Dest) const { return AssignTo(Dest); }

protected:
  void Paint() override {
    // The paint is counted before the base class draws, so the drawing itself is unchanged.
    ++Paints;
    TMolForm::Paint();
  }
};

// Super is used for mass numbers, Base for element symbols and Sub for counts, as the test cases
// below use them.
enum Place { Super, Base, Sub };
struct Piece {
  std::string text;
  Place place;
};

// The size used for raised and lowered digits: 80% rounded by std::nearbyint, plus 1. Traced: 14
// gives 11.2, rounds to 11, then 12; 20 gives 17; 8 gives 6.4, then 7.
int SmallSize(int full) { return static_cast<int>(std::nearbyint(full * 0.8)) + 1; }

// The pieces drawn as a chemist sets a formula: one after another from
// x = 1, mass numbers at the top in the small size, symbols a fifth of the
// height down, counts a quarter down plus the small size. End receives the
// x after the last piece.
void DrawPieces(TBitmap& strip, const TFont& font, TColor ink, const std::vector<Piece>& pieces, int& end) {
  TCanvas& c = strip.Canvas();
  const int H = strip.Height(), full = font.Size(), small = SmallSize(full);
  c.Brush().SetColor(clWhite);
  c.Pen().SetColor(clWhite);
  // Fills the whole strip with white using both brush and pen, so that only the text can match the
  // ink colour later.
  c.Rectangle(0, 0, strip.Width(), H);
  c.SetFont(font);
  c.Font().SetColor(ink);
  // Drawing starts at column 1. Mismatches treats column 0 and everything from end onward as
  // blank.
  end = 1;
  for (const Piece& p : pieces) {
    c.Font().SetSize(p.place == Base ? full : small);
    // Example for a 28-pixel strip and font size 14 (small size 12): Super at y 0, Base at 28 / 5
    // = 5, Sub at 28 / 4 + 12 = 19.
    const int y = p.place == Super ? 0 : p.place == Base ? H / 5 : H / 4 + small;
    c.TextOut(end, y, p.text);
    // The advance is measured at the size just set, so small digits take less room than symbols.
    end += c.TextWidth(p.text);
  }
}

struct FormulaDisplay : ::testing::Test {
  FormulaDisplay() {
    // Puts the control on a 400 by 100 white form with a 14-point font. Tests that read the
    // background colour or ink colour from Form depend on these values.
    Form.SetClientSize(400, 100);
    Form.SetColor(clWhite);
    Form.Font().SetSize(14);
    // The form is the owner, so the form frees M, and RefreshRule deletes its own extra controls
    // itself.
    M = new TCountingMolForm(&Form);
    M->SetBounds(20, 30, 300, 28);
    M->SetParent(&Form);
    // Lets the first paint happen, so every test starts from drawn pixels.
    Form.ProcessPaints();
  }

  TRect Place() const { return M->BoundsRect(); }
  // Compares one pixel of the control, at control coordinates, with its text colour. Only an exact
  // colour match counts as ink, so edge pixels in other shades read as blank.
  bool Ink(int x, int y) const { return Form.Pixels(Place().Left + x, Place().Top + y) == M->ColorTxt(); }

  // Pixels where the control's glyphs and the pieces drawn at a shift
  // differ: control column x shows strip column x + shift.
  int Mismatches(const std::vector<Piece>& pieces, int shift, int& end) const {
    // The strip is twice the control's width plus twice the shift, so shifted columns stay inside
    // it; its height matches the control's height.
    TBitmap strip(2 * M->Width() + 2 * std::abs(shift), M->Height());
    DrawPieces(strip, M->Font(), M->ColorTxt(), pieces, end);
    int bad = 0;
    // Row 0 is never compared.
    for (int y = 1; y < M->Height(); ++y)
      for (int x = 0; x < M->Width(); ++x) {
        const int sx = x + shift;
        // A strip pixel counts only if it lies from column 1 up to end. A negative shift thus maps
        // the control's left columns to blank.
        const bool expected = sx >= 1 && sx < end && strip.Pixels(sx, y) == M->ColorTxt();
        // Every differing pixel counts once, whether ink is missing or extra.
        if (Ink(x, y) != expected) ++bad;
      }
    return bad;
  }

  // Columns of the control that hold glyph pixels, in runs.
  std::vector<TRect> Glyphs() const {
    std::vector<TRect> runs;
    bool inRun = false;
    for (int x = 0; x < M->Width(); ++x) {
      TRect column;
      for (int y = 0; y < M->Height(); ++y)
        if (Ink(x, y)) column = UnionRect(column, {x, y, x + 1, y + 1});
      // A column with no ink ends the current run. Glyphs that touch without a gap merge into one
      // run.
      if (column.IsEmpty()) {
        inRun = false;
        continue;
      }
      if (!inRun) runs.push_back(column);
      else runs.back() = UnionRect(runs.back(), column);
      inRun = true;
    }
    return runs;
  }

  TForm Form;
  TCountingMolForm* M;  // owned by the form
};

TEST_F(FormulaDisplay, NewControlShowsWaterCentred) {
  // A control built apart from the fixture shows the defaults. The glyph checks below read M,
  // which has had no formula set and so shows the default water.
  TMolForm fresh;
  EXPECT_EQ(fresh.Width(), 120);
  EXPECT_EQ(fresh.Height(), 28);
  EXPECT_EQ(fresh.Alignment(), taCenter);
  EXPECT_EQ(fresh.ColorBkg(), clBtnFace);
  EXPECT_EQ(fresh.ColorTxt(), clBlack);
  EXPECT_EQ(fresh.IsotopeVis(), ivSpecial);
  EXPECT_TRUE(fresh.UseDeuterium());
  EXPECT_FALSE(fresh.ShowAsText());
  EXPECT_FALSE(fresh.Transparent());

  // H, a subscript 2 lower and smaller, and O; nothing above the symbols.
  const std::vector<TRect> glyphs = Glyphs();
  // Water at ivSpecial draws exactly three separate runs: H, the count 2, and O.
  ASSERT_EQ(glyphs.size(), 3u);
  const TRect &h = glyphs[0], &two = glyphs[1], &o = glyphs[2];
  EXPECT_GT(two.Bottom, h.Bottom);
  EXPECT_LT(two.Height(), h.Height());
  EXPECT_GT(two.Top, h.Top);
  EXPECT_LE(std::abs(o.Top - h.Top), 1);
  // Centred: as much room on the left as on the right.
  EXPECT_LE(std::abs(h.Left - (M->Width() - o.Right)), 3);
  // The background is button face.
  EXPECT_EQ(Form.Pixels(Place().Left + 2, Place().Top + 2), ColorToRGB(clBtnFace));
}

TEST_F(FormulaDisplay, PiecesOfFormulas) {
  const struct {
    const char* name;
    Entries entries;
    TIsotVisib vis;
    bool deuterium;
    std::vector<Piece> pieces;
  } cases[] = {
      {"water", {{1, 1, 2}, {8, 16, 1}}, ivSpecial, true, {{"H", Base}, {"2", Sub}, {"O", Base}}},
      {"13C glucose, special",
       {{6, 13, 6}, {1, 1, 12}, {8, 16, 6}},
       ivSpecial,
       true,
       {{"13", Super}, {"C", Base}, {"6", Sub}, {"H", Base}, {"12", Sub}, {"O", Base}, {"6", Sub}}},
      {"13C glucose, always",
       {{6, 13, 6}, {1, 1, 12}, {8, 16, 6}},
       ivAlways,
       true,
       {{"13", Super}, {"C", Base}, {"6", Sub}, {"1", Super}, {"H", Base}, {"12", Sub}, {"16", Super},
        {"O", Base}, {"6", Sub}}},
      {"13C glucose, none",
       {{6, 13, 6}, {1, 1, 12}, {8, 16, 6}},
       ivNone,
       true,
       {{"C", Base}, {"6", Sub}, {"H", Base}, {"12", Sub}, {"O", Base}, {"6", Sub}}},
      {"D2O", {{1, 2, 2}, {8, 16, 1}}, ivSpecial, true, {{"D", Base}, {"2", Sub}, {"O", Base}}},
      {"D2O without D",
       {{1, 2, 2}, {8, 16, 1}},
       ivSpecial,
       false,
       {{"2", Super}, {"H", Base}, {"2", Sub}, {"O", Base}}},
      {"D2O without D, none", {{1, 2, 2}, {8, 16, 1}}, ivNone, false, {{"H", Base}, {"2", Sub}, {"O", Base}}},
      {"entries of count 0 are left out", {{6, 12, 1}, {1, 1, 0}, {8, 16, 1}}, ivAlways, true,
       {{"12", Super}, {"C", Base}, {"16", Super}, {"O", Base}}},
  };
  // With left alignment and a formula narrower than the control, control column x equals strip
  // column x, so the shift is 0.
  M->SetAlignment(taLeftJustify);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetEntries(*M, c.entries);
    M->SetIsotVis(c.vis);
    M->SetUseDeuter(c.deuterium);
    M->ShowIt();
    int end = 0;
    EXPECT_EQ(Mismatches(c.pieces, 0, end), 0);
    // Requiring end past 10 makes sure the reference drew something, so a blank control cannot
    // pass by matching a blank strip.
    EXPECT_GT(end, 10);
  }
}

TEST_F(FormulaDisplay, SuperscriptsHigherAndSubscriptsLowerThanTheSymbol) {
  M->SetAlignment(taLeftJustify);
  // Each digit of 13 may show as its own run, so only the last two runs are taken to be C and 6.
  M->SetMolFormula("13C6");
  const std::vector<TRect> glyphs = Glyphs();
  ASSERT_GE(glyphs.size(), 3u);
  const TRect& carbon = glyphs[glyphs.size() - 2];
  const TRect& six = glyphs.back();
  for (size_t i = 0; i + 2 < glyphs.size(); ++i) {  // the digits of 13
    EXPECT_LT(glyphs[i].Top, carbon.Top);
    EXPECT_LT(glyphs[i].Bottom, carbon.Bottom);
    EXPECT_LT(glyphs[i].Height(), carbon.Height());
  }
  EXPECT_GT(six.Bottom, carbon.Bottom);
  EXPECT_LT(six.Height(), carbon.Height());
}

TEST_F(FormulaDisplay, ShowAsTextDrawsTheGivenTextWhateverTheEntries) {
  M->SetAlignment(taLeftJustify);
  M->SetMolFormula("CH3COOH");  // CH is no symbol: no entries at all
  EXPECT_EQ(M->NumAtoms(), 0);
  M->SetShowAsText(true);
  int end = 0;
  EXPECT_EQ(Mismatches({{"CH3COOH", Base}}, 0, end), 0);
  // ReadFromString replaces the entries while the text from SetMolFormula stays in use. Only
  // turning ShowAsText off shows the new entries, as C2 H6 O.
  M->ReadFromString("C2 H6 O");
  EXPECT_EQ(Mismatches({{"CH3COOH", Base}}, 0, end), 0);
  M->SetShowAsText(false);
  EXPECT_EQ(Mismatches({{"C", Base}, {"2", Sub}, {"H", Base}, {"6", Sub}, {"O", Base}}, 0, end), 0);
}

TEST_F(FormulaDisplay, FormulaWiderThanTheControlIsCutByTheAlignment) {
  M->SetWidth(70);
  M->SetMolFormula("C6 H12 O6 N2 S3 Cl");
  const std::vector<Piece> pieces = {{"C", Base}, {"6", Sub},  {"H", Base}, {"12", Sub},
                                     {"O", Base}, {"6", Sub},  {"N", Base}, {"2", Sub},
                                     {"S", Base}, {"3", Sub},  {"Cl", Base}};
  TBitmap probe(1, 1);
  int end = 0;
  // The 1 by 1 bitmap is only used to measure: end receives the formula's full width whatever the
  // bitmap clips.
  DrawPieces(probe, M->Font(), M->ColorTxt(), pieces, end);
  // The formula is more than twice the control's width, so every alignment cuts something off.
  ASSERT_GT(end, 2 * M->Width());
  const int W = M->Width();
  const struct {
    TAlignment alignment;
    int shift;  // control column x shows strip column x + shift
  } cases[] = {
      {taLeftJustify, 0},            // the right end is cut
      {taRightJustify, end - W},     // the left end is cut
      {taCenter, (end - W) / 2},     // both ends are cut
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignment);
    M->SetAlignment(c.alignment);
    // Mismatches redraws the same pieces, so end keeps its measured value.
    EXPECT_EQ(Mismatches(pieces, c.shift, end), 0);
  }
}

TEST_F(FormulaDisplay, ShortFormulaRightAligned) {
  M->SetAlignment(taRightJustify);
  const std::vector<TRect> glyphs = Glyphs();
  ASSERT_EQ(glyphs.size(), 3u);
  // Right alignment leaves at most 4 pixels after the last glyph, and the first glyph starts past
  // the middle.
  EXPECT_GE(glyphs.back().Right, M->Width() - 4);
  EXPECT_GT(glyphs.front().Left, M->Width() / 2);
}

TEST_F(FormulaDisplay, HeightFollowsTheFont) {
  const struct {
    int size, small;
  } cases[] = {{10, 9}, {8, 7}, {14, 12}, {20, 17}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(SmallSize(c.size), c.small);
    M->Font().SetSize(c.size);
    M->ShowIt();
    TBitmap probe(1, 1);
    probe.Canvas().SetFont(M->Font());
    probe.Canvas().Font().SetSize(c.small);
    // The control's height is twice the height of "M" at the small size. For font 14 that is twice
    // the line height of a 12-point font.
    EXPECT_EQ(M->Height(), 2 * probe.Canvas().TextHeight("M"));
  }
}

TEST_F(FormulaDisplay, TransparentLeavesTheParentOutsideTheGlyphs) {
  M->SetAlignment(taLeftJustify);
  M->SetMolFormula("13C6 H12 O6");
  std::vector<bool> opaque;
  for (int y = 0; y < M->Height(); ++y)
    for (int x = 0; x < M->Width(); ++x) opaque.push_back(Ink(x, y));

  // A striped parent under the control, then a paint at once (the colour
  // setters do not wait for the host).
  M->SetTransparent(true);
  // Processes the repaint that transparency asked for before the stripes are drawn.
  Form.ProcessPaints();
  const TRect r = Place();
  for (int x = r.Left; x < r.Right; ++x) {
    // Columns whose form x is divisible by 3 are yellow and the rest aqua, so any background the
    // control draws would break the pattern.
    Form.Canvas().Pen().SetColor(x % 3 == 0 ? clYellow : clAqua);
    Form.Canvas().MoveTo(x, r.Top);
    Form.Canvas().LineTo(x, r.Bottom);
  }
  M->SetColorTxt(clRed);
  int glyphPixels = 0, wrong = 0;
  for (int y = 0; y < M->Height(); ++y)
    for (int x = 0; x < M->Width(); ++x) {
      const TColor parent = (r.Left + x) % 3 == 0 ? clYellow : clAqua;
      const bool glyph = opaque[static_cast<size_t>(y * M->Width() + x)];
      glyphPixels += glyph;
      if (Form.Pixels(r.Left + x, r.Top + y) != (glyph ? clRed : parent)) ++wrong;
    }
  // More than 50 glyph pixels ensures the comparison covers real text and not just an empty mask.
  EXPECT_GT(glyphPixels, 50);
  EXPECT_EQ(wrong, 0);
}

TEST_F(FormulaDisplay, TransparentWaitsForTheHost) {
  const std::vector<bool> before = {Form.Pixels(Place().Left + 2, Place().Top + 2) == ColorToRGB(clBtnFace)};
  ASSERT_TRUE(before[0]);
  M->SetTransparent(true);
  // Turning transparency on does not repaint right away, so the button-face background is still
  // there.
  EXPECT_EQ(Form.Pixels(Place().Left + 2, Place().Top + 2), ColorToRGB(clBtnFace));
  Form.ProcessPaints();
  // After the host paints, the form's white shows through and at least 21 black glyph pixels are
  // drawn on it.
  EXPECT_EQ(Form.Pixels(Place().Left + 2, Place().Top + 2), clWhite);  // the form's colour
  EXPECT_GT(vyl_test::CountPixels(Form.Canvas(), Place(), clBlack), 20);
}

// Which operations paint at once and which ask the host, opaque and transparent.
TEST_F(FormulaDisplay, RefreshRule) {
  // None: no paint at all. Refresh: painted at once when opaque, asked of the host when
  // transparent. PaintNow: painted at once in both modes.
  enum Effect { None, Refresh, PaintNow };
  // One slot of carbon-12 with up to 2 atoms. The finder case reaches mass 24 with C2 at its first
  // step.
  const TFormulaRec bounds = [] {
    TFormulaRec r;
    r.FLeng = 1;
    r.AtNum[1] = 6;
    r.AtWgt[1] = 12;
    r.AtCnt[1] = 2;
    return r;
  }();
  TMolForm other;
  other.SetMolFormula("N2");
  const struct {
    const char* name;
    std::function<void(TMolForm&)> operation;
    Effect effect;
  } cases[] = {
      {"MolFormula", [](TMolForm& m) { m.SetMolFormula("C O2"); }, Refresh},
      {"ScanMolFormula", [](TMolForm& m) { m.ScanMolFormula("C O2"); }, Refresh},
      {"ReadFromString", [](TMolForm& m) { m.ReadFromString("C O2"); }, Refresh},
      {"Clear", [](TMolForm& m) { m.Clear(); }, Refresh},
      {"SetFormulaRec", [&](TMolForm& m) { m.SetFormulaRec(bounds); }, Refresh},
      {"ShowIt", [](TMolForm& m) { m.ShowIt(); }, Refresh},
      {"finder",
       [&](TMolForm& m) {
         m.InitFindFormula(24, 0.05, TFormulaRec{}, bounds);
         EXPECT_TRUE(m.FindFormulaNominalMass(false));
       },
       Refresh},
      {"IsotopeVis", [](TMolForm& m) { m.SetIsotVis(ivAlways); }, Refresh},
      {"ShowAsText", [](TMolForm& m) { m.SetShowAsText(true); }, Refresh},
      {"UseDeuterium", [](TMolForm& m) { m.SetUseDeuter(false); }, Refresh},
      {"Alignment", [](TMolForm& m) { m.SetAlignment(taLeftJustify); }, Refresh},
      {"ColorBkg", [](TMolForm& m) { m.SetColorBkg(clSilver); }, PaintNow},
      {"ColorTxt", [](TMolForm& m) { m.SetColorTxt(clNavy); }, PaintNow},
      {"same colour", [](TMolForm& m) { m.SetColorTxt(m.ColorTxt()); }, None},
      {"same alignment", [](TMolForm& m) { m.SetAlignment(m.Alignment()); }, None},
      {"indexed writes", [](TMolForm& m) { m.SetAtCnt(1, 5), m.SetNumAtoms(1); }, None},
      {"InitFindFormula", [&](TMolForm& m) { m.InitFindFormula(24, 0.05, TFormulaRec{}, bounds); }, None},
  };
  // Every case runs once opaque and once transparent, giving two expected outcomes from one
  // Effect.
  for (bool transparent : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (transparent ? ", transparent" : ", opaque"));
      // A fresh control each time: its own values decide what is "different".
      auto* m = new TCountingMolForm(&Form);
      m->SetBounds(20, 60, 200, 28);
      m->SetParent(&Form);
      m->SetTransparent(transparent);
      // Processes the control's own first paints before the counter is reset, so only the
      // operation is counted.
      Form.ProcessPaints();
      m->Paints = 0;
      c.operation(*m);
      // Example: Refresh on a transparent control gives paintNow false and asked true. PaintNow
      // always expects an immediate paint.
      const bool paintNow = c.effect == PaintNow || (c.effect == Refresh && !transparent);
      const bool asked = c.effect == Refresh && transparent;
      EXPECT_EQ(m->Paints > 0, paintNow);
      m->Paints = 0;
      Form.ProcessPaints();
      // Paints made during ProcessPaints are checked only where the host was asked. In other cases
      // they are not looked at.
      if (asked) {
        EXPECT_GT(m->Paints, 0);
      }
      delete m;
    }
  }
}

TEST_F(FormulaDisplay, PaintsOnlyOnAHostAndWhenVisibleOrDesigned) {
  TCountingMolForm control;
  control.Font().SetSize(30);
  control.SetMolFormula("C O2");
  // 28 is the default height. With no parent the control is never measured, even with a 30-point
  // font.
  EXPECT_EQ(control.Height(), 28);  // shown nowhere, so never measured
  control.SetVisible(false);
  control.SetParent(&Form);
  control.ShowIt();
  Form.ProcessPaints();
  // Being invisible on a host still prevents measuring, even after ShowIt and ProcessPaints.
  EXPECT_EQ(control.Height(), 28);
  control.SetDesigning(true);
  control.ShowIt();
  // With the designing flag set, ShowIt measures even though the control is invisible, so the
  // height grows with the font.
  EXPECT_GT(control.Height(), 28);
}

TEST_F(FormulaDisplay, DegenerateSizesAndEntries) {
  // Widths from 0 to 20000 pass through every alignment, counts of 255 and a transparent paint.
  // Nothing is asserted, so the loop only has to run through.
  for (int width : {0, 1, 2, 20000}) {
    SCOPED_TRACE(width);
    M->SetWidth(width);
    for (TAlignment a : {taLeftJustify, taRightJustify, taCenter}) M->SetAlignment(a);
    SetEntries(*M, {{6, 12, 255}, {1, 1, 255}});
    M->SetTransparent(true);
    Form.ProcessPaints();
    M->SetTransparent(false);
  }
  // An element the finder took from bad bounds has no symbol: nothing is drawn for it.
  TFormulaRec bounds;
  bounds.FLeng = 1;
  bounds.AtNum[1] = 200;
  bounds.AtCnt[1] = 3;
  M->SetWidth(100);
  // Builds a finder bound of 3 atoms of an element whose Z is 200. The first found entry must keep
  // Z 200.
  M->InitFindFormula(0, 0.05, TFormulaRec{}, bounds);
  ASSERT_TRUE(M->FindFormulaNominalMass(false));
  EXPECT_EQ(M->GetAtNum(1), 200);
}

TEST_F(FormulaDisplay, AssignTakesFormulaOptionsAndFinderButNotFontOrPlace) {
  TCountingMolForm source;
  source.SetMolFormula("13C6 H12 O6");
  source.SetAlignment(taRightJustify);
  source.SetColorBkg(clSilver);
  source.SetColorTxt(clNavy);
  source.SetIsotVis(ivAlways);
  source.SetUseDeuter(false);
  source.SetShowAsText(true);
  source.Font().SetSize(30);
  source.SetBounds(5, 5, 50, 50);
  TFormulaRec low, high;
  high.FLeng = 2;
  high.AtNum[1] = 6, high.AtWgt[1] = 12, high.AtCnt[1] = 2;
  high.AtNum[2] = 1, high.AtWgt[2] = 1, high.AtCnt[2] = 6;
  // Bounds of C up to 2 and H up to 6. Counting down from the highs, the first combination
  // weighing 14 is C1 H2.
  source.InitFindFormula(14, 0.05, low, high);
  ASSERT_TRUE(source.FindFormulaNominalMass(false));  // C H2

  int clicks = 0;
  M->SetOnClick([&](TObject*) { ++clicks; });
  const TRect place = M->BoundsRect();
  M->Paints = 0;
  // Assign has to paint the target at once.
  ASSERT_TRUE(M->Assign(&source));
  EXPECT_GT(M->Paints, 0);
  EXPECT_EQ(M->MolFormula(), source.MolFormula());
  EXPECT_EQ(M->Alignment(), taRightJustify);
  EXPECT_EQ(M->ColorBkg(), clSilver);
  EXPECT_EQ(M->ColorTxt(), clNavy);
  EXPECT_EQ(M->IsotopeVis(), ivAlways);
  EXPECT_FALSE(M->UseDeuterium());
  EXPECT_TRUE(M->ShowAsText());
  // M keeps its own size 14 and place, not the source's 30-point font and bounds, and keeps its
  // click handler.
  EXPECT_EQ(M->Font().Size(), 14);
  EXPECT_EQ(M->BoundsRect().Left, place.Left);
  EXPECT_EQ(M->Width(), place.Width());
  ASSERT_TRUE(M->OnClick());
  // The text is shown: "13C6 H12 O6" after the finder changed the entries.
  M->SetAlignment(taLeftJustify);
  int end = 0;
  // The source's ShowAsText carries over, so the text given to SetMolFormula is shown even though
  // the finder replaced the entries.
  EXPECT_EQ(Mismatches({{"13C6 H12 O6", Base}}, 0, end), 0);
  // The enumeration goes on where the source stands.
  for (int call = 0; call < 3; ++call) {
    SCOPED_TRACE(call);
    // Both forms are stepped in turn. Matching results show that the finder state was copied,
    // including the current position.
    EXPECT_EQ(M->FindFormulaNominalMass(false), source.FindFormulaNominalMass(false));
    EXPECT_EQ(M->MolFormula(), source.MolFormula());
  }

  // Other sources are refused and change nothing.
  TComponent stranger;
  // Refusing these sources changes nothing, so the silver background from the copy above stays.
  EXPECT_FALSE(M->Assign(&stranger));
  EXPECT_FALSE(M->Assign(nullptr));
  EXPECT_EQ(M->ColorBkg(), clSilver);
}

TEST_F(FormulaDisplay, AssignToTargetsOfItsClass) {
  TCountingMolForm source;
  source.SetMolFormula("N2");
  TMolForm plain;
  EXPECT_TRUE(source.CallAssignTo(&plain));  // a TMolForm target takes any TMolForm
  // The formula text has the form mass number, symbol, count, then a trailing space.
  EXPECT_EQ(plain.MolFormula(), "14N2 ");
  TCountingMolForm sameClass;
  EXPECT_TRUE(source.CallAssignTo(&sameClass));
  EXPECT_EQ(sameClass.MolFormula(), "14N2 ");
  TComponent stranger;
  EXPECT_FALSE(source.CallAssignTo(&stranger));
}

}  // namespace
