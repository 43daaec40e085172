// Readers of the MDL CTAB block and molfile, from a text file or a stream.
// All four run one parser; they differ only in where lines come from and
// how the end of the input is seen.
#include "Vyl_cstruct.h"
#include "mdl_ctab.h"
#include "mdl_properties.h"
#include "mdl_read.h"

#include <Vyl_streams.h>

#include <string>

namespace vyl {

namespace {

// The characters of a line that tell whether it belongs to the property block.
constexpr size_t kPropertyTagLength = 6;

// Lines of a text file; input remains while the file is not at its end.
class FileLines {
public:
  explicit FileLines(TTextFile& File) : FFile(File) {}
  void Read(std::string& Line) { FFile.ReadLine(Line); }
  bool InputRemains() { return !FFile.Eof(); }
  // The start of the next line, which stays unread.
  std::string PeekStart() {
    const std::string_view Ahead = FFile.PeekChars(kPropertyTagLength);
    return std::string(Ahead.substr(0, Ahead.find_first_of("\r\n")));
  }
  int64_t LineNumber() const { return FFile.LineNumber(); }

private:
  TTextFile& FFile;
};

// Lines of a stream; input remains until a read sets the end flag.
class StreamLines {
public:
  explicit StreamLines(TStream& Stream) : FStream(Stream) {}
  void Read(std::string& Line) {
    Line = ReadLnStream(FStream, FAtEnd, 0);
    ++FLine;
  }
  bool InputRemains() const { return !FAtEnd; }
  std::string PeekStart() {
    const int64_t At = FStream.Position();
    bool AtEnd = false;
    std::string Line = ReadLnStream(FStream, AtEnd, 0);
    FStream.SetPosition(At);
    return Line.substr(0, kPropertyTagLength);
  }
  int64_t LineNumber() const { return FLine; }

private:
  TStream& FStream;
  bool FAtEnd = false;
  int64_t FLine = 1;
};

// Reads the property block that follows a complete bond block, up to and
// including "M  END"; a line that does not belong to the block stays unread,
// so files without one are read as before.
template <class Lines>
void ReadPropertyBlock(Lines& In, mdl::PropertyBlock& Block) {
  std::string Line;
  int32_t Following = 0;
  while (In.InputRemains()) {
    const mdl::PropertyLine Kind = mdl::ClassifyPropertyLine(In.PeekStart(), Following);
    if (Kind == mdl::PropertyLine::None) return;
    const int64_t Number = In.LineNumber();
    In.Read(Line);
    if (Kind == mdl::PropertyLine::End) return;
    Block.Take(Line, Number);
    mdl::ClassifyPropertyLine(Line, Following);
    for (int32_t k = 0; k < Following && In.InputRemains(); ++k) In.Read(Line);
  }
}

// Counts line:  aaabbblllfffccc...    atoms 1-3, bonds 4-6, chiral flag 13-15
//
// Atom line:    xxxxx.xxxxyyyyy.yyyyzzzzz.zzzz aaaddccc...
//               x 1-10, y 11-20, z 21-30, symbol 32-34, mass difference
//               35-36, charge code 37-39; the rest ignored
//
// Bond line:    111222ttt...         first atom 1-3, second atom 4-6,
//                                    type 7-9; the rest ignored
//
// Fields are lenient: a blank or unreadable field gives 0. After a complete
// bond block the property block is read for its charges and mass numbers.
template <class Lines>
bool ReadCTabBlock(TCTab& Tab, Lines& In, mdl::CTabReport* Report) {
  std::string Line;
  const int64_t CountsLine = In.LineNumber();
  In.Read(Line);
  int32_t NAt = 0;
  int32_t NBd = 0;
  mdl::ParseCountsLine(Line, NAt, NBd);
  if (NAt < 1 || NAt > MaxAtoms) {  // the table stays as it was
    if (Report != nullptr) Report->Fail(CountsLine, mdl::CountsProblem(Line, NAt));
    return false;
  }
  if (Report != nullptr) Report->Chiral = mdl::ChiralFlag(Line);

  bool Result = true;
  Tab.Clear();
  Tab.SetNAtoms(NAt);
  mdl::AtomEntries& Entries = mdl::TableAccess::Entries(Tab);

  mdl::RawCoords Raw{};
  int AtomsRead = 0;
  for (int i = 1; i <= NAt && In.InputRemains(); ++i) {
    In.Read(Line);
    Raw[i] = {mdl::RealField(mdl::Columns(Line, 1, 10)), mdl::RealField(mdl::Columns(Line, 11, 20)),
              mdl::RealField(mdl::Columns(Line, 21, 30))};
    mdl::SetAtomFields(Entries[i], mdl::TrimBlanks(mdl::Columns(Line, 32, 34)),
                       mdl::IntField(mdl::Columns(Line, 35, 36)), mdl::IntField(mdl::Columns(Line, 37, 39)));
    AtomsRead = i;
  }
  if (Report != nullptr) {
    Report->Raw = Raw;
    Report->AtomsRead = AtomsRead;
    if (AtomsRead < NAt)
      Report->Fail(In.LineNumber(), "the input ends after " + std::to_string(AtomsRead) + " of " +
                                        std::to_string(NAt) + " atom lines");
  }

  // A negative count is never reached: such a block takes every line left.
  bool Complete = NBd == 0;
  int64_t j = 1;
  for (; !Complete && In.InputRemains(); ++j) {
    const int64_t BondLine = In.LineNumber();
    In.Read(Line);
    const int32_t Typ = mdl::IntField(mdl::Columns(Line, 7, 9));
    mdl::EnterBondLine(Tab, NAt, mdl::IntField(mdl::Columns(Line, 1, 3)), mdl::IntField(mdl::Columns(Line, 4, 6)),
                       Typ, Result);
    if (Report != nullptr && Typ > 4) Report->Fail(BondLine, mdl::BondTypeProblem(Typ));
    Complete = j == NBd;
  }
  if (!Complete) {  // bonds one-sided, coordinates 0
    if (Report != nullptr)
      Report->Fail(In.LineNumber(), "the input ends after " + std::to_string(j - 1) + " of " + std::to_string(NBd) +
                                        " bond lines");
    return Result;
  }

  Tab.MakeSymmetricConnections();
  mdl::RescaleCoords(Entries, Raw, NAt);

  mdl::PropertyBlock Block;
  ReadPropertyBlock(In, Block);
  std::string Problem;
  int64_t ProblemLine = 0;
  if (!Block.ApplyTo(Entries, NAt, Problem, ProblemLine)) {
    Result = false;
    if (Report != nullptr) Report->Fail(ProblemLine, Problem);
  }
  if (Report != nullptr) Report->Radicals = Block.Radicals();
  return Result;
}

template <class Lines>
bool ReadMolfile(TCTab& Tab, Lines& In, mdl::CTabReport* Report) {
  // The header lines are read whatever the end of the input says.
  std::string Name;
  std::string Skipped;
  In.Read(Name);
  In.Read(Report != nullptr ? Report->ProgramLine : Skipped);  // program and time line
  In.Read(Report != nullptr ? Report->Comment : Skipped);
  const bool Result = ReadCTabBlock(Tab, In, Report);
  mdl::TableAccess::SetName(Tab, std::move(Name));
  return Result;
}

}  // namespace

namespace mdl {

bool ReadMolfileReporting(TCTab& Tab, TTextFile& InFile, CTabReport& Report) {
  FileLines In(InFile);
  return ReadMolfile(Tab, In, &Report);
}

}  // namespace mdl

bool TCTab::ReadFromMDLCTabFile(TTextFile& InFile) {
  FileLines In(InFile);
  return ReadCTabBlock(*this, In, nullptr);
}

bool TCTab::ReadFromMDLCTabStream(TStream& InStream) {
  StreamLines In(InStream);
  return ReadCTabBlock(*this, In, nullptr);
}

bool TCTab::ReadFromMDLMolFile(TTextFile& InFile) {
  FileLines In(InFile);
  return ReadMolfile(*this, In, nullptr);
}

bool TCTab::ReadFromMDLMolStream(TStream& InStream) {
  StreamLines In(InStream);
  return ReadMolfile(*this, In, nullptr);
}

}  // namespace vyl
