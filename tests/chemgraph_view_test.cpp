// The structure view as a control: defaults, frame, notice, repaint rule.
#include <Vyl_bytestreams.h>
#include <Vyl_chemgrph.h>
#include <Vyl_forms.h>
#include <Vyl_textfile.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "chemgraph_helpers.h"

using namespace vyl;
using namespace cgtest;
using ctabtest::Atom;
using vyl_test::CountPixels;
using vyl_test::InkBounds;

namespace {

using ChemGraphView = ViewOnForm;

// The clip boundaries default to (0, 0, 800, 600), independent of the control's 300 x 200 size.
TEST_F(ChemGraphView, DefaultsAfterCreate) {
  EXPECT_EQ(View->PaintCalls, 0) << "nothing is painted while the view is built";
  EXPECT_EQ(View->Width(), 300);
  EXPECT_EQ(View->Height(), 200);
  EXPECT_EQ(View->ColorBkg(), clBtnFace);
  EXPECT_EQ(View->ColorStructure(), RGB(128, 0, 0));
  EXPECT_EQ(View->ColorScheme(), csFixedColors);
  EXPECT_EQ(View->FrameStyle(), 3);
  EXPECT_EQ(View->DisplayMode(), dmSkeleton);
  EXPECT_EQ(View->MaxBondLeng(), 30);
  EXPECT_FALSE(View->SuppressPaint());
  EXPECT_FALSE(View->DrawUnscaled());
  EXPECT_EQ(View->TransForm().Scale, 1.0);
  EXPECT_EQ(View->TransForm().XOffset, 0.0);
  EXPECT_EQ(View->TransForm().YOffset, 0.0);
  EXPECT_EQ(View->GetClipBoundary(diLeft), 0);
  EXPECT_EQ(View->GetClipBoundary(diTop), 0);
  EXPECT_EQ(View->GetClipBoundary(diRight), 800);
  EXPECT_EQ(View->GetClipBoundary(diBottom), 600);
  EXPECT_EQ(View->Structure.NAtoms(), 0);
  EXPECT_EQ(View->Structure.Owner(), nullptr);
  EXPECT_TRUE(View->ParentFont());
  EXPECT_TRUE(View->Visible());
  EXPECT_FALSE(View->YAxisUp());
  EXPECT_FALSE(View->AllCharges());
  EXPECT_EQ(View->IsotopeVis(), ivNone);
  EXPECT_FALSE(View->Smooth());
}

// The first ProcessPaints is the first paint; the constructor itself painted nothing.
TEST_F(ChemGraphView, NewViewShowsRaisedFrameAndCentredNotice) {
  Form.ProcessPaints();
  EXPECT_EQ(View->PaintCalls, 1);
  // Raised frame: gray outline, white inner path, black outer path.
  EXPECT_EQ(Px(0, 100), RGB(128, 128, 128));
  EXPECT_EQ(Px(1, 100), clWhite);
  EXPECT_EQ(Px(299, 100), clBlack);
  EXPECT_EQ(Px(20, 20), kFace);
  // Form pixel x 300 is just past the 300-wide control, so it stays the form's white.
  EXPECT_EQ(Px(300, 100), clWhite) << "nothing beyond the control";

  // The notice in the structure colour, in the text cell the rule places.
  TBitmap Probe(1, 1);
  Probe.Canvas().SetFont(View->Font());
  const int32_t tw = Probe.Canvas().TextWidth("no structure loaded");
  const int32_t th = Probe.Canvas().TextHeight("no structure loaded");
  // Expected text cell: centred in 300 x 200, with x shifted right by 2.
  const TRect Cell{(300 - tw) / 2 + 2, (200 - th) / 2, (300 - tw) / 2 + 2 + tw, (200 - th) / 2 + th};
  // Ink is searched inside the frame, 4 pixels in from each edge, against the background colour.
  const TRect Ink = InkBounds(Form.Canvas(), {4, 4, 296, 196}, kFace);
  ASSERT_FALSE(Ink.IsEmpty());
  EXPECT_EQ(IntersectRect(Ink, Cell), Ink);
  EXPECT_GT(Ink.Width(), tw * 3 / 4);
  EXPECT_GT(CountPixels(Form.Canvas(), Ink, kMaroon), 50);
  // Every pixel of the ink box is either maroon or face, so the notice text has no blended edge
  // pixels.
  EXPECT_EQ(CountPixels(Form.Canvas(), Ink, kMaroon) + CountPixels(Form.Canvas(), Ink, kFace),
            Ink.Width() * Ink.Height())
      << "text is drawn without smoothing, on the background";
}

TEST_F(ChemGraphView, FrameColoursOfEachStyle) {
  const TColor G = RGB(128, 128, 128), W = clWhite, B = clBlack, F = kFace;
  struct Case {
    int Style;
    TColor Outline, Inner, Outer;  // at (0, 100), (1, 100), (299, 100) and (100, 199)
  } Cases[] = {{0, F, F, F}, {1, G, F, G}, {2, G, B, W}, {3, G, W, B},
               {4, W, G, G}, {5, G, W, W}, {6, G, F, F}, {9, G, F, F}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Style);
    View->SetFrameStyle(static_cast<TFrameStyle>(K.Style));
    EXPECT_EQ(Px(0, 100), K.Outline);
    EXPECT_EQ(Px(100, 0), K.Outline);
    EXPECT_EQ(Px(1, 100), K.Inner);
    EXPECT_EQ(Px(100, 1), K.Inner);
    EXPECT_EQ(Px(299, 100), K.Outer);
    EXPECT_EQ(Px(100, 199), K.Outer);
    // Styles with paths keep the outline one pixel in from the right and bottom.
    if (K.Style >= 2) {
      EXPECT_EQ(Px(298, 100), K.Outline);
    }
    // Only style 1 puts the outline on the top-right corner pixel.
    EXPECT_EQ(Px(299, 0), K.Style == 1 ? G : F) << "top right corner";
  }
}

