// The formula finder steps through all combinations of counts like an
// odometer that counts down, last slot fastest, and stops at the next one
// that fits the target mass.
//
// It gives exactly the solutions, in the same order, of weighing every
// combination in turn, but skips whole runs that cannot fit. The mass of a
// combination is summed slot by slot in the same order as that plain loop,
// so every candidate is judged on the very same floating-point value. Each
// step of that sum (a product of a weight >= 0 and a count >= 0, added to
// the sum so far) never decreases when a count grows, so for fixed leading
// slots the combinations whose lightest completion is already too heavy,
// or whose heaviest is still too light, are a run at the top or the bottom
// of the slot's range; they are found by bisection and skipped.
#include "Vyl_cform.h"

#include <Vyl_cdata.h>

#include <algorithm>
#include <cmath>

namespace vyl {

namespace {

using Counts = std::array<int32_t, MaxFormulaEntries + 1>;

struct PlausibilitySlots {
  // Slot of the last entry of each element of the rule; 0 when absent.
  int H = 0, C = 0, N = 0, F = 0, Cl = 0, Br = 0, I = 0;

  explicit PlausibilitySlots(const TFormulaRec& elements) {
    for (int i = 1; i <= elements.FLeng; ++i) {
      switch (elements.AtNum[static_cast<size_t>(i)]) {
        case 1: H = i; break;
        case 6: C = i; break;
        case 7: N = i; break;
        case 9: F = i; break;
        case 17: Cl = i; break;
        case 35: Br = i; break;
        case 53: I = i; break;
        default: break;
      }
    }
  }

  // Rings plus double bonds must not be negative.
  bool Plausible(const Counts& cnt) const {
    const auto at = [&cnt](int slot) { return slot == 0 ? 0 : cnt[static_cast<size_t>(slot)]; };
    return at(H) + at(F) + at(Cl) + at(Br) + at(I) <= 2 * at(C) + at(N) + 2;
  }
};

// Nominal picks the test: nominal mass equal to the rounded target, or
// exact mass within the tolerance.
template <bool Nominal>
class Search {
public:
  // nearbyint rounds halves to the even neighbour in the default mode.
  Search(double mass, double tol, const TFormulaRec& low, const TFormulaRec& high)
      : n_(high.FLeng), target_(Nominal ? std::nearbyint(mass) : mass), tol_(tol) {
    for (size_t i = 1; i <= static_cast<size_t>(n_); ++i) {
      // Nominal sums of 8-bit values stay far below 2^53: exact in a double.
      weight_[i] = Nominal ? static_cast<double>(high.AtWgt[i]) : ExactAtWeight(high.AtNum[i]);
      high_[i] = high.AtCnt[i];
      // A slot whose smallest count exceeds its largest stays at its largest.
      low_[i] = std::min<int32_t>(low.AtCnt[i], high_[i]);
    }
  }

  // Moves to the next combination; false (all slots at their largest
  // counts again) when the one given was the last.
  bool Advance(Counts& cnt) const {
    for (size_t i = static_cast<size_t>(n_); i >= 1; --i) {
      if (--cnt[i] >= low_[i]) return true;
      cnt[i] = high_[i];
    }
    return false;
  }

  // From cnt on, the first combination that fits and passes accept(), left
  // in cnt; false with cnt all at the largest counts when none is left.
  template <class Accept>
  bool Next(Counts& cnt, const Accept& accept) const {
    std::array<double, MaxFormulaEntries + 1> prefix{};  // prefix[j]: slots 1 to j
    Counts bottom{};                                     // lowest count worth trying per slot
    size_t j = 1;
    const auto last = static_cast<size_t>(n_);
    for (;;) {
      int32_t top = 0;
      Window(prefix[j - 1], j, bottom[j], top);
      // Below a slot that was just counted down or reset, all slots stand
      // at their largest counts, so this also starts those from the top.
      const int32_t c = std::min(cnt[j], top);
      if (c >= bottom[j]) {
        cnt[j] = c;
        if (j < last) {
          prefix[j] = prefix[j - 1] + weight_[j] * cnt[j];
          ++j;
          continue;
        }
        for (; cnt[j] >= bottom[j]; --cnt[j]) {
          if (Fits(prefix[j - 1] + weight_[j] * cnt[j]) && accept(cnt)) return true;
        }
      }
      // Slot j has nothing left: reset it and below, count the slot above down.
      do {
        for (size_t k = j; k <= last; ++k) cnt[k] = high_[k];
        --j;
      } while (j >= 1 && cnt[j] - 1 < bottom[j]);
      if (j == 0) return false;
      --cnt[j];
      prefix[j] = prefix[j - 1] + weight_[j] * cnt[j];
      ++j;
    }
  }

private:
  bool Fits(double m) const { return Nominal ? m == target_ : std::fabs(m - target_) < tol_; }
  // Both halves of Fits; they never fail for a lighter (NotAbove) or
  // heavier (NotBelow) mass once they held.
  bool NotAbove(double m) const { return Nominal ? m <= target_ : m - target_ < tol_; }
  bool NotBelow(double m) const { return Nominal ? m >= target_ : m - target_ > -tol_; }

