// Record offsets for random access, and the cutting of files into pieces.
#include "Vyl_records.h"
#include "byte_source.h"
#include "record_cutting.h"
#include "record_reader_state.h"

#include <algorithm>

namespace vyl {

namespace {

// Bytes read around a cut to find the record start after it.
constexpr size_t kCutWindow = size_t{64} << 10;
// Bytes before the cut that the window takes in, so that a "$$$$" line
// ending just behind the cut is seen whole.
constexpr int64_t kCutLead = 16;
// How often an index build reports its progress.
constexpr int64_t kProgressStep = int64_t{16} << 20;

}  // namespace

bool TRecordIndex::Build(const std::string& Path, TRecordFormat Format, const TProgress& Progress) {
  FOffsets.clear();
  FLines.clear();
  FError.clear();
  TRecordReader Reader;
  if (!Reader.Open(Path, Format)) {
    FError = Reader.ErrorText();
    return false;
  }
  FFormat = Reader.Format();
  TRecordReader::TState& S = *Reader.F;
  const int64_t Total = S.Source->Size();
  int64_t Reported = 0;
  std::string_view Text;
  int64_t At = 0;
  int64_t Line = 0;
  bool TooLong = false;
  while (S.Cut(Text, At, Line, TooLong)) {
    FOffsets.push_back(At);
    FLines.push_back(Line);
    if (Progress && S.Offset - Reported >= kProgressStep) {
      Reported = S.Offset;
      if (!Progress(S.Offset, Total)) {
        FError = Reader.Name() + ": indexing stopped";
        return false;
      }
    }
  }
  if (S.Source->Failed()) {
    FError = Reader.Name() + ": reading failed";
    return false;
  }
  if (Progress) Progress(S.Offset, Total);
  return true;
}

int64_t TRecordIndex::Offset(int64_t Number) const {
  return Number >= 1 && Number <= Count() ? FOffsets[static_cast<size_t>(Number - 1)] : 0;
}

int64_t TRecordIndex::FirstLine(int64_t Number) const {
  return Number >= 1 && Number <= Count() ? FLines[static_cast<size_t>(Number - 1)] : 0;
}

bool CutIntoPieces(const std::string& Path, TRecordFormat Format, int64_t PieceBytes,
                   std::vector<TRecordPiece>& Pieces, std::string& Error) {
  Pieces.clear();
  // The first record is read to its end (by a reader that also tells the
  // format): no cut falls inside it. In a plain-text file it takes the text
  // before its keyword, whose line would otherwise look like a record start.
  TRecordReader First;
  if (!First.Open(Path, Format)) {
    Error = First.ErrorText();
    return false;
  }
  Format = First.Format();
  const int64_t Size = First.F->Source->Size();
  // A compressed file or a single molfile is one piece.
  if (Size < 0 || Format == rfMolfile || PieceBytes <= 0 || Size <= PieceBytes) {
    Pieces.push_back(TRecordPiece{0, -1, 0, 0});
    return true;
  }
  std::string_view Text;
  int64_t At = 0;
  int64_t Line = 0;
  bool TooLong = false;
  First.F->Cut(Text, At, Line, TooLong);
  const int64_t FirstEnd = First.F->Offset;
  std::unique_ptr<records::ByteSource> Source = records::OpenFileSource(Path, Error);
  if (!Source) return false;

  std::string Window;
  int64_t Begin = 0;
  for (int64_t Cut = std::max(PieceBytes, FirstEnd); Cut < Size;) {
    const int64_t From = std::max<int64_t>(Begin, Cut - kCutLead);
    if (!Source->Seek(From)) break;
    // Widen the window until it holds the next record start or the file's end.
    size_t Start = std::string_view::npos;
    Window.clear();
    bool Final = false;
    while (Start == std::string_view::npos && !Final) {
      const size_t Old = Window.size();
      Window.resize(Old + kCutWindow);
      const size_t Got = Source->Read(Window.data() + Old, kCutWindow);
      Window.resize(Old + Got);
      Final = Got == 0;
      Start = records::RecordStartFrom(Format, Window, static_cast<size_t>(Cut - From), Final);
    }
    if (Source->Failed()) {
      Error = "reading failed";
      return false;
    }
    if (Start == std::string_view::npos || From + static_cast<int64_t>(Start) >= Size) break;
    const int64_t Next = From + static_cast<int64_t>(Start);
    Pieces.push_back(TRecordPiece{Begin, Next, 0, 0});
    Begin = Next;
    Cut = std::max(Next + 1, Cut + PieceBytes);
  }
  Pieces.push_back(TRecordPiece{Begin, -1, 0, 0});
  return true;
}

bool CountPieceRecords(const std::string& Path, TRecordFormat Format, const TRecordPiece& Piece, int64_t& Records,
                       int64_t& Lines) {
  Records = Lines = 0;
  TRecordReader Reader;
  if (!Reader.OpenPiece(Path, Format, Piece)) return false;
  TRecordReader::TState& S = *Reader.F;
  std::string_view Text;
  int64_t At = 0;
  int64_t Line = 0;
  bool TooLong = false;
  while (S.Cut(Text, At, Line, TooLong)) ++Records;
  Lines = S.NextLine - (Piece.FirstLine > 0 ? Piece.FirstLine : 1);
  return !S.Source->Failed();
}

}  // namespace vyl
