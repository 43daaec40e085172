#include "Vyl_recordjobs.h"
#include "record_cutting.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace vyl {

namespace {

constexpr size_t kChunkSize = 1 << 20;

// A run of whole records and what the workers know of it.
struct Chunk {
  std::string Text;
  // Counted by the worker, so that the calling thread only cuts the input.
  int64_t Records = 0;
  int64_t Lines = 0;
  bool Counted = false;
  // Set once the chunks before are counted.
  int64_t FirstRecord = 0;
  int64_t FirstLine = 0;
  bool Numbered = false;
  std::exception_ptr Error;
  bool Done = false;
};

// Chunks live in a ring of slots that are reused; the oldest is handed to
// Done as soon as it is worked, so results keep the record order. A worker
// counts the records and lines of its chunk first; a chunk learns its first
// record and line number when all chunks before it are counted.
class ChunkRunner {
public:
  ChunkRunner(TRecordReader& Reader, int Jobs, const TChunkWork& Work, const TChunkDone& Done)
      : FReader(Reader), FWork(Work), FDone(Done), FSlots(static_cast<size_t>(Jobs) + 2) {
    for (int i = 0; i < Jobs; ++i) FWorkers.emplace_back([this] { WorkLoop(); });
  }
  ~ChunkRunner() {
    {
      std::lock_guard<std::mutex> Lock(FMutex);
      FStop = true;
    }
    FWorkReady.notify_all();
    for (auto& W : FWorkers) W.join();
  }
  ChunkRunner(const ChunkRunner&) = delete;
  ChunkRunner& operator=(const ChunkRunner&) = delete;

  bool Run() {
    for (;;) {
      if (FUsed == FSlots.size()) FinishOldest();
      Chunk& C = Slot(FSubmitted);
      C.Counted = C.Numbered = C.Done = false;
      C.Error = nullptr;
      if (!FReader.NextChunk(kChunkSize, C.Text)) break;
      {
        std::lock_guard<std::mutex> Lock(FMutex);
        FQueue.push_back(FSubmitted++);
      }
      ++FUsed;
      FWorkReady.notify_one();
    }
    while (FUsed > 0) FinishOldest();
    return FReader.ErrorText().empty();
  }

private:
  Chunk& Slot(size_t Seq) { return FSlots[Seq % FSlots.size()]; }

  void FinishOldest() {
    const size_t Seq = FSubmitted - FUsed;
    Chunk& C = Slot(Seq);
    {
      std::unique_lock<std::mutex> Lock(FMutex);
      FChanged.wait(Lock, [&C] { return C.Done; });
    }
    --FUsed;
    if (C.Error) std::rethrow_exception(C.Error);
    FDone(Seq % FSlots.size());
  }

  // Gives first numbers to the chunks whose predecessors are all counted.
  // Called with FMutex held.
  void NumberCountedChunks() {
    for (; FNumbered < FSubmitted && Slot(FNumbered).Counted; ++FNumbered) {
      Chunk& C = Slot(FNumbered);
      C.FirstRecord = FNextRecord;
      C.FirstLine = FNextLine;
      C.Numbered = true;
      FNextRecord += C.Records;
      FNextLine += C.Lines;
    }
  }

  void WorkLoop() {
    TRecordReader ChunkReader;
    for (;;) {
      size_t Seq = 0;
      {
        std::unique_lock<std::mutex> Lock(FMutex);
        FWorkReady.wait(Lock, [this] { return FStop || !FQueue.empty(); });
        if (FQueue.empty()) return;
        Seq = FQueue.front();
        FQueue.pop_front();
      }
      Chunk& C = Slot(Seq);
      const int64_t Records = records::CountRecords(FReader.Format(), C.Text);
      const int64_t Lines = records::CountLineEnds(C.Text);
      {
        std::unique_lock<std::mutex> Lock(FMutex);
        C.Records = Records;
        C.Lines = Lines;
        C.Counted = true;
        NumberCountedChunks();
        FChanged.notify_all();
        FChanged.wait(Lock, [&C] { return C.Numbered; });
      }
      try {
        // The reader takes the text; the slot's next chunk starts a new one.
        if (ChunkReader.OpenText(std::move(C.Text), FReader.Name(), FReader.Format())) {
          ChunkReader.NumberFrom(C.FirstRecord, C.FirstLine);
          FWork(ChunkReader, Seq % FSlots.size());
        }
        C.Text = std::string();
      } catch (...) {
        C.Error = std::current_exception();
      }
      {
        std::lock_guard<std::mutex> Lock(FMutex);
        C.Done = true;
      }
      FChanged.notify_all();
    }
  }

  TRecordReader& FReader;
  const TChunkWork& FWork;
  const TChunkDone& FDone;
  std::vector<Chunk> FSlots;  // chunk Seq lives in slot Seq % size
  // Calling thread only: chunks handed out, and how many of the last of them are not yet done with.
  size_t FSubmitted = 0;
  size_t FUsed = 0;
  std::mutex FMutex;
  std::condition_variable FWorkReady;
  std::condition_variable FChanged;  // a chunk was counted, numbered or done
  std::deque<size_t> FQueue;         // chunks waiting for a worker
  size_t FNumbered = 0;              // chunks that have their first numbers
  int64_t FNextRecord = 1;
  int64_t FNextLine = 1;
  bool FStop = false;
  std::vector<std::thread> FWorkers;
};

}  // namespace

int DefaultJobs() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

bool RunRecordChunks(TRecordReader& Reader, int Jobs, const TChunkWork& Work, const TChunkDone& Done) {
  ChunkRunner Runner(Reader, std::max(Jobs, 1), Work, Done);
  return Runner.Run();
}

}  // namespace vyl
