// Molfile and CTAB readers, from a text file and from a stream: whatever the
// input, the table stays in shape, and an accepted table survives writing.
// seeds: .
// dict: structure.dict
#include "table_checks.h"

#include <Vyl_bytestreams.h>
#include <Vyl_sysutils.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string text = FuzzText(Data, Size);
  vyl::TCTab fromFile, fromStream, ctab;
  vyl::TTextFile f;
  f.OpenText(text);
  const bool okFile = fromFile.ReadFromMDLMolFile(f);
  vyl::TMemoryStream s(text);
  const bool okStream = fromStream.ReadFromMDLMolStream(s);
  f.OpenText(text);
  (void)ctab.ReadFromMDLCTabFile(f);  // any table it leaves is checked below
  vyl::TMemoryStream s2(text);
  vyl::TCTab ctabStream;
  (void)ctabStream.ReadFromMDLCTabStream(s2);
  for (const vyl::TCTab* t : {&fromFile, &fromStream, &ctab, &ctabStream}) CheckTableShape(*t);
  // Both line sources see the same lines, so they give the same table.
  VYL_FUZZ_CHECK(okFile == okStream);
  VYL_FUZZ_CHECK(fromFile.CompareWith(fromStream) == 0);
  if (okFile) CheckMolfileRoundTrip(fromFile);
  CheckContabRoundTrip(fromFile);
  return 0;
}
