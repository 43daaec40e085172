// Work on a thread of its own, with progress that the window reads while it
// runs and a request to stop that the work looks at now and then.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace vylview {

class TBackgroundJob {
public:
  using TWork = std::function<void(TBackgroundJob& Job)>;

  TBackgroundJob() = default;
  ~TBackgroundJob() { Stop(); }
  TBackgroundJob(const TBackgroundJob&) = delete;
  TBackgroundJob& operator=(const TBackgroundJob&) = delete;

  // Stops a job still running, then runs Work on a new thread.
  void Start(TWork Work);
  // Asks the work to stop and waits for it to return.
  void Stop();
  // Started and not yet taken by TakeEnd.
  bool Active() const { return FThread.joinable(); }
  // True once after the work has returned, which then has nothing running.
  bool TakeEnd();

  // For the work: how far it is (Total 0 when not known), and whether it
  // should return early.
  void Report(int64_t Done, int64_t Total);
  bool StopAsked() const { return FStop.load(std::memory_order_relaxed); }
  // Done / Total, or -1 while Total is not known.
  double Fraction() const;

private:
  std::thread FThread;
  std::atomic<bool> FStop{false};
  std::atomic<bool> FReturned{false};
  std::atomic<int64_t> FDone{0};
  std::atomic<int64_t> FTotal{0};
};

}  // namespace vylview
