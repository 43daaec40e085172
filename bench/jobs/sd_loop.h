// The record loop every job shares: read an SD file record by record with
// the library, the way an application streams a large file.
#pragma once

#include <Vyl_cstruct.h>
#include <Vyl_sysutils.h>
#include <Vyl_textfile.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace vylbench {

struct LoopCounts {
  int64_t records = 0;    // records met
  int64_t read = 0;       // records the reader accepted
  int64_t rejected = 0;   // atom count out of range or a bond type above 4
  int64_t malformed = 0;  // a number the reader could not parse
};

// Reads every record of the SD file at Path into Tab and calls Job(Tab) for
// each one the reader accepts. A record with a malformed number raises
// EInOutError in the middle of the record; the loop then skips to its
// "$$$$" line. False when the file cannot be opened.
template <class Job>
bool ForEachRecord(const std::string& Path, vyl::TCTab& Tab, LoopCounts& Counts, Job&& job) {
  vyl::TTextFile In;
  if (!In.OpenRead(Path)) {
    std::fprintf(stderr, "cannot open %s\n", Path.c_str());
    return false;
  }
  vyl::TProps Props;
  std::string Line;
  while (!In.Eof()) {
    ++Counts.records;
    bool Ok = false;
    try {
      Ok = Tab.ReadFromMDLSDFile(In, Props);
    } catch (const vyl::EInOutError&) {
      ++Counts.malformed;
      while (!In.Eof() && Line != "$$$$") In.ReadLine(Line);
      Line.clear();
      continue;
    }
    if (!Ok) {
      ++Counts.rejected;
      continue;
    }
    ++Counts.read;
    job(Tab);
  }
  return true;
}

// One summary line on stderr, so that runs of different programs over the
// same input can be checked against each other.
inline void PrintCounts(const char* Job, const LoopCounts& Counts) {
  std::fprintf(stderr, "%s: records %lld, read %lld, rejected %lld, malformed %lld\n", Job,
               static_cast<long long>(Counts.records), static_cast<long long>(Counts.read),
               static_cast<long long>(Counts.rejected), static_cast<long long>(Counts.malformed));
}

}  // namespace vylbench
