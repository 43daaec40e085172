// Number scanning.
// No call declared here raises EInOutError.
#pragma once

#include <Vyl_export.h>

#include <cstdint>
#include <string_view>

namespace vyl {

// Reads the decimal digits that start at the 1-based position Pos of Text
// and moves Pos behind them. No blanks are skipped and no sign is read; when
// no digit stands at Pos the result is 0 and Pos stays. Values beyond the
// 32-bit range wrap around modulo 2^32, as unchecked integer arithmetic would.
VYL_API int32_t ScanDecimal(std::string_view Text, int& Pos);

}  // namespace vyl
