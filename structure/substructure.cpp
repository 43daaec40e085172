// Substructure search: a depth-first walk from one anchor atom of the query
// along its bonds, trying ordered choices of the molecule's neighbour atoms at
// every step and checking ring closures against the atoms on the current
// path. Also the element-count pre-check SumForContained.
#include "Vyl_cstruct.h"
#include "Vyl_filesys.h"
#include "Vyl_stringl.h"
#include "ordered_choices.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

namespace vyl {

namespace {

constexpr const char* TraceFileName = "substrct.txt";
constexpr int32_t ElementSlots = 30;

// One atom as the search reads it. The neighbours are the atoms named in bond
// slots 1 to NBonds, in slot order and numbered from 1, each once and with
// the type of its first slot; an index that names no other atom of the table
// is no neighbour.
// No member initialisers: SearchAtom{} is the empty atom, and the graph
// clears only the entries the search reads.
struct SearchAtom {
  uint8_t AtNum;
  uint8_t Attrib;
  int32_t NBonds;  // occupied slots of all ten, as GetNBonds counts them
  int32_t NNeighbours;
  BondListType Neighbour;
  BondListType BondType;

  bool HasNeighbour(int32_t n) const {
    for (int32_t k = 1; k <= NNeighbours; ++k)
      if (Neighbour[k] == n) return true;
    return false;
  }

  // Type of the first slot naming n, 0 when none does.
  uint8_t BondTypeTo(int32_t n) const {
    for (int32_t k = 1; k <= NNeighbours; ++k)
      if (Neighbour[k] == n) return BondType[k];
    return 0;
  }
};

// Neighbours of one atom without the one it was reached from, numbered from 1.
// With the type of the bond to each.
struct NeighbourList {
  int32_t Count = 0;
  BondListType Atom{};
  BondListType Type{};
};

NeighbourList NeighboursBesides(const SearchAtom& A, int32_t From) {
  NeighbourList L;
  for (int32_t k = 1; k <= A.NNeighbours; ++k)
    if (A.Neighbour[k] != From) {
      ++L.Count;
      L.Atom[L.Count] = A.Neighbour[k];
      L.Type[L.Count] = A.BondType[k];
    }
  return L;
}

// A read-only copy of one table's atoms 1 to N. Entry 0 and, for an empty
// table, entry 1 stay empty (no element, no bonds), which is what the search
// sees of atom 1 of an empty table; no other index is ever read, so the
// entries above are left unset. Only neighbours that are atoms of the table
// are kept, so the walk never leaves it; list entries above NNeighbours are
// never read.
class SearchGraph {
public:
  SearchGraph(const std::array<CTElem, MaxAtoms + 1>& Entries, int32_t N) : FN(N) {
    FAtoms[0] = SearchAtom{};
    if (N == 0) FAtoms[1] = SearchAtom{};
    for (int32_t i = 1; i <= N; ++i) {
      const CTElem& AE = Entries[static_cast<size_t>(i)];
      SearchAtom& A = FAtoms[static_cast<size_t>(i)];
      A.AtNum = AE.AtNum;
      A.Attrib = AE.Attrib;
      A.NBonds = OccupiedSlots(AE.ConnTo);
      FSlots += A.NBonds;
      // Usually every slot names another atom, each once, and the lists
      // are taken as they stand.
      A.Neighbour = AE.ConnTo;
      A.BondType = AE.TypConn;
      uint64_t Seen = uint64_t{1} << i;
      bool AsTheyStand = true;
      for (int32_t s = 1; s <= A.NBonds; ++s) {
        const int32_t n = AE.ConnTo[static_cast<size_t>(s)];
        AsTheyStand = AsTheyStand && n >= 1 && n <= N && (Seen >> n & 1) == 0;
        if (!AsTheyStand) break;
        Seen |= uint64_t{1} << n;
      }
      A.NNeighbours = AsTheyStand ? A.NBonds : 0;
      if (AsTheyStand) continue;
      Seen = uint64_t{1} << i;
      int32_t Count = 0;
      for (int32_t s = 1; s <= A.NBonds; ++s) {
        const int32_t n = AE.ConnTo[static_cast<size_t>(s)];
        if (n < 1 || n > N || (Seen >> n & 1) != 0) continue;
        Seen |= uint64_t{1} << n;
        ++Count;
        A.Neighbour[static_cast<size_t>(Count)] = static_cast<uint8_t>(n);
        A.BondType[static_cast<size_t>(Count)] = AE.TypConn[static_cast<size_t>(s)];
      }
      A.NNeighbours = Count;
    }
  }

