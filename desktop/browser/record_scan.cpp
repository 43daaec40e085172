/*
 * Runs one pass at a time over the records of an indexed file on a background job. The reader
 * hands each record to worker jobs, which take its name and, when a query is set, test the record
 * for the query substructure. The results are then applied in record order. StartNames and
 * StartSearch each stop the running pass before they touch the shared state. Names go into a
 * vector sized once by Reset and are published through an atomic count, while matches go into a
 * mutex-guarded list that TakeMatches drains. Reset must come first so that the vector has a slot
 * for every record.
 */
#include "record_scan.h"

#include <Vyl_recordjobs.h>

#include <algorithm>

namespace vylview {

namespace {

// Thrown by the work of a pass that was asked to stop.
struct TStopped {};

struct TScanResult {
  std::string Name;
  bool Matched = false;
};

}  // namespace

void TRecordScan::Reset(int64_t Count) {
  FJob.Stop();
  // A negative Count gives an empty vector. Passes write names into this vector by index and never
  // resize it, so it must be sized here.
  FNames.assign(static_cast<size_t>(std::max<int64_t>(Count, 0)), std::string());
  FNamesKnown = 0;
  FQuery.reset();
  FCompleted = false;
  FSearched = 0;
  std::lock_guard<std::mutex> Lock(FMatchLock);
  FMatches.clear();
}

void TRecordScan::StartNames(const std::string& Path, const vyl::TRecordIndex& Index) {
  FJob.Stop();
  FQuery.reset();
  // The pass resumes after the names already known: with 120 of 500 known, it seeks to record 121.
  const int64_t From = NamesKnown() + 1;
  FJob.Start([this, Path, &Index, From](TBackgroundJob& Job) { Run(Job, Path, Index, From); });
}

void TRecordScan::StartSearch(const std::string& Path, const vyl::TRecordIndex& Index, const vyl::TCTab& Query,
                              bool CompareBonds) {
  FJob.Stop();
  // The query is copied, so the caller's table may change or go away while the pass reads this
  // copy.
  FQuery = std::make_unique<vyl::TCTab>();
  FQuery->CopyFrom(Query);
  FCompareBonds = CompareBonds;
  FSearched = 0;
  {
    std::lock_guard<std::mutex> Lock(FMatchLock);
    FMatches.clear();
  }
  FJob.Start([this, Path, &Index](TBackgroundJob& Job) { Run(Job, Path, Index, 1); });
}

void TRecordScan::Run(TBackgroundJob& Job, const std::string& Path, const vyl::TRecordIndex& Index, int64_t From) {
  FCompleted = false;
  const int64_t Count = this->Count();
  vyl::TRecordReader Reader;
  // When nothing is left to read, for example because all names are known, the pass counts as
  // completed without opening the file.
  if (From > Count) {
    FCompleted = true;
    return;
  }
  // A failed open or seek ends the pass with FCompleted still false.
  if (!Reader.Open(Path, Index.Format()) || !Reader.Seek(Index, From)) return;
  const vyl::TCTab* Query = FQuery.get();
  const bool Bonds = FCompareBonds;
  // The records come back in order: the k-th is record From + k - 1,
  // whatever numbers the reader gives records read from the middle.
  int64_t Number = From - 1;
  try {
    FCompleted = vyl::ForEachRecord<TScanResult>(
        Reader, vyl::DefaultJobs(),
        [&Job, Query, Bonds](vyl::TRecord& Rec, TScanResult& R) {
          if (Job.StopAsked()) throw TStopped();
          R.Name = Rec.Table.StrucName();
          vyl::AtFlagType Atoms{};
          // A failed record (Rec.Ok false) never matches, and without a query Matched stays false.
          R.Matched = Query && Rec.Ok && Rec.Table.SearchSubStruc(*Query, Atoms, Bonds, false);
        },
        [&](TScanResult& R) {
          if (++Number > Count) return;  // the file grew since it was indexed
          // Only names past those already known are stored, so a search that rereads known records
          // leaves their names alone. The release store publishes the name before the count that
          // covers it.
          if (Number > FNamesKnown.load(std::memory_order_relaxed)) {
            FNames[static_cast<size_t>(Number - 1)] = std::move(R.Name);
            FNamesKnown.store(Number, std::memory_order_release);
          }
          if (Query) FSearched.store(Number, std::memory_order_relaxed);
          if (R.Matched) {
            std::lock_guard<std::mutex> Lock(FMatchLock);
            FMatches.push_back(Number);
          }
          Job.Report(Number, Count);
        });
  } catch (const TStopped&) {
    // The stop request thrown from a worker lands here and marks the pass as not completed.
    FCompleted = false;
  }
}

const std::string* TRecordScan::Name(int64_t Number) const {
  if (Number < 1 || Number > NamesKnown()) return nullptr;
  return &FNames[static_cast<size_t>(Number - 1)];
}

void TRecordScan::TakeMatches(std::vector<int64_t>& Into) {
  std::lock_guard<std::mutex> Lock(FMatchLock);
  Into.insert(Into.end(), FMatches.begin(), FMatches.end());
  FMatches.clear();
}

}  // namespace vylview
