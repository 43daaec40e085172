#include "record_jobs.h"

#include "commands.h"
#include "output.h"
#include "progress.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vylcli {

namespace {

constexpr size_t kBlockSize = 1 << 20;
// Output is gathered to about this size before it is written.
constexpr size_t kWriteSize = 1 << 16;

void Write(const std::string& Text, std::FILE* Sink) {
  if (!Text.empty()) std::fwrite(Text.data(), 1, Text.size(), Sink);
}

// Reads every record of Reader; the outputs are appended to Output. After
// each record Flush may write out what has gathered.
template <class FlushFn>
void RunRecords(RecordReader& Reader, const RecordProcessor& Process, RecordOutput& Output, Progress* Bar,
                FlushFn&& Flush) {
  Record rec;
  while (Reader.Next(rec)) {
    if (!rec.Error.empty()) {
      Output.Err += "vylchem: " + rec.Error + "\n";
      Output.Failed = true;
    }
    Process(rec, Reader.DisplayName(), Output);
    if (Bar != nullptr) Bar->Tick(rec.Number);
    Flush(Output);
  }
}

// Line ends in Text as the text file counts them: LF, CRLF and a lone CR.
int CountLineEnds(std::string_view Text) {
  // LFs counted in byte-wide counters, 255 bytes at a time: the compiler
  // makes this a vector loop, several times faster than std::count.
  size_t lines = 0;
  for (size_t from = 0; from < Text.size(); from += 255) {
    const size_t to = std::min(Text.size(), from + 255);
    uint8_t run = 0;
    for (size_t i = from; i < to; ++i) run = static_cast<uint8_t>(run + (Text[i] == '\n'));
    lines += run;
  }
  for (const char* cr = static_cast<const char*>(std::memchr(Text.data(), '\r', Text.size())); cr != nullptr;) {
    const size_t at = static_cast<size_t>(cr - Text.data());
    if (at + 1 == Text.size() || Text[at + 1] != '\n') ++lines;
    cr = static_cast<const char*>(std::memchr(cr + 1, '\r', Text.size() - at - 1));
  }
  return static_cast<int>(lines);
}

// The end (behind its line end) of the line "$$$$" that starts at Pos of
// Text, or 0 when none starts there. A "$$$$" at the very end, or before a CR
// at the very end, counts only when Final is true: more text may follow.
size_t RecordEndAt(std::string_view Text, size_t Pos, bool Final) {
  if (Text.compare(Pos, 4, "$$$$") != 0) return 0;
  if (Pos > 0 && Text[Pos - 1] != '\n' && Text[Pos - 1] != '\r') return 0;
  const size_t end = Pos + 4;
  if (end == Text.size()) return Final ? end : 0;
  if (Text[end] == '\n') return end + 1;
  if (Text[end] != '\r') return 0;
  if (end + 1 == Text.size()) return Final ? end + 1 : 0;  // its LF may follow
  return Text[end + 1] == '\n' ? end + 2 : end + 1;
}

// The end of the last record of Text, 0 when none ends in it.
size_t LastRecordEnd(std::string_view Text, bool Final) {
  for (size_t pos = Text.rfind("$$$$"); pos != std::string_view::npos;
       pos = pos == 0 ? std::string_view::npos : Text.rfind("$$$$", pos - 1))
    if (const size_t end = RecordEndAt(Text, pos, Final); end != 0) return end;
  return 0;
}

// The records that Text ends, counted by their "$$$$" lines.
int CountRecordEnds(std::string_view Text) {
  int count = 0;
  for (size_t pos = Text.find("$$$$"); pos != std::string_view::npos; pos = Text.find("$$$$", pos + 4))
    if (RecordEndAt(Text, pos, true) != 0) ++count;
  return count;
}

// A run of whole records of an SD file and, once a worker is done, their output.
struct Piece {
  std::string Text;
  size_t Seq = 0;  // place in the file: 0 for the first piece
  // Counted by the worker, so that the main thread only cuts the file.
  int Records = 0;
  int Lines = 0;
  bool Counted = false;
  // Set once the pieces before are counted.
  int FirstRecord = 0;
  int FirstLine = 0;
  bool Numbered = false;
  RecordOutput Output;
  std::exception_ptr Error;
  bool Done = false;
};

// Cuts an SD file at its "$$$$" lines into pieces of about kBlockSize and
// hands them to Jobs worker threads. Pieces live in a ring of slots that
// are reused; the oldest is written out as soon as it is done, so the output
// keeps the record order. A worker counts the records and lines of its piece
// first; a piece learns its first record and line number when all pieces
// before it are counted.
class PieceRunner {
public:
  PieceRunner(const std::string& Name, int Jobs, const RecordProcessor& Process)
      : FName(Name), FProcess(Process), FSlots(static_cast<size_t>(Jobs) + 2) {
    for (int i = 0; i < Jobs; ++i) FWorkers.emplace_back([this] { Work(); });
  }
  ~PieceRunner() {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FStop = true;
    }
    FWorkReady.notify_all();
    for (auto& w : FWorkers) w.join();
  }
  PieceRunner(const PieceRunner&) = delete;
  PieceRunner& operator=(const PieceRunner&) = delete;

