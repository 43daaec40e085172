// Ordered choices of distinct values, stepped like an odometer. The
// substructure search pairs the neighbours of a query atom with neighbours of
// a molecule atom this way.
#pragma once

#include <array>
#include <cstdint>

#include "Vyl_cstruct.h"

namespace vyl {

// Positions 1 to MaxConn; position 0 is unused.
using ChoiceType = std::array<int32_t, MaxConn + 1>;

// The start assignment 1, 2, ..., MaxConn.
ChoiceType FirstChoice();

// Steps positions 1 to p to the next ordered choice of distinct values 1 to n:
// the last position turns fastest, and after the last choice the assignment
// wraps round to 1, 2, ..., p. Positions 1 to p must hold distinct values 1 to
// n on entry, p must not exceed n, nor n MaxConn; they do again on return.
// From 1, 2 with n = 3 the steps give (1,3), (2,1), (2,3), (3,1), (3,2), (1,2).
void AdvanceChoice(ChoiceType& Choice, int32_t p, int32_t n);

// The number of ordered choices of p of n values, n * (n - 1) * ... * (n - p + 1).
int64_t ChoiceCount(int32_t p, int32_t n);

}  // namespace vyl
