// SD file reader with its data items: every record of any input leaves the
// table in shape; malformed numbers raise only the text file's error.
// seeds: .
// dict: structure.dict
#include "table_checks.h"

#include <Vyl_sysutils.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  vyl::TTextFile f;
  f.OpenText(FuzzText(Data, Size));
  vyl::TCTab t;
  vyl::TProps props;
  for (int record = 0; record < 64 && !f.Eof(); ++record) {
    bool ok = false;
    try {
      ok = t.ReadFromMDLSDFile(f, props);
    } catch (const vyl::EInOutError&) {
      CheckTableShape(t);
      break;
    }
    CheckTableShape(t);
    for (int i = 1; i <= vyl::MaxProps; ++i) VYL_FUZZ_CHECK(props[static_cast<size_t>(i)].ID.size() <= 15);
    if (ok) CheckContabRoundTrip(t);
  }
  return 0;
}
