// The structure browser's speed targets, measured on what vylchem-view does
// without its window (the view and the formula display on a headless host):
// - opening a 1 GB SD file shows record 1 within a second;
// - any record is shown within 50 ms of asking, once the index is built;
// - hover feedback (pointer move, nearest atom, mark, repaint) costs well
//   under a frame (16 ms) on a 63-atom molecule.
// The 1 GB file is made by repeating examples/data/samples.sdf into
// build/corpus/browse-1g.sdf when it is not there (VYL_BROWSE_FILE names
// another file).
#include "hover.h"
#include "record_display.h"
#include "record_source.h"

#include <Vyl_cform.h>
#include <Vyl_forms.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace {

using namespace vylview;

std::string BigFile() {
  if (const char* Given = std::getenv("VYL_BROWSE_FILE")) return Given;
  const std::string Path = VYL_BUILD_DIR "/corpus/browse-1g.sdf";
  constexpr std::uintmax_t kSize = std::uintmax_t{1} << 30;
  std::error_code Error;
  // file_size gives -1 with Error set when there is no file yet.
  if (const std::uintmax_t Size = std::filesystem::file_size(Path, Error); !Error && Size >= kSize) return Path;
  std::filesystem::create_directories(VYL_BUILD_DIR "/corpus");
  std::ifstream In(VYL_SOURCE_DIR "/examples/data/samples.sdf", std::ios::binary);
  std::stringstream Samples;
  Samples << In.rdbuf();
  std::string Block;
  while (Block.size() < (std::size_t{8} << 20)) Block += Samples.str();
  std::ofstream Out(Path, std::ios::binary);
  for (std::uintmax_t Written = 0; Written < kSize; Written += Block.size()) Out << Block;
  return Path;
}

// The window's controls on a headless host of the window's size.
struct TControls {
  vyl::TForm Host;
  vyl::TForm FormulaHost;
  THighlightView* View = new THighlightView(&Host);
  vyl::TMolForm* Formula = new vyl::TMolForm(&FormulaHost);
  vyl::RingListType Rings;
  TControls() {
    Host.SetClientSize(700, 500);
    View->SetParent(&Host);
    View->SetAlign(vyl::alClient);
    View->SetDispMode(vyl::dmHeteroOnly);
    Formula->SetParent(&FormulaHost);
  }
  void Show(vyl::TRecord& Rec) {
    ShowInControls(Rec, *View, *Formula, Rings);
    Host.ProcessPaints();
  }
};

// Opening: the reader, record 1, its picture; the index starts in the
// background and is stopped with the file.
void BM_OpenShowsRecord1(benchmark::State& State) {
  const std::string Path = BigFile();
  TControls C;
  for (auto _ : State) {
    TRecordSource Source;
    vyl::TRecord First;
    std::string Error;
    if (!Source.Open(Path, First, Error)) return State.SkipWithError(Error.c_str());
    C.Show(First);
    State.PauseTiming();
    Source.Close();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_OpenShowsRecord1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Any record of the 1 GB file by its number, with the index built.
void BM_ShowAnyRecord(benchmark::State& State) {
  const std::string Path = BigFile();
  TRecordSource Source;
  vyl::TRecord Rec;
  std::string Error;
  if (!Source.Open(Path, Rec, Error)) return State.SkipWithError(Error.c_str());
  while (!Source.PollIndex()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!Source.Indexed()) return State.SkipWithError(Source.IndexError().c_str());
  TControls C;
  std::mt19937_64 Pick(17);
  std::uniform_int_distribution<int64_t> Number(1, Source.Count());
  for (auto _ : State) {
    if (!Source.Read(Number(Pick), Rec, Error)) return State.SkipWithError(Error.c_str());
    C.Show(Rec);
  }
  State.counters["records"] = static_cast<double>(Source.Count());
}
BENCHMARK(BM_ShowAnyRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

// Building the index of the 1 GB file, for the record.
void BM_IndexBigFile(benchmark::State& State) {
  const std::string Path = BigFile();
  for (auto _ : State) {
    vyl::TRecordIndex Index;
    if (!Index.Build(Path)) return State.SkipWithError(Index.ErrorText().c_str());
    benchmark::DoNotOptimize(Index.Count());
  }
}
BENCHMARK(BM_IndexBigFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// 63 atoms: nine fused rings in a row, every atom two bond lengths from the next row.
void Grid63(vyl::TCTab& T) {
  for (int i = 0; i < 63; ++i) {
    vyl::CTElem E;
    E.AtNum = i % 9 == 4 ? 7 : 6;
    E.Coords = {0, float(100 + 40 * (i % 21)), float(100 + 70 * (i / 21) + (i % 2) * 20), 0};
    (void)T.AddAtom(E);
  }
  for (int i = 1; i <= 63; ++i) {
    if (i % 21 != 0) (void)T.MakeConnection(i, i + 1, 1);
    if (i + 21 <= 63 && i % 4 == 1) (void)T.MakeConnection(i, i + 21, 1);
  }
  T.Changed();
}

// One pointer move over the view: the nearest atom, the mark of the atom
// (or, with Shift, of its ring) and the repaint, alternating between two atoms.
void BM_HoverOn63Atoms(benchmark::State& State) {
  TControls C;
  vyl::TRecord Rec;
  Grid63(Rec.Table);
  C.Show(Rec);
  const vyl::TShiftState Shift = State.range(0) ? vyl::TShiftState{vyl::ssShift} : vyl::TShiftState{};
  C.View->SetOnMoveOverStruct([&](vyl::TObject*, int32_t Closest, double Dist, vyl::TShiftState S, double X,
                                  double Y) {
    THover H = HoverAt(*C.View, Rec, C.Rings, Closest, Dist, S, X, Y);
    C.View->SetHovered(std::move(H.Atoms));
    benchmark::DoNotOptimize(H.Text);
  });
  const vyl::TPoint A = C.View->AtomPixel(5), B = C.View->AtomPixel(40);
  bool Flip = false;
  for (auto _ : State) {
    const vyl::TPoint P = (Flip = !Flip) ? A : B;
    C.Host.MouseMove(P.X, P.Y, Shift);
  }
}
BENCHMARK(BM_HoverOn63Atoms)->Arg(0)->Arg(1)->ArgName("shift")->Unit(benchmark::kMicrosecond);

}  // namespace
