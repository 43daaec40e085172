// What vylchem-view does without its window: reading records by number with
// and without the index, the names and search pass, the texts about atoms,
// what the pointer marks, and the layout climb in the background.
#include "highlight_view.h"
#include "hover.h"
#include "layout_job.h"
#include "record_scan.h"
#include "record_display.h"
#include "record_source.h"
#include "record_text.h"

#include <Vyl_forms.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace vylview;

const std::string kSamples = VYL_EXAMPLE_DATA "/samples.sdf";
const std::vector<std::string> kSampleNames = {"ethanol",  "benzene",        "acetic acid",
                                               "caffeine", "glycine pose 1", "nitromethane"};

// Polls Done (which may hold only once) for up to ten seconds.
bool WaitFor(const std::function<bool()>& Done) {
  for (int i = 0; i < 1000; ++i) {
    if (Done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The samples repeated Times into a scratch file, large enough that the
// passes cut it into several chunks for their threads.
std::string RepeatedSamples(int Times) {
  std::ifstream In(kSamples, std::ios::binary);
  std::stringstream Text;
  Text << In.rdbuf();
  const std::string Path = ::testing::TempDir() + "browser_samples_" + std::to_string(getpid()) + ".sdf";
  std::ofstream Out(Path, std::ios::binary);
  for (int i = 0; i < Times; ++i) Out << Text.str();
  return Path;
}

TEST(BrowserRecords, ByNumberBeforeAndAfterTheIndex) {
  TRecordSource Source;
  vyl::TRecord Rec;
  std::string Error;
  ASSERT_TRUE(Source.Open(kSamples, Rec, Error)) << Error;
  EXPECT_EQ(Rec.Number, 1);
  EXPECT_EQ(Rec.Table.StrucName(), "ethanol");
  // Whether or not the index is there yet, every record comes by its number,
  // forwards and backwards.
  for (int64_t N : {4, 2, 6, 1}) {
    SCOPED_TRACE(N);
    ASSERT_TRUE(Source.Read(N, Rec, Error)) << Error;
    EXPECT_EQ(Rec.Number, N);
    EXPECT_EQ(Rec.Table.StrucName(), kSampleNames[static_cast<size_t>(N - 1)]);
  }
  ASSERT_TRUE(WaitFor([&] { return Source.PollIndex(); }));
  ASSERT_TRUE(Source.Indexed());
  EXPECT_EQ(Source.Count(), 6);
  ASSERT_TRUE(Source.Read(5, Rec, Error));
  EXPECT_EQ(Rec.Table.StrucName(), "glycine pose 1");
  for (int64_t N : {0, 7}) {
    EXPECT_FALSE(Source.Read(N, Rec, Error));
    EXPECT_EQ(Error, kSamples + ": there is no record " + std::to_string(N));
  }

  // A failed record is a record, with its message; the next one follows.
  ASSERT_TRUE(Source.Open(VYL_TEST_DATA "/records.sdf", Rec, Error));
  ASSERT_TRUE(Source.Read(3, Rec, Error));
  EXPECT_FALSE(Rec.Ok);
  EXPECT_NE(Source.Describe(Rec).find("records.sdf: record 3, line "), std::string::npos) << Source.Describe(Rec);
  ASSERT_TRUE(Source.Read(4, Rec, Error));
  EXPECT_EQ(Rec.Table.StrucName(), "acetic acid");

  EXPECT_FALSE(Source.Open("/nonexistent/none.sdf", Rec, Error));
  EXPECT_NE(Error.find("/nonexistent/none.sdf"), std::string::npos) << Error;
  EXPECT_FALSE(Source.IsOpen());
}

TEST(BrowserRecords, NamesAndSearchPassOverEveryRecord) {
  const std::string Path = RepeatedSamples(600);  // 2.6 MB, 3600 records
  vyl::TRecordIndex Index;
  ASSERT_TRUE(Index.Build(Path));
  ASSERT_EQ(Index.Count(), 3600);
  TRecordScan Scan;
  Scan.Reset(Index.Count());
  Scan.StartNames(Path, Index);
  ASSERT_TRUE(WaitFor([&] { return Scan.TakeEnd(); }));
  EXPECT_TRUE(Scan.Completed());
  ASSERT_EQ(Scan.NamesKnown(), 3600);
  for (int64_t N : {1, 6, 7, 1799, 3600}) {
    SCOPED_TRACE(N);
    ASSERT_NE(Scan.Name(N), nullptr);
    EXPECT_EQ(*Scan.Name(N), kSampleNames[static_cast<size_t>((N - 1) % 6)]);
  }
  EXPECT_EQ(Scan.Name(3601), nullptr);

  // The records that contain benzene, as one reader and the search find them.
  vyl::TRecordReader Query;
  vyl::TRecord Benzene;
  ASSERT_TRUE(Query.Open(VYL_EXAMPLE_DATA "/benzene.mol") && Query.Next(Benzene));
  std::vector<int64_t> Expected;
  vyl::TRecordReader Reader;
  ASSERT_TRUE(Reader.Open(Path));
  vyl::TRecord Rec;
  while (Reader.Next(Rec)) {
    vyl::AtFlagType Atoms{};
    if (Rec.Ok && Rec.Table.SearchSubStruc(Benzene.Table, Atoms, true, false)) Expected.push_back(Rec.Number);
  }
  ASSERT_EQ(Expected.size(), 600u);
  // A search on a scan that knows no names yet learns them on its way.
  Scan.Reset(Index.Count());
  Scan.StartSearch(Path, Index, Benzene.Table, true);
  ASSERT_TRUE(WaitFor([&] { return Scan.TakeEnd(); }));
  EXPECT_TRUE(Scan.Completed());
  EXPECT_EQ(Scan.Searched(), 3600);
  EXPECT_EQ(Scan.NamesKnown(), 3600);
  std::vector<int64_t> Found;
  Scan.TakeMatches(Found);
  EXPECT_EQ(Found, Expected);
  Scan.TakeMatches(Found);
  EXPECT_EQ(Found.size(), Expected.size()) << "taken once";

  // Names learnt by a stopped search are where they belong, and the names
  // pass goes on from there.
  Scan.Reset(Index.Count());
  Scan.StartSearch(Path, Index, Benzene.Table, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Scan.Stop();
  EXPECT_FALSE(Scan.TakeEnd()) << "a stopped pass has no end to take";
  Scan.StartNames(Path, Index);
  ASSERT_TRUE(WaitFor([&] { return Scan.TakeEnd(); }));
  ASSERT_EQ(Scan.NamesKnown(), 3600);
  for (int64_t N = 1; N <= 3600; ++N)
    ASSERT_EQ(*Scan.Name(N), kSampleNames[static_cast<size_t>((N - 1) % 6)]) << N;
  std::remove(Path.c_str());
}

TEST(BrowserTexts, AtomsAsTheStatusBarNamesThem) {
  vyl::TRecord Rec;
  vyl::TCTab& T = Rec.Table;
  // A pyrrolium ring with a 15N, and a methyl on it.
  for (int i = 0; i < 5; ++i) {
    vyl::CTElem E{};
    E.AtNum = i == 0 ? 7 : 6;
    E.Coords = {0, float(std::cos(i * 1.2566)), float(std::sin(i * 1.2566)), 0};
    ASSERT_TRUE(T.AddAtom(E));
  }
  vyl::CTElem Methyl{};
  Methyl.AtNum = 6;
  ASSERT_TRUE(T.AddAtom(Methyl));
  for (int i = 1; i <= 5; ++i) ASSERT_TRUE(T.MakeConnection(i, i % 5 + 1, i % 2 ? 1 : 2));
  ASSERT_TRUE(T.MakeConnection(1, 6, 1));
  T.SetCharge(1, 1);
  T.SetAtWeight(1, 15);
  Rec.Coords = {{1.5, -2.25, 0.125}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {9, 9, 9}};
  vyl::RingListType Rings;
  ASSERT_EQ(T.FindSSSR(Rings), 1);
  EXPECT_EQ(DescribeAtom(Rec, Rings, 1), "atom 1: 15N, charge +1, 0 H, in a ring of 5, at (1.5000, -2.2500, 0.1250)");
  EXPECT_EQ(DescribeAtom(Rec, Rings, 6), "atom 6: C, charge 0, 3 H, in no ring, at (9.0000, 9.0000, 9.0000)");
  EXPECT_EQ(DescribeAtom(Rec, Rings, 7), "");
  Rec.Coords.clear();  // without the file's own, the table's
  EXPECT_NE(DescribeAtom(Rec, Rings, 1).find("at (1.0000, 0.0000, 0.0000)"), std::string::npos);

  const int32_t Chain[] = {7, 8, 9};
  EXPECT_EQ(DescribeAtoms("chain", Chain, 3), "chain of 3 atoms: 7 8 9");
  Rec.Number = 12;
  T.SetStrucName(" ");
  EXPECT_EQ(RecordName(Rec), "record 12");
  Rec.Items = {{"> <MW>", "MW", "194.2"}, {"> <NOTE>", "NOTE", "two\nlines"}};
  EXPECT_EQ(DataItemsText(Rec), "MW: 194.2\nNOTE: two\n    lines");
}

// The view of the browser on a headless host, with ethanol or benzene.
struct BrowserHover : ::testing::Test {
  BrowserHover() {
    Host.SetClientSize(400, 300);
    View = new THighlightView(&Host);
    View->SetParent(&Host);
    View->SetAlign(vyl::alClient);
    View->SetMaxbondleng(40);
    View->SetOnMoveOverStruct([this](vyl::TObject*, int32_t Closest, double Dist, vyl::TShiftState Shift, double X,
                                     double Y) {
      Last = HoverAt(*View, Rec, Rings, Closest, Dist, Shift, X, Y);
      View->SetHovered(Last.Atoms);
    });
  }
  void Load(int64_t Number) {
    vyl::TRecordReader Reader;
    ASSERT_TRUE(Reader.Open(kSamples));
    ASSERT_EQ(Reader.Skip(Number - 1), Number - 1);
    ASSERT_TRUE(Reader.Next(Rec));
    Show();
  }
  void Show() {
    ShowInControls(Rec, *View, *Formula, Rings);
    Host.ProcessPaints();
  }
  vyl::TForm Host;
  THighlightView* View;
  vyl::TMolForm* Formula = new vyl::TMolForm(&Host);
  vyl::TRecord Rec;
  vyl::RingListType Rings;
  THover Last;
};

TEST_F(BrowserHover, MarksTheAtomRingOrChainUnderThePointer) {
  Load(1);  // ethanol: C1, C2, O3 from left to right
  const vyl::TPoint O = View->AtomPixel(3);
  Host.MouseMove(O.X - 3, O.Y + 2);
  EXPECT_EQ(Last.Atoms, (std::vector<int32_t>{3}));
  EXPECT_EQ(Last.Text.rfind("atom 3: O, charge 0, 1 H, in no ring", 0), 0u) << Last.Text;
  // A box in the mark's colour round the atom, the atom itself left as drawn.
  int Marked = 0;
  for (int Y = O.Y - 20; Y <= O.Y + 20; ++Y)
    for (int X = O.X - 20; X <= O.X + 20; ++X) Marked += Host.Pixels(X, Y) == kHoverColor;
  EXPECT_GT(Marked, 40);
  EXPECT_NE(Host.Pixels(O.X, O.Y), kHoverColor);
  // Halfway between two atoms nothing is under the pointer.
  const vyl::TPoint C2 = View->AtomPixel(2);
  Host.MouseMove((O.X + C2.X) / 2, (O.Y + C2.Y) / 2);
  EXPECT_TRUE(Last.Atoms.empty());
  EXPECT_EQ(Host.Pixels(O.X - 12, O.Y), Host.Pixels(O.X - 12, O.Y - 30)) << "the mark is gone";
  Host.MouseMove(O.X, O.Y, {vyl::ssCtrl});
  EXPECT_EQ(Last.Text, "chain of 3 atoms: 1 2 3");

  Load(2);  // benzene
  const vyl::TPoint A = View->AtomPixel(1), B = View->AtomPixel(4);
  Host.MouseMove((A.X + B.X) / 2, (A.Y + B.Y) / 2, {vyl::ssShift});
  EXPECT_EQ(Last.Atoms.size(), 6u);
  EXPECT_EQ(Last.Text.rfind("ring of 6 atoms:", 0), 0u) << Last.Text;
}

TEST_F(BrowserHover, MarksFollowAMoleculeDrawnYUp) {
  View->SetYAxisUp(true);
  Load(2);  // benzene: most atoms off the middle row, so a mirrored mark lands on another atom
  for (int32_t Atom = 1; Atom <= 6; ++Atom) {
    SCOPED_TRACE(Atom);
    const vyl::TPoint P = View->AtomPixel(Atom);
    Host.MouseMove(P.X + 2, P.Y - 1);
    EXPECT_EQ(Last.Atoms, (std::vector<int32_t>{Atom}));
  }
}

TEST_F(BrowserHover, DrawsRecordsAsTheToolDrawsThem) {
  Load(1);  // ethanol's middle carbon lies above the others in its file
  EXPECT_LT(View->AtomPixel(2).Y, View->AtomPixel(1).Y - 5) << "y up";

  // A SMILES record has no coordinates: it is drawn from clean 2-D ones
  // rather than as all its atoms on one point.
  vyl::TRecordReader Reader;
  ASSERT_TRUE(Reader.OpenText("OCC(=O)O glycolic acid\n", "acid.smi", vyl::rfSmiles));
  ASSERT_TRUE(Reader.Next(Rec));
  Show();
  for (int32_t i = 1; i <= 5; ++i)
    for (int32_t j = i + 1; j <= 5; ++j) {
      const vyl::TPoint A = View->AtomPixel(i), B = View->AtomPixel(j);
      EXPECT_GT(std::hypot(A.X - B.X, A.Y - B.Y), 15) << i << " " << j;
    }
  EXPECT_EQ(Formula->GetAtNum(1), 6);
  EXPECT_EQ(Formula->GetAtCnt(1), 2) << "the formula display shows C2H4O3";
}

TEST(BrowserLayout, ClimbRunsAsideAndHandsItsLayoutOver) {
  vyl::TForm Host;
  auto* View = new THighlightView(&Host);
  View->SetParent(&Host);
  // A squashed methylcyclohexane.
  const float XY[7][2] = {{500, 500}, {520, 505}, {700, 480}, {510, 700}, {400, 510}, {505, 490}, {300, 300}};
  for (const auto& P : XY) {
    vyl::CTElem E{};
    E.AtNum = 6;
    E.Coords = {0, P[0], P[1], 0};
    ASSERT_TRUE(View->Structure.AddAtom(E));
  }
  for (int i = 1; i <= 6; ++i) ASSERT_TRUE(View->Structure.MakeConnection(i, i % 6 + 1, 1));
  ASSERT_TRUE(View->Structure.MakeConnection(1, 7, 1));
  auto BondError = [&] {
    double Sum = 0;
    for (int i = 1; i <= 6; ++i) {
      const int j = i % 6 + 1;
      Sum += std::abs(std::hypot(View->Structure.GetCoords(i, 1) - View->Structure.GetCoords(j, 1),
                                 View->Structure.GetCoords(i, 2) - View->Structure.GetCoords(j, 2)) -
                      100);
    }
    return Sum;
  };
  const double Before = BondError();
  TLayoutJob Job;
  Job.Start(View->Structure, 100);
  ASSERT_TRUE(WaitFor([&] { return Job.TakeEnd(); }));
  EXPECT_EQ(BondError(), Before) << "the view's structure waits for TakeLayout";
  EXPECT_TRUE(Job.TakeLayout(*View));
  EXPECT_LT(BondError(), Before / 4);
  EXPECT_FALSE(Job.TakeLayout(*View)) << "nothing new";

  // Stopped, a run hands nothing over.
  Job.Start(View->Structure, 100);
  Job.Stop();
  EXPECT_FALSE(Job.TakeLayout(*View));
  EXPECT_FALSE(Job.Running());
}

}  // namespace
