// Helpers for fuzz targets.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

// Aborts with a message, so the fuzzer records the input as a crash.
#define VYL_FUZZ_CHECK(cond)                                                    \
  do {                                                                          \
    if (!(cond)) {                                                              \
      std::fprintf(stderr, "check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
      std::abort();                                                             \
    }                                                                           \
  } while (0)

inline std::string FuzzText(const uint8_t* Data, size_t Size) {
  return std::string(reinterpret_cast<const char*>(Data), Size);
}