  // Reads In to its end; returns true when some record failed.
  bool Run(std::FILE* In, std::FILE* Sink) {
    Progress bar(FName);
    std::string carry;  // the start of a record cut off at the end of the last piece
    for (bool final = false; !final;) {
      Piece& piece = FreeSlot(Sink, bar);
      std::string& text = piece.Text;
      text.assign(carry);
      size_t end = 0;
      while (end == 0 && !final) {
        const size_t old = text.size();
        text.resize(old + kBlockSize);
        const size_t got = std::fread(text.data() + old, 1, kBlockSize, In);
        text.resize(old + got);
        final = got == 0;
        end = LastRecordEnd(text, final);
      }
      if (final) end = text.size();
      carry.assign(text, end);
      text.resize(end);
      if (text.empty()) break;
      Submit();
    }
    while (FUsed > 0) EmitOldest(Sink, bar);
    return FFailed;
  }

private:
  Piece& Slot(size_t Seq) { return FSlots[Seq % FSlots.size()]; }

  // The slot for the next piece, after writing out its previous piece.
  Piece& FreeSlot(std::FILE* Sink, Progress& Bar) {
    if (FUsed == FSlots.size()) EmitOldest(Sink, Bar);
    Piece& piece = Slot(FSubmitted);
    piece.Seq = FSubmitted;
    piece.Counted = piece.Numbered = piece.Done = false;
    return piece;
  }

