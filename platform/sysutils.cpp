/*
 * Formats a place in input as "name: record R, line L: what", the record part only when R is above
 * zero; EInOutError builds its message this way with record 0.
 */
#include "Vyl_sysutils.h"

namespace vyl {

std::string DescribeInputPlace(const std::string& FileName, int64_t Line, int64_t Record, const std::string& What) {
  std::string text = FileName + ": ";
  if (Record > 0) text += "record " + std::to_string(Record) + ", ";
  return text + "line " + std::to_string(Line) + ": " + What;
}

EInOutError::EInOutError(std::string FileName, int Line, std::string Text)
    : std::runtime_error(DescribeInputPlace(FileName, Line, 0, "bad number '" + Text + "'")),
      FFileName(std::move(FileName)),
      FLine(Line),
      FText(std::move(Text)) {}

}  // namespace vyl
