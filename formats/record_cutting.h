// Where records begin and end in the text of a structure file, without
// parsing them: the reader, the index and the cutting into pieces all find
// records with these.
//
// - SD file: a record ends behind its "$$$$" line (LF, CRLF or CR). Text
//   after the last "$$$$" line is a record when it holds more than blanks.
// - Molfile: the whole text is one record.
// - "CONTAB"/"CTABG" files: a record starts with the line that holds its
//   keyword ("/" and a word that holds the keyword in its first eight
//   characters); the first record also takes the text before it.
// - SMILES files: a record is a line; a blank line is no record.
#pragma once

#include "Vyl_records.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vyl::records {

// The end of the record that Text starts with, or 0 when Text does not hold
// it yet and more may follow (Final false). With Final true, Text is all
// that is left, and the last record ends with it.
[[nodiscard]] size_t FirstRecordEnd(TRecordFormat Format, std::string_view Text, bool Final);

// The end of the last whole record in Text, 0 when none ends in it.
[[nodiscard]] size_t LastRecordEnd(TRecordFormat Format, std::string_view Text, bool Final);

// The first place at or after At where a record starts in Window, a part
// of a file; npos when the window holds none. A record start must lie at
// least a line's first characters into the window (callers let the window
// begin some bytes before At), and it is found only when the window holds
// what decides it: the whole "$$$$" line before it, the keyword after it.
// Final: the window runs to the end of the file.
[[nodiscard]] size_t RecordStartFrom(TRecordFormat Format, std::string_view Window, size_t At, bool Final);

// The records in Text, a run of whole records that may end with the text
// after the last record (blank text is no record).
[[nodiscard]] int64_t CountRecords(TRecordFormat Format, std::string_view Text);

// Line ends as the text file counts them: LF, CRLF and a lone CR.
[[nodiscard]] int64_t CountLineEnds(std::string_view Text);

// True when Text holds nothing but blanks (codes up to 32).
[[nodiscard]] bool IsBlankText(std::string_view Text);

}  // namespace vyl::records
