// How fast the formula finder walks through the combinations of counts of a
// realistic organic element set, C0-30 H0-60 N0-10 O0-15 S0-3 (1,331,264
// combinations), for mass 400. One iteration is one full pass: the finder
// is called until it reports the enumeration exhausted.
#include <Vyl_cform.h>

#include <benchmark/benchmark.h>

#include "formula_odometer.h"

namespace {

using vyltest::Slot;

const std::vector<Slot> kOrganic = {
    {6, 12, 0, 30}, {1, 1, 0, 60}, {7, 14, 0, 10}, {8, 16, 0, 15}, {16, 32, 0, 3}};

double Combinations(const std::vector<Slot>& slots) {
  double n = 1;
  for (const Slot& s : slots) n *= s.high - s.low + 1;
  return n;
}

void Report(benchmark::State& state, int64_t solutions) {
  const double perPass = Combinations(kOrganic);
  state.counters["combinations/s"] =
      benchmark::Counter(perPass * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["solutions"] = static_cast<double>(solutions);
}

// range(0): 1 nominal test, 0 exact; range(1): plausibility; range(2): tolerance in mu.
void BM_FindFormula(benchmark::State& state) {
  const bool nominal = state.range(0) != 0;
  const bool plausible = state.range(1) != 0;
  const double tol = static_cast<double>(state.range(2)) / 1000.0;
  vyl::TFormulaRec low, high;
  vyltest::MakeBounds(kOrganic, low, high);
  vyl::TMolForm form;
  form.InitFindFormula(400.0, tol, low, high);
  int64_t solutions = 0;
  for (auto _ : state) {
    solutions = 0;
    while (nominal ? form.FindFormulaNominalMass(plausible) : form.FindFormulaExactMass(plausible))
      ++solutions;
  }
  Report(state, solutions);
}
BENCHMARK(BM_FindFormula)
    ->ArgNames({"nominal", "plausible", "tol_mu"})
    ->Args({0, 0, 50})
    ->Args({0, 1, 50})
    ->Args({0, 0, 5})
    ->Args({1, 0, 0})
    ->Args({1, 1, 0})
    ->Unit(benchmark::kMillisecond);

// The plain loop that weighs every combination, for comparison.
void BM_PlainOdometer(benchmark::State& state) {
  const bool nominal = state.range(0) != 0;
  int64_t solutions = 0;
  for (auto _ : state) {
    vyltest::Odometer odometer(400.0, 0.05, kOrganic);
    std::vector<int> solution;
    solutions = 0;
    while (odometer.Find(nominal, false, solution)) ++solutions;
  }
  Report(state, solutions);
}
BENCHMARK(BM_PlainOdometer)->ArgNames({"nominal"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
