// Job 5: every formula of C0-100 H0-200 N0-20 O0-30 S0-5 P0-3 Cl0-4 whose
// exact mass lies within 0.002 of 700, by the library's finder or by the
// plain odometer that weighs each of the 1,585,914,120 combinations in turn.
// Both print their solutions in the order found, one per line, so that the
// two listings can be compared byte for byte.
// Usage: vylchem_job_finder finder|odometer [MASS [TOL]]
#include <Vyl_cform.h>

#include "formula_odometer.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::vector<vyltest::Slot> kBounds = {{6, 12, 0, 100}, {1, 1, 0, 200}, {7, 14, 0, 20}, {8, 16, 0, 30},
                                            {16, 32, 0, 5},  {15, 31, 0, 3}, {17, 35, 0, 4}};
const char* const kSymbols[] = {"C", "H", "N", "O", "S", "P", "Cl"};

template <class Count>
void PrintSolution(Count&& CountOf) {
  for (size_t i = 0; i < kBounds.size(); ++i)
    std::printf(i == 0 ? "%s%d" : " %s%d", kSymbols[i], CountOf(i));
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string Mode = argc >= 2 ? argv[1] : "";
  if ((Mode != "finder" && Mode != "odometer") || argc > 4) {
    std::fprintf(stderr, "usage: %s finder|odometer [MASS [TOL]]\n", argv[0]);
    return 2;
  }
  const double Mass = argc >= 3 ? std::strtod(argv[2], nullptr) : 700.0;
  const double Tol = argc >= 4 ? std::strtod(argv[3], nullptr) : 0.002;
  long Solutions = 0;
  if (Mode == "finder") {
    vyl::TFormulaRec Low, High;
    vyltest::MakeBounds(kBounds, Low, High);
    vyl::TMolForm Form;
    Form.InitFindFormula(Mass, Tol, Low, High);
    while (Form.FindFormulaExactMass(false)) {
      ++Solutions;
      PrintSolution([&](size_t i) { return Form.GetAtCnt(static_cast<int32_t>(i) + 1); });
    }
  } else {
    vyltest::Odometer Odometer(Mass, Tol, kBounds);
    std::vector<int> Solution;
    while (Odometer.Find(false, false, Solution)) {
      ++Solutions;
      PrintSolution([&](size_t i) { return Solution[i]; });
    }
  }
  std::fprintf(stderr, "%s: %ld solutions\n", Mode.c_str(), Solutions);
  return 0;
}
