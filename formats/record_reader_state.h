// The inside of TRecordReader, shared by the reader, the index and the
// piece counting, which cut records without parsing them.
#pragma once

#include "Vyl_records.h"
#include "byte_source.h"
#include "record_cutting.h"

#include <Vyl_textfile.h>

#include <algorithm>
#include <memory>
#include <string>

namespace vyl {

namespace records {

inline constexpr size_t kBlockSize = 1 << 20;
// A record longer than this is not a structure record; it is skipped with a
// message rather than held in memory whole.
inline constexpr size_t kMaxRecordBytes = size_t{64} << 20;
// Bytes kept between blocks while skipping such a record, so that the
// "$$$$" line that ends it is seen whole.
inline constexpr size_t kSkipTail = 16;
// Bytes looked at to tell a format by content.
inline constexpr size_t kSniffBytes = size_t{64} << 10;

}  // namespace records

struct TRecordReader::TState {
  std::unique_ptr<records::ByteSource> Source;
  TRecordFormat Format = rfUnknown;
  std::string Name;
  std::string Error;
  std::string Buf;       // Buf[Pos..] is read but not yet handed out
  size_t Pos = 0;
  bool Final = false;    // the source has nothing more to give
  int64_t Offset = 0;    // of Buf[Pos] in the input
  int64_t End = -1;      // where a piece ends; -1 the end of the input
  int64_t NextNumber = 1;
  int64_t NextLine = 1;
  int64_t Records = 0;   // handed out so far
  TTextFile Scratch;

  void Reset() {
    Buf.clear();
    Pos = 0;
    Final = false;
    Offset = 0;
    End = -1;
    NextNumber = 1;
    NextLine = 1;
    Records = 0;
  }

  // Reads another block behind the unread text; false when none came.
  bool Fill() {
    if (Final) return false;
    Buf.erase(0, Pos);
    Pos = 0;
    // No more than is left of a piece, or of an input of known size: a small
    // text needs no block of a megabyte.
    const int64_t Limit = End >= 0 ? End : Source->Size();
    size_t Want = records::kBlockSize;
    if (Limit >= 0) Want = static_cast<size_t>(std::clamp<int64_t>(Limit - Offset - static_cast<int64_t>(Buf.size()), 0, static_cast<int64_t>(Want)));
    const size_t Old = Buf.size();
    Buf.resize(Old + Want);
    const size_t Got = Want == 0 ? 0 : Source->Read(Buf.data() + Old, Want);
    Buf.resize(Old + Got);
    if (Got == 0) Final = true;
    return Got > 0;
  }

  bool Begin(TRecordFormat Wanted, const std::string& Path) {
    Format = Wanted != rfUnknown ? Wanted : RecordFormatFromPath(Path);
    if (Format != rfUnknown) return true;
    while (Buf.size() - Pos < records::kSniffBytes && Fill()) {
    }
    const std::string_view Head = std::string_view(Buf).substr(Pos, records::kSniffBytes);
    Format = RecordFormatFromContent(Head);
    // Nothing at all is an empty file of any format: it has no records.
    if (Format == rfUnknown && records::IsBlankText(Head)) Format = rfSDFile;
    if (Format != rfUnknown) return true;
    Error = Name + ": unknown format (not a molfile, SD file, \"CONTAB\" or \"CTABG\" table; use .mol, .sdf, "
                   ".contab, .ctabg or name the format)";
    return false;
  }

  // The next record's text, its offset and first line; false at the end.
  // A record longer than records::kMaxRecordBytes is passed over and reported.
  bool Cut(std::string_view& Text, int64_t& At, int64_t& Line, bool& TooLong) {
    TooLong = false;
    for (;;) {
      const std::string_view Rest = std::string_view(Buf).substr(Pos);
      const size_t RecordEnd = records::FirstRecordEnd(Format, Rest, Final);
      if (RecordEnd != 0 || (Final && Rest.empty())) {
        if (RecordEnd == 0 || (Final && RecordEnd == Rest.size() && records::IsBlankText(Rest))) {
          // Blank text after the last record is no record.
          NextLine += records::CountLineEnds(Rest);
          Offset += static_cast<int64_t>(Rest.size());
          Pos = Buf.size();
          return false;
        }
        Text = Rest.substr(0, RecordEnd);
        At = Offset;
        Line = NextLine;
        Pos += RecordEnd;
        Offset += static_cast<int64_t>(RecordEnd);
        NextLine += records::CountLineEnds(Text);
        if (Format == rfSmiles && records::IsBlankText(Text)) continue;  // a blank line is no record
        return true;
      }
      if (Rest.size() > records::kMaxRecordBytes) {
        TooLong = true;
        At = Offset;
        Line = NextLine;
        SkipLongRecord();
        return true;
      }
      Fill();
    }
  }

  // Passes over the record that Buf[Pos..] starts, a block at a time.
  void SkipLongRecord() {
    for (;;) {
      const std::string_view Rest = std::string_view(Buf).substr(Pos);
      const size_t RecordEnd = records::FirstRecordEnd(Format, Rest, Final);
      if (RecordEnd != 0 || Final) {
        const size_t Skip = RecordEnd != 0 ? RecordEnd : Rest.size();
        NextLine += records::CountLineEnds(Rest.substr(0, Skip));
        Pos += Skip;
        Offset += static_cast<int64_t>(Skip);
        return;
      }
      const size_t Skip = Rest.size() > records::kSkipTail ? Rest.size() - records::kSkipTail : 0;
      NextLine += records::CountLineEnds(Rest.substr(0, Skip));
      Pos += Skip;
      Offset += static_cast<int64_t>(Skip);
      Fill();
    }
  }
};

}  // namespace vyl
