// The formula finder steps through all combinations of counts like an
// odometer that counts down, last slot fastest, and stops at the next one
// that fits the target mass.
//
// It gives exactly the solutions, in the same order, of weighing every
// combination in turn, but only visits the counts that may still fit. The
// mass of a candidate is summed slot by slot in the same order as that plain
// loop, so every candidate is judged on the very same floating-point value.
// Which counts of a slot to visit comes from one division by its weight,
// against the lightest and the heaviest completion by the later slots. That
// estimate rounds differently from the sum it stands for, so the window it
// gives is widened by a margin far larger than any rounding error of sums
// of this size: it may let through a count that then fails the exact test,
// but never drops one that would pass. The last few slots, once a call has
// walked far enough to pay for it, are looked up in a table of their
// combinations by mass, with the same margin.
#include "Vyl_cform.h"

#include <Vyl_cdata.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vyl {

namespace {

using Counts = std::array<int32_t, MaxFormulaEntries + 1>;
using Masses = std::array<double, MaxFormulaEntries + 2>;
using Weights = std::array<double, MaxFormulaEntries + 1>;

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

// floor(x) and ceil(x) kept within [lo, hi]; NaN gives the whole range.
int32_t FloorWithin(double x, int32_t lo, int32_t hi) {
  if (!(x < hi)) return hi;
  if (x < lo) return lo;
  const auto t = static_cast<int32_t>(x);  // x >= lo >= -1: truncation is floor or one above
  return t - (t > x ? 1 : 0);
}

int32_t CeilWithin(double x, int32_t lo, int32_t hi) {
  if (!(x > lo)) return lo;
  if (x > hi) return hi;
  const auto t = static_cast<int32_t>(x);
  return t + (t < x ? 1 : 0);
}

// The combinations of the last slots of a search (its tail), each with its
// mass as the plain loop sums it from 0 and its place in the order the
// odometer visits them, bucketed by mass so that the few within a narrow
// window are found in about one step instead of a walk through all of them.
class TailTable {
public:
  static constexpr int32_t Capacity = 256;

  // Slots first to n, whose counts make at most Capacity combinations.
  void Build(size_t first, size_t n, const Weights& weight, const Counts& low, const Counts& high) {
    first_ = first;
    n_ = n;
    low_ = &low;
    high_ = &high;
    size_ = 1;
    for (size_t k = first; k <= n; ++k) size_ *= high[k] - low[k] + 1;
    Counts cnt = high;
    std::array<double, Capacity> mass;
    double lightest = std::numeric_limits<double>::infinity(), heaviest = 0.0;
    for (int32_t index = 0; index < size_; ++index) {
      double m = 0.0;
      for (size_t k = first; k <= n; ++k) m = m + weight[k] * cnt[k];
      mass[static_cast<size_t>(index)] = m;
      lightest = std::min(lightest, m);
      heaviest = std::max(heaviest, m);
      for (size_t k = n; k >= first && --cnt[k] < low[k]; --k) cnt[k] = high[k];
    }
    buckets_ = 2 * static_cast<size_t>(size_);
    base_ = lightest;
    perBucket_ = heaviest > lightest ? static_cast<double>(buckets_) / (heaviest - lightest) : 0.0;
    if (!std::isfinite(perBucket_)) perBucket_ = 0.0;
    // A counting sort; within a bucket the entries stay in the odometer's order.
    std::fill(start_.begin(), start_.begin() + static_cast<std::ptrdiff_t>(buckets_) + 1, 0);
    for (int32_t index = 0; index < size_; ++index) ++start_[Bucket(mass[static_cast<size_t>(index)]) + 1];
    for (size_t b = 1; b <= buckets_; ++b) start_[b] += start_[b - 1];
    std::array<int32_t, 2 * Capacity + 1> next = start_;
    for (int32_t index = 0; index < size_; ++index) {
      const double m = mass[static_cast<size_t>(index)];
      entries_[static_cast<size_t>(next[Bucket(m)]++)] = {m, index};
    }
  }

  // Place of the tail of cnt in the odometer's order.
  int32_t IndexOf(const Counts& cnt) const {
    int32_t index = 0;
    for (size_t k = first_; k <= n_; ++k) {
      const int32_t range = (*high_)[k] - (*low_)[k] + 1;
      index = index * range + std::clamp((*high_)[k] - cnt[k], 0, range - 1);
    }
    return index;
  }

