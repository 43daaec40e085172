// CAS number text: parsing, checking and formatting agree with each other.
// seeds: fuzz_seeds/cas
#include "fuzz_input.h"

#include <Vyl_cdata.h>

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string text = FuzzText(Data, Size);
  int32_t n = -1;
  if (vyl::ConvertStrToCASNr(text, n)) {
    VYL_FUZZ_CHECK(vyl::CheckCASNr(n));
    int32_t again = -1;
    VYL_FUZZ_CHECK(vyl::ConvertStrToCASNr(vyl::FormatCASNr(n), again) && again == n);
  }
  return 0;
}