// Under csSystemColors the outline and the inner path take the highlight and shadow colours; the
// black path of fsLowered does not change with the scheme.
TEST_F(ChemGraphView, SystemColourSchemeDrawsFrameInShadowAndHighlight) {
  View->SetFrameStyle(fsEmbossed);
  View->SetColorScheme(csSystemColors);
  EXPECT_EQ(Px(0, 100), clWhite) << "highlight";
  EXPECT_EQ(Px(1, 100), RGB(160, 160, 160)) << "shadow";
  View->SetColorScheme(csFixedColors);
  EXPECT_EQ(Px(1, 100), RGB(128, 128, 128));
  View->SetFrameStyle(fsLowered);
  EXPECT_EQ(Px(1, 100), clBlack) << "the black line never changes";
}

// Each case uses a fresh form and a lime sentinel pixel. Setting the current value must neither
// paint nor touch the sentinel; setting a new value paints exactly once, synchronously.
TEST(ChemGraphProperties, SetterPaintsOnlyWhenTheValueChanges) {
  struct Case {
    const char* Name;
    std::function<void(TChemGraph&)> Same, Other;
  } Cases[] = {
      {"ColorBkg", [](TChemGraph& V) { V.SetColorBakG(clBtnFace); }, [](TChemGraph& V) { V.SetColorBakG(clYellow); }},
      {"ColorScheme", [](TChemGraph& V) { V.SetColorScheme(csFixedColors); },
       [](TChemGraph& V) { V.SetColorScheme(csSystemColors); }},
      {"ColorStructure", [](TChemGraph& V) { V.SetMolColor(RGB(128, 0, 0)); },
       [](TChemGraph& V) { V.SetMolColor(clBlue); }},
      {"DisplayMode", [](TChemGraph& V) { V.SetDispMode(dmSkeleton); }, [](TChemGraph& V) { V.SetDispMode(dmNumbers); }},
      {"FrameStyle", [](TChemGraph& V) { V.SetFrameStyle(fsRaised); }, [](TChemGraph& V) { V.SetFrameStyle(fsNone); }},
      {"MaxBondLeng", [](TChemGraph& V) { V.SetMaxbondleng(30); }, [](TChemGraph& V) { V.SetMaxbondleng(0); }},
      {"DrawUnscaled", [](TChemGraph& V) { V.SetDrawAsIs(false); }, [](TChemGraph& V) { V.SetDrawAsIs(true); }},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TForm F;
    auto* V = new TOpenView(&F);
    V->SetParent(&F);
    F.Canvas().SetPixels(50, 50, clLime);
    K.Same(*V);
    EXPECT_EQ(V->PaintCalls, 0);
    EXPECT_EQ(F.Pixels(50, 50), clLime);
    K.Other(*V);
    EXPECT_EQ(V->PaintCalls, 1);
    EXPECT_NE(F.Pixels(50, 50), clLime) << "painted before the setter returned";
  }
}

// SetAtNum, Changed and Clear each repaint once; MakeConnection sends no notice of its own.
TEST_F(ChemGraphView, StructureChangesRepaintAtOnce) {
  Load(*View, {Atom(6, 100, 100), Atom(8, 200, 100)}, {{1, 2, 1}});
  const int Before = View->PaintCalls;
  View->Structure.SetAtNum(2, 7);
  EXPECT_EQ(View->PaintCalls, Before + 1);
  EXPECT_TRUE(View->Structure.MakeConnection(1, 2, 2));  // does not notify
  EXPECT_EQ(View->PaintCalls, Before + 1);
  View->Structure.Changed();
  EXPECT_EQ(View->PaintCalls, Before + 2);
  View->Structure.Clear();
  EXPECT_EQ(View->PaintCalls, Before + 3);
  EXPECT_GT(CountPixels(Form.Canvas(), {4, 4, 296, 196}, kMaroon), 0) << "the notice again";
}

