// Turning the text of one record into a TRecord.
#pragma once

#include "Vyl_records.h"

#include <Vyl_textfile.h>

#include <string_view>

namespace vyl::records {

// Empties the table and everything read from a record; its place in the
// file (Number, FirstLine, Offset) stays.
void ClearContent(TRecord& Rec);

// Parses Text, one whole record of Format (an SD record with its "$$$$"
// line), into Rec, whose Number, FirstLine and Offset the caller has set.
// Sets Ok, or Error with the line of the file at fault; a failed record's
// table is left without atoms, keeping the record's name. Never throws for
// what the text holds. File is scratch space, reused between calls.
void ParseRecord(TRecordFormat Format, std::string_view Text, TTextFile& File, TRecord& Rec);

// Whether a data item holds the CAS number ("CAS_RN" or "CASREGNR", in any
// case), which the reader puts into the table.
[[nodiscard]] bool IsCASItem(const TDataItem& Item);

}  // namespace vyl::records
