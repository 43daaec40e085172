// String services.
// No call declared here raises EInOutError.
#pragma once

#include <Vyl_export.h>

#include <string>
#include <string_view>

namespace vyl {

// The text without leading and trailing blanks; every character with a code
// up to 32 (space, tab, line ends and other control characters) is a blank.
[[nodiscard]] VYL_API std::string StripLTBlanks(std::string_view Text);

// Text naming a truth value. Style 1 (the only style the library uses) gives
// "TRUE" and "FALSE"; any other style gives "1" and "0".
[[nodiscard]] VYL_API std::string BoolToStr(bool Value, int Style);

}  // namespace vyl