// Reading sends its own change notice. The 14-atom molecule is shrunk to fit the box, so the scale
// drops below 1.
TEST_F(ChemGraphView, ReadingAMolfilePaintsIt) {
  Form.ProcessPaints();
  TTextFile In;
  ASSERT_TRUE(In.OpenRead(VYL_TEST_DATA "/caffeine.mol"));
  const int Calls = View->PaintCalls;
  ASSERT_TRUE(View->Structure.ReadFromMDLMolFile(In));
  EXPECT_GT(View->PaintCalls, Calls);
  View->Structure.Changed();
  // Fourteen atoms in the box; no notice any more.
  EXPECT_EQ(View->Structure.NAtoms(), 14);
  EXPECT_LT(View->TransForm().Scale, 1.0);
  const TRect Ink = InkBounds(Form.Canvas(), {4, 4, 296, 196}, kFace);
  EXPECT_GT(Ink.Width(), 60);
  EXPECT_GT(Ink.Height(), 60);
}

// PaintTo must reproduce the on-screen pixels exactly. Blended counts pixels inside the frame (x
// 2..297, y 2..197) that are neither maroon nor face; only smoothing should produce many of them.
TEST_F(ChemGraphView, PaintToDrawsThePictureOfTheControlOnAnyCanvas) {
  TTextFile In;
  ASSERT_TRUE(In.OpenRead(VYL_TEST_DATA "/caffeine.mol"));
  ASSERT_TRUE(View->Structure.ReadFromMDLMolFile(In));
  View->SetDispMode(dmHeteroOnly);
  for (bool Smooth : {false, true}) {
    SCOPED_TRACE(Smooth);
    View->SetSmooth(Smooth);
    TBitmap Copy(300, 200);
    View->PaintTo(Copy.Canvas());
    int Differ = 0, Blended = 0;
    for (int32_t y = 0; y < 200; ++y)
      for (int32_t x = 0; x < 300; ++x) {
        Differ += Copy.Pixels(x, y) != Px(x, y);
        Blended += Px(x, y) != kMaroon && Px(x, y) != kFace && x > 1 && x < 298 && y > 1 && y < 198;
      }
    EXPECT_EQ(Differ, 0);
    EXPECT_EQ(Blended > 100, Smooth) << "smooth bonds and labels blend their edges";
  }
}

// While suppressed, colour, structure and atom-colour changes leave the sentinel alone. Releasing
// the suppression paints once with the latest state. Setting the flag on twice paints nothing.
TEST_F(ChemGraphView, SuppressPaintBatchesChanges) {
  Form.ProcessPaints();
  View->SetSuppressPaint(true);
  Form.Canvas().SetPixels(50, 50, clLime);
  View->SetColorBakG(clYellow);
  EXPECT_TRUE(View->Structure.AddAtom(Atom(6, 10, 10)));
  View->Structure.Changed();
  View->SetAtColor(1, clRed);
  EXPECT_EQ(Px(50, 50), clLime) << "nothing painted while suppressed";

  const int Calls = View->PaintCalls;
  View->SetSuppressPaint(false);
  EXPECT_EQ(View->PaintCalls, Calls + 1);
  // RGB(255, 255, 0) is the clYellow set while painting was suppressed.
  EXPECT_EQ(Px(50, 50), RGB(255, 255, 0));
  Form.Canvas().SetPixels(50, 50, clLime);
  View->SetSuppressPaint(true);
  View->SetSuppressPaint(true);
  EXPECT_EQ(Px(50, 50), clLime);
  EXPECT_EQ(View->PaintCalls, Calls + 1);
}

// A hidden view ignores repaint requests unless it is in design mode.
TEST_F(ChemGraphView, HiddenViewPaintsOnlyAtDesignTime) {
  View->SetVisible(false);
  Form.ProcessPaints();
  Form.Canvas().SetPixels(50, 50, clLime);
  View->SetColorBakG(clYellow);
  EXPECT_EQ(Px(50, 50), clLime);
  View->SetDesigning(true);
  View->SetColorBakG(clAqua);
  EXPECT_EQ(Px(50, 50), clAqua);
}

