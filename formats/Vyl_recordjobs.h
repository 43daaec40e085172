// Work on every record of a file on several threads, with the results
// handed back in record order on the calling thread.
//
// The reader's input is cut into chunks of whole records (about a megabyte
// each) that worker threads read and work on while the next chunks are cut;
// a chunk's records learn their numbers and lines once all chunks before it
// are counted, so every record is numbered exactly as one reader reading
// the file from its start numbers it.
#pragma once

#include "Vyl_export.h"
#include "Vyl_records.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace vyl {

// The number of threads the machine runs at once (at least 1).
VYL_API int DefaultJobs();

// The core that ForEachRecord builds on. Work reads all records of one chunk
// (a reader over the chunk's text, numbered) on a worker thread, putting its
// results into slot Slot; Done is called on the calling thread for each
// chunk's slot in order, after which the slot is reused. There are Jobs + 2
// slots. An exception thrown by Work reaches the caller. False when reading
// the input failed (Reader.ErrorText() says why).
using TChunkWork = std::function<void(TRecordReader& Chunk, size_t Slot)>;
using TChunkDone = std::function<void(size_t Slot)>;
VYL_API bool RunRecordChunks(TRecordReader& Reader, int Jobs, const TChunkWork& Work, const TChunkDone& Done);

// Calls Work(TRecord&, Result&) for every record of Reader on Jobs threads
// (Work must not touch shared state) and Emit(Result&) on the calling thread
// in record order. With Jobs 1 or less all runs on the calling thread.
// False when reading the input failed.
template <class Result, class WorkFn, class EmitFn>
bool ForEachRecord(TRecordReader& Reader, int Jobs, WorkFn&& Work, EmitFn&& Emit) {
  if (Jobs <= 1) {
    TRecord Rec;
    while (Reader.Next(Rec)) {
      Result R{};
      Work(Rec, R);
      Emit(R);
    }
    return Reader.ErrorText().empty();
  }
  std::vector<std::vector<Result>> Slots(static_cast<size_t>(Jobs) + 2);
  return RunRecordChunks(
      Reader, Jobs,
      [&Slots, &Work](TRecordReader& Chunk, size_t Slot) {
        std::vector<Result>& Out = Slots[Slot];
        TRecord Rec;
        while (Chunk.Next(Rec)) {
          Out.emplace_back();
          Work(Rec, Out.back());
        }
      },
      [&Slots, &Emit](size_t Slot) {
        for (Result& R : Slots[Slot]) Emit(R);
        Slots[Slot].clear();
      });
}

}  // namespace vyl
