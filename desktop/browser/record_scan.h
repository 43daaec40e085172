// A pass over the records of a file on worker threads that learns their
// names for the record list and, given a query structure, finds the records
// that contain it.
//
// Names are learnt in record order: those of records 1 to NamesKnown() can
// be read while a pass runs. A names pass starts where the names known end;
// a search reads every record and learns the names not yet known on its way.
#pragma once

#include "background_job.h"

#include <Vyl_cstruct.h>
#include <Vyl_records.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vylview {

class TRecordScan {
public:
  // Forgets names and matches, for a file of Count records; stops a pass.
  void Reset(int64_t Count);

  // Learns the names of the records after those known. The index must stay
  // as it is until the pass has ended.
  void StartNames(const std::string& Path, const vyl::TRecordIndex& Index);
  // Reads every record and keeps the numbers of those that contain Query
  // (bond types compared when CompareBonds is set).
  void StartSearch(const std::string& Path, const vyl::TRecordIndex& Index, const vyl::TCTab& Query,
                   bool CompareBonds);
  void Stop() { FJob.Stop(); }
  bool Running() const { return FJob.Active(); }
  bool Searching() const { return FJob.Active() && FQuery != nullptr; }
  // The pass started last was a search.
  bool HasQuery() const { return FQuery != nullptr; }
  // True once after a pass has returned by itself (not after Stop);
  // Completed then tells whether it read to the end of the file.
  bool TakeEnd() { return FJob.TakeEnd(); }
  bool Completed() const { return FCompleted; }
  double Fraction() const { return FJob.Fraction(); }

  int64_t Count() const { return static_cast<int64_t>(FNames.size()); }
  int64_t NamesKnown() const { return FNamesKnown.load(std::memory_order_acquire); }
  // The name of record Number once known, else nullptr.
  const std::string* Name(int64_t Number) const;
  // Appends the matches found since the last call, in record order.
  void TakeMatches(std::vector<int64_t>& Into);
  // Records the search has read so far.
  int64_t Searched() const { return FSearched.load(std::memory_order_relaxed); }

private:
  void Run(TBackgroundJob& Job, const std::string& Path, const vyl::TRecordIndex& Index, int64_t From);

  TBackgroundJob FJob;
  std::vector<std::string> FNames;
  std::atomic<int64_t> FNamesKnown{0};
  std::unique_ptr<vyl::TCTab> FQuery;
  bool FCompareBonds = false;
  bool FCompleted = false;
  std::atomic<int64_t> FSearched{0};
  std::mutex FMatchLock;
  std::vector<int64_t> FMatches;
};

}  // namespace vylview
