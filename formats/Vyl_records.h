// Structure files record by record: the reader that applications, the tool
// and the language bindings walk files with.
//
// TRecordReader reads molfiles, SD files, files of one or more "CONTAB" or
// "CTABG" tables and SMILES files (one SMILES a line, then blanks and an
// optional name; blank lines are no records), from a path (".gz" files are read through zlib), a
// text in memory or a std::istream. Each call of Next gives one record: its
// table and everything else the record holds (header lines, data items, the
// coordinates as the file wrote them), or a failure that names the record
// and the line at fault, after which the next call goes on with the next
// record. A record that failed leaves its table empty, never half-written.
//
// The record is cut from the input before it is parsed (an SD record ends
// with its "$$$$" line, a plain-text table where the next keyword starts),
// so that nothing of one record can reach into the next. The table parsers
// are the TCTab readers', with these differences, which only a reader of
// whole files can afford:
// - a truncated record, a V3000 block and an atom count above 63 are
//   failures with their own message;
// - every SD data item is kept as text (the known numeric items of TProps
//   are filled from them where their value is a number; a value that is not
//   does not fail the record);
// - the reader never throws for what a file holds: a malformed number is a
//   failed record.
#pragma once

#include "Vyl_cstruct.h"
#include "Vyl_export.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vyl {

enum TRecordFormat : uint8_t { rfUnknown, rfMolfile, rfSDFile, rfContab, rfCtabg, rfSmiles };

// "mol", "sdf", "contab", "ctabg", "smi"; "" for rfUnknown.
VYL_API std::string_view RecordFormatName(TRecordFormat Format);
// A format name as RecordFormatName gives it, "sd" or "smiles"; rfUnknown
// otherwise.
VYL_API TRecordFormat RecordFormatFromName(std::string_view Name);
// By the extension of Path (.mol, .sdf, .sd, .contab, .ctabg, .smi,
// .smiles, each also with .gz behind it), case-insensitive; rfUnknown
// otherwise.
VYL_API TRecordFormat RecordFormatFromPath(std::string_view Path);
// By the first part of a file's text: a plain-text keyword, a molfile
// counts line on the fourth line (SD when a "$$$$" line or a data header
// follows, a molfile otherwise), or a first line that starts with a SMILES
// that reads; rfUnknown when it is none of them.
VYL_API TRecordFormat RecordFormatFromContent(std::string_view Head);

// One SD data item: its header line as the file wrote it, the name between
// its angle brackets, and the value lines joined by "\n" (no line end after
// the last one).
struct TDataItem {
  std::string Header;
  std::string Name;
  std::string Value;
};

// Where a record failed and why.
struct TRecordError {
  int64_t Line = 0;
  std::string Message;
};

class VYL_API TRecord {
public:
  TCTab Table;             // empty when the record failed
  int64_t Number = 0;      // 1-based place in the file
  int64_t FirstLine = 0;   // line of the file the record starts in
  int64_t Offset = 0;      // byte offset of its start in the (unpacked) file
  bool Ok = false;
  TRecordError Error;      // set when Ok is false

  // Molfile header: the name is also Table.StrucName().
  std::string ProgramLine;
  std::string Comment;
  std::string Dimension;   // "2D", "3D" or "" from columns 21-22 of the program line
  bool Chiral = false;     // the counts line's chiral flag
  // The coordinates of atoms 1 to NAtoms as the file wrote them (x, y, z);
  // empty for a failed record. Plain-text tables store theirs unchanged, so
  // these are the table's own; a SMILES has none (empty).
  std::vector<std::array<double, 3>> Coords;
  std::vector<TDataItem> Items;  // SD data items in file order
  TProps Props{};                // the known numeric items among them
  // "M  RAD" entries (atom, value): radicals, which the table cannot hold.
  std::vector<std::pair<int32_t, int32_t>> Radicals;

  // Empties everything, the table included, without notifying.
  void Clear();
  // The first data item of that name, or nullptr.
  const TDataItem* Item(std::string_view Name) const;
  // The data items by name, each name once in the place of its first
  // item; a name that occurs more than once gets its values joined by "\n"
  // in file order, so that nothing is lost.
  std::vector<std::pair<std::string, std::string>> ItemsByName() const;
};

