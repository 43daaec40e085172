/*
 * Reads one text line from a stream in 512-byte chunks and accepts LF, CR or CR LF as the line
 * end. It then seeks the stream back to just behind that end, so the next call starts there.
 */
#include "Vyl_streams.h"

namespace vyl {

std::string ReadLnStream(TStream& Stream, bool& AtEnd, int /*Option*/) {
  std::string line;
  char chunk[512];
  for (;;) {
    const size_t got = Stream.Read(chunk, sizeof chunk);
    if (got == 0) break;
    size_t i = 0;
    while (i < got && chunk[i] != '\n' && chunk[i] != '\r') ++i;
    line.append(chunk, i);
    // No line end in this chunk: all of it belongs to the line and reading goes on.
    if (i == got) continue;
    size_t after = i + 1;  // behind the line end
    if (chunk[i] == '\r') {
      if (after < got) {
        if (chunk[after] == '\n') ++after;
      } else {
        char next = 0;  // the CR was the last byte of the chunk
        // A CR ending the chunk needs one more byte to tell whether an LF follows; any other byte
        // is put back.
        if (Stream.Read(&next, 1) == 1 && next != '\n') Stream.Seek(-1, soCurrent);
      }
    }
    // Bytes read beyond the line end are given back by seeking backwards.
    if (after < got) Stream.Seek(static_cast<int64_t>(after) - static_cast<int64_t>(got), soCurrent);
    break;
  }
  // Also true after a last line that has no line end.
  AtEnd = Stream.Position() >= Stream.Size();
  return line;
}

}  // namespace vyl
