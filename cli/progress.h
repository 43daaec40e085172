// A progress line on standard error for long files, shown only when standard
// error is a terminal; it is erased when the file is done.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace vylcli {

class Progress {
public:
  explicit Progress(std::string Name);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // Called after each record; redraws at most five times a second.
  void Tick(int64_t Records);
  // Erases the line until the next redraw, so that other output to the
  // terminal never mixes with it.
  void Clear();

private:
  std::string FName;
  bool FEnabled;
  bool FShown = false;
  std::chrono::steady_clock::time_point FStart;
  std::chrono::steady_clock::time_point FLast;
};

}  // namespace vylcli