  void Submit() {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FQueue.push_back(FSubmitted++);
    }
    ++FUsed;
    FWorkReady.notify_one();
  }

  void EmitOldest(std::FILE* Sink, Progress& Bar) {
    Piece& piece = Slot(FSubmitted - FUsed);
    {
      std::unique_lock<std::mutex> lock(FMutex);
      FChanged.wait(lock, [&piece] { return piece.Done; });
    }
    if (piece.Error) std::rethrow_exception(piece.Error);
    Write(piece.Output.Out, Sink);
    Write(piece.Output.Err, stderr);
    FFailed = FFailed || piece.Output.Failed;
    piece.Output.Out.clear();
    piece.Output.Err.clear();
    piece.Output.Failed = false;
    --FUsed;
    Bar.Tick((piece.FirstRecord + piece.Records - 1) & ~255);
  }

  // Gives first numbers to the pieces whose predecessors are all counted.
  // Called with FMutex held.
  void NumberCountedPieces() {
    for (; FNumbered < FSubmitted && Slot(FNumbered).Counted; ++FNumbered) {
      Piece& piece = Slot(FNumbered);
      piece.FirstRecord = FNextRecord;
      piece.FirstLine = FNextLine;
      piece.Numbered = true;
      FNextRecord += piece.Records;
      FNextLine += piece.Lines;
    }
  }

  void Work() {
    for (;;) {
      size_t seq = 0;
      {
        std::unique_lock<std::mutex> lock(FMutex);
        FWorkReady.wait(lock, [this] { return FStop || !FQueue.empty(); });
        if (FQueue.empty()) return;
        seq = FQueue.front();
        FQueue.pop_front();
      }
      Piece& piece = Slot(seq);
      const int records = CountRecordEnds(piece.Text);
      const int lines = CountLineEnds(piece.Text);
      {
        std::unique_lock<std::mutex> lock(FMutex);
        piece.Records = records;
        piece.Lines = lines;
        piece.Counted = true;
        NumberCountedPieces();
        FChanged.notify_all();
        FChanged.wait(lock, [&piece] { return piece.Numbered; });
      }
      try {
        RecordReader reader;
        // The reader takes the text; the slot's next piece starts a new one.
        reader.OpenText(std::move(piece.Text), FName, InputFormat::Sdf, piece.FirstRecord, piece.FirstLine);
        piece.Text = std::string();
        RunRecords(reader, FProcess, piece.Output, nullptr, [](RecordOutput&) {});
      } catch (...) {
        piece.Error = std::current_exception();
      }
      {
        std::lock_guard<std::mutex> lock(FMutex);
        piece.Done = true;
      }
      FChanged.notify_all();
    }
  }

  const std::string& FName;
  const RecordProcessor& FProcess;
  std::vector<Piece> FSlots;  // piece Seq lives in slot Seq % size
  // Main thread only: pieces handed out, and how many of the last of them are not yet written out.
  size_t FSubmitted = 0;
  size_t FUsed = 0;
  bool FFailed = false;
  std::mutex FMutex;
  std::condition_variable FWorkReady;
  std::condition_variable FChanged;  // a piece was counted, numbered or done
  std::deque<size_t> FQueue;         // pieces waiting for a worker
  size_t FNumbered = 0;              // pieces that have their first numbers
  int FNextRecord = 1;
  int FNextLine = 1;
  bool FStop = false;
  std::vector<std::thread> FWorkers;
};

int ForEachRecordInPieces(const std::string& Path, int Jobs, std::FILE* Sink, const RecordProcessor& Process) {
  std::FILE* in = Path == "-" ? stdin : std::fopen(Path.c_str(), "rb");
  if (in == nullptr) {
    PrintError(Path + ": cannot open the file");
    return kExitUsage;
  }
  const std::string name = Path == "-" ? "<stdin>" : Path;
  bool failed = false;
  {
    PieceRunner runner(name, Jobs, Process);
    failed = runner.Run(in, Sink);
  }
  if (in != stdin) std::fclose(in);
  return failed ? kExitRecordFailed : kExitOk;
}

}  // namespace

int DefaultJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

int ForEachRecord(const std::string& Path, InputFormat Format, int Jobs, std::FILE* Sink,
                  const RecordProcessor& Process) {
  if (Jobs > 1 && Format == InputFormat::Sdf) return ForEachRecordInPieces(Path, Jobs, Sink, Process);
  RecordReader reader;
  std::string error;
  if (!reader.Open(Path, Format, error)) {
    PrintError(error);
    return kExitUsage;
  }
  Progress bar(reader.DisplayName());
  // On a terminal each record shows as soon as it is known; elsewhere output
  // goes out in large writes. An error message follows its record's output.
  const bool interactive = isatty(fileno(Sink)) != 0;
  RecordOutput output;
  bool failed = false;
  const auto flush = [&](RecordOutput& Output) {
    if (!interactive && Output.Err.empty() && Output.Out.size() < kWriteSize) return;
    Write(Output.Out, Sink);
    Write(Output.Err, stderr);
    failed = failed || Output.Failed;
    Output.Out.clear();
    Output.Err.clear();
    Output.Failed = false;
  };
  RunRecords(reader, Process, output, &bar, flush);
  Write(output.Out, Sink);
  Write(output.Err, stderr);
  return failed || output.Failed ? kExitRecordFailed : kExitOk;
}

}  // namespace vylcli
