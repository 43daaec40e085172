// In-place access to the current line of a text file, for readers that
// parse a whole line in the file's buffer instead of item by item. Such a
// reader takes the items of the line with textnum::TakeIntegerItem and
// TakeRealItem, so that it reads what the free-format reads would, and falls
// back to those reads whenever the line does not hold it all.
#pragma once

#include "Vyl_textfile.h"

#include <cstddef>
#include <string_view>

namespace vyl {

class TextFileInPlace {
public:
  // The rest of the current line without its line end, when the whole line
  // and its line end are in the buffer; false otherwise (a line longer than
  // the buffer, the last line without a line end, a file not open for
  // reading). The view is valid until the file moves.
  [[nodiscard]] static bool PeekLine(TTextFile& File, std::string_view& Rest) { return File.PeekLine(Rest); }
  // Moves past the line PeekLine gave, Rest being that line.
  static void SkipLine(TTextFile& File, std::string_view Rest) { File.SkipPeeked(Rest.size()); }
};

}  // namespace vyl
