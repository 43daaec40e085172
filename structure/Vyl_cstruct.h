// The connection table: TCTab holds one molecule of up to MaxAtoms atoms with
// up to MaxConn bonds each, its coordinates, name and CAS number, in one
// fixed-size block. Atom, bond-slot, coordinate and ring numbers are 1-based:
// every array below has an unused slot 0, so AtList[1] is the first entry.
//
// Neighbour indices in a bond list are plain bytes that callers may set to
// anything (SetConnTo, SetAtomEntries, AddAtom, EnterConn). NAtoms always lies
// in 0 to MaxAtoms, and operations that follow a neighbour index follow only
// those that name an atom 1 to NAtoms and skip the rest, so no index ever
// leads outside the table.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Vyl_bytestreams.h"
#include "Vyl_component.h"
#include "Vyl_export.h"
#include "Vyl_filesys.h"
#include "Vyl_formularec.h"
#include "Vyl_textfile.h"

namespace vyl {

inline constexpr int MaxAtoms = 63;
inline constexpr int MaxConn = 10;
inline constexpr int MaxRings = 100;

// Bond type codes stored in TypConn: 0 none, 1 single, 2 double, 3 triple,
// 4 aromatic; other codes are stored as given.
using BondListType = std::array<uint8_t, MaxConn + 1>;

// AtDispAtb of a cleared entry: only the top bit set, "no colour of its own".
inline constexpr int32_t ClearedDispAtb = INT32_MIN;

// One atom entry, copied as a block. A value-initialised CTElem{} is cleared.
struct CTElem {
  uint8_t AtNum = 0;     // element number 1 to 103, 0 none
  uint8_t AtWeight = 0;  // mass number of the isotope
  uint8_t AtFlag = 0;    // free marker byte for algorithms and callers
  uint8_t Attrib = 0;    // attribute bits, see CalcAttributes
  int8_t Charge = 0;
  BondListType ConnTo{};   // neighbours in slots 1 to 10, 0 empty
  BondListType TypConn{};  // bond type of the same slot
  std::array<float, 4> Coords{};  // x, y, z in 1 to 3
  // Structure view display word: colour in bits 0-25, display attribute in
  // bits 28-30, bit 31 set when the atom has no colour of its own.
  int32_t AtDispAtb = ClearedDispAtb;
};

VYL_API void ClearCTElem(CTElem& AE);

// Atom index list: entries 1 to NrAtoms are valid.
struct AtListType {
  int32_t NrAtoms = 0;
  std::array<int32_t, MaxAtoms + 1> AtList{};
};

// One byte per atom index 1 to 63.
using AtFlagType = std::array<uint8_t, MaxAtoms + 1>;

enum CoordUnitType : uint8_t { cuUnknown, cuPixel, cuNanoM, cuPicoM, cuAngstrom };

// One ring: its atoms in cycle order, entries 1 to RingSize.
struct RingType {
  uint8_t RingSize = 0;
  std::array<uint8_t, 64 + 1> AtList{};
};

struct RingListType {
  int32_t NrOfRings = 0;
  std::array<RingType, MaxRings + 1> RList{};
};

// True when some ring of List holds every atom of Ring (a subset test).
// Implemented in structure/rings.cpp.
VYL_API bool RingInRingList(const RingType& Ring, const RingListType& List);

// One bond of a table: atoms At1 < At2 and the bond type.
struct TBondRec {
  int32_t At1 = 0;
  int32_t At2 = 0;
  uint8_t Typ = 0;
};

class TCTab;
// Every bond of Table once, as MakeSymmetricConnections would settle it: a
// bond listed on one side only counts too, with the type of the lower
// atom's list where both list it; slots naming no atom of the table, or the
// atom itself, are left out. In the order of the lower atom and its slots.
// Implemented in structure/bonds.cpp.
VYL_API std::vector<TBondRec> ListBonds(const TCTab& Table);
// The number of bonds ListBonds gives, without listing them.
VYL_API int32_t CountBonds(const TCTab& Table);

// Search modes for callers to name; no operation takes them.
enum SSSMode : uint8_t { smSkeleton, smAtoms, smBonds, smAtomAndBonds };

// Kinds of bonds, branch points and functional groups that FragmentCount counts.
enum class FrgType : uint8_t {
  NSglBnd, NCCSgl, NDblBnd, NCCDbl, NTrplBnd, NCCTrpl, NAroBnd, NBranch, XCnt, COOH,
  COO, NO2, AnyCO, AroCl, AroBr, AnyOH, PhOH, NH2, NHR, NR2, NCON, CN, CONR2, CHO,
  COX, AnySO, OCH3, NO, NNH2
};

// The counts of every FrgType, indexed by its value.
inline constexpr int NumFrgTypes = static_cast<int>(FrgType::NNH2) + 1;
using FrgCountType = std::array<int32_t, NumFrgTypes>;

// Text of a fragment code, "ERROR" for a negative code.
// Implemented in structure/fragment_code.cpp.
VYL_API std::string FragmentStr(int32_t code);

// The name of a fragment kind as reports show it: the enumerator's name
// ("NSglBnd", "COOH"); "" for a value outside FrgType. Implemented in
// structure/fragments.cpp.
VYL_API std::string_view FragmentName(FrgType Kind);

// One SD data item: ID holds at most 15 characters; an empty ID marks a free entry.
struct TPropRec {
  std::string ID;
  double Par = 0.0;
};

inline constexpr int MaxProps = 20;
using TProps = std::array<TPropRec, MaxProps + 1>;

// Collects the trace of many searches and appends it to "substrct.txt" in the
// current directory in large blocks, keeping the file open in between; the
// file ends up as the same searches run one by one would leave it. The text
// goes out when BlockSize bytes have gathered, on Flush and when the session
// ends. For one thread at a time.
class VYL_API TSearchTraceSession {
public:
  explicit TSearchTraceSession(std::size_t BlockSize = TTextAppender::DefaultBlockSize);
  // False when the file cannot be written; the text is dropped then.
  [[nodiscard]] bool Flush() { return FAppender.Flush(); }

private:
  friend class TCTab;
  TTextAppender FAppender;
};

namespace mdl {
struct TableAccess;
}

class VYL_API TCTab : public TComponent {
public:
  using TNotifyEvent = std::function<void(TObject* Sender)>;

