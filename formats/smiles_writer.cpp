// Canonical SMILES writer. The table is first turned into the graph that
// will be written: hydrogen atoms folded into their neighbour's count,
// aromatic bonds of type 4 resolved into a Kekulé structure, aromatic rings
// found, and each atom's text chosen. A canonical ranking of that graph
// (canonical_rank.h) then fixes where the text starts and in which order
// branches and ring closures are written.
#include "Vyl_smiles.h"
#include "bond_view.h"
#include "canonical_rank.h"
#include "kekule.h"
#include "mdl_ctab.h"
#include "ring_bonds.h"
#include "smiles_valence.h"

#include <Vyl_cdata.h>

#include <algorithm>
#include <array>
#include <utility>

namespace vyl {

namespace {

constexpr uint8_t Hydrogen = 1;
constexpr uint8_t AromaticBond = 4;
constexpr int kMaxBonds = MaxAtoms * MaxConn / 2 + 1;
constexpr int kMaxRingSize = 7;
constexpr int kMaxRingOutline = 12;

struct TMolAtom {
  uint8_t Z = 0;
  int16_t Mass = 0;  // written isotope, 0 none
  int8_t Charge = 0;
  int8_t H = 0;
  bool Aromatic = false;
  bool Bracket = false;
  uint8_t Degree = 0;
  std::array<uint8_t, MaxConn> Nbr{};
  std::array<uint16_t, MaxConn> Bond{};
};

struct TMolBond {
  uint8_t A = 0, B = 0;
  uint8_t Order = 1;        // 1, 2, 3, or 4 for an aromatic bond that stays so
  bool InRing = false;
  bool Aromatic = false;    // written without a symbol between aromatic atoms
};

// The molecule as it is written.
class TMol {
public:
  explicit TMol(const TCTab& Tab);
  std::string Write();

private:
  int AddBond(int a, int b, uint8_t Order);
  void ResolveAromaticBonds();
  void FindAromaticRings();
  void ChooseAtomForms();
  void FillRankGraph(canon::TRankGraph& G) const;
  void WriteAtom(int a, std::string& Out) const;
  void WriteBond(int b, std::string& Out) const;

  bool HasDoubleOrTriple(int a, int& Doubles, int& DoubleBond) const;
  bool ReaderPlacesDouble(int a) const;