  // i lies in 0 to N, or is 1.
  const SearchAtom& operator[](int32_t i) const { return FAtoms[static_cast<size_t>(i)]; }

  int32_t NAtoms() const { return FN; }

  // What RingsInMolecule gives, from the bond counts at hand.
  int32_t Rings() const { return FSlots / 2 - FN + 1; }

private:
  // What GetNBonds counts: the non-zero bytes of slots 1 to 10, eight at a
  // time.
  static int32_t OccupiedSlots(const BondListType& ConnTo) {
    static_assert(MaxConn == 10);
    uint64_t Low = 0;
    uint16_t High = 0;
    std::memcpy(&Low, ConnTo.data() + 1, 8);
    std::memcpy(&High, ConnTo.data() + 9, 2);
    // The top bit of each byte set when the byte is not 0, moved to the
    // byte's low bit; the multiplication sums the bytes into the top one.
    const auto NonZero = [](uint64_t x) {
      constexpr uint64_t Seven = 0x7F7F7F7F7F7F7F7Full;
      const uint64_t Ones = ((((x & Seven) + Seven) | x) & ~Seven) >> 7;
      return static_cast<int32_t>((Ones * 0x0101010101010101ull) >> 56);
    };
    return NonZero(Low) + NonZero(High);
  }

  std::array<SearchAtom, MaxAtoms + 1> FAtoms;
  int32_t FN;
  int32_t FSlots = 0;
};

// The trace lines of the search, added to the buffer of the file they go to.
class SearchTrace {
public:
  explicit SearchTrace(TTextAppender& Out) : FOut(Out) {}

  void Entry(int32_t Depth, int32_t pm, int32_t pq, int32_t m, int32_t q) {
    char* p = FOut.Room(6 + 2 + 4 + 5 * 11 + 1);
    p = std::copy_n("level=", 6, p);
    p = Number(p, Depth);
    *p++ = ' ';
    *p++ = ' ';
    p = Number(p, pm);
    *p++ = ' ';
    p = Number(p, pq);
    *p++ = ' ';
    p = Number(p, m);
    *p++ = ' ';
    p = Number(p, q);
    *p++ = '\n';
    FOut.Written(p);
  }

  void Test(bool ok, bool RingClosure) { Put(Lines().Test[ok][RingClosure]); }

  // The buffer goes to the file when full, so that a very long trace never
  // has to fit in memory.
  void Final(bool ok) {
    Put(Lines().Final[ok]);
    FOut.WriteIfFull();
  }

private:
  // A fixed line, copied whole with its padding; only Size bytes count.
  struct FixedLine {
    std::array<char, 32> Text{};
    std::size_t Size = 0;
    explicit FixedLine(const std::string& Line = "") : Size(std::min(Line.size(), Text.size())) {
      std::copy_n(Line.begin(), Size, Text.begin());
    }
  };

  // The fixed lines, made once from the text form of the flags.
  struct FixedLines {
    FixedLine Test[2][2];
    FixedLine Final[2];
    FixedLines() {
      for (const bool a : {false, true}) {
        for (const bool b : {false, true}) Test[a][b] = FixedLine(BoolToStr(a, 1) + ' ' + BoolToStr(b, 1) + '\n');
        Final[a] = FixedLine("final: " + BoolToStr(a, 1) + "\n--------------\n");
      }
    }
  };
  static const FixedLines& Lines() {
    static const FixedLines Fixed;
    return Fixed;
  }

  void Put(const FixedLine& Line) {
    char* p = FOut.Room(Line.Text.size());
    std::memcpy(p, Line.Text.data(), Line.Text.size());
    FOut.Written(p + Line.Size);
  }

  // Atom numbers and depths have one or two digits.
  static char* Number(char* p, int32_t Value) {
    if (Value >= 0 && Value < 10) {
      *p = static_cast<char>('0' + Value);
      return p + 1;
    }
    if (Value >= 10 && Value < 100) {
      p[0] = static_cast<char>('0' + Value / 10);
      p[1] = static_cast<char>('0' + Value % 10);
      return p + 2;
    }
    return std::to_chars(p, p + 11, Value).ptr;
  }

