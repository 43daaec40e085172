// The formula finder as the plain odometer it must match: weigh every
// combination of counts in turn, last slot fastest, counting down.
#pragma once

#include <Vyl_cdata.h>
#include <Vyl_formularec.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace vyltest {

// z is the atomic number and mass the nominal mass number. low and high are the count range the
// search covers, counting down from high.
struct Slot {
  int z, mass, low, high;
};

inline void MakeBounds(const std::vector<Slot>& slots, vyl::TFormulaRec& low, vyl::TFormulaRec& high) {
  // Starts from empty records. Entry 0 stays unused because slots fill indexes 1 to n.
  low = high = vyl::TFormulaRec{};
  low.FLeng = high.FLeng = static_cast<int32_t>(slots.size());
  for (size_t i = 1; i <= slots.size(); ++i) {
    const Slot& s = slots[i - 1];
    high.AtNum[i] = static_cast<uint8_t>(s.z);
    high.AtWgt[i] = static_cast<uint8_t>(s.mass);
    // Z and mass number go into high only, while low carries just the smallest counts. Each value
    // is narrowed to a byte.
    high.AtCnt[i] = static_cast<uint8_t>(s.high);
    low.AtCnt[i] = static_cast<uint8_t>(s.low);
  }
}

// Exact mass of a combination, summed slot by slot as the finder must.
inline double Weigh(const std::vector<Slot>& slots, const std::vector<int>& counts) {
  double m = 0.0;
  // Sums left to right, because a different order can change the last bits and decide cases on the
  // tolerance boundary.
  for (size_t i = 0; i < slots.size(); ++i) m = m + vyl::ExactAtWeight(slots[i].z) * counts[i];
  return m;
}

// The plain odometer: weigh every combination in turn.
class Odometer {
public:
  Odometer(double mass, double tol, const std::vector<Slot>& slots)
      : mass_(mass), tol_(tol), slots_(slots) {
    // The search starts with every count at its high.
    for (const Slot& s : slots) cnt_.push_back(s.high);
  }

  bool Find(bool nominal, bool plausible, std::vector<int>& solution) {
    // Ties round to even under the default rounding mode.
    const double target = std::nearbyint(mass_);
    for (;;) {
      bool fits = false;
      if (nominal) {
        long m = 0;
        for (size_t i = 0; i < slots_.size(); ++i) m += long{slots_[i].mass} * cnt_[i];
        fits = static_cast<double>(m) == target;
      } else {
        // Strict less-than: a combination exactly the tolerance away does not fit.
        fits = std::fabs(Weigh(slots_, cnt_) - mass_) < tol_;
      }
      if (fits && (!plausible || Plausible())) solution = cnt_;
      else fits = false;
      // The odometer advances before returning, so the next call starts past this solution. After
      // the last combination every count is back at its high, so the search restarts.
      const bool more = Advance();
      if (fits) return true;
      if (!more) return false;
    }
  }

private:
  bool Advance() {
    for (size_t i = slots_.size(); i-- > 0;) {
      // A count that drops below low is reset to high, and the change carries to the slot before.
      // With low 5 and high 2, the count goes 2, then 1, then back to 2, so only 2 is tried.
      if (--cnt_[i] >= slots_[i].low) return true;
      cnt_[i] = slots_[i].high;
    }
    return false;
  }

  bool Plausible() const {
    int h = 0, c = 0, n = 0, f = 0, cl = 0, br = 0, io = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
      switch (slots_[i].z) {
        // A later slot with the same element replaces an earlier one rather than adding to it.
        case 1: h = cnt_[i]; break;
        case 6: c = cnt_[i]; break;
        case 7: n = cnt_[i]; break;
        case 9: f = cnt_[i]; break;
        case 17: cl = cnt_[i]; break;
        case 35: br = cnt_[i]; break;
        case 53: io = cnt_[i]; break;
        default: break;
      }
    }
    // Example: C1 H4 gives 4 <= 2 + 0 + 2, so it passes. Elements not listed in the switch do not
    // count.
    return h + f + cl + br + io <= 2 * c + n + 2;
  }

  double mass_, tol_;
  std::vector<Slot> slots_;
  std::vector<int> cnt_;
};

}  // namespace vyltest