  // Writes the tail at place index into cnt.
  void Decode(int32_t index, Counts& cnt) const {
    for (size_t k = n_; k >= first_; --k) {
      const int32_t range = (*high_)[k] - (*low_)[k] + 1;
      cnt[k] = (*high_)[k] - index % range;
      index /= range;
    }
  }

  // Offers try_() the places from `from` on whose mass lies in [lo, hi],
  // in the odometer's order, until it takes one; false when none is taken.
  template <class Try>
  bool FirstTaken(double lo, double hi, int32_t from, const Try& try_) const {
    if (!(lo <= hi)) return false;
    const size_t b0 = Bucket(lo), b1 = Bucket(hi);
    std::array<int32_t, Capacity> found;
    size_t count = 0;
    for (auto e = static_cast<size_t>(start_[b0]); e < static_cast<size_t>(start_[b1 + 1]); ++e) {
      const Entry& entry = entries_[e];
      if (entry.mass >= lo && entry.mass <= hi && entry.index >= from) found[count++] = entry.index;
    }
    if (b0 != b1) std::sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count));
    for (size_t i = 0; i < count; ++i) {
      if (try_(found[i])) return true;
    }
    return false;
  }

private:
  struct Entry {
    double mass;
    int32_t index;
  };

  // Never decreases as m grows, so a mass in [lo, hi] is in a bucket from
  // Bucket(lo) to Bucket(hi), whatever the rounding.
  size_t Bucket(double m) const {
    const double b = (m - base_) * perBucket_;
    if (!(b > 0)) return 0;
    if (b >= static_cast<double>(buckets_ - 1)) return buckets_ - 1;
    return static_cast<size_t>(b);
  }

  size_t first_ = 0, n_ = 0;
  const Counts* low_ = nullptr;
  const Counts* high_ = nullptr;
  int32_t size_ = 0;
  size_t buckets_ = 1;
  double base_ = 0.0, perBucket_ = 0.0;
  std::array<int32_t, 2 * Capacity + 1> start_;  // bucket b holds entries start_[b] to start_[b + 1] - 1
  std::array<Entry, Capacity> entries_;
};

// Nominal picks the test: nominal mass equal to the rounded target, or
// exact mass within the tolerance.
template <bool Nominal>
class Search {
public:
  // nearbyint rounds halves to the even neighbour in the default mode.
  Search(double mass, double tol, const TFormulaRec& low, const TFormulaRec& high)
      : n_(static_cast<size_t>(high.FLeng)), target_(Nominal ? std::nearbyint(mass) : mass), tol_(tol) {
    for (size_t i = 1; i <= n_; ++i) {
      // Weights are >= 0 (an unknown element weighs 0); nominal sums of
      // 8-bit values stay far below 2^53, exact in a double.
      weight_[i] = Nominal ? static_cast<double>(high.AtWgt[i]) : ExactAtWeight(high.AtNum[i]);
      // A weight of 0 gives an infinite inverse: the window is then all of
      // the slot or nothing (or NaN, read as all).
      inverse_[i] = weight_[i] > 0 ? 1.0 / weight_[i] : std::numeric_limits<double>::infinity();
      high_[i] = high.AtCnt[i];
      // A slot whose smallest count exceeds its largest stays at its largest.
      low_[i] = std::min<int32_t>(low.AtCnt[i], high_[i]);
    }
    for (size_t i = n_; i >= 1; --i) {
      lightest_[i] = lightest_[i + 1] + weight_[i] * low_[i];
      heaviest_[i] = heaviest_[i + 1] + weight_[i] * high_[i];
    }
    // Every sum here is at most scale in size, and its rounding error a few
    // dozen units in the last place of scale; the margin dwarfs that.
    const double spread = Nominal ? 0.0 : std::fabs(tol_);
    const double margin = 1e-9 * (std::fabs(target_) + spread + heaviest_[1]);
    below_ = target_ - spread - margin;
    above_ = target_ + spread + margin;
    // The longest tail of two slots or more that fits in a table.
    int32_t combinations = 1;
    for (size_t i = n_; i >= 1; --i) {
      combinations *= high_[i] - low_[i] + 1;
      if (combinations > TailTable::Capacity) break;
      if (i < n_) {
        tail_ = i;
        tailSize_ = combinations;
      }
    }
  }