  TTextAppender& FOut;
};


uint64_t AtomBit(int32_t i) { return uint64_t{1} << i; }

// The match flags of eight atoms, one byte of 0 or 1 each, by their bits.
constexpr auto FlagBytes = [] {
  std::array<std::array<uint8_t, 8>, 256> Table{};
  for (size_t Bits = 0; Bits < 256; ++Bits)
    for (size_t b = 0; b < 8; ++b) Table[Bits][b] = static_cast<uint8_t>(Bits >> b & 1);
  return Table;
}();

// The element, attribute and bond-count part of the atom test: what the
// query atom asks of a molecule atom wherever the walk meets it.
bool AtomFits(const SearchAtom& QA, const SearchAtom& MA) {
  return QA.AtNum == MA.AtNum && (QA.Attrib & MA.Attrib) == QA.Attrib && QA.NBonds <= MA.NBonds;
}

// The state of one search, shared by every level of the matching step.
// Each query atom stands on the current path at most once: a step descends
// only to neighbours of q other than q itself, and only when none of them is
// on the path (otherwise it closes a ring). So the depth never exceeds
// MaxAtoms.
//
// Traced, the search takes every step of the walk and writes it to the
// trace. Untraced, only the answer and the match flags show, and the search
// takes a shortcut: within one level the path is the same for every choice,
// so a step from there gives the same answer and flags each time it is
// taken, and the level takes each once, passing over every choice that holds
// a step known to fail.
template <bool Traced>
class Matcher {
public:
  Matcher(const SearchGraph& Mol, const SearchGraph& Query, bool CompareBonds, SearchTrace* Trace)
      : FMol(Mol), FQuery(Query), FCompareBonds(CompareBonds), FTrace(Trace) {}

  // Starts the walk with query atom q at molecule atom m.
  bool Start(int32_t m, int32_t q) { return Step(0, 0, m, q); }

  // The match flags, one bit per molecule atom.
  uint64_t Matched() const { return FMatched; }

private:
  // Pairs query atom q with molecule atom m, reached from pq and pm (0 at a
  // start from the anchor), and the rest of the query beyond q with the
  // molecule beyond m.
  bool Step(int32_t pm, int32_t pq, int32_t m, int32_t q) {
    if constexpr (Traced) FTrace->Entry(FDepth, pm, pq, m, q);
    // A start clears the flags; the paths are empty between starts.
    if (pm == 0) FMatched = 0;
    bool RingClosure = false;
    // Untraced, a step is only taken once the rest of the atom test passed.
    bool ok = Traced ? AtomTest(pm, pq, m, q, RingClosure) : RingClosuresFit(pq, m, q, RingClosure);
    if constexpr (Traced) FTrace->Test(ok, RingClosure);
    if (ok) {
      ++FDepth;
      FQueryDepth[q] = static_cast<uint8_t>(FDepth);
      FMolPath[FDepth] = static_cast<uint8_t>(m);
      FOnPath |= AtomBit(m);
      FMatched |= AtomBit(m);
      if (!RingClosure) ok = MatchNeighbours(pm, pq, m, q);
      FQueryDepth[q] = 0;
      if (!ok) FMatched &= ~AtomBit(m);
      FOnPath &= ~AtomBit(m);
      FMolPath[FDepth] = 0;
      --FDepth;
    }
    if constexpr (Traced) FTrace->Final(ok);
    return ok;
  }

  bool AtomTest(int32_t pm, int32_t pq, int32_t m, int32_t q, bool& RingClosure) const {
    const SearchAtom& QA = FQuery[q];
    const SearchAtom& MA = FMol[m];
    RingClosure = false;
    if (!AtomFits(QA, MA)) return false;
    if (FCompareBonds && pq != 0 && FQuery[pq].BondTypeTo(q) != FMol[pm].BondTypeTo(m)) return false;
    // A molecule atom on the path must not stand for a second query atom, or
    // a chain query would match by walking round a ring twice.
    if ((FOnPath >> m & 1) != 0) return false;
    return RingClosuresFit(pq, m, q, RingClosure);
  }

  // The last part of the atom test: q's neighbours on the path must have
  // their partners among m's neighbours.
  bool RingClosuresFit(int32_t pq, int32_t m, int32_t q, bool& RingClosure) const {
    const SearchAtom& QA = FQuery[q];
    const SearchAtom& MA = FMol[m];
    RingClosure = false;
    bool ok = true;
    for (int32_t k = 1; k <= QA.NNeighbours; ++k) {
      const int32_t n = QA.Neighbour[k];
      if (n == pq || FQueryDepth[n] == 0) continue;
      RingClosure = true;
      if (!MA.HasNeighbour(FMolPath[FQueryDepth[n]])) ok = false;
    }
    return ok;
  }

