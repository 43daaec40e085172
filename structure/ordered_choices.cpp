#include "ordered_choices.h"

namespace vyl {

namespace {

bool TakenBefore(const ChoiceType& Choice, int32_t p) {
  for (int32_t i = 1; i < p; ++i)
    if (Choice[i] == Choice[p]) return true;
  return false;
}

}  // namespace

ChoiceType FirstChoice() {
  ChoiceType Choice{};
  for (int32_t i = 1; i <= MaxConn; ++i) Choice[i] = i;
  return Choice;
}

void AdvanceChoice(ChoiceType& Choice, int32_t p, int32_t n) {
  if (p < 1 || p > MaxConn) return;
  do ++Choice[p];
  while (TakenBefore(Choice, p));
  if (Choice[p] > n) {
    Choice[p] = 1;
    AdvanceChoice(Choice, p - 1, n);
    while (TakenBefore(Choice, p)) ++Choice[p];
  }
}

int64_t ChoiceCount(int32_t p, int32_t n) {
  int64_t Count = 1;
  for (int32_t i = 0; i < p; ++i) Count *= n - i;
  return Count;
}

}  // namespace vyl
