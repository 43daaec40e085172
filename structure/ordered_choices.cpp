#include "ordered_choices.h"

namespace vyl {

namespace {

// No bit for a value outside the odometer's range.
uint32_t ValueBit(int32_t v) { return v >= 0 && v <= MaxConn + 1 ? uint32_t{1} << v : 0; }

}  // namespace

ChoiceType FirstChoice() {
  ChoiceType Choice{};
  for (int32_t i = 1; i <= MaxConn; ++i) Choice[i] = i;
  return Choice;
}

// The odometer without recursion: the last position that can move on to a
// value free of the positions before it does so, and every position after it
// takes the smallest values left, in order; when none can move, all of them
// start again from 1, 2, ..., p.
void AdvanceChoice(ChoiceType& Choice, int32_t p, int32_t n) {
  if (p < 1 || p > MaxConn || n > MaxConn) return;
  uint32_t Used = 0;  // values at positions 1 to k - 1
  for (int32_t i = 1; i < p; ++i) Used |= ValueBit(Choice[i]);
  int32_t k = p;
  for (; k >= 1; --k) {
    int32_t v = Choice[k] + 1;
    while (v <= n && (Used & ValueBit(v)) != 0) ++v;
    if (v <= n) {
      Choice[k] = v;
      Used |= ValueBit(v);
      break;
    }
    if (k > 1) Used &= ~ValueBit(Choice[k - 1]);
  }
  if (k < 1) Used = 0;
  int32_t v = 1;
  for (int32_t i = k + 1; i <= p; ++i) {
    while ((Used & ValueBit(v)) != 0) ++v;
    Choice[i] = v;
    Used |= ValueBit(v);
  }
}

int64_t ChoiceCount(int32_t p, int32_t n) {
  int64_t Count = 1;
  for (int32_t i = 0; i < p; ++i) Count *= n - i;
  return Count;
}

}  // namespace vyl
