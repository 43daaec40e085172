#include "record_jobs.h"

#include "commands.h"
#include "output.h"
#include "progress.h"

#include <algorithm>
#include <deque>
#include <future>
#include <thread>

namespace vylcli {

namespace {

constexpr size_t kBlockSize = 1 << 20;

struct PieceResult {
  std::string Out;
  std::string Err;
  bool Failed = false;
  int Records = 0;
};

// Reads every record of Reader; the outputs are gathered in Result.
void RunRecords(RecordReader& Reader, const RecordProcessor& Process, PieceResult& Result, Progress* Bar) {
  Record rec;
  while (Reader.Next(rec)) {
    RecordOutput output;
    if (!rec.Error.empty()) {
      output.Err = "vylchem: " + rec.Error + "\n";
      output.Failed = true;
    }
    Process(rec, Reader.DisplayName(), output);
    Result.Out += output.Out;
    Result.Err += output.Err;
    Result.Failed = Result.Failed || output.Failed;
    ++Result.Records;
    if (Bar != nullptr) Bar->Tick(rec.Number);
  }
}

void Emit(const PieceResult& Piece, std::FILE* Sink) {
  std::fwrite(Piece.Out.data(), 1, Piece.Out.size(), Sink);
  std::fwrite(Piece.Err.data(), 1, Piece.Err.size(), stderr);
}

// Line ends in Text as the text file counts them: LF, CRLF and a lone CR.
int CountLineEnds(std::string_view Text) {
  int lines = 0;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] == '\n') ++lines;
    else if (Text[i] == '\r' && (i + 1 == Text.size() || Text[i + 1] != '\n')) ++lines;
  }
  return lines;
}

// Finds the lines that are exactly "$$$$" in Text from From on, counting them,
// and returns the end of the last one (behind its line end), or 0 when there
// is none. A "$$$$" at the very end counts only when Final is true.
size_t LastRecordEnd(std::string_view Text, size_t From, bool Final, int& Count) {
  size_t last = 0;
  for (size_t pos = Text.find("$$$$", From); pos != std::string_view::npos; pos = Text.find("$$$$", pos + 4)) {
    if (pos > 0 && Text[pos - 1] != '\n' && Text[pos - 1] != '\r') continue;
    size_t end = pos + 4;
    if (end == Text.size()) {
      if (!Final) break;
    } else if (Text[end] == '\n') {
      ++end;
    } else if (Text[end] == '\r') {
      if (end + 1 == Text.size() && !Final) break;  // its LF may follow in the next block
      end += end + 1 < Text.size() && Text[end + 1] == '\n' ? 2 : 1;
    } else {
      continue;
    }
    ++Count;
    last = end;
  }
  return last;
}

int ForEachRecordInPieces(const std::string& Path, int Jobs, std::FILE* Sink, const RecordProcessor& Process) {
  std::FILE* in = Path == "-" ? stdin : std::fopen(Path.c_str(), "rb");
  if (in == nullptr) {
    PrintError(Path + ": cannot open the file");
    return kExitUsage;
  }
  const std::string name = Path == "-" ? "<stdin>" : Path;
  Progress bar(name);
  std::deque<std::future<PieceResult>> pending;
  bool failed = false;
  auto drain = [&](size_t keep) {
    while (pending.size() > keep) {
      const PieceResult piece = pending.front().get();
      pending.pop_front();
      Emit(piece, Sink);
      failed = failed || piece.Failed;
    }
  };

  std::string text;
  int nextRecord = 1, nextLine = 1, records = 0;
  for (bool final = false; !final;) {
    const size_t scanFrom = text.size() >= 5 ? text.size() - 5 : 0;
    const size_t old = text.size();
    text.resize(old + kBlockSize);
    const size_t got = std::fread(text.data() + old, 1, kBlockSize, in);
    text.resize(old + got);
    final = got == 0;
    int count = 0;
    const size_t end = final ? text.size() : LastRecordEnd(text, scanFrom, false, count);
    if (end == 0) continue;
    if (final) LastRecordEnd(text, scanFrom, true, count);
    std::string piece = text.substr(0, end);
    text.erase(0, end);
    const int firstRecord = nextRecord, firstLine = nextLine;
    nextRecord += count;
    nextLine += CountLineEnds(piece);
    records += count;
    pending.push_back(std::async(std::launch::async, [&Process, &name, firstRecord, firstLine,
                                                      piece = std::move(piece)]() mutable {
      RecordReader reader;
      reader.OpenText(std::move(piece), name, InputFormat::Sdf, firstRecord, firstLine);
      PieceResult result;
      RunRecords(reader, Process, result, nullptr);
      return result;
    }));
    bar.Tick(records & ~255);
    drain(static_cast<size_t>(Jobs));
  }
  drain(0);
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
  // One record at a time, so output appears as soon as it is known.
  bool failed = false;
  RecordProcessor each = [&](Record& Rec, const std::string& Name, RecordOutput& Output) {
    Process(Rec, Name, Output);
    std::fwrite(Output.Out.data(), 1, Output.Out.size(), Sink);
    std::fwrite(Output.Err.data(), 1, Output.Err.size(), stderr);
    failed = failed || Output.Failed;
    Output = RecordOutput{};
  };
  PieceResult unused;
  RunRecords(reader, each, unused, &bar);
  return failed ? kExitRecordFailed : kExitOk;
}

}  // namespace vylcli
