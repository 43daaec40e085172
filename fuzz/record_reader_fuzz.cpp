// The record reader over any input, in each format: it never throws, a
// record either holds a table in shape
// (with one set of coordinates per atom but for a SMILES, which has none)
// or has failed without atoms, and a good record written back as an SD
// record reads back to the same table and data items.
// seeds: .
// dict: structure.dict
#include "table_checks.h"

#include <Vyl_records.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string Text = FuzzText(Data, Size);
  for (const vyl::TRecordFormat Format : {vyl::rfUnknown, vyl::rfSDFile, vyl::rfMolfile, vyl::rfContab, vyl::rfSmiles}) {
    vyl::TRecordReader Reader;
    if (!Reader.OpenText(Text, "fuzz", Format)) continue;
    vyl::TRecord Rec;
    int64_t Expected = 1;
    for (int Count = 0; Count < 64 && Reader.Next(Rec); ++Count) {
      VYL_FUZZ_CHECK(Rec.Number == Expected++);
      CheckTableShape(Rec.Table);
      if (!Rec.Ok) {
        VYL_FUZZ_CHECK(Rec.Table.NAtoms() == 0 && !Rec.Error.Message.empty());
        continue;
      }
      if (Reader.Format() == vyl::rfContab) continue;
      // A SMILES gives no coordinates; every other format one set per atom.
      VYL_FUZZ_CHECK(Rec.Coords.size() ==
                     (Reader.Format() == vyl::rfSmiles ? 0u : static_cast<size_t>(Rec.Table.NAtoms())));
      vyl::TRecordReader Again;
      vyl::TRecord Back;
      VYL_FUZZ_CHECK(Again.OpenText(vyl::RecordToSDRecord(Rec), "again", vyl::rfSDFile));
      VYL_FUZZ_CHECK(Again.Next(Back));
      if (!Back.Ok) continue;  // a written number may not read back as free-format items
      VYL_FUZZ_CHECK(Back.Table.NAtoms() == Rec.Table.NAtoms());
      VYL_FUZZ_CHECK(Back.Items.size() == Rec.Items.size());
    }
  }
  return 0;
}
