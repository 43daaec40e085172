// The records of the file a browser window shows: record 1 read as soon as
// the file is open, the record index built in the background, then any
// record by its number (by the index once it is ready, by passing over the
// records before it until then).
#pragma once

#include "background_job.h"

#include <Vyl_records.h>

#include <cstdint>
#include <string>

namespace vylview {

class TRecordSource {
public:
  // Opens Path (format by extension, else by content), reads its first
  // record into First and starts the index. False with Error set when the
  // file cannot be opened or holds no record; the source is closed then.
  bool Open(const std::string& Path, vyl::TRecord& First, std::string& Error);
  void Close();
  bool IsOpen() const { return !FPath.empty(); }
  const std::string& Path() const { return FPath; }
  vyl::TRecordFormat Format() const { return FReader.Format(); }

  // To be called now and then on the thread that reads: takes over the
  // index once it is built. True when that happened just now, or when
  // building it failed (IndexError then says why).
  bool PollIndex();
  bool Indexed() const { return FIndexed; }
  // The index is being built (until PollIndex has taken it).
  bool Indexing() const { return FIndexJob.Active(); }
  // Gives up building the index: records are then read one after another.
  void StopIndexing();
  const std::string& IndexError() const { return FIndexError; }
  // The share of the file indexed so far, -1 when not known.
  double IndexProgress() const { return FIndexJob.Fraction(); }
  // Records in the file once indexed, -1 before.
  int64_t Count() const { return FIndexed ? FIndex.Count() : -1; }
  const vyl::TRecordIndex& Index() const { return FIndex; }

  // Record Number into Rec (which may be a failed record: Rec.Ok false).
  // False when the file has no such record or reading it failed; Error
  // then says so.
  bool Read(int64_t Number, vyl::TRecord& Rec, std::string& Error);
  // "file: record N, line L: message" for a failed record.
  std::string Describe(const vyl::TRecord& Rec) const { return FReader.Describe(Rec); }

private:
  bool ReadInOrder(int64_t Number, vyl::TRecord& Rec, std::string& Error);

  std::string FPath;
  vyl::TRecordReader FReader;
  int64_t FNext = 1;  // the record FReader reads next; 0 when not known
  vyl::TRecordIndex FIndex;
  bool FIndexed = false;
  std::string FIndexError;
  TBackgroundJob FIndexJob;
  vyl::TRecordIndex FBuilding;  // the index while its job builds it
  bool FBuilt = false;
};

}  // namespace vylview
