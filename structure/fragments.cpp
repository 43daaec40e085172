// Fragment counts: bonds by type, branch points and functional groups, found
// among the atoms and bonds stored in the table (hydrogens that are not
// stored take no part).
#include "Vyl_cstruct.h"

#include <initializer_list>

namespace vyl {

namespace {

constexpr uint8_t C = 6, N = 7, O = 8, S = 16, Cl = 17, Br = 35, I = 53;
constexpr int Single = 1, Double = 2, Triple = 3, Aromatic = 4;

// Read-only view of one atom a: E(a), NB(a), neighbour n_k and bond type t_k
// of slot k. A slot naming no atom of the table reads as element 0 with no
// bonds.
class AtomView {
public:
  AtomView(const TCTab& T, int a) : T(T), a(a), NB(T.GetNBonds(a)) {}

  uint8_t E() const { return T.GetAtNum(a); }
  int Charge() const { return T.GetCharge(a); }
  int Bonds() const { return NB; }
  int n(int k) const { return T.GetConnTo(a, k); }
  int t(int k) const { return T.GetTypConn(a, k); }
  AtomView Neighbour(int k) const { return AtomView(T, n(k)); }

  // Slots 1 to Last (default NB) with a neighbour of element Z by bond Typ.
  int CountBy(uint8_t Z, int Typ, int Last = -1) const {
    int Count = 0;
    for (int k = 1, End = Last < 0 ? NB : Last; k <= End; ++k)
      if (T.GetAtNum(n(k)) == Z && t(k) == Typ) ++Count;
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
        if (T.GetAtNum(n(k)) == Z) return true;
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
  const TCTab& T;
  int a;
  int NB;
};

// What one atom adds to the count. For the bond kinds that is the number of
// its bond slots of that kind; the sum counts every bond twice.
int Contribution(FrgType Kind, const AtomView& A) {
  const auto BondSlots = [&A](int Typ, bool CarbonCarbon) {
    if (CarbonCarbon && A.E() != C) return 0;
    int Count = 0;
    for (int k = 1; k <= A.Bonds(); ++k)
      if (A.t(k) == Typ && (!CarbonCarbon || A.Neighbour(k).E() == C)) ++Count;
    return Count;
  };
  const int NB = A.Bonds();
  switch (Kind) {
    case FrgType::NSglBnd: return BondSlots(Single, false);
    case FrgType::NCCSgl: return BondSlots(Single, true);
    case FrgType::NDblBnd: return BondSlots(Double, false);
    case FrgType::NCCDbl: return BondSlots(Double, true);
    case FrgType::NTrplBnd: return BondSlots(Triple, false);
    case FrgType::NCCTrpl: return BondSlots(Triple, true);
    case FrgType::NAroBnd: return BondSlots(Aromatic, false);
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

bool IsBondKind(FrgType Kind) { return Kind <= FrgType::NAroBnd; }

}  // namespace

int32_t TCTab::FragmentCount(FrgType FrgCode) const {
  if (FrgCode > FrgType::NNH2) return 0;
  int32_t Sum = 0;
  for (int a = 1; a <= FNumValidAtoms; ++a) Sum += Contribution(FrgCode, AtomView(*this, a));
  // A bond listed on one side only counts a half, rounded down.
  return IsBondKind(FrgCode) ? Sum / 2 : Sum;
}

}  // namespace vyl
