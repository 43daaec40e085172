/*
 * Opens structure files for the subcommands, loads single records, and runs a processor over every
 * record through vyl::ForEachRecord on at least one worker. The work callback fills one
 * RecordResult per record, and emit merges each result into a pending buffer. flush writes that
 * buffer to the OutputFile and standard error, clearing the progress line before stderr text so
 * the two never mix.
 */
#include "records.h"

#include "commands.h"
#include "progress.h"

#include <Vyl_recordjobs.h>

#include <algorithm>

namespace vylcli {

namespace {

// Output is gathered to about this size before it is written.
constexpr size_t kWriteSize = 1 << 16;

// The output of one record, as the record jobs hand it back.
struct RecordResult {
  int64_t Number = 0;
  RecordOutput Output;
};

}  // namespace

vyl::TRecordFormat FormatOption(const std::string& Name) { return vyl::RecordFormatFromName(Name); }

bool OpenInput(vyl::TRecordReader& Reader, const std::string& Path, const std::string& Format) {
  if (Reader.Open(Path, FormatOption(Format))) return true;
  PrintError(Reader.ErrorText());
  return false;
}

int LoadRecord(const std::string& Path, const std::string& Format, int64_t Number, vyl::TRecord& Rec) {
  vyl::TRecordReader reader;
  if (!OpenInput(reader, Path, Format)) return kExitUsage;
  return LoadRecord(reader, Number, Rec);
}

int LoadRecord(vyl::TRecordReader& reader, int64_t Number, vyl::TRecord& Rec) {
  // A Number below 1 fails before any read. The record is also missing when Skip passes fewer than
  // Number-1 records or Next then finds none.
  if (Number < 1 || reader.Skip(Number - 1) != Number - 1 || !reader.Next(Rec)) {
    // A reader error is reported first. Otherwise record 1 of a file that read nothing gives "no
    // records", and any other miss names both the number asked for and the count read.
    if (!reader.ErrorText().empty())
      PrintError(reader.ErrorText());
    else if (reader.RecordsRead() == 0 && Number == 1)
      PrintError(reader.Name() + ": no records");
    else
      PrintError(reader.Name() + ": no record " + std::to_string(Number) + " (the file holds " +
                 std::to_string(reader.RecordsRead()) + ")");
    return kExitFailed;
  }
  if (!Rec.Ok) {
    PrintError(reader.Describe(Rec));
    return kExitFailed;
  }
  return kExitOk;
}

bool OpenSmilesText(vyl::TRecordReader& Reader, const std::string& Smiles) {
  if (Reader.OpenText(Smiles + "\n", "<smiles>", vyl::rfSmiles)) return true;
  PrintError(Reader.ErrorText());
  return false;
}

int ForEachRecord(const std::string& Path, const std::string& Format, int Jobs, OutputFile& Sink,
                  const RecordProcessor& Process) {
  vyl::TRecordReader reader;
  if (!OpenInput(reader, Path, Format)) return kExitUsage;
  return ForEachRecord(reader, Jobs, Sink, Process);
}

int ForEachRecord(vyl::TRecordReader& reader, int Jobs, OutputFile& Sink, const RecordProcessor& Process) {
  const std::string name = reader.Name();
  Progress bar(name);
  // On a terminal each record shows as soon as it is known; elsewhere output
  // goes out in large writes. An error message follows its record's output.
  const bool interactive = Sink.Interactive();
  RecordOutput pending;
  bool failed = false;
  int64_t records = 0;
  // Writes and empties pending. The bar lives on standard error, so it is always cleared before an
  // error message, but before Out only when the sink is a terminal.
  const auto flush = [&] {
    if (!pending.Out.empty()) {
      if (interactive) bar.Clear();
      Sink.Write(pending.Out);
    }
    if (!pending.Err.empty()) {
      bar.Clear();
      Sink.Flush();  // what the records before said goes out before this message
      std::fputs(pending.Err.c_str(), stderr);
    }
    failed = failed || pending.Failed;
    // Resets Failed as well, once it has been folded into failed.
    pending = RecordOutput{};
  };
  // The message for a bad record goes into Err before Process runs, so it precedes anything the
  // processor adds.
  const auto work = [&](vyl::TRecord& Rec, RecordResult& Result) {
    Result.Number = Rec.Number;
    if (!Rec.Ok) {
      Result.Output.Err += "vylchem: " + reader.Describe(Rec) + "\n";
      Result.Output.Failed = true;
    }
    Process(Rec, name, Result.Output);
  };
  // Flushes at once on a terminal, and on any error message so that it follows its own record's
  // output. Otherwise it waits until Out reaches kWriteSize (65536 bytes).
  const auto emit = [&](RecordResult& Result) {
    pending.Out += Result.Output.Out;
    pending.Err += Result.Output.Err;
    pending.Failed = pending.Failed || Result.Output.Failed;
    ++records;
    bar.Tick(Result.Number);
    if (interactive || !pending.Err.empty() || pending.Out.size() >= kWriteSize) flush();
  };
  // A Jobs of 0 or below still runs one worker. A false result means the reader stopped on an
  // error.
  const bool read = vyl::ForEachRecord<RecordResult>(reader, std::max(Jobs, 1), work, emit);
  // Writes whatever stayed below kWriteSize.
  flush();
  bar.Clear();
  if (!read) {
    PrintError(reader.ErrorText());
    return kExitFailed;
  }
  // A file that read without error but held no record counts as failed.
  if (records == 0) {
    PrintError(name + ": no records");
    return kExitFailed;
  }
  return failed ? kExitFailed : kExitOk;
}

}  // namespace vylcli