  // True when no combination can pass the test (every sum is finite).
  bool Hopeless() const { return !std::isfinite(target_) || (!Nominal && !(tol_ > 0)); }

  // Moves to the next combination; false (all slots at their largest
  // counts again) when the one given was the last.
  bool Advance(Counts& cnt) const {
    for (size_t i = n_; i >= 1; --i) {
      if (--cnt[i] >= low_[i]) return true;
      cnt[i] = high_[i];
    }
    return false;
  }

  // From cnt on, the first combination that fits and passes accept(), left
  // in cnt; false with cnt all at the largest counts when none is left.
  template <class Accept>
  bool Next(Counts& cnt, const Accept& accept) const {
    if (Hopeless()) return Exhausted(cnt);
    Masses prefix{};  // prefix[j]: mass of slots 1 to j, summed as the plain loop does
    Counts bottom{};  // lowest count worth trying per slot
    // While resuming, the slots keep the counts of cnt; once a slot starts
    // below its count in cnt, or anew, all later ones start from the top.
    bool resuming = true;
    size_t j = 1;
    TailTable table;
    bool tabled = false;
    int64_t windows = 0;  // the table is built once the walk has cost about as much
    for (;;) {
      if (j == tail_ && !tabled && windows >= tailSize_) {
        table.Build(tail_, n_, weight_, low_, high_);
        tabled = true;
      }
      if (j == tail_ && tabled) {
        const double before = prefix[j - 1];
        const auto take = [&](int32_t index) {
          table.Decode(index, cnt);
          double m = before;
          for (size_t k = j; k <= n_; ++k) m = m + weight_[k] * cnt[k];
          return Fits(m) && accept(cnt);
        };
        if (table.FirstTaken(below_ - before, above_ - before, resuming ? table.IndexOf(cnt) : 0, take)) return true;
      } else {
        int32_t top = 0;
        Window(prefix[j - 1], j, bottom[j], top);
        ++windows;
        int32_t c = top;
        if (resuming) {
          if (cnt[j] <= top) c = cnt[j];
          else resuming = false;
        }
        if (c >= bottom[j]) {
          if (j < n_) {
            cnt[j] = c;
            prefix[j] = prefix[j - 1] + weight_[j] * c;
            ++j;
            continue;
          }
          for (; c >= bottom[j]; --c) {
            if (Fits(prefix[j - 1] + weight_[j] * c)) {
              cnt[j] = c;
              if (accept(cnt)) return true;
            }
          }
        }
      }
      // Slot j has nothing left: count down the nearest slot above that can.
      resuming = false;
      do {
        --j;
      } while (j >= 1 && cnt[j] - 1 < bottom[j]);
      if (j == 0) return Exhausted(cnt);
      --cnt[j];
      prefix[j] = prefix[j - 1] + weight_[j] * cnt[j];
      ++j;
    }
  }

private:
  bool Fits(double m) const { return Nominal ? m == target_ : std::fabs(m - target_) < tol_; }

  bool Exhausted(Counts& cnt) const {
    for (size_t i = 1; i <= n_; ++i) cnt[i] = high_[i];
    return false;
  }

  // The counts of slot j that may still lead to a fit, given the mass of
  // the slots before it: bottom to top (none when bottom > top).
  void Window(double before, size_t j, int32_t& bottom, int32_t& top) const {
    top = FloorWithin((above_ - before - lightest_[j + 1]) * inverse_[j], low_[j] - 1, high_[j]);
    bottom = CeilWithin((below_ - before - heaviest_[j + 1]) * inverse_[j], low_[j], high_[j] + 1);
  }

  size_t n_;
  double target_;
  double tol_;
  double below_ = 0.0, above_ = 0.0;  // the masses that may fit, widened by the margin
  Weights weight_{};
  Weights inverse_{};
  size_t tail_ = 0;  // first slot of the tail worth a table; 0 when none is
  int32_t tailSize_ = 0;
  Masses lightest_{};  // lightest_[j]: slots j to n at their smallest counts
  Masses heaviest_{};  // heaviest_[j]: at their largest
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
