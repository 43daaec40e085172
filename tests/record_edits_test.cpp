// Editing a record: its coordinates as read stay with their atoms, and a
// record written after an edit carries coordinates that belong to it.
#include "reader_fixtures.h"

#include <Vyl_records.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Coords = std::vector<std::array<double, 3>>;

void ReadCaffeine(vyl::TRecord& Rec) {
  vyl::TRecordReader reader;
  ASSERT_TRUE(reader.OpenText(readertest::FixtureText("caffeine.mol"), "caffeine.mol"));
  ASSERT_TRUE(reader.Next(Rec) && Rec.Ok);
}

// The coordinates a molfile text gives, read back by the reader.
Coords WrittenCoords(const std::string& Molfile) {
  vyl::TRecordReader reader;
  vyl::TRecord rec;
  EXPECT_TRUE(reader.OpenText(Molfile, "written", vyl::rfMolfile));
  EXPECT_TRUE(reader.Next(rec) && rec.Ok);
  return rec.Coords;
}

void ExpectNear(const Coords& Got, const Coords& Want) {
  ASSERT_EQ(Got.size(), Want.size());
  for (size_t i = 0; i < Got.size(); ++i)
    for (size_t d = 0; d < 3; ++d) EXPECT_NEAR(Got[i][d], Want[i][d], 1e-4) << "atom " << i + 1;
}

TEST(RecordEdits, DeletedAtomsTakeTheirCoordinatesAndRadicalsAlong) {
  vyl::TRecord rec;
  ReadCaffeine(rec);
  rec.Radicals = {{14, 2}, {5, 3}};
  Coords expected = rec.Coords;
  vyl::DeleteRecordAtom(rec, 2);  // atom 14 becomes atom 2
  expected[1] = expected[13];
  expected.pop_back();
  EXPECT_EQ(rec.Coords, expected);
  EXPECT_EQ(rec.Radicals, (std::vector<std::pair<int32_t, int32_t>>{{2, 2}, {5, 3}}));
  ExpectNear(WrittenCoords(vyl::RecordToMolfile(rec)), expected);

  vyl::DeleteRecordAtom(rec, 5);
  EXPECT_EQ(rec.Radicals, (std::vector<std::pair<int32_t, int32_t>>{{2, 2}}));
  vyl::DeleteRecordAtom(rec, 0);  // no such atom: nothing happens
  vyl::DeleteRecordAtom(rec, 13);
  EXPECT_EQ(rec.Table.NAtoms(), 12);
  EXPECT_EQ(rec.Coords.size(), 12u);
}

TEST(RecordEdits, AddedAtomsAndNewCoordinatesAreWrittenAsGiven) {
  vyl::TRecord rec;
  ReadCaffeine(rec);
  Coords expected = rec.Coords;
  vyl::CTElem chlorine{};
  chlorine.AtNum = 17;
  chlorine.AtWeight = 35;
  ASSERT_TRUE(vyl::AddRecordAtom(rec, chlorine, {5.0, -2.0, 0.5}));
  expected.push_back({5.0, -2.0, 0.5});
  EXPECT_EQ(vyl::RecordCoords(rec), expected);
  ExpectNear(WrittenCoords(vyl::RecordToMolfile(rec)), expected);

  for (auto& xyz : expected) xyz[0] *= 2;
  EXPECT_FALSE(vyl::SetRecordCoords(rec, Coords(3)));  // not one set per atom
  ASSERT_TRUE(vyl::SetRecordCoords(rec, expected));
  ExpectNear(WrittenCoords(vyl::RecordToMolfile(rec)), expected);

  // A full table takes no more atoms and keeps its coordinates.
  while (rec.Table.NAtoms() < vyl::MaxAtoms) ASSERT_TRUE(vyl::AddRecordAtom(rec, chlorine, {}));
  EXPECT_FALSE(vyl::AddRecordAtom(rec, chlorine, {}));
  EXPECT_EQ(rec.Coords.size(), static_cast<size_t>(vyl::MaxAtoms));
}

TEST(RecordEdits, ARecordWithoutCoordinatesGetsCleanOnesOnlyWhenAtomsAreAdded) {
  vyl::TRecordReader reader;
  vyl::TRecord rec;
  ASSERT_TRUE(reader.OpenText("OCC(=O)O glycolic acid\n", "<smiles>", vyl::rfSmiles));
  ASSERT_TRUE(reader.Next(rec) && rec.Ok);
  ASSERT_TRUE(rec.Coords.empty());
  vyl::DeleteRecordAtom(rec, 1);
  EXPECT_TRUE(rec.Coords.empty());
  EXPECT_FALSE(rec.Table.GetCoordsPresent());
  EXPECT_EQ(vyl::RecordCoords(rec).size(), 4u);  // laid out for writing

  vyl::CTElem nitrogen{};
  nitrogen.AtNum = 7;
  nitrogen.AtWeight = 14;
  ASSERT_TRUE(vyl::AddRecordAtom(rec, nitrogen, {9.0, 9.0, 0.0}));
  ASSERT_EQ(rec.Coords.size(), 5u);
  EXPECT_EQ(rec.Coords.back(), (std::array<double, 3>{9.0, 9.0, 0.0}));
  EXPECT_TRUE(rec.Table.GetCoordsPresent());
}

}  // namespace
