// TRecordReader: cuts records out of its input and parses them one by one.
#include "Vyl_records.h"
#include "byte_source.h"
#include "record_cutting.h"
#include "record_parse.h"
#include "record_reader_state.h"

#include <Vyl_sysutils.h>

#include <algorithm>

namespace vyl {

TRecordReader::TRecordReader() : F(std::make_unique<TState>()) {}
TRecordReader::~TRecordReader() = default;

// Close comes first, so an earlier source, its buffer and its counters are dropped. A path of "-"
// reads standard input and is shown as "<stdin>". Begin then gets an empty path for it, so its
// format must be named or told from its content.
bool TRecordReader::Open(const std::string& Path, TRecordFormat Format) {
  Close();
  F->Name = Path == "-" ? "<stdin>" : Path;
  std::string Why;
  F->Source = records::OpenFileSource(Path, Why);
  if (!F->Source) {
    F->Error = F->Name + ": cannot open the file (" + Why + ")";
    return false;
  }
  return F->Begin(Format, Path == "-" ? std::string() : Path);
}

bool TRecordReader::OpenText(std::string Text, const std::string& Name, TRecordFormat Format) {
  Close();
  F->Name = Name;
  F->Source = records::OpenTextSource(std::move(Text));
  return F->Begin(Format, "");
}

bool TRecordReader::OpenStream(std::istream& In, const std::string& Name, TRecordFormat Format) {
  Close();
  F->Name = Name;
  F->Source = records::OpenStreamSource(In);
  return F->Begin(Format, "");
}

// Open may already have read bytes into Buf to tell the format. When the piece starts past byte 0,
// or anything was buffered, the buffer is dropped and the source moved to Piece.Begin, so the
// first Cut starts exactly at the piece. A first record or line number of zero or less becomes 1.
bool TRecordReader::OpenPiece(const std::string& Path, TRecordFormat Format, const TRecordPiece& Piece) {
  if (!Open(Path, Format)) return false;
  if (Piece.Begin != 0 || !F->Buf.empty()) {  // telling the format may have read ahead
    F->Buf.clear();
    F->Pos = 0;
    F->Final = false;
    if (!F->Source->Seek(Piece.Begin)) {
      F->Error = F->Name + ": cannot move to byte " + std::to_string(Piece.Begin);
      return false;
    }
  }
  F->Offset = Piece.Begin;
  F->End = Piece.End;
  F->NextNumber = Piece.FirstRecord > 0 ? Piece.FirstRecord : 1;
  F->NextLine = Piece.FirstLine > 0 ? Piece.FirstLine : 1;
  return true;
}

// Sets only the numbers given to the next record and to its first line. Where reading goes on from
// is not changed.
void TRecordReader::NumberFrom(int64_t FirstRecord, int64_t FirstLine) {
  F->NextNumber = FirstRecord;
  F->NextLine = FirstLine;
}

void TRecordReader::Close() {
  F->Source.reset();
  F->Reset();
  F->Format = rfUnknown;
  F->Error.clear();
}

// Returns false at the end of the input or piece. It also returns false when the source failed;
// then ErrorText is set and the source dropped, so later calls return false at once. A too-long
// record still gets a number and is counted, but comes back with Ok false. Its error is placed at
// its first line; kMaxRecordBytes >> 20 gives its size in MB, 64.
bool TRecordReader::Next(TRecord& Rec) {
  if (!F->Source) return false;
  std::string_view Text;
  int64_t At = 0;
  int64_t Line = 0;
  bool TooLong = false;
  if (!F->Cut(Text, At, Line, TooLong)) {
    if (F->Source->Failed()) {
      F->Error = F->Name + ": reading failed";
      F->Source.reset();
    }
    return false;
  }
  Rec.Number = F->NextNumber++;
  Rec.FirstLine = Line;
  Rec.Offset = At;
  ++F->Records;
  if (TooLong) {
    records::ClearContent(Rec);
    Rec.Ok = false;
    Rec.Error = TRecordError{Line, "a record longer than " + std::to_string(records::kMaxRecordBytes >> 20) + " MB is not read"};
    return true;
  }
  records::ParseRecord(F->Format, Text, F->Scratch, Rec);
  return true;
}

// Cuts records without parsing them, numbering and counting them as Next does; a too-long record
// counts as one. Returns fewer than Count when the input ends first.
int64_t TRecordReader::Skip(int64_t Count) {
  int64_t Skipped = 0;
  std::string_view Text;
  int64_t At = 0;
  int64_t Line = 0;
  bool TooLong = false;
  while (F->Source && Skipped < Count && F->Cut(Text, At, Line, TooLong)) {
    ++Skipped;
    ++F->NextNumber;
    ++F->Records;
  }
  return Skipped;
}

// Number is 1-based in Index. End is set to -1, so reading now runs to the end of the input even
// if a piece was opened.
bool TRecordReader::Seek(const TRecordIndex& Index, int64_t Number) {
  if (!F->Source || Number < 1 || Number > Index.Count()) return false;
  const int64_t At = Index.Offset(Number);
  if (!F->Source->Seek(At)) return false;
  F->Buf.clear();
  F->Pos = 0;
  F->Final = false;
  F->Offset = At;
  F->End = -1;
  F->NextNumber = Number;
  F->NextLine = Index.FirstLine(Number);
  return true;
}

// Hands out raw text up to the last record end in the buffer once at least Bytes are buffered, or
// once the source is done, so a chunk holds only whole records. Record and line numbers are not
// advanced.
bool TRecordReader::NextChunk(size_t Bytes, std::string& Text) {
  if (!F->Source) return false;
  for (;;) {
    const std::string_view Rest = std::string_view(F->Buf).substr(F->Pos);
    size_t Cut = Rest.size() >= Bytes || F->Final ? records::LastRecordEnd(F->Format, Rest, F->Final) : 0;
    // A record too long to end in sight goes out whole; its reader reports it.
    if (Cut == 0 && Rest.size() > records::kMaxRecordBytes) Cut = Rest.size();
    if (Cut != 0) {
      Text.assign(Rest.substr(0, Cut));
      F->Pos += Cut;
      F->Offset += static_cast<int64_t>(Cut);
      return true;
    }
    if (F->Final) return false;
    F->Fill();
  }
}

int64_t TRecordReader::RecordsRead() const { return F->Records; }

TRecordFormat TRecordReader::Format() const { return F->Format; }
const std::string& TRecordReader::Name() const { return F->Name; }
const std::string& TRecordReader::ErrorText() const { return F->Error; }

std::string TRecordReader::Describe(const TRecord& Rec) const {
  return DescribeInputPlace(F->Name, Rec.Error.Line, Rec.Number, Rec.Error.Message);
}

// Unlike ClearContent, this also resets the record's place in the file and its outcome.
void TRecord::Clear() {
  records::ClearContent(*this);
  Number = FirstLine = Offset = 0;
  Ok = false;
  Error = TRecordError{};
}

// Returns the first item whose name matches exactly, case included, or null when there is none.
const TDataItem* TRecord::Item(std::string_view Name) const {
  for (const TDataItem& I : Items)
    if (I.Name == Name) return &I;
  return nullptr;
}

// Items sharing a name are merged in the order their names first appear, their values joined by a
// newline. For example, items MELTP "12" and MELTP "14" give one pair ("MELTP", "12\n14"). Each
// item scans the pairs so far, so time grows with the square of the item count.
std::vector<std::pair<std::string, std::string>> TRecord::ItemsByName() const {
  std::vector<std::pair<std::string, std::string>> Result;
  for (const TDataItem& I : Items) {
    auto It = std::find_if(Result.begin(), Result.end(), [&I](const auto& P) { return P.first == I.Name; });
    if (It == Result.end())
      Result.emplace_back(I.Name, I.Value);
    else
      It->second += "\n" + I.Value;
  }
  return Result;
}

}  // namespace vyl