// ---- Coordinates and edits of a record ----------------------------------
// A record keeps its coordinates as the file wrote them beside the table's
// drawing units; the writers use them when there is one set per atom. The
// calls below keep the two in step, so that an edited record is written
// with coordinates that belong to its atoms.

// The coordinates the writers write: the record's own when it has one set
// per atom, else the table's scaled to a mean bond length of 1.5 (the
// table's units unchanged when its CoordUnits are known), or clean 2-D
// ones when the table has no coordinates.
VYL_API std::vector<std::array<double, 3>> RecordCoords(const TRecord& Rec);
// Makes Coords the record's coordinates and stores them in its table
// rescaled into drawing units as the molfile readers store a file's
// (notifying once). False, changing nothing, unless there is one set per
// atom.
[[nodiscard]] VYL_API bool SetRecordCoords(TRecord& Rec, std::vector<std::array<double, 3>> Coords);
// Appends Atom (TCTab::AddAtom: its bonds enter its own list only) at the
// coordinates At, in the units of RecordCoords, and rescales the table's
// coordinates as SetRecordCoords does. False, changing nothing, when the
// table holds MaxAtoms atoms.
[[nodiscard]] VYL_API bool AddRecordAtom(TRecord& Rec, const CTElem& Atom, const std::array<double, 3>& At);
// Deletes atom AtomNr as TCTab::DeleteAtom does (its neighbours are bonded
// to each other and the last atom takes its number), and moves the
// record's coordinates and radicals along. Nothing happens for a number
// outside 1 to NAtoms.
VYL_API void DeleteRecordAtom(TRecord& Rec, int32_t AtomNr);

// Record start offsets and first line numbers of a file, for random access.
class VYL_API TRecordIndex {
public:
  // Called now and then with the bytes scanned and the file's size (0 when
  // unknown); returning false stops the scan, which then fails.
  using TProgress = std::function<bool(int64_t Done, int64_t Total)>;

  // Scans Path once at the speed of a line scan; Format rfUnknown means by
  // extension, then by content. False, with ErrorText set, when the file
  // cannot be read or the scan was stopped.
  [[nodiscard]] bool Build(const std::string& Path, TRecordFormat Format = rfUnknown, const TProgress& Progress = {});
  int64_t Count() const { return static_cast<int64_t>(FOffsets.size()); }
  // Of record Number (1 to Count); 0 out of range.
  int64_t Offset(int64_t Number) const;
  int64_t FirstLine(int64_t Number) const;
  TRecordFormat Format() const { return FFormat; }
  const std::string& ErrorText() const { return FError; }

private:
  std::vector<int64_t> FOffsets;
  std::vector<int64_t> FLines;
  TRecordFormat FFormat = rfUnknown;
  std::string FError;
};

// A run of whole records of a file: bytes Begin to End (End excluded; -1
// for the end of the file), whose first record has number FirstRecord and
// starts on line FirstLine (0 when not yet known).
struct TRecordPiece {
  int64_t Begin = 0;
  int64_t End = -1;
  int64_t FirstRecord = 1;
  int64_t FirstLine = 1;
};

// Cuts a file into pieces of about PieceBytes at record boundaries, seeking
// to each cut and reading only up to the next record start, so it costs
// little whatever the file's size. The pieces' FirstRecord and FirstLine are
// 0: count them with CountPieceRecords where numbers are needed. A file
// that cannot seek (".gz") is one piece. False, with Error set, when the
// file cannot be read.
[[nodiscard]] VYL_API bool CutIntoPieces(const std::string& Path, TRecordFormat Format, int64_t PieceBytes,
                                 std::vector<TRecordPiece>& Pieces, std::string& Error);
// The records and line ends of a piece, by a scan of its bytes; false when
// the file cannot be read.
[[nodiscard]] VYL_API bool CountPieceRecords(const std::string& Path, TRecordFormat Format, const TRecordPiece& Piece,
                                     int64_t& Records, int64_t& Lines);