  int N = 0;
  std::array<TMolAtom, MaxAtoms> Atoms{};
  int NBonds = 0;
  std::array<TMolBond, kMaxBonds> Bonds{};
};

int TMol::AddBond(int a, int b, uint8_t Order) {
  if (NBonds == kMaxBonds || Atoms[a].Degree == MaxConn || Atoms[b].Degree == MaxConn) return -1;
  Bonds[NBonds] = TMolBond{static_cast<uint8_t>(a), static_cast<uint8_t>(b), Order};
  Atoms[a].Nbr[Atoms[a].Degree] = static_cast<uint8_t>(b);
  Atoms[a].Bond[Atoms[a].Degree++] = static_cast<uint16_t>(NBonds);
  Atoms[b].Nbr[Atoms[b].Degree] = static_cast<uint8_t>(a);
  Atoms[b].Bond[Atoms[b].Degree++] = static_cast<uint16_t>(NBonds);
  return NBonds++;
}

TMol::TMol(const TCTab& Tab) {
  const int NTab = Tab.NAtoms();
  struct TTabBond {
    uint8_t A, B, Typ;
  };
  std::array<TTabBond, kMaxBonds> TabBonds{};
  int NTabBonds = 0;
  std::array<int, MaxAtoms + 1> Partners{};
  std::array<bool, MaxAtoms + 1> OnlyPlain{};  // every bond single, to an atom other than hydrogen
  std::fill(OnlyPlain.begin(), OnlyPlain.end(), true);
  bondview::ForEachBond(Tab, [&](int a, int b, uint8_t Typ) {
    if (NTabBonds == kMaxBonds) return;
    TabBonds[NTabBonds++] = {static_cast<uint8_t>(a), static_cast<uint8_t>(b), Typ};
    ++Partners[a];
    ++Partners[b];
    OnlyPlain[a] = OnlyPlain[a] && Typ == 1 && Tab.GetAtNum(b) != Hydrogen;
    OnlyPlain[b] = OnlyPlain[b] && Typ == 1 && Tab.GetAtNum(a) != Hydrogen;
  });
  // A hydrogen atom is written as part of its neighbour's count when it is
  // a plain hydrogen on a single bond to one atom other than hydrogen.
  std::array<int, MaxAtoms + 1> Index{};
  for (int i = 1; i <= NTab; ++i) {
    const CTElem E = Tab.GetAtomEntries(i);
    const int Mass = mdl::MassNumber(E);
    Index[i] = -1;
    if (E.AtNum == Hydrogen && E.Charge == 0 && Mass <= 1 && Partners[i] == 1 && OnlyPlain[i]) continue;
    TMolAtom& A = Atoms[N];
    A.Z = E.AtNum <= 103 ? E.AtNum : 0;
    A.Mass = static_cast<int16_t>(Mass != 0 && Mass != IntAtWeight(A.Z) ? Mass : 0);
    A.Charge = E.Charge;
    Index[i] = N++;
  }
  for (int k = 0; k < NTabBonds; ++k) {
    const TTabBond& B = TabBonds[k];
    if (Index[B.A] >= 0 && Index[B.B] >= 0)
      AddBond(Index[B.A], Index[B.B], B.Typ >= 1 && B.Typ <= AromaticBond ? B.Typ : 1);
  }
  // Hydrogens: the table's count less the hydrogen atoms written as atoms.
  for (int i = 1; i <= NTab; ++i) {
    if (Index[i] < 0) continue;
    TMolAtom& A = Atoms[Index[i]];
    int Written = 0;
    for (int k = 0; k < A.Degree; ++k) Written += Atoms[A.Nbr[k]].Z == Hydrogen;
    A.H = static_cast<int8_t>(std::clamp(Tab.NrHAtoms(i) - Written, 0, 99));
  }

  const auto Degree = [this](int v) { return static_cast<int>(Atoms[v].Degree); };
  const auto Edge = [this](int v, int k) { return std::pair<int, int>{Atoms[v].Nbr[k], Atoms[v].Bond[k]}; };
  std::array<bool, kMaxBonds> InRing{};
  graph::MarkRingBonds(N, NBonds, Degree, Edge, InRing);
  for (int b = 0; b < NBonds; ++b) Bonds[b].InRing = InRing[b];

  ResolveAromaticBonds();
  FindAromaticRings();
  ChooseAtomForms();
}

// Bonds of type 4 become single and double bonds where the atoms allow a
// Kekulé structure; otherwise they stay aromatic as the table has them.
void TMol::ResolveAromaticBonds() {
  std::array<int, MaxAtoms> Node{};
  int NNodes = 0;
  bool Any = false;
  for (int a = 0; a < N; ++a) {
    Node[a] = -1;
    const TMolAtom& A = Atoms[a];
    int Used = A.H, Aromatic = 0;
    for (int k = 0; k < A.Degree; ++k) {
      const uint8_t Order = Bonds[A.Bond[k]].Order;
      Aromatic += Order == AromaticBond;
      Used += Order == AromaticBond ? 1 : Order;
    }
    if (Aromatic == 0) continue;
    Any = true;
    if (smiles::TakesDoubleBond(A.Z, A.Charge, Used, true)) Node[a] = NNodes++;
  }
  if (!Any) return;
  kekule::TMatcher M;
  M.Reset(NNodes);
  for (int b = 0; b < NBonds; ++b)
    if (Bonds[b].Order == AromaticBond && Node[Bonds[b].A] >= 0 && Node[Bonds[b].B] >= 0)
      M.AddEdge(Node[Bonds[b].A], Node[Bonds[b].B]);
  std::array<int, kekule::MaxNodes> Mate{};
  M.Match(Mate);
  for (int v = 0; v < NNodes; ++v)
    if (Mate[v] < 0) return;
  for (int b = 0; b < NBonds; ++b) {
    TMolBond& B = Bonds[b];
    if (B.Order != AromaticBond) continue;
    B.Order = Node[B.A] >= 0 && Mate[Node[B.A]] == Node[B.B] ? 2 : 1;
  }
}

bool TMol::HasDoubleOrTriple(int a, int& Doubles, int& DoubleBond) const {
  Doubles = 0;
  DoubleBond = -1;
  bool Triple = false;
  for (int k = 0; k < Atoms[a].Degree; ++k) {
    const int b = Atoms[a].Bond[k];
    if (Bonds[b].Order == 2) {
      ++Doubles;
      DoubleBond = b;
    }
    Triple |= Bonds[b].Order == 3;
  }
  return Doubles > 0 || Triple;
}

// Whether the reader, seeing atom a written aromatic (its ring bonds counted
// once), would give it the double bond it has; an over-valent atom would
// lose it, and its ring must then be written as the Kekule structure.
bool TMol::ReaderPlacesDouble(int a) const {
  const TMolAtom& A = Atoms[a];
  int Used = A.H;
  for (int k = 0; k < A.Degree; ++k) {
    const TMolBond& B = Bonds[A.Bond[k]];
    Used += B.InRing && B.Order <= 2 ? 1 : B.Order;
  }
  return smiles::TakesDoubleBond(A.Z, A.Charge, Used, true);
}

// Aromatic rings: rings of up to seven atoms (or the outline of fused
// rings) whose pi electrons number 4n + 2. An atom gives one electron for a double bond that lies in a ring
// (in this ring or a fused one, so every Kekulé structure counts alike),
// two for a lone pair (pyrrole nitrogen, furan oxygen, a carbanion) and none
// as an empty orbital (a carbenium ion, boron).
void TMol::FindAromaticRings() {
  std::array<int8_t, MaxAtoms> Electrons{};
  for (int a = 0; a < N; ++a) {
    Electrons[a] = -1;
    const TMolAtom& A = Atoms[a];
    if (!smiles::HasAromaticSymbol(A.Z)) continue;
    int Doubles = 0, DoubleBond = -1, RingBonds = 0;
    for (int k = 0; k < A.Degree; ++k) RingBonds += Bonds[A.Bond[k]].InRing;
    if (RingBonds < 2) continue;
    const int Neighbours = A.Degree + A.H;
    if (HasDoubleOrTriple(a, Doubles, DoubleBond)) {
      if (Doubles == 1 && Bonds[DoubleBond].InRing && Bonds[DoubleBond].Order == 2 && ReaderPlacesDouble(a))
        Electrons[a] = 1;
      // A double bond of type 4 left unresolved is written aromatic anyway.
      continue;
    }
    const int Group = A.Z == 5 ? 3 : A.Z == 6 ? 4 : (A.Z == 7 || A.Z == 15 || A.Z == 33) ? 5 : 6;
    const int Free = Group - A.Charge - Neighbours;  // electrons not in bonds
    if (Neighbours != 3 && !(Neighbours == 2 && Group - A.Charge >= 6)) continue;
    if (Free == 2 || Free == 4) Electrons[a] = 2;   // a lone pair enters the ring
    else if (Free == 0) Electrons[a] = 0;           // an empty orbital
  }

  // Every ring of up to seven candidate atoms, by depth-first paths that
  // start at their lowest atom. Where candidates with a double bond are
  // left over, rings of up to twelve (the outline of two fused rings, as in
  // azulene) are tried as well: their double bonds could otherwise be drawn
  // in two ways.
  std::array<int, kMaxRingOutline> Path{};
  std::array<int, kMaxRingOutline> PathBond{};
  std::array<int, kMaxRingOutline> Slot{};
  std::array<bool, MaxAtoms> OnPath{};
  const auto Mark = [&](int Length) {
    int Sum = 0;
    for (int i = 0; i < Length; ++i) Sum += Electrons[Path[i]];
    if (Sum % 4 != 2) return;
    for (int i = 0; i < Length; ++i) {
      Atoms[Path[i]].Aromatic = true;
      Bonds[PathBond[i]].Aromatic = true;
    }
  };
  const auto FindRings = [&](int MaxSize) {
    for (int Start = 0; Start < N; ++Start) {
      if (Electrons[Start] < 0) continue;
      // Slot[d] is the next neighbour to try at depth d.
      int Depth = 0;
      Path[0] = Start;
      OnPath[Start] = true;
      Slot[0] = 0;
      while (Depth >= 0) {
        const int v = Path[Depth];
        if (Slot[Depth] >= Atoms[v].Degree) {
          OnPath[v] = false;
          --Depth;
          continue;
        }
        const int k = Slot[Depth]++;
        const int w = Atoms[v].Nbr[k];
        const int b = Atoms[v].Bond[k];
        if (!Bonds[b].InRing || Electrons[w] < 0 || w < Start) continue;
        if (w == Start) {
          if (Depth >= 2) {
            PathBond[Depth] = b;
            Mark(Depth + 1);
          }
          continue;
        }
        if (OnPath[w] || Depth + 1 >= MaxSize) continue;
        PathBond[Depth] = b;
        Path[++Depth] = w;
        OnPath[w] = true;
        Slot[Depth] = 0;
      }
    }
  };
  FindRings(kMaxRingSize);
  bool LeftOver = false;
  for (int a = 0; a < N; ++a) LeftOver |= Electrons[a] == 1 && !Atoms[a].Aromatic;
  if (LeftOver) FindRings(kMaxRingOutline);
  // Ring bonds between aromatic atoms are written aromatic, so that the
  // reader places their double bonds again; so are type-4 bonds left over.
  for (int b = 0; b < NBonds; ++b) {
    TMolBond& B = Bonds[b];
    if (B.Order == AromaticBond) {
      B.Aromatic = true;
      Atoms[B.A].Aromatic = Atoms[B.B].Aromatic = true;
    }
  }
  for (int b = 0; b < NBonds; ++b) {
    TMolBond& B = Bonds[b];
    if (Atoms[B.A].Aromatic && Atoms[B.B].Aromatic && B.InRing && B.Order <= 2) B.Aromatic = true;
  }
}

// Organic-subset atoms are written bare when the reader would give them the
// same hydrogens (and, when aromatic, the same double bond); everything
// else goes into brackets.
void TMol::ChooseAtomForms() {
  for (int a = 0; a < N; ++a) {
    TMolAtom& A = Atoms[a];
    if (A.Aromatic && !smiles::HasAromaticSymbol(A.Z)) A.Aromatic = false;
    bool Bare = A.Mass == 0 && A.Charge == 0 && (smiles::InOrganicSubset(A.Z) || (A.Z == 0 && A.H == 0));
    if (Bare && A.Z != 0) {
      int Used = 0, BondSum = 0;
      bool DoubleInRing = false, Unresolved = false;
      for (int k = 0; k < A.Degree; ++k) {
        const TMolBond& B = Bonds[A.Bond[k]];
        const int Order = B.Order == AromaticBond ? 1 : B.Order;
        Used += B.Aromatic ? 1 : Order;
        BondSum += Order;
        DoubleInRing |= B.Aromatic && B.Order == 2;
        Unresolved |= B.Order == AromaticBond;
      }
      if (A.Aromatic) {
        // The reader must give the atom its double bond exactly when the
        // Kekulé structure has one (bonds left as type 4 have none to match).
        const bool Takes = smiles::TakesDoubleBond(A.Z, 0, Used, false);
        Bare = Takes == DoubleInRing || Unresolved;
        BondSum = Used + (Takes ? 1 : 0);
      }
      Bare = Bare && smiles::ImplicitHydrogens(A.Z, BondSum) == A.H;
    }
    A.Bracket = !Bare;
  }
}

void TMol::FillRankGraph(canon::TRankGraph& G) const {
  G.N = N;
  for (int a = 0; a < N; ++a) {
    const TMolAtom& A = Atoms[a];
    // Fewer neighbours first, so that a part starts at a chain end.
    G.Invariant[a] = (uint64_t{A.Degree} << 56) | (uint64_t{A.Z} << 48) | (uint64_t(uint16_t(A.Mass)) << 32) |
                     (uint64_t(uint8_t(A.Charge)) << 24) | (uint64_t(uint8_t(A.H)) << 16) |
                     (uint64_t{A.Aromatic} << 8);
    G.Degree[a] = A.Degree;
    for (int k = 0; k < A.Degree; ++k) {
      const TMolBond& B = Bonds[A.Bond[k]];
      G.Nbr[a][k] = A.Nbr[k];
      G.BondClass[a][k] = static_cast<uint8_t>(B.Aromatic ? 4 : B.Order);
    }
  }
}

void TMol::WriteAtom(int a, std::string& Out) const {
  const TMolAtom& A = Atoms[a];
  std::string Symbol = A.Z == 0 ? "*" : CElemSymb(A.Z);
  if (A.Aromatic) Symbol[0] = static_cast<char>(Symbol[0] - 'A' + 'a');
  if (!A.Bracket) {
    Out += Symbol;
    return;
  }
  Out += '[';
  if (A.Mass != 0) Out += std::to_string(A.Mass);
  Out += Symbol;
  if (A.H > 0) {
    Out += 'H';
    if (A.H > 1) Out += std::to_string(A.H);
  }
  if (A.Charge != 0) {
    Out += A.Charge > 0 ? '+' : '-';
    const int Magnitude = A.Charge > 0 ? A.Charge : -A.Charge;
    if (Magnitude > 1) Out += std::to_string(Magnitude);
  }
  Out += ']';
}

// Aromatic bonds go without a symbol; a single bond between two aromatic
// atoms needs one, or it would be read as aromatic.
void TMol::WriteBond(int b, std::string& Out) const {
  const TMolBond& B = Bonds[b];
  if (B.Aromatic) return;
  if (B.Order == 2) Out += '=';
  else if (B.Order == 3) Out += '#';
  else if (B.Order == AromaticBond) Out += ':';
  else if (Atoms[B.A].Aromatic && Atoms[B.B].Aromatic) Out += '-';
}

std::string TMol::Write() {
  if (N == 0) return {};
  canon::TRankGraph G;
  FillRankGraph(G);
  std::array<int, MaxAtoms> Rank{};
  canon::CanonicalRanks(G, Rank);

  // Neighbours of every atom in rank order.
  std::array<std::array<uint8_t, MaxConn>, MaxAtoms> Order{};
  for (int a = 0; a < N; ++a) {
    for (int k = 0; k < Atoms[a].Degree; ++k) Order[a][k] = static_cast<uint8_t>(k);
    std::sort(Order[a].begin(), Order[a].begin() + Atoms[a].Degree,
              [&](uint8_t x, uint8_t y) { return Rank[Atoms[a].Nbr[x]] < Rank[Atoms[a].Nbr[y]]; });
  }

  // First pass: the spanning forest in canonical order, and the ring
  // closure bonds with the atom that opens each.
  std::array<int, MaxAtoms> Visit{};
  std::fill(Visit.begin(), Visit.begin() + N, -1);
  std::array<int, MaxAtoms> ParentBond{};
  std::array<bool, kMaxBonds> Closure{};
  std::array<int, MaxAtoms> Roots{};
  int NRoots = 0, Counter = 0;
  std::array<int, MaxAtoms> ByRank{};
  for (int a = 0; a < N; ++a) ByRank[Rank[a]] = a;
  std::array<int, MaxAtoms> Stack{};
  std::array<int, MaxAtoms> Next{};
  for (int r = 0; r < N; ++r) {
    const int Root = ByRank[r];
    if (Visit[Root] >= 0) continue;
    Roots[NRoots++] = Root;
    int Top = 0;
    Stack[Top++] = Root;
    Visit[Root] = Counter++;
    ParentBond[Root] = -1;
    Next[Root] = 0;
    while (Top > 0) {
      const int v = Stack[Top - 1];
      if (Next[v] >= Atoms[v].Degree) {
        --Top;
        continue;
      }
      const int k = Order[v][Next[v]++];
      const int w = Atoms[v].Nbr[k];
      const int b = Atoms[v].Bond[k];
      if (b == ParentBond[v]) continue;
      if (Visit[w] < 0) {
        Visit[w] = Counter++;
        ParentBond[w] = b;
        Next[w] = 0;
        Stack[Top++] = w;
      } else if (Visit[w] < Visit[v]) {
        Closure[b] = true;  // w is an ancestor: the ring closes at v
      }
    }
  }

  // Ring closures of each atom: those it opens (the partner comes later)
  // and those it closes, each with its digit once opened.
  std::array<int, kMaxBonds> Digit{};
  std::array<bool, 100> DigitUsed{};
  std::string Out;
  Out.reserve(static_cast<size_t>(N) * 3);
  const auto WriteDigit = [&](int d) {
    if (d < 10) {
      Out += static_cast<char>('0' + d);
    } else {
      Out += '%';
      Out += static_cast<char>('0' + d / 10);
      Out += static_cast<char>('0' + d % 10);
    }
  };
  // Second pass: an atom, its ring closures (closings first, which frees
  // their digits, then openings), then its tree children in rank order, all
  // but the last in parentheses.
  const auto Emit = [&](const auto& Self, int v) -> void {
    WriteAtom(v, Out);
    for (int j = 0; j < Atoms[v].Degree; ++j) {
      const int k = Order[v][j];
      const int b = Atoms[v].Bond[k];
      if (!Closure[b] || Visit[Atoms[v].Nbr[k]] > Visit[v]) continue;
      WriteBond(b, Out);
      WriteDigit(Digit[b]);
      DigitUsed[static_cast<size_t>(Digit[b])] = false;
    }
    for (int j = 0; j < Atoms[v].Degree; ++j) {
      const int k = Order[v][j];
      const int b = Atoms[v].Bond[k];
      if (!Closure[b] || Visit[Atoms[v].Nbr[k]] < Visit[v]) continue;
      int d = 1;
      while (d < 99 && DigitUsed[static_cast<size_t>(d)]) ++d;
      DigitUsed[static_cast<size_t>(d)] = true;
      Digit[b] = d;
      WriteDigit(d);
    }
    std::array<int, MaxConn> Children{};
    int NChildren = 0;
    for (int j = 0; j < Atoms[v].Degree; ++j) {
      const int k = Order[v][j];
      if (ParentBond[Atoms[v].Nbr[k]] == Atoms[v].Bond[k] && Visit[Atoms[v].Nbr[k]] > Visit[v])
        Children[NChildren++] = k;
    }
    for (int c = 0; c < NChildren; ++c) {
      const int k = Children[c];
      const bool Branch = c + 1 < NChildren;
      if (Branch) Out += '(';
      WriteBond(Atoms[v].Bond[k], Out);
      Self(Self, Atoms[v].Nbr[k]);
      if (Branch) Out += ')';
    }
  };
  for (int r = 0; r < NRoots; ++r) {
    if (r > 0) Out += '.';
    Emit(Emit, Roots[r]);
  }
  return Out;
}

}  // namespace

std::string WriteSmiles(const TCTab& Table) {
  TMol Mol(Table);
  return Mol.Write();
}

}  // namespace vyl
