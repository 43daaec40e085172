// What `vylchem info` and `vylchem search` print of a record, as text or as
// one JSON line. The tool and the Python package's cluster jobs both write
// with these, so that their output is the same byte for byte.
#pragma once

#include <Vyl_cstruct.h>
#include <Vyl_records.h>

#include <string>
#include <utility>
#include <vector>

namespace vylcli {

// What info reports of a record that was read.
struct RecordInfo {
  std::string Name, Cas, Formula, Smiles;  // Cas "" when the table has none
  int Atoms = 0, Bonds = 0, Rings = 0, Cyclomatic = 0, ImplicitH = 0, NominalMw = 0;
  double Mw = 0, ExactMw = 0;
  vyl::FrgCountType Fragments{};
  std::vector<std::pair<std::string, std::string>> Items;  // by name, as TRecord::ItemsByName
};

// Of a record with Ok set (ring perception changes the table's ring data).
RecordInfo InfoOfRecord(vyl::TRecord& Rec);

// Appends info's report of Rec, read from File; a failed record is reported
// with its message.
void AppendInfoReport(const std::string& File, vyl::TRecord& Rec, bool AsJson, std::string& Out);

// The numbers of the atoms flagged in Matched (1-based flags of a search).
std::vector<int> MatchedAtoms(const vyl::TCTab& Table, const vyl::AtFlagType& Matched);

// Appends search's line for a record of File whose atoms Atoms hold the query.
void AppendSearchHit(const std::string& File, const vyl::TRecord& Rec, const std::vector<int>& Atoms, bool AsJson,
                     std::string& Out);

}  // namespace vylcli
