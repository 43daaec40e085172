// Readers of the MDL CTAB block and molfile, from a text file or a stream.
// All four run one parser; they differ only in where lines come from and
// how the end of the input is seen.
#include "Vyl_cstruct.h"
#include "mdl_ctab.h"

#include <Vyl_streams.h>

#include <string>

namespace vyl {

namespace {

// Lines of a text file; input remains while the file is not at its end.
class FileLines {
public:
  explicit FileLines(TTextFile& File) : FFile(File) {}
  void Read(std::string& Line) { FFile.ReadLine(Line); }
  bool InputRemains() { return !FFile.Eof(); }

private:
  TTextFile& FFile;
};

// Lines of a stream; input remains until a read sets the end flag.
class StreamLines {
public:
  explicit StreamLines(TStream& Stream) : FStream(Stream) {}
  void Read(std::string& Line) { Line = ReadLnStream(FStream, FAtEnd, 0); }
  bool InputRemains() const { return !FAtEnd; }

private:
  TStream& FStream;
  bool FAtEnd = false;
};

// Counts line:  aaabbb...            atoms 1-3, bonds 4-6, the rest ignored
//
// Atom line:    xxxxx.xxxxyyyyy.yyyyzzzzz.zzzz aaaddccc...
//               x 1-10, y 11-20, z 21-30, symbol 32-34, mass difference
//               35-36, charge code 37-39; the rest ignored
//
// Bond line:    111222ttt...         first atom 1-3, second atom 4-6,
//                                    type 7-9; the rest ignored
//
// Fields are lenient: a blank or unreadable field gives 0. The lines after
// the bond block are not read.
template <class Lines>
bool ReadCTabBlock(TCTab& Tab, mdl::AtomEntries& Entries, Lines& In) {
  std::string Line;
  In.Read(Line);
  int32_t NAt = 0;
  int32_t NBd = 0;
  mdl::ParseCountsLine(Line, NAt, NBd);
  if (NAt < 1 || NAt > MaxAtoms) return false;  // the table stays as it was

  bool Result = true;
  Tab.Clear();
  Tab.SetNAtoms(NAt);

  mdl::RawCoords Raw{};
  for (int i = 1; i <= NAt && In.InputRemains(); ++i) {
    In.Read(Line);
    Raw[i] = {mdl::RealField(mdl::Columns(Line, 1, 10)), mdl::RealField(mdl::Columns(Line, 11, 20)),
              mdl::RealField(mdl::Columns(Line, 21, 30))};
    mdl::SetAtomFields(Entries[i], mdl::TrimBlanks(mdl::Columns(Line, 32, 34)),
                       mdl::IntField(mdl::Columns(Line, 35, 36)), mdl::IntField(mdl::Columns(Line, 37, 39)));
  }

  // A negative count is never reached: such a block takes every line left.
  bool Complete = NBd == 0;
  for (int64_t j = 1; !Complete && In.InputRemains(); ++j) {
    In.Read(Line);
    mdl::EnterBondLine(Tab, NAt, mdl::IntField(mdl::Columns(Line, 1, 3)), mdl::IntField(mdl::Columns(Line, 4, 6)),
                       mdl::IntField(mdl::Columns(Line, 7, 9)), Result);
    Complete = j == NBd;
  }
  if (!Complete) return Result;  // bonds one-sided, coordinates 0

  Tab.MakeSymmetricConnections();
  mdl::RescaleCoords(Entries, Raw, NAt);
  return Result;
}

}  // namespace

bool TCTab::ReadFromMDLCTabFile(TTextFile& InFile) {
  FileLines In(InFile);
  return ReadCTabBlock(*this, FAtomEntries, In);
}

bool TCTab::ReadFromMDLCTabStream(TStream& InStream) {
  StreamLines In(InStream);
  return ReadCTabBlock(*this, FAtomEntries, In);
}

bool TCTab::ReadFromMDLMolFile(TTextFile& InFile) {
  std::string Name;
  InFile.ReadLine(Name);
  InFile.SkipLine();  // program and time line
  InFile.SkipLine();  // comment
  const bool Result = ReadFromMDLCTabFile(InFile);
  FStrucName = std::move(Name);
  return Result;
}

bool TCTab::ReadFromMDLMolStream(TStream& InStream) {
  // The header lines are read whatever the end flag says.
  bool AtEnd = false;
  std::string Name = ReadLnStream(InStream, AtEnd, 0);
  ReadLnStream(InStream, AtEnd, 0);
  ReadLnStream(InStream, AtEnd, 0);
  const bool Result = ReadFromMDLCTabStream(InStream);
  FStrucName = std::move(Name);
  return Result;
}

}  // namespace vyl
