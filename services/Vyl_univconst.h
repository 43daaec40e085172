// Universal constants.
// No call declared here raises EInOutError.
#pragma once

#include <limits>

namespace vyl {

// The largest finite double: the start value of nearest-neighbour searches.
inline constexpr double uc_MaxDouble = std::numeric_limits<double>::max();

}  // namespace vyl
