// Ring perception and attributes on fused polycycles and cages of up to 63
// atoms. Searching simple paths naively is exponential on the cages; these
// show that the pruned search is not.
#include "molecules.h"

#include <benchmark/benchmark.h>

namespace {

using vyl::TCTab;
using Builder = void (*)(TCTab&);

// Seven stacked nine-membered rings joined by rungs: 63 atoms, 4-membered
// rings everywhere, the longest ring 9 atoms.
void PrismStack(TCTab& t) {
  constexpr int ring = 9, layers = 7;
  for (int i = 0; i < ring * layers; ++i) (void)t.AddAtom(moltest::El(6));
  for (int l = 0; l < layers; ++l)
    for (int i = 0; i < ring; ++i) {
      const int a = 1 + l * ring + i;
      (void)t.MakeConnection(a, 1 + l * ring + (i + 1) % ring, 1);
      if (l + 1 < layers) (void)t.MakeConnection(a, a + ring, 1);
    }
}

// C60 with one carbon bridging two opposite atoms of the cage: the shortest
// rings through the bridge have 11 atoms and cross the cage along six equally
// short paths.
void BridgedFullerene(TCTab& t) {
  moltest::Fullerene60(t);
  int opposite = 0;
  for (int i = 2; i <= 60; ++i)
    if (t.GetCoords(i, 1) == -t.GetCoords(1, 1) && t.GetCoords(i, 2) == -t.GetCoords(1, 2) &&
        t.GetCoords(i, 3) == -t.GetCoords(1, 3))
      opposite = i;
  moltest::Add(t, {moltest::El(6)});
  (void)t.MakeConnection(61, 1, 1);
  (void)t.MakeConnection(61, opposite, 1);
}

// C60 with a propyl chain: chain atoms can only return through the cage atom
// they hang on, so they lie in no ring.
void PropylFullerene(TCTab& t) {
  moltest::Fullerene60(t);
  moltest::Chain(t, 3);
  (void)t.MakeConnection(1, 61, 1);
}

// A typical record of the job's SD file: a triazole, a diazepine and a
// benzene fused in a row, a phenyl and a side chain (25 heavy atoms).
void DrugLike(TCTab& t) {
  using moltest::El;
  const vyl::CTElem C = El(6), N = El(7);
  moltest::Add(t, {C, C, C, N, C, C, N, C, N, N, C, N, C, C, C, C, C, C, C, C, C, C, C, C, El(17)},
               {{1, 2, 2},   {1, 7, 1},   {1, 24, 1},  {2, 3, 1},   {2, 21, 1},  {3, 4, 2},
                {3, 15, 1},  {4, 5, 1},   {5, 6, 1},   {6, 7, 1},   {6, 10, 2},  {7, 8, 1},
                {8, 9, 2},   {8, 11, 1},  {9, 10, 1},  {11, 12, 1}, {12, 13, 1}, {12, 14, 1},
                {15, 16, 2}, {15, 20, 1}, {16, 17, 1}, {17, 18, 2}, {18, 19, 1}, {19, 20, 2},
                {21, 22, 2}, {22, 23, 1}, {22, 25, 1}, {23, 24, 2}});
}

void Macrocycle(TCTab& t) { moltest::Ring(t, 63); }
void Cubane(TCTab& t) { moltest::Cubane(t); }
void Dodecahedrane(TCTab& t) { moltest::Dodecahedrane(t); }
void Fullerene(TCTab& t) { moltest::Fullerene60(t); }
void Circumcoronene(TCTab& t) { moltest::Circumcoronene(t); }

void BM_FindSSSR(benchmark::State& state, Builder build) {
  TCTab t;
  build(t);
  vyl::RingListType rings;
  for (auto _ : state) benchmark::DoNotOptimize(t.FindSSSR(rings));
  state.counters["atoms"] = t.NAtoms();
  state.counters["rings"] = rings.NrOfRings;
}

void BM_CalcAttributes(benchmark::State& state, Builder build) {
  TCTab t;
  build(t);
  for (auto _ : state) benchmark::DoNotOptimize(t.CalcAttributes());
  state.counters["atoms"] = t.NAtoms();
}

// The rest of the job's per-record work: formula and weight, each counting
// the implicit hydrogens.
void BM_FormulaAndWeight(benchmark::State& state, Builder build) {
  TCTab t;
  build(t);
  vyl::TFormulaRec formula;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t.CalcMolecularFormula(formula));
    benchmark::DoNotOptimize(t.CalcChemMolWeight());
  }
}

// The single most expensive start atom: the bridge across the cage.
void BM_FindShortestRingsAcrossCage(benchmark::State& state) {
  TCTab t;
  BridgedFullerene(t);
  vyl::RingListType rings;
  for (auto _ : state) benchmark::DoNotOptimize(t.FindShortestRings(61, rings));
  state.counters["rings"] = rings.NrOfRings;
  state.counters["size"] = rings.RList[1].RingSize;
}

#define PERCEPTION_BENCH(name)                      \
  BENCHMARK_CAPTURE(BM_FindSSSR, name, &name);      \
  BENCHMARK_CAPTURE(BM_CalcAttributes, name, &name)

PERCEPTION_BENCH(DrugLike);
BENCHMARK_CAPTURE(BM_FormulaAndWeight, DrugLike, &DrugLike);
PERCEPTION_BENCH(Cubane);
PERCEPTION_BENCH(Dodecahedrane);
PERCEPTION_BENCH(Circumcoronene);
PERCEPTION_BENCH(Fullerene);
PERCEPTION_BENCH(PropylFullerene);
PERCEPTION_BENCH(BridgedFullerene);
PERCEPTION_BENCH(PrismStack);
PERCEPTION_BENCH(Macrocycle);
BENCHMARK(BM_FindShortestRingsAcrossCage);

}  // namespace