  explicit TCTab(TComponent* AOwner = nullptr);

  // --- lifetime and whole table (structure/ctab.cpp) ---
  void Clear();
  void CopyFrom(const TCTab& CTabSource);
  void Changed();

  // --- editing, none of which notifies (structure/ctab_editing.cpp) ---
  [[nodiscard]] bool AddAtom(const CTElem& AtomRec);
  void DeleteAtom(int32_t AtomNr);
  void EnterConn(int32_t AtIx, int32_t Connto, int32_t TypConn);
  [[nodiscard]] bool MakeConnection(int32_t At1, int32_t At2, uint8_t CType);
  void MakeSymmetricConnections();
  void RemoveHydrogen();

  // --- queries (structure/ctab.cpp) ---
  int32_t GetNBonds(int32_t AtIx) const;
  int32_t MaxNBonds(int32_t& AtIx) const;
  uint8_t CheckConnect(int32_t At1, int32_t At2) const;
  bool ContainsUnconnectedAtom() const;
  bool GetCoordsPresent() const;
  void SetCoordsPresent(bool Value);

  // --- properties (structure/ctab.cpp) ---
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
  int32_t NAtoms() const { return FNumValidAtoms; }
  // No clearing and no notification; clamped to 0 to MaxAtoms so that no
  // later operation can walk past the table.
  void SetNAtoms(int32_t Value);
  const std::string& StrucName() const { return FStrucName; }
  void SetStrucName(const std::string& Value) { FStrucName = Value; }
  int32_t BinCASNr() const { return FCASNr; }
  void SetBinCASNr(int32_t Value) { FCASNr = Value; }
  CoordUnitType CoordUnits() const { return FCoordUnit; }
  void SetCoordUnits(CoordUnitType Value) { FCoordUnit = Value; }

