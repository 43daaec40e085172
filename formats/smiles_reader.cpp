// SMILES reader: parses the text into atoms and bonds, kekulizes the
// aromatic part, settles the hydrogens against the table's valence rule and
// only then fills the table, so that a failure never leaves it half-written.
#include "Vyl_smiles.h"
#include "kekule.h"
#include "ring_bonds.h"
#include "smiles_valence.h"

#include <Vyl_cdata.h>

#include <algorithm>
#include <array>
#include <utility>

namespace vyl {

namespace {

// AddBond refuses a bond once either atom has MaxConn bonds, so at most MaxAtoms * MaxConn bond
// ends exist and half that many bonds. AddBond does not check NBonds itself, so this bound is what
// keeps Bonds from overflowing.
constexpr int kMaxBonds = MaxAtoms * MaxConn / 2 + 1;
// Ring numbers run from 0 to 9 as one digit and up to 99 with "%"; Rings in Parse is indexed by
// them directly.
constexpr int kRingNumbers = 100;
constexpr int kMaxIsotope = 999;
constexpr int kMaxCharge = 15;
// These limits feed ReadNumber, which fails at the first digit that takes the value past them. For
// example, "[CH16]" fails at the "6".
constexpr int kMaxBracketH = 15;

// None means no bond symbol is pending, and AddBond turns it into Implicit. In Kekulize, Implicit
// and Aromatic bonds are treated alike.
enum class TBondKind : uint8_t { None, Implicit, Single, Double, Triple, Aromatic };

struct TAtom {
  uint8_t Z = 0;
  int16_t Mass = 0;    // 0: the element's default isotope
  int8_t Charge = 0;
  int8_t HCount = 0;   // bracket atoms only
  bool Aromatic = false;
  bool Bracket = false;
  // Used as the error column for faults found after parsing, in Kekulize and Build.
  size_t Pos = 0;  // of its first character
  uint8_t NBonds = 0;
  // Indices into TParser::Bonds. Only the first NBonds entries are valid.
  std::array<uint16_t, MaxConn> Bonds{};
};

struct TBond {
  uint8_t A = 0, B = 0;
  TBondKind Kind = TBondKind::Implicit;
  // Set by Kekulize. Build sums these orders for the bond counts and connections.
  uint8_t Order = 1;
  bool Candidate = false;  // aromatic, may become double
};

struct TRingOpen {
  // -1 marks the ring number as free; Parse resets the entry to this once the ring closes.
  int Atom = -1;
  TBondKind Kind = TBondKind::None;
  size_t Pos = 0;  // of the digit that opened it
};

// Symbols of the elements above 103, which the table cannot hold.
bool IsHeavyElement(std::string_view s) {
  static constexpr std::array<std::string_view, 15> Heavy = {
      "Rf", "Db", "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og"};
  return std::find(Heavy.begin(), Heavy.end(), s) != Heavy.end();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// Implicit counts as Single, so "-" and no symbol agree. Parse never stores Implicit in Pending or
// a ring opening, so there only real kinds meet.
bool SameSingle(TBondKind a, TBondKind b) {
  const auto Norm = [](TBondKind k) { return k == TBondKind::Implicit ? TBondKind::Single : k; };
  return Norm(a) == Norm(b);
}

// The calls must run in order: Parse, then Kekulize, then Build. Each returns false once Fail has
// written the column and message into Err. Prev is the atom that the next atom or ring number
// bonds to; it is -1 at the start and after ".".
class TParser {
public:
  TParser(std::string_view Text, TSmilesError& Error) : S(Text), Err(Error) {}

  bool Parse();
  bool Kekulize();
  bool Build(TCTab& Work);

private:
  bool Fail(size_t Pos, const char* Message) {
    // Columns count from 1: a fault at Pos 0 is column 1.
    Err.Column = static_cast<int32_t>(Pos) + 1;
    Err.Message = Message;
    return false;
  }
  bool AddAtom(const TAtom& A, size_t Pos);
  bool AddBond(int a, int b, TBondKind Kind, size_t Pos);
  bool ReadOrganic(size_t& Pos, TAtom& A);
  bool ReadBracket(size_t& Pos, TAtom& A);
  bool Bonded(int a, int b) const;
  void FindRingBonds(std::array<bool, kMaxBonds>& InRing) const;
  int Other(const TBond& b, int a) const { return b.A == a ? b.B : b.A; }

  std::string_view S;
  TSmilesError& Err;
  std::array<TAtom, MaxAtoms> Atoms{};
  int NAtoms = 0;
  std::array<TBond, kMaxBonds> Bonds{};
  int NBonds = 0;
  int Prev = -1;
};

bool TParser::AddAtom(const TAtom& A, size_t Pos) {
  if (NAtoms == MaxAtoms) return Fail(Pos, "more than 63 atoms");
  Atoms[NAtoms] = A;
  Atoms[NAtoms].Pos = Pos;
  ++NAtoms;
  return true;
}

bool TParser::Bonded(int a, int b) const {
  for (int k = 0; k < Atoms[a].NBonds; ++k)
    if (Other(Bonds[Atoms[a].Bonds[k]], a) == b) return true;
  return false;
}

// Refuses self-bonds, duplicate bonds and full atoms, all reported at Pos. The bond's index is
// recorded on both atoms so that Bonded and Other can walk it.
bool TParser::AddBond(int a, int b, TBondKind Kind, size_t Pos) {
  if (a == b) return Fail(Pos, "ring bond to itself");
  if (Bonded(a, b)) return Fail(Pos, "atoms bonded twice");
  if (Atoms[a].NBonds == MaxConn || Atoms[b].NBonds == MaxConn)
    return Fail(Pos, "more than 10 bonds on an atom");
  TBond& B = Bonds[NBonds];
  B = TBond{static_cast<uint8_t>(a), static_cast<uint8_t>(b), Kind == TBondKind::None ? TBondKind::Implicit : Kind};
  Atoms[a].Bonds[Atoms[a].NBonds++] = static_cast<uint16_t>(NBonds);
  Atoms[b].Bonds[Atoms[b].NBonds++] = static_cast<uint16_t>(NBonds);
  ++NBonds;
  return true;
}

// B Br C Cl N O P S F I, b c n o p s, and *.
bool TParser::ReadOrganic(size_t& Pos, TAtom& A) {
  const char c = S[Pos];
  const char Next = Pos + 1 < S.size() ? S[Pos + 1] : '\0';
  int Length = 1;
  switch (c) {
    case 'B': if (Next == 'r') { A.Z = 35; Length = 2; } else A.Z = 5; break;
    case 'C': if (Next == 'l') { A.Z = 17; Length = 2; } else A.Z = 6; break;
    case 'N': A.Z = 7; break;
    case 'O': A.Z = 8; break;
    case 'P': A.Z = 15; break;
    case 'S': A.Z = 16; break;
    case 'F': A.Z = 9; break;
    case 'I': A.Z = 53; break;
    case 'b': A.Z = 5; A.Aromatic = true; break;
    case 'c': A.Z = 6; A.Aromatic = true; break;
    case 'n': A.Z = 7; A.Aromatic = true; break;
    case 'o': A.Z = 8; A.Aromatic = true; break;
    case 'p': A.Z = 15; A.Aromatic = true; break;
    case 's': A.Z = 16; A.Aromatic = true; break;
    case '*': A.Z = 0; break;
    default: return Fail(Pos, "unknown symbol");
  }
  Pos += static_cast<size_t>(Length);
  return true;
}

// [ isotope? symbol chiral? hcount? charge? class? ]
bool TParser::ReadBracket(size_t& Pos, TAtom& A) {
  const size_t Open = Pos;
  A.Bracket = true;
  size_t p = Pos + 1;
  const auto At = [&](size_t i) { return i < S.size() ? S[i] : '\0'; };
  const auto ReadNumber = [&](int Limit, int& Value) {
    Value = 0;
    const size_t Start = p;
    while (IsDigit(At(p))) {
      Value = Value * 10 + (S[p] - '0');
      if (Value > Limit) return false;
      ++p;
    }
    return p > Start;
  };

  int Isotope = 0;
  if (IsDigit(At(p)) && !ReadNumber(kMaxIsotope, Isotope)) return Fail(p, "bad bracket atom");
  A.Mass = static_cast<int16_t>(Isotope);

  const size_t SymbolPos = p;
  const char c = At(p);
  if (c == '*') {
    A.Z = 0;
    ++p;
  } else if (IsLower(c)) {
    // Only se, as and te are tried as two letters; any other lower-case letter is read alone.
    // Every lower-case symbol marks the atom aromatic, e.g. "[nH]" gives Z 7, aromatic, one
    // hydrogen.
    const std::string_view Two = S.substr(p, 2);
    if (Two == "se") A.Z = 34;
    else if (Two == "as") A.Z = 33;
    else if (Two == "te") A.Z = 52;
    p += A.Z != 0 ? 2 : 1;
    if (A.Z == 0) {
      switch (c) {
        case 'b': A.Z = 5; break;
        case 'c': A.Z = 6; break;
        case 'n': A.Z = 7; break;
        case 'o': A.Z = 8; break;
        case 'p': A.Z = 15; break;
        case 's': A.Z = 16; break;
        default: return Fail(SymbolPos, "unknown symbol");
      }
    }
    A.Aromatic = true;
  } else if (IsUpper(c)) {
    std::string Symbol(1, c);
    if (IsLower(At(p + 1))) {
      const std::string Two{c, S[p + 1]};
      // The second letter joins the symbol only when AtomicNumber or the heavy list knows the
      // pair. In "[CH4]" the "H" is upper case, so C is read and H4 becomes the hydrogen count.
      if (AtomicNumber(Two) != 0 || IsHeavyElement(Two)) Symbol = Two;
    }
    if (IsHeavyElement(Symbol)) return Fail(SymbolPos, "element above 103");
    const int32_t Z = AtomicNumber(Symbol);
    if (Z == 0) return Fail(SymbolPos, "unknown symbol");
    A.Z = static_cast<uint8_t>(Z);
    p += Symbol.size();
  } else {
    return Fail(p, "bad bracket atom");
  }

  // Stereo marks: @, @@, or @ with a class and a number (@TH1, @OH12).
  if (At(p) == '@') {
    ++p;
    if (At(p) == '@') {
      ++p;
    } else if (IsUpper(At(p)) && IsUpper(At(p + 1))) {
      p += 2;
      int Unused = 0;
      if (!ReadNumber(99, Unused)) return Fail(p, "bad bracket atom");
    }
  }

  if (At(p) == 'H') {
    ++p;
    int Count = 1;
    if (IsDigit(At(p)) && !ReadNumber(kMaxBracketH, Count)) return Fail(p, "bad bracket atom");
    // A hydrogen atom cannot carry its own H count ("[HH]"); the error points at that "H".
    if (A.Z == 1) return Fail(p - 1, "bad bracket atom");
    A.HCount = static_cast<int8_t>(Count);
  }

  if (At(p) == '+' || At(p) == '-') {
    const char Sign = S[p++];
    int Magnitude = 1;
    if (IsDigit(At(p))) {
      if (!ReadNumber(kMaxCharge, Magnitude)) return Fail(p, "bad bracket atom");
    } else {
      // "+++" gives a charge of 3. The run stops at kMaxCharge, so a longer run then fails at the
      // "]" check.
      while (At(p) == Sign && Magnitude < kMaxCharge) {
        ++Magnitude;
        ++p;
      }
    }
    A.Charge = static_cast<int8_t>(Sign == '-' ? -Magnitude : Magnitude);
  }

  if (At(p) == ':') {
    ++p;
    int Unused = 0;
    // The atom class is validated up to 2^20 and then discarded.
    if (!ReadNumber(1 << 20, Unused)) return Fail(p, "bad bracket atom");
  }

  // Points at the stray character, or at the "[" when the text ended inside the bracket.
  if (At(p) != ']') return Fail(p < S.size() ? p : Open, "bad bracket atom");
  Pos = p + 1;
  return true;
}

bool TParser::Parse() {
  std::array<TRingOpen, kRingNumbers> Rings{};
  std::array<int, MaxAtoms + 1> BranchAtom{};
  std::array<size_t, MaxAtoms + 1> BranchPos{};
  int Depth = 0;
  bool JustOpened = false;  // after "(": a bond or an atom must follow
  TBondKind Pending = TBondKind::None;
  size_t PendingPos = 0;

  size_t p = 0;
  // The first blank or control character ends the SMILES, and anything after it is ignored.
  while (p < S.size() && static_cast<unsigned char>(S[p]) > ' ') {
    const char c = S[p];
    if (c == '(') {
      // A branch needs an atom before it, no pending bond and no "(" just before it, so "C=(O)"
      // and "C((C))" fail. The depth bound keeps BranchAtom in range.
      if (Prev < 0 || JustOpened || Pending != TBondKind::None || Depth > MaxAtoms)
        return Fail(p, "unexpected character");
      BranchAtom[Depth] = Prev;
      BranchPos[Depth++] = p;
      JustOpened = true;
      ++p;
    } else if (c == ')') {
      if (Depth == 0) return Fail(p, "unopened branch");
      if (Pending != TBondKind::None) return Fail(PendingPos, "bond without atom");
      if (JustOpened || Prev < 0) return Fail(p, "unexpected character");
      // The next atom bonds to the atom before the "(": in "CC(C)O", the O bonds to the second C.
      Prev = BranchAtom[--Depth];
      ++p;
    } else if (c == '.') {
      if (Pending != TBondKind::None) return Fail(PendingPos, "bond without atom");
      if (Prev < 0) return Fail(p, "unexpected character");
      // Open ring numbers survive a ".", so a ring bond can join two dot-separated parts.
      Prev = -1;
      JustOpened = false;
      ++p;
    } else if (c == '-' || c == '=' || c == '#' || c == ':' || c == '/' || c == '\\' || c == '$') {
      if (Prev < 0) return Fail(p, "bond without atom");
      if (Pending != TBondKind::None) return Fail(p, "unexpected character");
      if (c == '$') return Fail(p, "quadruple bond");
      // "/" and "\" are read as plain single bonds; their direction is dropped.
      Pending = c == '=' ? TBondKind::Double : c == '#' ? TBondKind::Triple
              : c == ':' ? TBondKind::Aromatic : TBondKind::Single;
      PendingPos = p;
      ++p;
    } else if (IsDigit(c) || c == '%') {
      const size_t Start = p;
      int n = 0;
      if (c == '%') {
        if (p + 2 >= S.size() || !IsDigit(S[p + 1]) || !IsDigit(S[p + 2]))
          return Fail(p, "unexpected character");
        n = (S[p + 1] - '0') * 10 + (S[p + 2] - '0');
        p += 3;
      } else {
        n = c - '0';
        ++p;
      }
      // A ring number must follow an atom directly, so "(1" fails.
      if (Prev < 0 || JustOpened) return Fail(Start, "unexpected character");
      TRingOpen& R = Rings[static_cast<size_t>(n)];
      if (R.Atom < 0) {
        R = {Prev, Pending, Start};
      } else {
        // A symbol on only one side is used; two symbols must agree. "C=1CCCCC=1" closes with a
        // double bond, "C=1CCCCC#1" fails.
        if (Pending != TBondKind::None && R.Kind != TBondKind::None && !SameSingle(Pending, R.Kind))
          return Fail(Start, "ring bond types disagree");
        const TBondKind Kind = Pending != TBondKind::None ? Pending : R.Kind;
        // "C11" fails as a bond to itself. A closure between atoms already bonded fails as a
        // double bond.
        if (!AddBond(R.Atom, Prev, Kind, Start)) return false;
        R = TRingOpen{};
      }
      Pending = TBondKind::None;
    } else {
      TAtom A;
      const size_t Start = p;
      if (c == '[' ? !ReadBracket(p, A) : !ReadOrganic(p, A)) return false;
      if (!AddAtom(A, Start)) return false;
      const int New = NAtoms - 1;
      if (Prev >= 0 && !AddBond(Prev, New, Pending, Start)) return false;
      Prev = New;
      Pending = TBondKind::None;
      JustOpened = false;
    }
  }
  if (Pending != TBondKind::None) return Fail(PendingPos, "bond without atom");
  if (Depth > 0) return Fail(BranchPos[Depth - 1], "unclosed branch");
  const TRingOpen* FirstOpen = nullptr;
  for (const TRingOpen& R : Rings)
    if (R.Atom >= 0 && (FirstOpen == nullptr || R.Pos < FirstOpen->Pos)) FirstOpen = &R;
  // Of several open rings, the one opened earliest in the text is reported.
  if (FirstOpen != nullptr) return Fail(FirstOpen->Pos, "unclosed ring");
  if (NAtoms == 0) return Fail(0, "empty SMILES");
  return true;
}

void TParser::FindRingBonds(std::array<bool, kMaxBonds>& InRing) const {
  const auto Degree = [this](int v) { return static_cast<int>(Atoms[v].NBonds); };
  const auto Edge = [this](int v, int k) {
    const int b = Atoms[v].Bonds[k];
    return std::pair<int, int>{Other(Bonds[b], v), b};
  };
  // The Edge callback yields the neighbour and the bond index of an atom's k-th bond.
  graph::MarkRingBonds(NAtoms, NBonds, Degree, Edge, InRing);
}

bool TParser::Kekulize() {
  std::array<bool, kMaxBonds> InRing{};
  bool AnyAromatic = false;
  for (int i = 0; i < NAtoms; ++i) AnyAromatic |= Atoms[i].Aromatic;
  // InRing stays all false without aromatic atoms, which is harmless because candidates need two
  // aromatic atoms.
  if (AnyAromatic) FindRingBonds(InRing);

  for (int b = 0; b < NBonds; ++b) {
    TBond& B = Bonds[b];
    const bool BothAromatic = Atoms[B.A].Aromatic && Atoms[B.B].Aromatic;
    switch (B.Kind) {
      case TBondKind::Double: B.Order = 2; break;
      case TBondKind::Triple: B.Order = 3; break;
      case TBondKind::Implicit:
      // Only bonds between two aromatic atoms inside a ring may become double. The link in
      // "c1ccccc1c1ccccc1" is not in a ring and stays single.
      case TBondKind::Aromatic: B.Candidate = BothAromatic && InRing[b]; B.Order = 1; break;
      default: B.Order = 1; break;
    }
  }
  if (!AnyAromatic) return true;

  // The aromatic atoms that take a double bond, and the candidate bonds
  // between them.
  std::array<int, MaxAtoms> Node{};
  std::array<int, kekule::MaxNodes> AtomOf{};
  kekule::TMatcher M;
  int NNodes = 0;
  for (int i = 0; i < NAtoms; ++i) {
    Node[i] = -1;
    const TAtom& A = Atoms[i];
    if (!A.Aromatic) continue;
    // Candidate bonds count 1 here. A pyridine "n" has Used 2; its lowest normal valence of at
    // least 2 is 3, which leaves room for a double bond. "[nH]" has Used 3; its only valence is 3,
    // so it takes none.
    int Used = A.Bracket ? A.HCount : 0;
    for (int k = 0; k < A.NBonds; ++k) Used += Bonds[A.Bonds[k]].Order;
    if (smiles::TakesDoubleBond(A.Z, A.Charge, Used, A.Bracket)) {
      AtomOf[NNodes] = i;
      Node[i] = NNodes++;
    }
  }
  M.Reset(NNodes);
  for (int b = 0; b < NBonds; ++b) {
    const TBond& B = Bonds[b];
    if (B.Candidate && Node[B.A] >= 0 && Node[B.B] >= 0) M.AddEdge(Node[B.A], Node[B.B]);
  }
  std::array<int, kekule::MaxNodes> Mate{};
  M.Match(Mate);
  // Every atom that needs a double bond must be matched, or the SMILES is rejected at the first
  // unmatched atom.
  for (int v = 0; v < NNodes; ++v)
    if (Mate[v] < 0) return Fail(Atoms[AtomOf[v]].Pos, "aromatic part cannot be kekulized");
  for (int b = 0; b < NBonds; ++b) {
    TBond& B = Bonds[b];
    if (B.Candidate && Node[B.A] >= 0 && Mate[Node[B.A]] == Node[B.B]) B.Order = 2;
  }
  return true;
}

// Atoms go into Work in parse order, so atom i is table atom i + 1. Bracket atoms keep their
// written H count; other atoms get the implicit count from their bond-order sum.
bool TParser::Build(TCTab& Work) {
  std::array<int, MaxAtoms> HCount{};  // the hydrogens the SMILES gives each atom
  for (int i = 0; i < NAtoms; ++i) {
    const TAtom& A = Atoms[i];
    CTElem E{};
    E.AtNum = A.Z;
    E.AtWeight = static_cast<uint8_t>(A.Mass != 0 ? A.Mass : IntAtWeight(A.Z));
    E.Charge = A.Charge;
    (void)Work.AddAtom(E);  // the parser holds at most MaxAtoms atoms
    int BondSum = 0;
    for (int k = 0; k < A.NBonds; ++k) BondSum += Bonds[A.Bonds[k]].Order;
    HCount[i] = A.Bracket ? A.HCount : smiles::ImplicitHydrogens(A.Z, BondSum);
  }
  for (int b = 0; b < NBonds; ++b)  // the parser holds at most MaxConn bonds an atom
    (void)Work.MakeConnection(Bonds[b].A + 1, Bonds[b].B + 1, Bonds[b].Order);

  // Hydrogens the rule counts, against those the SMILES gives.
  const auto Wanted = [&](int i) {
    int Explicit = 0;
    for (int k = 0; k < Atoms[i].NBonds; ++k) Explicit += Atoms[Other(Bonds[Atoms[i].Bonds[k]], i)].Z == 1;
    return HCount[i] + Explicit;
  };
  std::array<bool, MaxAtoms> Expand{};
  bool AnyExpand = false;
  for (int i = 0; i < NAtoms; ++i) {
    // Where the table's own count differs, the counted hydrogens are made explicit atoms, which
    // needs at least one of them.
    if (Atoms[i].Z == 1 || Work.NrHAtoms(i + 1) == Wanted(i)) continue;
    bool Fixable = HCount[i] > 0;
    Expand[i] = Fixable;
    // A nitrogen triple-bonded to a carbon with no other bond counts -1
    // whatever else it carries (the table's isocyanide rule); a hydrogen
    // atom on that carbon (HCN) lifts it.
    for (int k = 0; k < Atoms[i].NBonds; ++k) {
      const TBond& B = Bonds[Atoms[i].Bonds[k]];
      const int n = Other(B, i);
      if (Atoms[i].Z == 7 && B.Order == 3 && Atoms[n].Z == 6 && Atoms[n].NBonds == 1 && HCount[n] > 0)
        Fixable = Expand[n] = true;
    }
    if (!Fixable) return Fail(Atoms[i].Pos, "hydrogens the table cannot hold");
    AnyExpand = true;
  }
  if (!AnyExpand) return true;

  CTElem H{};
  H.AtNum = 1;
  H.AtWeight = 1;
  // Each expanded atom gets HCount[i] new hydrogen atoms on single bonds, appended after all
  // parsed atoms.
  for (int i = 0; i < NAtoms; ++i) {
    if (!Expand[i]) continue;
    const size_t Pos = Atoms[i].Pos;
    for (int k = 0; k < HCount[i]; ++k) {
      if (Work.NAtoms() == MaxAtoms) return Fail(Pos, "more than 63 atoms");
      if (Work.GetNBonds(i + 1) == MaxConn) return Fail(Pos, "more than 10 bonds on an atom");
      (void)Work.AddAtom(H);  // room for both was checked just above
      (void)Work.MakeConnection(i + 1, Work.NAtoms(), 1);
    }
  }
  // After expansion every atom is checked again; any count that still differs fails.
  for (int i = 0; i < NAtoms; ++i)
    if (Atoms[i].Z != 1 && Work.NrHAtoms(i + 1) != Wanted(i))
      return Fail(Atoms[i].Pos, "hydrogens the table cannot hold");
  return true;
}

}  // namespace

bool ReadSmiles(std::string_view Text, TCTab& Table, TSmilesError& Error) {
  Error = TSmilesError{};
  TParser Parser(Text, Error);
  // Work is a scratch table, so a failure in Build never reaches Table.
  TCTab Work;
  const bool Ok = Parser.Parse() && Parser.Kekulize() && Parser.Build(Work);
  // Table is cleared even when parsing fails, so a failed read leaves it empty.
  Table.Clear();
  if (!Ok) return false;
  // Atoms are copied one by one in index order, so their positions in Work carry over.
  for (int i = 1; i <= Work.NAtoms(); ++i) (void)Table.AddAtom(Work.GetAtomEntries(i));  // Work fits a table
  return true;
}

}  // namespace vyl
