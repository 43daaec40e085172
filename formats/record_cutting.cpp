#include "record_cutting.h"

#include <algorithm>
#include <cstring>

namespace vyl::records {

namespace {

constexpr std::string_view kRecordEnd = "$$$$";
// Characters of the word after "/" that may hold the keyword.
constexpr size_t kKeywordWord = 8;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The end (behind its line end) of the line "$$$$" that starts at Pos of
// Text, or 0 when none starts there. A "$$$$" at the very end, or before a
// CR at the very end, counts only when Final is true: more text may follow.
size_t SDRecordEndAt(std::string_view Text, size_t Pos, bool Final) {
  if (Text.compare(Pos, 4, kRecordEnd) != 0) return 0;
  if (Pos > 0 && Text[Pos - 1] != '\n' && Text[Pos - 1] != '\r') return 0;
  const size_t End = Pos + 4;
  if (End == Text.size()) return Final ? End : 0;
  if (Text[End] == '\n') return End + 1;
  if (Text[End] != '\r') return 0;
  if (End + 1 == Text.size()) return Final ? End + 1 : 0;  // its LF may follow
  return Text[End + 1] == '\n' ? End + 2 : End + 1;
}

std::string_view KeywordOf(TRecordFormat Format) { return Format == rfCtabg ? "CTABG" : "CONTAB"; }

// True when the "/" at Slash starts a keyword: the word after it, up to a
// blank, holds Keyword in its first eight characters. False too when the
// word runs past the end of Text before that is decided.
bool KeywordAt(std::string_view Text, size_t Slash, std::string_view Keyword) {
  size_t End = Slash + 1;
  while (End < Text.size() && End - Slash - 1 < kKeywordWord && !IsBlank(Text[End])) ++End;
  return Text.substr(Slash + 1, End - Slash - 1).find(Keyword) != std::string_view::npos;
}

// The end of the line that Pos stands in, behind its line end; 0 when the
// line end is not in Text yet (a CR at the very end may be followed by its LF).
size_t LineEndFrom(std::string_view Text, size_t Pos, bool Final) {
  const size_t End = Text.find_first_of("\r\n", Pos);
  if (End == std::string_view::npos) return Final ? Text.size() : 0;
  if (Text[End] == '\n') return End + 1;
  if (End + 1 == Text.size()) return Final ? End + 1 : 0;
  return Text[End + 1] == '\n' ? End + 2 : End + 1;
}

size_t LineStart(std::string_view Text, size_t Pos) {
  while (Pos > 0 && Text[Pos - 1] != '\n' && Text[Pos - 1] != '\r') --Pos;
  return Pos;
}

// Starts of the keyword lines of Text at or after From, in order; Visit
// returns false to stop.
template <class VisitFn>
void ForEachKeywordLine(TRecordFormat Format, std::string_view Text, size_t From, VisitFn&& Visit) {
  const std::string_view Keyword = KeywordOf(Format);
  size_t Last = std::string_view::npos;
  for (size_t Slash = Text.find('/', From); Slash != std::string_view::npos; Slash = Text.find('/', Slash + 1)) {
    if (!KeywordAt(Text, Slash, Keyword)) continue;
    const size_t Start = LineStart(Text, Slash);
    if (Start == Last) continue;
    Last = Start;
    if (Start >= From && !Visit(Start)) return;
  }
}

}  // namespace

size_t FirstRecordEnd(TRecordFormat Format, std::string_view Text, bool Final) {
  switch (Format) {
    case rfSDFile:
      for (size_t Pos = Text.find(kRecordEnd); Pos != std::string_view::npos; Pos = Text.find(kRecordEnd, Pos + 1)) {
        if (const size_t End = SDRecordEndAt(Text, Pos, Final); End != 0) return End;
        // A "$$$$" at the end of an unfinished text may yet end a record.
        if (!Final && Pos + 6 >= Text.size()) return 0;
      }
      return Final ? Text.size() : 0;
    case rfContab:
    case rfCtabg: {
      // The record ends where the keyword line after its own begins.
      size_t Count = 0;
      size_t Second = 0;
      ForEachKeywordLine(Format, Text, 0, [&](size_t Start) {
        if (++Count == 2) Second = Start;
        return Count < 2;
      });
      if (Second != 0) return Second;
      return Final ? Text.size() : 0;
    }
    case rfSmiles:
      return LineEndFrom(Text, 0, Final);
    default:
      return Final ? Text.size() : 0;
  }
}

size_t LastRecordEnd(TRecordFormat Format, std::string_view Text, bool Final) {
  switch (Format) {
    case rfSDFile:
      for (size_t Pos = Text.rfind(kRecordEnd); Pos != std::string_view::npos;
           Pos = Pos == 0 ? std::string_view::npos : Text.rfind(kRecordEnd, Pos - 1))
        if (const size_t End = SDRecordEndAt(Text, Pos, Final); End != 0) return End;
      return Final ? Text.size() : 0;
    case rfContab:
    case rfCtabg: {
      if (Final) return Text.size();
      size_t Count = 0;
      size_t Last = 0;
      ForEachKeywordLine(Format, Text, 0, [&](size_t Start) {
        ++Count;
        Last = Start;
        return true;
      });
      return Count >= 2 ? Last : 0;
    }
    case rfSmiles: {
      if (Final) return Text.size();
      const size_t Lf = Text.find_last_of('\n');
      // A CR as the last character may yet be followed by its LF.
      const size_t Cr = Text.size() >= 2 ? Text.find_last_of('\r', Text.size() - 2) : std::string_view::npos;
      const size_t End = std::max(Lf == std::string_view::npos ? 0 : Lf + 1,
                                  Cr == std::string_view::npos || Text[Cr + 1] == '\n' ? 0 : Cr + 1);
      return End;
    }
    default:
      return Final ? Text.size() : 0;
  }
}

size_t RecordStartFrom(TRecordFormat Format, std::string_view Window, size_t At, bool Final) {
  constexpr size_t npos = std::string_view::npos;
  switch (Format) {
    case rfSDFile:
      for (size_t Pos = Window.find(kRecordEnd, At >= 6 ? At - 6 : 0); Pos != npos;
           Pos = Window.find(kRecordEnd, Pos + 1))
        if (const size_t End = SDRecordEndAt(Window, Pos, Final); End >= At && End != 0) return End;
      return npos;
    case rfContab:
    case rfCtabg: {
      size_t Found = npos;
      ForEachKeywordLine(Format, Window, At, [&](size_t Start) {
        // A line start at the very window start is not known to be one.
        if (Start == 0 && At > 0) return true;
        Found = Start;
        return false;
      });
      return Found;
    }
    case rfSmiles: {
      // The first line end at or after the character before At: a line
      // that starts exactly at At is found too.
      if (At == 0) return npos;
      const size_t End = LineEndFrom(Window, At - 1, Final);
      return End == 0 || (End == Window.size() && !Final) ? npos : End;
    }
    default:
      return npos;
  }
}

int64_t CountRecords(TRecordFormat Format, std::string_view Text) {
  int64_t Count = 0;
  size_t Last = 0;  // end of the last record counted
  switch (Format) {
    case rfSDFile:
      for (size_t Pos = Text.find(kRecordEnd); Pos != std::string_view::npos; Pos = Text.find(kRecordEnd, Pos + 4))
        if (const size_t End = SDRecordEndAt(Text, Pos, true); End != 0) {
          ++Count;
          Last = End;
        }
      break;
    case rfContab:
    case rfCtabg:
      // Each keyword line starts a record; the first also takes the text before it.
      ForEachKeywordLine(Format, Text, 0, [&](size_t) {
        ++Count;
        return true;
      });
      if (Count > 0) return Count;
      break;
    case rfSmiles:
      for (size_t Pos = 0; Pos < Text.size();) {
        const size_t End = LineEndFrom(Text, Pos, true);
        Count += IsBlankText(Text.substr(Pos, End - Pos)) ? 0 : 1;
        Pos = End;
      }
      return Count;
    default:
      break;
  }
  return Count + (IsBlankText(Text.substr(Last)) ? 0 : 1);
}

int64_t CountLineEnds(std::string_view Text) {
  // LFs counted in byte-wide counters, 255 bytes at a time: the compiler
  // makes this a vector loop, several times faster than std::count.
  int64_t Lines = 0;
  for (size_t From = 0; From < Text.size(); From += 255) {
    const size_t To = std::min(Text.size(), From + 255);
    uint8_t Run = 0;
    for (size_t i = From; i < To; ++i) Run = static_cast<uint8_t>(Run + (Text[i] == '\n'));
    Lines += Run;
  }
  for (const char* Cr = static_cast<const char*>(std::memchr(Text.data(), '\r', Text.size())); Cr != nullptr;) {
    const size_t At = static_cast<size_t>(Cr - Text.data());
    if (At + 1 == Text.size() || Text[At + 1] != '\n') ++Lines;
    Cr = static_cast<const char*>(std::memchr(Cr + 1, '\r', Text.size() - At - 1));
  }
  return Lines;
}

bool IsBlankText(std::string_view Text) {
  bool Blank = true;
  for (const char c : Text) Blank &= IsBlank(c);  // no early exit: a vector loop
  return Blank;
}

}  // namespace vyl::records
