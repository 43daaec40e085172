/*
 * Draws a record count and rate on standard error, but only when it is a terminal; Tick redraws it
 * in place, and Clear and the destructor erase it.
 */
#include "progress.h"

#include <cstdio>
#include <unistd.h>

namespace vylcli {

Progress::Progress(std::string Name)
    : FName(std::move(Name)), FEnabled(isatty(STDERR_FILENO) != 0), FStart(std::chrono::steady_clock::now()),
      FLast(FStart) {}

Progress::~Progress() { Clear(); }

void Progress::Clear() {
  if (!FShown) return;
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
  FShown = false;
}

void Progress::Tick(int64_t Records) {
  // Only record numbers that are multiples of 256 read the clock: 512 goes on, 513 returns at
  // once.
  if (!FEnabled || (Records & 255) != 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - FLast < std::chrono::milliseconds(200)) return;
  FLast = now;
  const double seconds = std::chrono::duration<double>(now - FStart).count();
  std::fprintf(stderr, "\r\033[K%s: %lld records (%.0f/s)", FName.c_str(), static_cast<long long>(Records),
               static_cast<double>(Records) / seconds);
  std::fflush(stderr);
  FShown = true;
}

}  // namespace vylcli
