// "CONTAB" plain-text tables: any input leaves the table in shape, and an
// accepted table survives writing and reading back.
// seeds: .
// dict: structure.dict
#include "table_checks.h"

#include <Vyl_sysutils.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  vyl::TTextFile f;
  f.OpenText(FuzzText(Data, Size));
  vyl::TCTab t;
  bool ok = false;
  try {
    ok = t.ReadFromClearTextFile(f);
  } catch (const vyl::EInOutError&) {
  }
  CheckTableShape(t);
  if (ok) CheckContabRoundTrip(t);
  return 0;
}
