// "CTABG" plain-text tables: any input leaves the table in shape, and an
// accepted table survives writing and reading back as "CONTAB".
// seeds: .
// dict: structure.dict
#include "table_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzPlainTextReader(Data, Size, &vyl::TCTab::ReadFromClearTextFileCTABG);
  return 0;
}
