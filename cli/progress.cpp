#include "progress.h"

#include <cstdio>
#include <unistd.h>

namespace vylcli {

Progress::Progress(std::string Name)
    : FName(std::move(Name)), FEnabled(isatty(STDERR_FILENO) != 0), FStart(std::chrono::steady_clock::now()),
      FLast(FStart) {}

Progress::~Progress() {
  if (FShown) std::fprintf(stderr, "\r\033[K");
}

void Progress::Tick(int Records) {
  if (!FEnabled || (Records & 255) != 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - FLast < std::chrono::milliseconds(200)) return;
  FLast = now;
  const double seconds = std::chrono::duration<double>(now - FStart).count();
  std::fprintf(stderr, "\r\033[K%s: %d records (%.0f/s)", FName.c_str(), Records, Records / seconds);
  FShown = true;
}

}  // namespace vylcli
