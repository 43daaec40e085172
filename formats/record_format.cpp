// Telling the format of a structure file by its name or by its first lines.
#include "Vyl_records.h"
#include "Vyl_smiles.h"
#include "mdl_ctab.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace vyl {

namespace {

std::string Lower(std::string_view Text) {
  std::string s(Text);
  // The unsigned char parameter keeps std::tolower defined for bytes above 127.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool EndsWith(std::string_view Text, std::string_view Tail) {
  return Text.size() >= Tail.size() && Text.substr(Text.size() - Tail.size()) == Tail;
}

// The first Count lines of Text (fewer when it has fewer), without line ends.
std::vector<std::string_view> FirstLines(std::string_view Text, size_t Count) {
  std::vector<std::string_view> Lines;
  size_t Pos = 0;
  while (Lines.size() < Count && Pos < Text.size()) {
    const size_t End = std::min(Text.find_first_of("\r\n", Pos), Text.size());
    Lines.push_back(Text.substr(Pos, End - Pos));
    Pos = End;
    // CR, LF and CRLF each end one line: "a\r\nb" gives "a" and "b".
    if (Pos < Text.size() && Text[Pos] == '\r') ++Pos;
    if (Pos < Text.size() && Text[Pos] == '\n') ++Pos;
  }
  return Lines;
}

// A V2000 or V3000 counts line, or one that starts with two counts.
bool LooksLikeCountsLine(std::string_view Line) {
  // A version field decides at once; otherwise the first six columns must all be digits or spaces
  // and the first count above zero, as in "  5  4".
  const std::string_view Version = mdl::TrimBlanks(mdl::Columns(Line, 35, 39));
  if (Version == "V2000" || Version == "V3000") return true;
  const std::string_view Counts = mdl::Columns(Line, 1, 6);
  if (Counts.size() < 6) return false;
  for (const char c : Counts)
    if (c != ' ' && (c < '0' || c > '9')) return false;
  return mdl::IntField(mdl::Columns(Line, 1, 3)) > 0;
}

// True when a line of Text is "$$$$" or starts a data item.
bool HasSDLines(std::string_view Text) {
  for (size_t Pos = 0; Pos < Text.size();) {
    const size_t End = std::min(Text.find_first_of("\r\n", Pos), Text.size());
    const std::string_view Line = Text.substr(Pos, End - Pos);
    // A data item's header starts with ">", holds a "<" and is longer than two characters.
    if (Line == "$$$$" || (Line.size() > 2 && Line[0] == '>' && Line.find('<') != std::string_view::npos))
      return true;
    Pos = End + 1;
  }
  return false;
}

// True when Line starts with a SMILES that reads, followed by a blank or
// nothing.
bool StartsWithSmiles(std::string_view Line) {
  // A line that starts with a blank has an empty SMILES and is no SMILES line.
  const std::string_view Smiles = Line.substr(0, Line.find_first_of(" \t"));
  if (Smiles.empty()) return false;
  TCTab Table;
  TSmilesError Error;
  return ReadSmiles(Smiles, Table, Error);
}

size_t KeywordPlace(std::string_view Head, std::string_view Keyword) {
  for (size_t Slash = Head.find('/'); Slash != std::string_view::npos; Slash = Head.find('/', Slash + 1)) {
    // Only the eight characters after "/" up to the first blank are searched: "/CONTAB1" matches,
    // "/ CONTAB" does not.
    const std::string_view Word = Head.substr(Slash + 1, 8);
    const size_t Blank = Word.find_first_of(" \t\r\n");
    if (Word.substr(0, Blank).find(Keyword) != std::string_view::npos) return Slash;
  }
  return std::string_view::npos;
}

}  // namespace

std::string_view RecordFormatName(TRecordFormat Format) {
  switch (Format) {
    case rfMolfile: return "mol";
    case rfSDFile: return "sdf";
    case rfContab: return "contab";
    case rfCtabg: return "ctabg";
    case rfSmiles: return "smi";
    default: return "";
  }
}

TRecordFormat RecordFormatFromName(std::string_view Name) {
  const std::string Key = Lower(Name);
  // "sd" and "smiles" are taken besides the names RecordFormatName gives.
  if (Key == "sd") return rfSDFile;
  if (Key == "smiles") return rfSmiles;
  for (const TRecordFormat F : {rfMolfile, rfSDFile, rfContab, rfCtabg, rfSmiles})
    if (Key == RecordFormatName(F)) return F;
  return rfUnknown;
}

TRecordFormat RecordFormatFromPath(std::string_view Path) {
  std::string Name = Lower(Path);
  // The ".gz" is stripped first, so "x.SDF.gz" reads as "sdf".
  if (EndsWith(Name, ".gz")) Name.resize(Name.size() - 3);
  const size_t Dot = Name.rfind('.');
  const size_t Slash = Name.find_last_of('/');
  // A dot before the last "/" lies in a directory name, so "dir.v/file" has no extension.
  if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash)) return rfUnknown;
  return RecordFormatFromName(std::string_view(Name).substr(Dot + 1));
}

TRecordFormat RecordFormatFromContent(std::string_view Head) {
  const size_t Contab = KeywordPlace(Head, "CONTAB");
  const size_t Ctabg = KeywordPlace(Head, "CTABG");
  // When both keywords occur the earlier wins; when only one does, npos is larger than any place,
  // so the found one wins: Contab npos and Ctabg 10 give rfCtabg.
  if (Contab != std::string_view::npos || Ctabg != std::string_view::npos) return Contab < Ctabg ? rfContab : rfCtabg;
  const std::vector<std::string_view> Lines = FirstLines(Head, 4);
  // A counts line as the fourth line makes an SD file when a "$$$$" or data item line occurs in
  // Head, else a molfile.
  if (Lines.size() >= 4 && LooksLikeCountsLine(Lines[3])) return HasSDLines(Head) ? rfSDFile : rfMolfile;
  return !Lines.empty() && StartsWithSmiles(Lines[0]) ? rfSmiles : rfUnknown;
}

}  // namespace vyl