  // Tries the ordered choices of m's neighbours for q's neighbours, starting
  // with the one after 1, 2, ..., kQ, until every query neighbour is matched.
  bool MatchNeighbours(int32_t pm, int32_t pq, int32_t m, int32_t q) {
    const NeighbourList QueryNb = NeighboursBesides(FQuery[q], pq);
    const NeighbourList MolNb = NeighboursBesides(FMol[m], pm);
    const int32_t kQ = QueryNb.Count;
    const int32_t kM = MolNb.Count;
    if (kQ == 0) return true;
    // Only bond lists with gaps, one-sided or stray bonds get here with fewer
    // molecule neighbours than query neighbours: no choice pairs them all.
    if (kQ > kM) return false;
    if constexpr (Traced) {
      const int64_t Count = ChoiceCount(kQ, kM);
      ChoiceType Choice = FirstChoice();
      bool ok = false;
      for (int64_t Tried = 0; !ok && Tried < Count; ++Tried) {
        AdvanceChoice(Choice, kQ, kM);
        const uint64_t Before = FMatched;
        ok = true;
        for (int32_t k = 1; k <= kQ && ok; ++k) ok = Step(m, q, MolNb.Atom[Choice[k]], QueryNb.Atom[k]);
        // Atoms matched under an abandoned choice took no part in the match.
        if (!ok) FMatched = Before;
      }
      return ok;
    } else {
      return FirstFittingChoice(m, q, QueryNb, MolNb);
    }
  }

  // The choices come in lexicographic order from the one after 1, 2, ..., kQ,
  // which itself comes last: the first that fits is the first in
  // lexicographic order other than 1, 2, ..., kQ, or else that one. Found by
  // walking the positions in order and passing over every value whose step
  // fails; each step is taken once, with the flags cleared, and its flags are
  // kept for the choices that hold it.
  bool FirstFittingChoice(int32_t m, int32_t q, const NeighbourList& QueryNb, const NeighbourList& MolNb) {
    const int32_t kQ = QueryNb.Count;
    const int32_t kM = MolNb.Count;
    // Steps that fail at once on the element, attributes, bond count, bond
    // type or an atom on the path are not taken.
    const auto MayFit = [&](int32_t k, int32_t v) {
      const int32_t a = MolNb.Atom[v];
      return AtomFits(FQuery[QueryNb.Atom[k]], FMol[a]) && (FOnPath >> a & 1) == 0 &&
             (!FCompareBonds || QueryNb.Type[k] == MolNb.Type[v]);
    };
    if (kQ == 1) {  // no step is taken twice: the choices are 2, 3, ..., kM, then 1
      for (int32_t i = 1; i <= kM; ++i) {
        const int32_t v = i < kM ? i + 1 : 1;
        if (!MayFit(1, v)) continue;
        const uint64_t Before = FMatched;
        if (Step(m, q, MolNb.Atom[v], QueryNb.Atom[1])) return true;
        FMatched = Before;
      }
      return false;
    }
    enum : uint8_t { Untried, Fails, Fits };
    std::array<std::array<uint8_t, MaxConn + 1>, MaxConn + 1> Outcome;
    std::array<std::array<uint64_t, MaxConn + 1>, MaxConn + 1> Flags;
    for (int32_t k = 1; k <= kQ; ++k) std::fill_n(Outcome[k].begin() + 1, kM, Untried);
    const auto StepFits = [&](int32_t k, int32_t v) {
      uint8_t& O = Outcome[k][v];
      if (O == Untried && !MayFit(k, v)) O = Fails;
      if (O == Untried) {
        const uint64_t Before = FMatched;
        FMatched = 0;
        O = Step(m, q, MolNb.Atom[v], QueryNb.Atom[k]) ? Fits : Fails;
        Flags[k][v] = FMatched;
        FMatched = Before;
      }
      return O == Fits;
    };

    ChoiceType Choice{};
    uint32_t Used = 0;  // values at positions 1 to k - 1 (and k, once placed)
    bool FirstFits = false;
    int32_t k = 1;
    while (k >= 1) {
      if (Choice[k] != 0) Used &= ~(uint32_t{1} << Choice[k]);
      int32_t v = Choice[k] + 1;
      while (v <= kM && ((Used >> v & 1) != 0 || !StepFits(k, v))) ++v;
      if (v > kM) {
        Choice[k--] = 0;
        continue;
      }
      Choice[k] = v;
      Used |= uint32_t{1} << v;
      if (k < kQ) {
        ++k;
        continue;
      }
      bool First = true;
      for (int32_t i = 1; i <= kQ && First; ++i) First = Choice[i] == i;
      if (!First) break;
      FirstFits = true;
    }
    if (k < 1) {
      if (!FirstFits) return false;
      for (int32_t i = 1; i <= kQ; ++i) Choice[i] = i;
    }
    for (int32_t i = 1; i <= kQ; ++i) FMatched |= Flags[i][Choice[i]];
    return true;
  }

