// The structure view: painting a molecule, the picture that the vylchem tool
// makes for people, saving the picture as PNG, and the layout optimiser with painting suppressed and with a repaint after
// every move.
#include <Vyl_chemgrph.h>
#include <Vyl_forms.h>
#include <Vyl_random.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using namespace vyl;

// n atoms on a zigzag of three rows, every fourth a heteroatom, a double
// bond now and then, one charge: labels and bond shortening take part.
void Zigzag(TCTab& T, int n) {
  for (int i = 0; i < n; ++i) {
    CTElem E;
    E.AtNum = i % 8 == 3 ? 8 : i % 8 == 7 ? 7 : 6;
    const int Row = i / 10, Col = i % 10;
    E.Coords = {0, float(100 + 86.6 * Col), float(100 + 150 * Row + (Col % 2) * 50), 0};
    (void)T.AddAtom(E);
  }
  for (int i = 2; i <= n; ++i)
    if ((i - 1) % 10 != 0) (void)T.MakeConnection(i - 1, i, i % 5 == 0 ? 2 : 1);
  for (int i = 11; i <= n; i += 10) (void)T.MakeConnection(i - 10, i, 1);
  T.SetCharge(n, 1);
}

// A view of 300 x 200 on a host form, as an application shows it.
struct HostedView {
  TForm Form;
  TChemGraph* View;
  explicit HostedView(int Atoms) {
    Form.SetClientSize(300, 200);
    View = new TChemGraph(&Form);
    View->SetParent(&Form);
    View->SetSuppressPaint(true);
    View->SetDispMode(dmHeteroOnly);
    Zigzag(View->Structure, Atoms);
    View->SetSuppressPaint(false);
    Form.ProcessPaints();
  }
};

void BM_PaintView30Atoms(benchmark::State& State) {
  HostedView H(30);
  for (auto _ : State) H.View->Structure.Changed();  // one full paint
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_PaintView30Atoms);

void BM_ShowInABox30Atoms(benchmark::State& State) {
  TChemGraph V(nullptr);
  Zigzag(V.Structure, 30);
  TBitmap B(300, 200);
  for (auto _ : State) {
    B.Canvas().Brush().SetColor(clWhite);
    B.Canvas().Brush().SetStyle(bsSolid);
    B.Canvas().FillRect({0, 0, 300, 200});
    V.ShowMoleculeInABox(B.Canvas(), dmHeteroOnly, 8, 8, 292, 192, 30);
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_ShowInABox30Atoms);

// The tool's picture of 300 x 200: y up, every charge, labels kept inside
// the fit; Arg 0 pixel-exact (--no-smooth), 1 anti-aliased lines and text.
void BM_PictureForPeople300x200(benchmark::State& State) {
  TChemGraph V(nullptr);
  V.SetSuppressPaint(true);
  Zigzag(V.Structure, 30);
  UsePictureSettings(V, State.range(0) == 1);
  V.SetBounds(0, 0, 300, 200);
  V.SetDispMode(dmHeteroOnly);
  TBitmap B(300, 200);
  for (auto _ : State) V.PaintTo(B.Canvas());
  State.SetItemsProcessed(State.iterations());
  State.SetLabel(State.range(0) == 1 ? "smooth" : "pixel-exact");
}
BENCHMARK(BM_PictureForPeople300x200)->Arg(0)->Arg(1);

// Arg 0: hard-edged labels, a two-colour picture (1-bit palette); 1: labels
// drawn anti-aliased, a picture of some dozens of colours (8-bit palette).
// The file's size is reported as a counter.
void BM_SavePNG300x200(benchmark::State& State) {
  TChemGraph V(nullptr);
  Zigzag(V.Structure, 30);
  TBitmap B(300, 200);
  if (State.range(0) == 1) B.Canvas().Font().SetQuality(fqAntialiased);
  V.ShowMoleculeInABox(B.Canvas(), dmHeteroOnly, 8, 8, 292, 192, 30);
  const std::string Path = (std::filesystem::temp_directory_path() / "vylchem_view_bench.png").string();
  for (auto _ : State) benchmark::DoNotOptimize(B.SaveToPNG(Path));
  State.counters["bytes"] = double(std::filesystem::file_size(Path));
  std::remove(Path.c_str());
  State.SetItemsProcessed(State.iterations());
  State.SetLabel(State.range(0) == 1 ? "anti-aliased labels" : "hard-edged labels");
}
BENCHMARK(BM_SavePNG300x200)->Arg(0)->Arg(1);

// Arg 0: painting suppressed; 1: every move repaints the hosted view.
void BM_OptimizeMolShape12Atoms(benchmark::State& State) {
  HostedView H(12);
  TCTab Start;
  Start.CopyFrom(H.View->Structure);
  const bool Suppressed = State.range(0) == 0;
  for (auto _ : State) {
    H.View->SetSuppressPaint(true);
    H.View->Structure.CopyFrom(Start);
    H.View->SetSuppressPaint(Suppressed);
    SetRandSeed(42);
    H.View->OptimizeMolShape(100);
  }
  H.View->SetSuppressPaint(false);
  State.SetLabel(Suppressed ? "painting suppressed" : "repaint per move");
}
BENCHMARK(BM_OptimizeMolShape12Atoms)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
