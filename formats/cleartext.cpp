// Readers of the plain-text connection tables "CONTAB" and "CTABG" (a
// keyword introduced by "/" anywhere in a text file, then free-format counts,
// name lines and one record of items per atom, stored as written), and the
// "CONTAB" writer.
#include "Vyl_cstruct.h"
#include "Vyl_sysutils.h"
#include "bondlist.h"
#include "text_out.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <string>
#include <string_view>

namespace vyl {

namespace {

// Characters of the keyword word that are kept; the rest are read and dropped.
constexpr size_t kMaxWord = 8;
// Bonds of a "CTABG" record.
constexpr int kCTabGConn = 8;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Reads up to and including the keyword: "/" followed by a word that holds
// Keyword within its first kMaxWord characters and ends in a blank (a line
// end counts as one). At the end of the file the search just stops.
void SkipToKeyword(TTextFile& File, std::string_view Keyword) {
  for (;;) {
    while (!File.Eof() && File.ReadChar() != '/') {
    }
    std::string Word;
    while (!File.Eof()) {
      const char c = File.ReadChar();
      if (Word.size() < kMaxWord) Word.push_back(c);
      if (IsBlank(c)) break;
    }
    if (Word.find(Keyword) != std::string::npos || File.Eof()) return;
  }
}

// Appends Count name lines to Name, each without its first character.
// Lines past the end of the file are empty and add nothing.
void ReadNameLines(TTextFile& File, int64_t Count, std::string& Name) {
  std::string Line;
  for (int64_t k = 0; k < Count && !File.Eof(); ++k) {
    File.ReadLine(Line);
    if (!Line.empty()) Name.append(Line, 1);
  }
}

uint8_t ReadByte(TTextFile& File) { return static_cast<uint8_t>(File.ReadInteger()); }
int8_t ReadShort(TTextFile& File) { return static_cast<int8_t>(File.ReadInteger()); }

// A real as a single; beyond the single range it is held at the largest one.
float ReadSingle(TTextFile& File) {
  return static_cast<float>(std::clamp(File.ReadReal(), -double{FLT_MAX}, double{FLT_MAX}));
}

// Reads Count integers into slots 1 to MaxConn of List and drops the rest.
// Items past the end of the file would all be 0, so reading stops there.
void ReadSlots(TTextFile& File, int32_t Count, BondListType& List) {
  for (int32_t k = 1; k <= Count && !File.SeekEof(); ++k) {
    const uint8_t Value = ReadByte(File);
    if (k <= MaxConn) List[k] = Value;
  }
}

// Counts of a body: the line count and the atom count, then the rest of the
// line is skipped. False when the file is at its end or L is not positive.
bool ReadCounts(TTextFile& File, int32_t& L, int32_t& A) {
  if (File.Eof()) return false;
  L = File.ReadInteger();
  A = File.ReadInteger();
  File.SkipLine();
  return L > 0;
}

// True when the records still to come cannot add anything: the table is
// full and the file is at its end (each such record would be dropped).
bool OnlyEmptyRecordsLeft(const TCTab& Tab, TTextFile& File) {
  return Tab.NAtoms() >= MaxAtoms && File.SeekEof();
}

}  // namespace

bool TCTab::ReadFromClearTextFile(TTextFile& InFile) {
  SkipToKeyword(InFile, "CONTAB");
  const bool Result = ReadConnTabBody(InFile);
  Changed();
  return Result;
}

// "CONTAB" body, free-format items:
//   L A                        line count, atom count; rest of line skipped
//   L - 2A name lines          first character of each dropped
//   A records of               atom number (ignored), element number, mass
//                              number, attribute byte, charge, x, y, z,
//                              bond count m, m neighbours, m bond types
// A record with more than 10 bonds keeps the first 10 and reads the rest.
bool TCTab::ReadConnTabBody(TTextFile& InFile) {
  bool Result = false;
  int32_t L = 0;
  int32_t A = 0;
  if (ReadCounts(InFile, L, A)) {
    Result = true;
    Clear();
    ReadNameLines(InFile, int64_t{L} - 2 * int64_t{A}, FStrucName);
    // A malformed number ends the read with the atoms read so far; their
    // bonds to atoms that never came are dropped before the error goes on.
    try {
      for (int32_t r = 1; r <= A; ++r) {
        if (OnlyEmptyRecordsLeft(*this, InFile)) {
          Result = false;
          break;
        }
        CTElem AE{};
        InFile.ReadInteger();  // atom number; atoms are numbered in record order
        AE.AtNum = ReadByte(InFile);
        AE.AtWeight = ReadByte(InFile);
        AE.Attrib = ReadByte(InFile);
        AE.Charge = ReadShort(InFile);
        for (int d = 1; d <= 3; ++d) AE.Coords[d] = ReadSingle(InFile);
        const int32_t m = InFile.ReadInteger();
        ReadSlots(InFile, m, AE.ConnTo);
        ReadSlots(InFile, m, AE.TypConn);
        if (!AddAtom(AE)) Result = false;
      }
    } catch (const EInOutError&) {
      DropNeighboursOutsideTable();
      throw;
    }
    DropNeighboursOutsideTable();
  }
  Changed();
  return Result;
}

// Neighbour numbers may name atoms that come later in the file; once every
// record is in, a number that still names no atom of the table (or the atom
// itself) is dropped, so no bond leads outside the molecule.
void TCTab::DropNeighboursOutsideTable() {
  for (int32_t i = 1; i <= FNumValidAtoms; ++i) {
    CTElem& AE = FAtomEntries[static_cast<size_t>(i)];
    for (int k = MaxConn; k >= 1; --k) {
      const int n = AE.ConnTo[static_cast<size_t>(k)];
      if (n != 0 && (n > FNumValidAtoms || n == i)) bondlist::RemoveSlot(AE, k);
    }
  }
}

// "CTABG" body, free-format items:
//   L A                        line count, atom count; rest of line skipped
//   L - A name lines           first character of each dropped
//   A records of 22 items      element number, mass number, attribute byte,
//                              charge, x, y, 8 neighbours (0 unused), 8 types
bool TCTab::ReadFromClearTextFileCTABG(TTextFile& InFile) {
  SkipToKeyword(InFile, "CTABG");
  bool Result = false;
  int32_t L = 0;
  int32_t A = 0;
  if (ReadCounts(InFile, L, A)) {
    Result = true;
    Clear();
    ReadNameLines(InFile, int64_t{L} - int64_t{A}, FStrucName);
    CTElem AE{};  // z and slots 9 and 10 stay 0; every record overwrites the rest
    try {
      for (int32_t r = 1; r <= A; ++r) {
        if (OnlyEmptyRecordsLeft(*this, InFile)) {
          Result = false;
          break;
        }
        AE.AtNum = ReadByte(InFile);
        AE.AtWeight = ReadByte(InFile);
        AE.Attrib = ReadByte(InFile);
        AE.Charge = ReadShort(InFile);
        AE.Coords[1] = ReadSingle(InFile);
        AE.Coords[2] = ReadSingle(InFile);
        for (int k = 1; k <= kCTabGConn; ++k) AE.ConnTo[k] = ReadByte(InFile);
        for (int k = 1; k <= kCTabGConn; ++k) AE.TypConn[k] = ReadByte(InFile);
        if (!AddAtom(AE)) Result = false;
      }
    } catch (const EInOutError&) {
      DropNeighboursOutsideTable();
      throw;
    }
    DropNeighboursOutsideTable();
  }
  Changed();
  return Result;
}

// "CONTAB" as ReadFromClearTextFile reads it back:
//   /CONTAB L A          L = 2A + 1 lines follow the keyword line
//    name                one name line, its first column a blank
//   per atom, two lines:
//   nr z mass attrib charge x y z
//   m n1 ... nm t1 ... tm
// Coordinates are written in the shortest form that reads back exactly.
void TCTab::WriteToClearTextFile(TTextFile& OutFile) const {
  const int N = FNumValidAtoms;
  textout::TextSink Out(OutFile);
  Out.Put("/CONTAB ");
  textout::PutInt(Out, 2 * N + 1, 0);
  Out.Put(' ');
  textout::PutInt(Out, N, 0);
  Out.Put("\n ");
  // The reader joins name lines without separator, so a line end in the
  // name cannot travel; it is written as a blank.
  textout::PutOneLine(Out, FStrucName, FStrucName.size());
  Out.Put('\n');
  for (int i = 1; i <= N; ++i) {
    const CTElem& AE = FAtomEntries[i];
    for (const int v : {i, int{AE.AtNum}, int{AE.AtWeight}, int{AE.Attrib}, int{AE.Charge}}) {
      textout::PutInt(Out, v, 0);
      Out.Put(' ');
    }
    for (int d = 1; d <= 3; ++d) {
      textout::PutSingle(Out, AE.Coords[d]);
      Out.Put(d < 3 ? ' ' : '\n');
    }
    int m = 0;
    for (int s = 1; s <= MaxConn; ++s) m += AE.ConnTo[s] != 0;
    textout::PutInt(Out, m, 0);
    for (const BondListType* List : {&AE.ConnTo, &AE.TypConn})
      for (int s = 1; s <= MaxConn; ++s)
        if (AE.ConnTo[s] != 0) {
          Out.Put(' ');
          textout::PutInt(Out, (*List)[s], 0);
        }
    Out.Put('\n');
  }
}

}  // namespace vyl