  // Mass with slot j at count c and the slots after it at bound.
  double Completion(double before, size_t j, int32_t c, const Counts& bound) const {
    double m = before + weight_[j] * c;
    for (size_t k = j + 1; k <= static_cast<size_t>(n_); ++k) m = m + weight_[k] * bound[k];
    return m;
  }

  // The counts of slot j that may still lead to a fit, given the mass of
  // the slots before it: bottom to top (empty when bottom > top).
  void Window(double before, size_t j, int32_t& bottom, int32_t& top) const {
    // Largest c whose lightest completion is not too heavy; most often the
    // whole range is open, so that is tried first.
    int32_t lo = low_[j] - 1, hi = high_[j];  // invariant: lo passes (or is out), hi + 1 fails
    if (NotAbove(Completion(before, j, high_[j], low_))) lo = hi;
    while (lo < hi) {
      const int32_t mid = lo + (hi - lo + 1) / 2;
      if (NotAbove(Completion(before, j, mid, low_))) lo = mid;
      else hi = mid - 1;
    }
    top = lo;
    // Smallest c whose heaviest completion is not too light.
    lo = low_[j];
    hi = high_[j] + 1;  // invariant: lo - 1 fails, hi passes (or is out)
    if (NotBelow(Completion(before, j, low_[j], high_))) hi = lo;
    while (lo < hi) {
      const int32_t mid = lo + (hi - lo) / 2;
      if (NotBelow(Completion(before, j, mid, high_))) hi = mid;
      else lo = mid + 1;
    }
    bottom = lo;
  }

  int32_t n_;
  double target_;
  double tol_;
  std::array<double, MaxFormulaEntries + 1> weight_{};
  Counts low_{};
  Counts high_{};
};

// From cnt on, the next combination that fits (and is plausible when asked
// for) goes to solution and cnt moves on past it.
template <bool Nominal>
bool FindNext(double mass, double tol, const TFormulaRec& low, const TFormulaRec& high,
              bool checkPlausibility, Counts& cnt, Counts& solution) {
  const Search<Nominal> search(mass, tol, low, high);
  const PlausibilitySlots rule(high);
  const bool found =
      search.Next(cnt, [&](const Counts& c) { return !checkPlausibility || rule.Plausible(c); });
  if (found) {
    solution = cnt;
    search.Advance(cnt);
  }
  return found;
}

}  // namespace

bool TMolForm::InitFindFormula(double mass, double tol, const TFormulaRec& LowF, const TFormulaRec& HighF) {
  FMassBForm = mass;
  FTolBForm = tol;
  FLowBForm = LowF;
  FHighBForm = HighF;
  FHighBForm.FLeng = std::clamp(HighF.FLeng, 0, MaxFormulaEntries);
  FLowBForm.FLeng = std::clamp(LowF.FLeng, 0, MaxFormulaEntries);
  for (size_t i = 1; i <= static_cast<size_t>(FHighBForm.FLeng); ++i) FPermutCnt[i] = HighF.AtCnt[i];
  return true;
}

bool TMolForm::FindFormulaNominalMass(bool CheckPlausibility) { return FindFormulaIntern(true, CheckPlausibility); }

bool TMolForm::FindFormulaExactMass(bool CheckPlausibility) { return FindFormulaIntern(false, CheckPlausibility); }

bool TMolForm::FindFormulaIntern(bool NominalTest, bool CheckPlausibility) {
  const int32_t n = FHighBForm.FLeng;
  bool found = false;
  // Without elements there is nothing to enumerate.
  if (n > 0) {
    Counts solution{};
    found = NominalTest ? FindNext<true>(FMassBForm, FTolBForm, FLowBForm, FHighBForm, CheckPlausibility,
                                         FPermutCnt, solution)
                        : FindNext<false>(FMassBForm, FTolBForm, FLowBForm, FHighBForm, CheckPlausibility,
                                          FPermutCnt, solution);
    if (found) {
      FBFLeng = n;
      for (size_t i = 1; i <= static_cast<size_t>(n); ++i) {
        FAtNum[i] = FHighBForm.AtNum[i];
        FAtWgt[i] = FHighBForm.AtWgt[i];
        FAtCnt[i] = static_cast<uint8_t>(solution[i]);
      }
    }
  }
  ShowIt();
  return found;
}

}  // namespace vyl