  // Indexed properties. Getters give 0 (a cleared record) for an index out of
  // range; setters ignore it, otherwise store the low bits and call Changed.
  uint8_t GetAtNum(int32_t AtIx) const;
  void SetAtNum(int32_t AtIx, int32_t AtNum);  // ignores AtNum outside 1 to 103
  uint8_t GetAtWeight(int32_t AtIx) const;
  void SetAtWeight(int32_t AtIx, int32_t AtWeight);
  uint8_t GetAtFlag(int32_t AtIx) const;
  void SetAtFlag(int32_t AtIx, int32_t AtFlag);
  uint8_t GetAttrib(int32_t AtIx) const;
  void SetAttrib(int32_t AtIx, int32_t Attrib);
  int8_t GetCharge(int32_t AtIx) const;
  void SetCharge(int32_t AtIx, int32_t Charge);
  uint8_t GetConnTo(int32_t AtIx, int32_t ConnIx) const;
  void SetConnTo(int32_t AtIx, int32_t ConnIx, int32_t ConnTo);
  uint8_t GetTypConn(int32_t AtIx, int32_t ConnIx) const;
  void SetTypConn(int32_t AtIx, int32_t ConnIx, int32_t Typ);
  float GetCoords(int32_t AtIx, int32_t DimIx) const;
  void SetCoords(int32_t AtIx, int32_t DimIx, float Coord);
  CTElem GetAtomEntries(int32_t AtIx) const;
  void SetAtomEntries(int32_t AtIx, const CTElem& AE);

  // --- CAS registry number (structure/cas_property.cpp) ---
  std::string GetCASNr() const;
  std::string CASNr() const { return GetCASNr(); }
  // Stores a valid number only; notifies in every case.
  void SetCASNr(const std::string& Value);
  bool CheckCASNr(int32_t CASNr) const;

  // --- geometry; only RotateWithPCA changes the table (structure/geometry.cpp) ---
  void CalcMolCenter(double& spx, double& spy, double& spz) const;
  int32_t FindAtomInBox(double x, double y, double z, double XRange, double YRange,
                        double ZRange) const;
  void FindClosestAtom(double x, double y, double z, int32_t& ClosestAtom, double& Dist) const;
  double CalcMolExtents(double& MinX, double& MinY, double& MaxX, double& MAxY, double& CentX,
                        double& CentY) const;
  void RotateWithPCA();

  // --- comparison and joining (structure/compare_join.cpp) ---
  uint16_t CompareWith(const TCTab& CTabSource) const;
  void JoinFragment(const TCTab& CTabSource);
  void LinkFragment(const TCTab& CtabSource);

  // --- ring perception (structure/rings.cpp) ---
  // The ring searches leave AtFlag 0 for every atom; a neighbour index above NAtoms, or naming the atom itself, is
  // stepped over as a neighbour without bonds.
  int32_t RingsInMolecule() const;
  int32_t FindShortestRings(uint16_t AtomIx, RingListType& RingList);
  int32_t FindSSSR(RingListType& RingList);
  int32_t FindNextEndAtom(int32_t AtIx) const;
  int32_t StripfromChains();

  // --- attributes (structure/attributes.cpp), hydrogens (structure/hydrogens.cpp),
  //     formula and weight (structure/molecular_formula.cpp) ---
  int32_t CalcAttributes();
  void ClearAttributes();
  int32_t NrHAtoms(int32_t AtIx) const;
  int32_t CalcMissingH() const;
  // Atoms without a valid element (0, or above 103) are left out of the
  // formula and the weight.
  [[nodiscard]] bool CalcMolecularFormula(TFormulaRec& BForm) const;
  double CalcChemMolWeight() const;
  int32_t AtomCount(uint8_t AtNum) const;

