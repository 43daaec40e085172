// The MDL readers as the record reader calls them: the same parsers as the
// TCTab readers, also telling what the table does not hold and what went
// wrong where (CTabReport).
#pragma once

#include "mdl_ctab.h"

#include <Vyl_textfile.h>

namespace vyl::mdl {

// A molfile read by columns, as TCTab::ReadFromMDLMolFile reads it.
bool ReadMolfileReporting(TCTab& Tab, TTextFile& InFile, CTabReport& Report);

// The molfile part of an SD record read as free-format items, as
// TCTab::ReadFromMDLSDFile reads it, up to the end of the bond block; the
// lines after it (property block, data items, "$$$$") stay unread unless
// the counts line was already "$$$$", which AtRecordEnd then tells.
bool ReadSDMolfileReporting(TCTab& Tab, TTextFile& InFile, CTabReport& Report, bool& AtRecordEnd);

}  // namespace vyl::mdl
