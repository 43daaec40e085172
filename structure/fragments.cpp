// Fragment counts: bonds by type, branch points and functional groups, found
// among the atoms and bonds stored in the table (hydrogens that are not
// stored take no part).
#include "Vyl_cstruct.h"

#include <array>
#include <initializer_list>
#include <string_view>

namespace vyl {

namespace {

constexpr uint8_t C = 6, N = 7, O = 8, S = 16, Cl = 17, Br = 35, I = 53;
constexpr int Single = 1, Double = 2, Triple = 3, Aromatic = 4;

// The atom entries of a table with each atom's bond count, taken once per
// count. An index naming no atom of the table reads as a cleared entry
// (element 0, no bonds).
class TableView {
public:
  TableView(const TCTab& T, const std::array<CTElem, MaxAtoms + 1>& Entries)
      : Entries(Entries), NAtoms(T.NAtoms()) {
    for (int a = 1; a <= NAtoms; ++a) NB[a] = static_cast<uint8_t>(T.GetNBonds(a));
  }
  int NumAtoms() const { return NAtoms; }
  bool Valid(int a) const { return a >= 1 && a <= NAtoms; }
  const CTElem& Entry(int a) const { return Valid(a) ? Entries[a] : Cleared; }
  int Bonds(int a) const { return Valid(a) ? NB[a] : 0; }

private:
  static constexpr CTElem Cleared{};
  const std::array<CTElem, MaxAtoms + 1>& Entries;
  int NAtoms;
  std::array<uint8_t, MaxAtoms + 1> NB{};
};

// Read-only view of one atom a: E(a), NB(a), neighbour n_k and bond type t_k
// of slot k (1 to MaxConn).
class AtomView {
public:
  AtomView(const TableView& T, int a) : T(&T), AE(&T.Entry(a)), NB(T.Bonds(a)) {}

  uint8_t E() const { return AE->AtNum; }
  int Charge() const { return AE->Charge; }
  int Bonds() const { return NB; }
  int n(int k) const { return AE->ConnTo[k]; }
  int t(int k) const { return AE->TypConn[k]; }
  AtomView Neighbour(int k) const { return AtomView(*T, n(k)); }
  uint8_t NeighbourE(int k) const { return T->Entry(n(k)).AtNum; }

  // Slots 1 to Last (default NB) with a neighbour of element Z by bond Typ.
  int CountBy(uint8_t Z, int Typ, int Last = -1) const {
    int Count = 0;
    for (int k = 1, End = Last < 0 ? NB : Last; k <= End; ++k)
      if (NeighbourE(k) == Z && t(k) == Typ) ++Count;
    return Count;
  }
  bool Has(uint8_t Z, int Typ) const { return CountBy(Z, Typ) > 0; }

  bool HasBondOfType(int Typ, int Last) const {
    for (int k = 1; k <= Last; ++k)
      if (t(k) == Typ) return true;
    return false;
  }
  bool HasAromaticBond() const { return HasBondOfType(Aromatic, NB); }
  bool HasNeighbourOf(std::initializer_list<uint8_t> Zs) const {
    for (int k = 1; k <= NB; ++k)
      for (uint8_t Z : Zs)
        if (NeighbourE(k) == Z) return true;
    return false;
  }

