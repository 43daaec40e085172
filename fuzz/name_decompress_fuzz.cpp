// Name compression: any text, valid UTF-8 or not, compresses and expands
// without harm.
// seeds: fuzz_seeds/names
#include "fuzz_input.h"

#include <Vyl_cdata.h>

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string text = FuzzText(Data, Size);
  (void)vyl::DeCompressChemName(text);
  const std::string packed = vyl::CompressChemName(text);
  (void)vyl::DeCompressChemName(packed);
  return 0;
}
