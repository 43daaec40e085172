/*
 * Runs one piece of work on its own thread. The end and the progress are kept in atomics that the
 * window polls.
 */
#include "background_job.h"

#include <utility>

namespace vylview {

void TBackgroundJob::Start(TWork Work) {
  Stop();
  FStop = false;
  FReturned = false;
  FDone = 0;
  FTotal = 0;
  FThread = std::thread([this, Work = std::move(Work)] {
    Work(*this);
    // The release store pairs with the acquire load in TakeEnd, so the work's writes are visible
    // once the flag is seen.
    FReturned.store(true, std::memory_order_release);
  });
}

void TBackgroundJob::Stop() {
  if (!FThread.joinable()) return;
  FStop = true;
  FThread.join();
}

bool TBackgroundJob::TakeEnd() {
  // The join happens only after the work has returned, so polling never blocks the window.
  if (!FThread.joinable() || !FReturned.load(std::memory_order_acquire)) return false;
  FThread.join();
  return true;
}

void TBackgroundJob::Report(int64_t Done, int64_t Total) {
  FDone.store(Done, std::memory_order_relaxed);
  FTotal.store(Total, std::memory_order_relaxed);
}

double TBackgroundJob::Fraction() const {
  const int64_t Total = FTotal.load(std::memory_order_relaxed);
  if (Total <= 0) return -1;
  return static_cast<double>(FDone.load(std::memory_order_relaxed)) / static_cast<double>(Total);
}

}  // namespace vylview