  const SearchGraph& FMol;
  const SearchGraph& FQuery;
  const bool FCompareBonds;
  SearchTrace* FTrace;
  uint64_t FMatched = 0;
  uint64_t FOnPath = 0;  // molecule atoms on the path
  int32_t FDepth = 0;
  std::array<uint8_t, MaxAtoms + 1> FMolPath{};     // molecule atom by depth
  std::array<uint8_t, MaxAtoms + 1> FQueryDepth{};  // depth of a query atom on the path, 0 off it
};

}  // namespace

bool TCTab::SumForContained(const TCTab& CTabSmall) const {
  if (NAtoms() < CTabSmall.NAtoms()) return false;
  // Usually the molecule has no atom of element 0 and at most 30 elements.
  // Then its elements hold slots of their own, and a query atom of any other
  // element (0 included) takes a free slot and goes negative, unless all 30
  // are taken and it is skipped: the slots reduce to counts per element,
  // and only the query's few elements need counting in the molecule.
  constexpr int32_t FewElements = 4;
  std::array<uint8_t, FewElements> QueryZ{};
  std::array<int32_t, FewElements> Need{};
  int32_t NQ = 0;
  bool Few = true;
  for (int32_t i = 1; i <= CTabSmall.NAtoms() && Few; ++i) {
    const uint8_t z = CTabSmall.FAtomEntries[static_cast<size_t>(i)].AtNum;
    int32_t k = 0;
    while (k < NQ && QueryZ[k] != z) ++k;
    if (k == NQ) {
      Few = NQ < FewElements;
      if (!Few) break;
      QueryZ[NQ++] = z;
    }
    ++Need[k];
  }
  if (Few) {
    std::array<int32_t, FewElements> Have{};
    std::array<uint64_t, 4> Elements{};  // one bit per element number
    int32_t Distinct = 0;
    for (int32_t i = 1; i <= NAtoms(); ++i) {
      const uint8_t z = FAtomEntries[static_cast<size_t>(i)].AtNum;
      uint64_t& Word = Elements[z >> 6];
      Distinct += (Word >> (z & 63) & 1) == 0;
      Word |= uint64_t{1} << (z & 63);
      for (int32_t k = 0; k < NQ; ++k) Have[k] += QueryZ[k] == z;
    }
    if ((Elements[0] & 1) == 0 && Distinct <= ElementSlots) {
      for (int32_t k = 0; k < NQ; ++k)
        if (Have[k] < Need[k] && (Have[k] > 0 || Distinct < ElementSlots)) return false;
      return true;
    }
  }

  // Left[z]: atoms of z the query may still take; -1 once all are taken,
  // 0 for an element the molecule lacks. Counts stay within 63.
  std::array<int8_t, 256> Left{};
  int32_t Elements = 0;
  bool ElementZero = false;
  for (int32_t i = 1; i <= NAtoms(); ++i) {
    const uint8_t z = FAtomEntries[static_cast<size_t>(i)].AtNum;
    ElementZero = ElementZero || z == 0;
    if (Left[z] == 0) ++Elements;
    ++Left[z];
  }
  if (!ElementZero && Elements <= ElementSlots) {
    for (int32_t i = 1; i <= CTabSmall.NAtoms(); ++i) {
      int8_t& L = Left[CTabSmall.FAtomEntries[static_cast<size_t>(i)].AtNum];
      if (L > 0) L = static_cast<int8_t>(L == 1 ? -1 : L - 1);
      else if (L < 0 || Elements < ElementSlots) return false;
    }
    return true;
  }

  struct ElementSlot {
    int32_t AtNum = 0;
    int32_t Count = 0;
  };
  std::array<ElementSlot, ElementSlots + 1> Slots{};
  // An atom of element 0 claims no slot of its own: it counts in the first
  // free slot, and its count joins the element that takes that slot next.
  const auto Tally = [&Slots](const TCTab& T, int32_t Delta) {
    for (int32_t i = 1; i <= T.NAtoms(); ++i) {
      const int32_t z = T.FAtomEntries[static_cast<size_t>(i)].AtNum;
      int32_t s = 1;
      while (s < ElementSlots && Slots[s].AtNum != z && Slots[s].AtNum != 0) ++s;
      if (Slots[s].AtNum != z && Slots[s].AtNum != 0) continue;  // all slots taken
      Slots[s].AtNum = z;
      Slots[s].Count += Delta;
    }
  };
  Tally(*this, 1);
  Tally(CTabSmall, -1);
  return std::none_of(Slots.begin() + 1, Slots.end(),
                      [](const ElementSlot& S) { return S.Count < 0; });
}

bool TCTab::SearchSubStruc(const TCTab& CTabSmall, AtFlagType& MatchedAtoms, bool CompareBonds,
                           bool WriteTrace) const {
  if (!WriteTrace) return SearchSubStrucTo(CTabSmall, MatchedAtoms, CompareBonds, nullptr);
  // This search's own trace, appended to the file when the search ends.
  TTextAppender Trace(TraceFileName);
  return SearchSubStrucTo(CTabSmall, MatchedAtoms, CompareBonds, &Trace);
}

bool TCTab::SearchSubStruc(const TCTab& CTabSmall, AtFlagType& MatchedAtoms, bool CompareBonds,
                           TSearchTraceSession& Trace) const {
  return SearchSubStrucTo(CTabSmall, MatchedAtoms, CompareBonds, &Trace.FAppender);
}

bool TCTab::SearchSubStrucTo(const TCTab& CTabSmall, AtFlagType& MatchedAtoms, bool CompareBonds,
                             TTextAppender* TraceOut) const {
  if (!SumForContained(CTabSmall)) return false;
  const SearchGraph Mol(FAtomEntries, NAtoms());
  const SearchGraph Query(CTabSmall.FAtomEntries, CTabSmall.NAtoms());
  if (Mol.Rings() < Query.Rings()) return false;

  // The first hetero atom of the query anchors the walk; an all-carbon query
  // is anchored at its atom 1.
  int32_t Anchor = 1;
  while (Anchor < CTabSmall.NAtoms() && Query[Anchor].AtNum == 6) ++Anchor;
  const bool HeteroMode = Query[Anchor].AtNum != 6;
  if (!HeteroMode) Anchor = 1;

  bool Started = false;
  bool Found = false;
  uint64_t Matched = 0;
  // Atom 1 is tried even when the molecule is empty.
  const int32_t Last = std::max(NAtoms(), 1);
  if (TraceOut != nullptr) {
    SearchTrace Trace(*TraceOut);
    Matcher<true> Search(Mol, Query, CompareBonds, &Trace);
    for (int32_t m = 1; m <= Last && !Found; ++m)
      if (!HeteroMode || Mol[m].AtNum == Query[Anchor].AtNum) {
        Started = true;
        Found = Search.Start(m, Anchor);
      }
    Matched = Search.Matched();
  } else {
    // A start at an atom that does not fit the anchor fails at once and
    // leaves the flags cleared.
    Matcher<false> Search(Mol, Query, CompareBonds, nullptr);
    for (int32_t m = 1; m <= Last && !Found; ++m)
      if (!HeteroMode || Mol[m].AtNum == Query[Anchor].AtNum) {
        Started = true;
        if (AtomFits(Query[Anchor], Mol[m])) Found = Search.Start(m, Anchor);
      }
    Matched = Found ? Search.Matched() : 0;
  }
  if (Started) {
    const uint8_t AtomZero = MatchedAtoms[0];  // no atom: the entry keeps what it held
    for (size_t Byte = 0; Byte < 8; ++Byte)
      std::memcpy(MatchedAtoms.data() + 8 * Byte, FlagBytes[Matched >> (8 * Byte) & 0xFF].data(), 8);
    MatchedAtoms[0] = AtomZero;
  }
  return Found;
}

TSearchTraceSession::TSearchTraceSession(std::size_t BlockSize) : FAppender(TraceFileName, BlockSize) {}

}  // namespace vyl