TEST_F(ChemGraphView, AtomColourAndVisualAttributes) {
  Load(*View, {Atom(6, 100, 100), Atom(8, 200, 100)}, {{1, 2, 1}});
  // INT32_MIN is bit 31 alone, so the atom has no own colour and no attribute bits yet.
  EXPECT_EQ(View->Structure.GetAtomEntries(1).AtDispAtb, INT32_MIN);
  EXPECT_EQ(View->GetAtColor(1), 0u);

  // 13 is binary 1101; its low three bits give 5, stored in bits 28 to 30 next to the kept bit 31.
  View->SetVisAttrib(1, 13);
  EXPECT_EQ(View->GetVisAttrib(1), 5) << "three low bits only";
  EXPECT_EQ(View->Structure.GetAtomEntries(1).AtDispAtb, static_cast<int32_t>(0x80000000u | (5u << 28)));

  // A system colour keeps bits 0 to 25 only; the attribute bits stay and
  // the atom now has its own colour.
  int Calls = View->PaintCalls;
  // Setting a colour clears bit 31 and keeps only the colour's bits 0 to 25, so the value read
  // back is masked. Bits 28 to 30 (the attribute) survive.
  View->SetAtColor(1, clBtnFace);
  EXPECT_EQ(View->PaintCalls, Calls + 2) << "once through the table's notification, once itself";
  EXPECT_EQ(View->GetAtColor(1), 0x0300000Fu);
  EXPECT_EQ(View->GetVisAttrib(1), 5);
  EXPECT_EQ(View->Structure.GetAtomEntries(1).AtDispAtb, static_cast<int32_t>((5u << 28) | 0x0300000Fu));
  // 0xFFFFFFFF keeps 0x03FFFFFF, the 26 low bits; bits 26 and 27 are cleared and bits 28 to 30 are
  // left unchanged.
  View->SetAtColor(1, 0xFFFFFFFFu);
  EXPECT_EQ(View->GetAtColor(1), 0x03FFFFFFu);
  EXPECT_EQ(View->GetVisAttrib(1), 5) << "bits 26 and 27 are cleared, 28 to 30 kept";

  // Indices outside 1..NAtoms: nothing set, nothing painted.
  Calls = View->PaintCalls;
  // 0 and -1 lie below 1, and 3 and 64 lie above NAtoms (2).
  for (int Ix : {0, -1, 3, 64}) {
    SCOPED_TRACE(Ix);
    View->SetAtColor(Ix, clRed);
    View->SetVisAttrib(Ix, 7);
    EXPECT_EQ(View->GetAtColor(Ix), 0u);
    EXPECT_EQ(View->GetVisAttrib(Ix), 0);
  }
  EXPECT_EQ(View->PaintCalls, Calls);
}

TEST_F(ChemGraphView, ClipBoundaryAndEventHandlerNeverRepaint) {
  const int Calls = View->PaintCalls;
  View->SetClipBoundary(diRight, 123);
  // Direction 7 names no boundary: the set is ignored and the get returns 0.
  View->SetClipBoundary(static_cast<TDirection>(7), 5);
  View->SetOnMoveOverStruct([](TObject*, int32_t, double, TShiftState, double, double) {});
  EXPECT_EQ(View->GetClipBoundary(diRight), 123);
  EXPECT_EQ(View->GetClipBoundary(static_cast<TDirection>(7)), 0);
  EXPECT_EQ(View->PaintCalls, Calls);
}

// With no owner or host, Changed still computes the transform (scale 0.3 for this bond).
// Destruction then releases the structure table.
TEST(ChemGraphLifetime, ViewWithoutHostOrOwnerPaintsNowhereAndFreesItsTable) {
  auto V = std::make_unique<TChemGraph>(nullptr);
  ctabtest::Build(V->Structure, {Atom(6, 0, 0), Atom(6, 100, 0)}, {{1, 2, 1}});
  V->Structure.Changed();  // paints into its buffer only
  EXPECT_DOUBLE_EQ(V->TransForm().Scale, 0.3);
  V.reset();
}

}  // namespace

namespace {

// The format comes from the text after the last dot of the last path component, compared without
// regard to case. A trailing ".gz", an empty extension, a dot inside a directory name and
// unsupported types all give pfNone.
TEST(ChemGraphPictureFiles, FormatFromTheNameAndNoneForOthers) {
  const struct {
    const char* Name;
    TPictureFormat Format;
  } kCases[] = {{"a.png", pfPNG},     {"dir/b.SVG", pfSVG}, {"c.Pdf", pfPDF}, {".png", pfPNG},
                {"d.png.gz", pfNone}, {"e", pfNone},        {"f.", pfNone},   {"g.png/h", pfNone},
                {"i.jpg", pfNone}};
  for (const auto& Case : kCases) EXPECT_EQ(PictureFormatOf(Case.Name), Case.Format) << Case.Name;

  TChemGraph View;
  TMemoryStream Bytes;
  // Painting with pfNone fails and writes no bytes to the stream.
  EXPECT_FALSE(PaintPicture(View, pfNone, Bytes));
  EXPECT_EQ(Bytes.Size(), 0);
}

}  // namespace