  bool IsCarbonyl() const { return E() == C && Has(O, Double); }
  // Slots 1 to Count all single bonds to neighbours that are neither
  // nitrogen nor a carbonyl carbon: the nitrogen of a plain amine.
  bool AmineNeighbours(int Count) const {
    for (int k = 1; k <= Count; ++k) {
      const AtomView m = Neighbour(k);
      if (t(k) != Single || m.E() == N || m.IsCarbonyl()) return false;
    }
    return true;
  }
  // Slot k is a single bond and slot Other holds a terminal nitrogen whose
  // own first bond is not triple.
  bool HydrazinePair(int k, int Other) const {
    const AtomView m = Neighbour(Other);
    return t(k) == Single && m.E() == N && m.Bonds() == 1 && m.t(1) < Triple;
  }

private:
  const TableView* T;
  const CTElem* AE;
  int NB;
};

// The first seven kinds count bonds: NSglBnd, NCCSgl, NDblBnd, NCCDbl,
// NTrplBnd, NCCTrpl, NAroBnd, that is bond type Typ at 2 (Typ - 1) and its
// carbon-carbon bonds right after.
constexpr int NumBondKinds = static_cast<int>(FrgType::NAroBnd) + 1;
using BondSlotCounts = std::array<int, NumBondKinds>;

bool IsBondKind(FrgType Kind) { return Kind <= FrgType::NAroBnd; }

// The bond slots of atom A of each bond kind; summed over all atoms, every
// bond counts twice.
BondSlotCounts BondSlots(const AtomView& A) {
  BondSlotCounts Counts{};
  const bool Carbon = A.E() == C;
  for (int k = 1; k <= A.Bonds(); ++k) {
    const int Typ = A.t(k);
    if (Typ < Single || Typ > Aromatic) continue;
    ++Counts[static_cast<size_t>(2 * (Typ - 1))];
    if (Carbon && Typ != Aromatic && A.NeighbourE(k) == C) ++Counts[static_cast<size_t>(2 * Typ - 1)];
  }
  return Counts;
}

// What one atom adds to the count. For the bond kinds that is the number of
// its bond slots of that kind; the sum counts every bond twice. Inlined, so
// that a call with a constant kind comes down to the code of that kind.
[[gnu::always_inline]] inline int Contribution(FrgType Kind, const AtomView& A) {
  const int NB = A.Bonds();
  switch (Kind) {
    case FrgType::NSglBnd:
    case FrgType::NCCSgl:
    case FrgType::NDblBnd:
    case FrgType::NCCDbl:
    case FrgType::NTrplBnd:
    case FrgType::NCCTrpl:
    case FrgType::NAroBnd: return BondSlots(A)[static_cast<size_t>(Kind)];
    case FrgType::NBranch: return NB > 2;
    case FrgType::XCnt: return A.E() == Cl || A.E() == Br;
    case FrgType::COOH:
    case FrgType::COO: {
      if (A.E() != C || NB != 3 || A.CountBy(O, Double, 3) == 0) return 0;
      for (int k = 1; k <= 3; ++k) {
        const AtomView m = A.Neighbour(k);
        if (m.E() != O || A.t(k) != Single) continue;
        if (Kind == FrgType::COOH ? m.Bonds() == 1 : m.Bonds() > 1) return 1;
      }
      return 0;
    }
    case FrgType::NO2: {
      if (A.E() != N || NB != 3) return 0;
      const int DoubleO = A.CountBy(O, Double, 3);
      const int SingleO = A.CountBy(O, Single, 3);
      return DoubleO >= 2 || (DoubleO == 1 && SingleO == 1 && A.Charge() == 1);
    }
    case FrgType::AnyCO: return A.E() == C && NB <= 3 && A.Has(O, Double);
    case FrgType::AroCl:
    case FrgType::AroBr:
      return A.E() == (Kind == FrgType::AroCl ? Cl : Br) &&
             A.Neighbour(1).HasBondOfType(Aromatic, MaxConn);
    case FrgType::AnyOH: return A.E() == O && NB == 1 && A.t(1) == Single;
    case FrgType::PhOH:
      return A.E() == O && NB == 1 && A.t(1) == Single && A.Neighbour(1).E() == C &&
             A.Neighbour(1).HasAromaticBond();
    case FrgType::NH2: return A.E() == N && NB == 1 && A.AmineNeighbours(1);
    case FrgType::NHR: return A.E() == N && NB == 2 && A.AmineNeighbours(2);
    case FrgType::NR2: return A.E() == N && NB == 3 && A.AmineNeighbours(3);
    case FrgType::NCON:
      return A.E() == C && NB == 3 && A.CountBy(O, Double, 3) == 1 && A.CountBy(N, Single, 3) == 2;
    case FrgType::CN: return A.E() == C && NB == 2 && A.CountBy(N, Triple, 2) > 0;
    case FrgType::CONR2:
      return A.E() == C && NB == 3 && A.CountBy(O, Double, 3) == 1 && A.CountBy(N, Single, 3) == 1;
    case FrgType::CHO:
      return A.E() == C && NB <= 2 && !(A.t(1) == Double && A.t(2) == Double) && A.Has(O, Double);
    case FrgType::COX: return A.E() == C && NB <= 3 && A.Has(O, Double) && A.HasNeighbourOf({Cl, Br, I});
    case FrgType::AnySO: return A.E() == S && NB <= 3 && A.Has(O, Double);
    case FrgType::OCH3: {
      if (A.E() != O || NB != 2) return 0;
      const auto Methyl = [](const AtomView& m) { return m.E() == C && m.Bonds() == 1; };
      return Methyl(A.Neighbour(1)) || Methyl(A.Neighbour(2));
    }
    case FrgType::NO: return A.E() == N && NB == 2 && A.Has(O, Double);
    case FrgType::NNH2:
      if (A.E() != N || NB != 2) return 0;
      return A.HydrazinePair(1, 2) + A.HydrazinePair(2, 1);
  }
  return 0;
}

template <FrgType... Kinds>
void AddContributions(const AtomView& A, FrgCountType& Counts) {
  ((Counts[static_cast<size_t>(Kinds)] += Contribution(Kinds, A)), ...);
}

// Adds what atom A gives to the kinds other than the bond kinds. Each of them
// asks for one centre element, but for NBranch, so only those of A's element
// are asked.
void AddGroupContributions(const AtomView& A, FrgCountType& Counts) {
  using enum FrgType;
  switch (A.E()) {
    case C: AddContributions<NBranch, COOH, COO, AnyCO, NCON, CN, CONR2, CHO, COX>(A, Counts); break;
    case N: AddContributions<NBranch, NO2, NH2, NHR, NR2, NO, NNH2>(A, Counts); break;
    case O: AddContributions<NBranch, AnyOH, PhOH, OCH3>(A, Counts); break;
    case S: AddContributions<NBranch, AnySO>(A, Counts); break;
    case Cl: AddContributions<NBranch, XCnt, AroCl>(A, Counts); break;
    case Br: AddContributions<NBranch, XCnt, AroBr>(A, Counts); break;
    default: AddContributions<NBranch>(A, Counts); break;
  }
}

// A bond listed on one side only counts a half, rounded down.
int32_t Total(FrgType Kind, int32_t Sum) { return IsBondKind(Kind) ? Sum / 2 : Sum; }

}  // namespace

std::string_view FragmentName(FrgType Kind) {
  static constexpr std::array<std::string_view, NumFrgTypes> kNames = {
      "NSglBnd", "NCCSgl", "NDblBnd", "NCCDbl", "NTrplBnd", "NCCTrpl", "NAroBnd", "NBranch", "XCnt", "COOH",
      "COO",     "NO2",    "AnyCO",   "AroCl",  "AroBr",    "AnyOH",   "PhOH",    "NH2",     "NHR",  "NR2",
      "NCON",    "CN",     "CONR2",   "CHO",    "COX",      "AnySO",   "OCH3",    "NO",      "NNH2"};
  const auto Index = static_cast<size_t>(Kind);
  return Index < kNames.size() ? kNames[Index] : std::string_view();
}

int32_t TCTab::FragmentCount(FrgType FrgCode) const {
  if (FrgCode > FrgType::NNH2) return 0;
  const TableView T(*this, FAtomEntries);
  int32_t Sum = 0;
  for (int a = 1; a <= T.NumAtoms(); ++a) Sum += Contribution(FrgCode, AtomView(T, a));
  return Total(FrgCode, Sum);
}

void TCTab::CountAllFragments(FrgCountType& Counts) const {
  Counts.fill(0);
  const TableView T(*this, FAtomEntries);
  for (int a = 1; a <= T.NumAtoms(); ++a) {
    const AtomView A(T, a);
    const BondSlotCounts Bonds = BondSlots(A);
    for (size_t k = 0; k < Bonds.size(); ++k) Counts[k] += Bonds[k];
    AddGroupContributions(A, Counts);
  }
  for (size_t k = 0; k < Counts.size(); ++k) Counts[k] = Total(static_cast<FrgType>(k), Counts[k]);
}

}  // namespace vyl