// A record as a molfile, and as an SD record (the molfile, every data item
// as it was read, the CAS number when no item holds it, "$$$$"): the table
// with the record's own coordinates when it has one set per atom (else the
// table's, scaled to a mean bond length of 1.5 angstrom, or clean 2-D ones
// when the table has none, as from a SMILES), its 2-D/3-D code, chiral
// flag, name, comment and radicals. The program line names "vylchem" and
// Time (the current time without it).
VYL_API std::string RecordToMolfile(const TRecord& Rec, const std::tm& Time);
VYL_API std::string RecordToMolfile(const TRecord& Rec);
VYL_API std::string RecordToSDRecord(const TRecord& Rec, const std::tm& Time);
VYL_API std::string RecordToSDRecord(const TRecord& Rec);
// A record as a line of a SMILES file: its canonical SMILES, a blank and
// its name when it has one (line ends in it turned into blanks), a line end.
VYL_API std::string RecordToSmilesLine(const TRecord& Rec);

// Gives the record clean 2-D coordinates (Vyl_coords2d.h): Coords in file
// units, the table's in drawing units, Dimension "2D".
VYL_API void Give2DCoords(TRecord& Rec);

class VYL_API TRecordReader {
public:
  TRecordReader();
  ~TRecordReader();
  TRecordReader(const TRecordReader&) = delete;
  TRecordReader& operator=(const TRecordReader&) = delete;

  // Opens a file ("-" is standard input), gzip-compressed or not. Format
  // rfUnknown means by extension, then by content. False, with ErrorText
  // set, when the file cannot be opened or its format is not known.
  [[nodiscard]] bool Open(const std::string& Path, TRecordFormat Format = rfUnknown);
  // Reads a text held in memory; Name stands for it in messages.
  [[nodiscard]] bool OpenText(std::string Text, const std::string& Name = "<text>", TRecordFormat Format = rfUnknown);
  // Reads a stream, which must outlive the reading.
  [[nodiscard]] bool OpenStream(std::istream& In, const std::string& Name, TRecordFormat Format = rfUnknown);
  // Reads the records of one piece of a file; numbering starts at the
  // piece's FirstRecord and FirstLine (1 when they are 0).
  [[nodiscard]] bool OpenPiece(const std::string& Path, TRecordFormat Format, const TRecordPiece& Piece);
  void Close();
  // Numbers the records read next from FirstRecord, the first starting on
  // line FirstLine: for a text cut from a larger file.
  void NumberFrom(int64_t FirstRecord, int64_t FirstLine);

  // The next record into Rec. False at the end of the input, or when
  // reading the input failed (ErrorText then says so); true with Rec.Ok
  // false for a record that failed, after which the next call goes on with
  // the record after it.
  bool Next(TRecord& Rec);

  // Passes over up to Count records without parsing them; returns how many
  // it passed (fewer at the end of the input).
  int64_t Skip(int64_t Count);

  // Moves to record Number (1-based) of an index built for the same file,
  // so that Next reads it. False when Number is out of range or the input
  // cannot move (a stream or standard input); a ".gz" file moves by
  // unpacking from its start.
  [[nodiscard]] bool Seek(const TRecordIndex& Index, int64_t Number);

  // Hands the rest of the input out as texts of whole records of about
  // Bytes each (more when a record is longer), for work on several threads.
  // False when no input is left.
  bool NextChunk(size_t Bytes, std::string& Text);
  // Records handed out by Next so far.
  int64_t RecordsRead() const;

  TRecordFormat Format() const;
  // The file name, "<stdin>" or the name given to OpenText and OpenStream.
  const std::string& Name() const;
  const std::string& ErrorText() const;
  // "file: record N, line L: message" for a failed record.
  std::string Describe(const TRecord& Rec) const;

private:
  friend class TRecordIndex;
  friend bool CountPieceRecords(const std::string&, TRecordFormat, const TRecordPiece&, int64_t&, int64_t&);
  friend bool CutIntoPieces(const std::string&, TRecordFormat, int64_t, std::vector<TRecordPiece>&, std::string&);
  struct TState;
  std::unique_ptr<TState> F;
};

}  // namespace vyl
