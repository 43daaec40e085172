// Opening the structure files named on the command line, and running a
// subcommand's work on every record of them with the output in record order.
#pragma once

#include "output.h"

#include <Vyl_records.h>

#include <cstdio>
#include <functional>
#include <string>

namespace vylcli {

// The format named by --format, or rfUnknown for "" (by extension, then by
// content). The option's own check keeps other names out.
vyl::TRecordFormat FormatOption(const std::string& Name);

// Opens Path ("-" is standard input); prints why not and returns false.
bool OpenInput(vyl::TRecordReader& Reader, const std::string& Path, const std::string& Format);

// Reads record Number (1-based) of Path into Rec, passing over the records
// before it without parsing them. Returns the exit status: 0, 1 for no such
// record or a bad one, 2 for an unreadable file; on failure it has printed why.
int LoadRecord(const std::string& Path, const std::string& Format, int64_t Number, vyl::TRecord& Rec);
// The same from a reader opened by the caller.
int LoadRecord(vyl::TRecordReader& Reader, int64_t Number, vyl::TRecord& Rec);

// What the records so far have to say; a processor appends to it.
struct RecordOutput {
  std::string Out;  // goes to the output sink
  std::string Err;  // goes to standard error
  bool Failed = false;
};

// Called for each record, a failed one too (its message is already in
// Output.Err); appends to Output and sets Failed, never clears them. Must not
// touch shared state: it may run on any thread.
using RecordProcessor = std::function<void(vyl::TRecord& Rec, const std::string& FileName, RecordOutput& Output)>;

// Runs Process on every record of Path on Jobs threads and writes each
// record's Out to Sink and Err to standard error, in record order. Returns
// kExitOk, kExitFailed when some record failed or the file holds none,
// kExitUsage when it cannot be read. A failed write to Sink ends the run; Sink
// then tells it (the caller reports it when it commits the output).
int ForEachRecord(const std::string& Path, const std::string& Format, int Jobs, OutputFile& Sink,
                  const RecordProcessor& Process);
// The same over a reader opened by the caller (on a SMILES given as an
// option, say).
int ForEachRecord(vyl::TRecordReader& Reader, int Jobs, OutputFile& Sink, const RecordProcessor& Process);

// Opens Reader on a SMILES given on the command line; the record is named
// "<smiles>" in messages.
bool OpenSmilesText(vyl::TRecordReader& Reader, const std::string& Smiles);

}  // namespace vylcli
