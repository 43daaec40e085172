// Line reading from byte streams.
// No call declared here raises EInOutError.
#pragma once

#include <Vyl_bytestreams.h>
#include <Vyl_export.h>

#include <string>

namespace vyl {

// Returns the next line of the stream without its line end (LF, CRLF or a
// lone CR) and leaves the stream behind that line end; a last line without a
// line end is returned as it stands. AtEnd becomes true once nothing is left
// to read after the line returned (or when the stream was already exhausted,
// in which case the result is empty). Option is accepted for compatibility;
// the library passes 0.
VYL_API std::string ReadLnStream(TStream& Stream, bool& AtEnd, int Option);

}  // namespace vyl
