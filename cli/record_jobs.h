// Running a piece of work on every record of a structure file, on several
// threads, with the results printed in record order.
#pragma once

#include "records.h"

#include <cstdio>
#include <functional>
#include <string>

namespace vylcli {

// What the records so far have to say; a processor appends to it.
struct RecordOutput {
  std::string Out;  // goes to the output sink
  std::string Err;  // goes to standard error
  bool Failed = false;
};

// Called for each record; appends to Output and sets Failed, never clears
// them. Must not touch shared state (it may run on any thread).
using RecordProcessor = std::function<void(Record& Rec, const std::string& DisplayName, RecordOutput& Output)>;

// The number of jobs -j 0 stands for: the machine's hardware threads.
int DefaultJobs();

// Runs Process on every record of Path ("-" reads standard input) and writes
// each record's Out to Sink and Err to standard error, in record order. With
// Jobs above 1 an SD file is cut at its "$$$$" lines into pieces that are
// read and processed on Jobs threads while the next pieces are cut. Returns
// kExitOk, kExitRecordFailed when some record failed, or kExitUsage when the
// file cannot be read.
int ForEachRecord(const std::string& Path, InputFormat Format, int Jobs, std::FILE* Sink,
                  const RecordProcessor& Process);

}  // namespace vylcli