  // --- MDL CTAB and molfile reader and writers (formats/mdl_reader.cpp,
  //     formats/mdl_writer.cpp) ---
  // Fixed columns, lenient numbers: these readers raise no exception. False
  // for an atom count outside 1 to 63 (the table is left as it was), a bond
  // type above 4, or a property-block value a table cannot hold (the table is
  // loaded then). After a complete bond block the property block is read up
  // to "M  END": its "M  CHG" and "M  ISO" lines supersede the atom block's
  // charges and mass differences. Files are read record by record, with
  // failures reported and passed over, through TRecordReader (Vyl_records.h).
  [[nodiscard]] bool ReadFromMDLCTabFile(TTextFile& InFile);
  [[nodiscard]] bool ReadFromMDLCTabStream(TStream& InStream);
  [[nodiscard]] bool ReadFromMDLMolFile(TTextFile& InFile);
  [[nodiscard]] bool ReadFromMDLMolStream(TStream& InStream);
  void WriteToMDLCTabFile(TTextFile& OutFile) const;
  void WriteToMDLCTabStream(TStream& OutStream) const;
  void WriteToMDLMolFile(TTextFile& OutFile, const std::string& User,
                         const std::string& ProgName, int32_t Regnum,
                         const std::string& comment) const;
  void WriteToMDLMolStream(TStream& OutStream, const std::string& User,
                           const std::string& ProgName, int32_t Regnum,
                           const std::string& comment) const;
  // MolConnX input file (formats/molconnx_writer.cpp); Option is the
  // structure's identification number.
  void WriteToMolConnXFile(int32_t Option, TTextFile& OutFile) const;

  // --- SD file reader (formats/sd_reader.cpp) ---
  // One record, its atom and bond lines read as free-format items. Raises
  // EInOutError on a malformed number, leaving the file inside the record
  // and the table as far as it was filled; TRecordReader reads SD files
  // without either.
  [[nodiscard]] bool ReadFromMDLSDFile(TTextFile& InFile, TProps& properties);

  // --- plain-text CONTAB and CTABG formats (formats/cleartext.cpp) ---
  // All three raise EInOutError on a malformed number.
  [[nodiscard]] bool ReadFromClearTextFile(TTextFile& InFile);
  [[nodiscard]] bool ReadConnTabBody(TTextFile& InFile);
  [[nodiscard]] bool ReadFromClearTextFileCTABG(TTextFile& InFile);
  void WriteToClearTextFile(TTextFile& OutFile) const;

  // --- substructure search (structure/substructure.cpp, structure/atom_template.cpp) ---
  // True when CTabSmall occurs in this molecule; MatchedAtoms then flags the
  // atoms of the match. Unless WriteTrace is false, the search appends its
  // trace to "substrct.txt" in the current directory.
  bool SearchSubStruc(const TCTab& CTabSmall, AtFlagType& MatchedAtoms, bool CompareBonds,
                      bool WriteTrace = true) const;
  // The same search with its trace added to Trace, for callers that search
  // many molecules.
  bool SearchSubStruc(const TCTab& CTabSmall, AtFlagType& MatchedAtoms, bool CompareBonds,
                      TSearchTraceSession& Trace) const;
  bool SumForContained(const TCTab& CTabSmall) const;
  void MatchAtomTemplate(int8_t An, int8_t Nb, const BondListType& TypB,
                         AtListType& AtomsMatched) const;

  // --- fragment counting (structure/fragments.cpp, structure/fragment_code.cpp) ---
  int32_t FragmentCount(FrgType FrgCode) const;
  // FragmentCount of every kind in one pass over the atoms.
  void CountAllFragments(FrgCountType& Counts) const;
  // -1 also for an atom outside 1 to NAtoms and for a neighbour index that
  // names no atom of the table.
  int32_t FragmentCode(int32_t AtIx, int32_t& NOuterBonds) const;

private:
  friend struct mdl::TableAccess;  // the file readers fill the entries directly
  // Resets count, name, CAS number, unit and all entries, without notifying.
  void ResetTable();
  bool ValidAtom(int32_t AtIx) const { return AtIx >= 1 && AtIx <= FNumValidAtoms; }
  // The substructure search, with its trace added to TraceOut unless null.
  bool SearchSubStrucTo(const TCTab& CTabSmall, AtFlagType& MatchedAtoms, bool CompareBonds,
                        TTextAppender* TraceOut) const;
  // Removes from every list the slots that name no atom 1 to NAtoms or the
  // atom itself, closing the gaps (formats/cleartext.cpp).
  void DropNeighboursOutsideTable();

  TNotifyEvent FOnChange;
  int32_t FNumValidAtoms = 0;  // always 0 to MaxAtoms
  std::string FStrucName;
  int32_t FCASNr = 0;
  CoordUnitType FCoordUnit = cuUnknown;
  std::array<CTElem, MaxAtoms + 1> FAtomEntries{};
};

}  // namespace vyl
