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
struct NeighbourList {
  int32_t Count = 0;
  BondListType Atom{};
};

NeighbourList NeighboursBesides(const SearchAtom& A, int32_t From) {
  NeighbourList L;
  for (int32_t k = 1; k <= A.NNeighbours; ++k)
    if (A.Neighbour[k] != From) L.Atom[++L.Count] = A.Neighbour[k];
  return L;
}

// A read-only copy of one table's atoms 1 to N. Entry 0 and, for an empty
// table, entry 1 stay empty (no element, no bonds), which is what the search
// sees of atom 1 of an empty table; no other index is ever read, so the
// entries above are left unset. Only neighbours that are atoms of the table
// are kept, so the walk never leaves it.
class SearchGraph {
public:
  SearchGraph(const std::array<CTElem, MaxAtoms + 1>& Entries, int32_t N) {
    for (int32_t i = 0; i <= std::max(N, 1); ++i) FAtoms[static_cast<size_t>(i)] = SearchAtom{};
    for (int32_t i = 1; i <= N; ++i) {
      const CTElem& AE = Entries[static_cast<size_t>(i)];
      SearchAtom& A = FAtoms[static_cast<size_t>(i)];
      A.AtNum = AE.AtNum;
      A.Attrib = AE.Attrib;
      // What GetNBonds counts.
      A.NBonds = static_cast<int32_t>(
          std::count_if(AE.ConnTo.begin() + 1, AE.ConnTo.end(), [](uint8_t n) { return n != 0; }));
      for (int32_t s = 1; s <= A.NBonds; ++s) {
        const int32_t n = AE.ConnTo[static_cast<size_t>(s)];
        if (n < 1 || n > N || n == i || A.HasNeighbour(n)) continue;
        ++A.NNeighbours;
        A.Neighbour[static_cast<size_t>(A.NNeighbours)] = static_cast<uint8_t>(n);
        A.BondType[static_cast<size_t>(A.NNeighbours)] = AE.TypConn[static_cast<size_t>(s)];
      }
    }
  }

  // i lies in 0 to N, or is 1.
  const SearchAtom& operator[](int32_t i) const { return FAtoms[static_cast<size_t>(i)]; }

private:
  std::array<SearchAtom, MaxAtoms + 1> FAtoms;
};

// The trace lines of one search, written to the trace file in one go. A very
// long trace is written in blocks so that it never has to fit in memory.
class SearchTrace {
public:
  explicit SearchTrace(bool On) : FOn(On) {}

  void Entry(int32_t Depth, int32_t pm, int32_t pq, int32_t m, int32_t q) {
    if (!FOn) return;
    FText += "level=";
    Number(Depth);
    FText += "  ";
    Number(pm);
    FText += ' ';
    Number(pq);
    FText += ' ';
    Number(m);
    FText += ' ';
    Number(q);
    FText += '\n';
  }

  void Test(bool ok, bool RingClosure) {
    if (!FOn) return;
    FText += BoolToStr(ok, 1);
    FText += ' ';
    FText += BoolToStr(RingClosure, 1);
    FText += '\n';
  }

  void Final(bool ok) {
    if (!FOn) return;
    FText += "final: ";
    FText += BoolToStr(ok, 1);
    FText += "\n--------------\n";
    if (FText.size() >= BlockSize) Flush();
  }

  // The search returns its result even when the file cannot be written.
  void Flush() {
    if (FText.empty()) return;
    AppendTextToFile(TraceFileName, FText);
    FText.clear();
  }

private:
  static constexpr std::size_t BlockSize = std::size_t{1} << 20;

  void Number(int32_t Value) {
    char Buf[12];
    const auto Res = std::to_chars(Buf, Buf + sizeof Buf, Value);
    FText.append(Buf, Res.ptr);
  }

  bool FOn;
  std::string FText;
};

// The state of one search, shared by every level of the matching step.
// Each query atom stands on the current path at most once: a step descends
// only to neighbours of q other than q itself, and only when none of them is
// on the path (otherwise it closes a ring). So the depth never exceeds
// MaxAtoms.
class Matcher {
public:
  Matcher(const SearchGraph& Mol, const SearchGraph& Query, AtFlagType& Matched,
          bool CompareBonds, SearchTrace& Trace)
      : FMol(Mol), FQuery(Query), FMatched(Matched), FCompareBonds(CompareBonds),
        FTrace(Trace) {}

  // Pairs query atom q with molecule atom m, reached from pq and pm (0 at a
  // start from the anchor), and the rest of the query beyond q with the
  // molecule beyond m.
  bool Step(int32_t pm, int32_t pq, int32_t m, int32_t q) {
    FTrace.Entry(FDepth, pm, pq, m, q);
    if (pm == 0) Restart();
    bool RingClosure = false;
    bool ok = AtomTest(pm, pq, m, q, RingClosure);
    FTrace.Test(ok, RingClosure);
    if (ok) {
      ++FDepth;
      FQueryDepth[q] = static_cast<uint8_t>(FDepth);
      FMolDepth[m] = static_cast<uint8_t>(FDepth);
      FMolPath[FDepth] = static_cast<uint8_t>(m);
      FMatched[m] = 1;
      if (!RingClosure) ok = MatchNeighbours(pm, pq, m, q);
      FQueryDepth[q] = 0;
      if (!ok) FMatched[m] = 0;
      FMolDepth[m] = 0;
      FMolPath[FDepth] = 0;
      --FDepth;
    }
    FTrace.Final(ok);
    return ok;
  }

private:
  void Restart() {
    FDepth = 0;
    std::fill(FMatched.begin() + 1, FMatched.end(), uint8_t{0});
    FMolPath.fill(0);
    FQueryDepth.fill(0);
    FMolDepth.fill(0);
  }

  bool AtomTest(int32_t pm, int32_t pq, int32_t m, int32_t q, bool& RingClosure) const {
    const SearchAtom& QA = FQuery[q];
    const SearchAtom& MA = FMol[m];
    bool ok = true;
    RingClosure = false;
    if (QA.AtNum != MA.AtNum) ok = false;
    if (QA.Attrib != 0 && (QA.Attrib & MA.Attrib) != QA.Attrib) ok = false;
    if (QA.NBonds > MA.NBonds) ok = false;
    if (FCompareBonds && pq != 0 && FQuery[pq].BondTypeTo(q) != FMol[pm].BondTypeTo(m)) ok = false;
    // A molecule atom on the path must not stand for a second query atom, or
    // a chain query would match by walking round a ring twice.
    if (FMolDepth[m] != 0) ok = false;
    if (!ok) return false;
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
    const int64_t Count = ChoiceCount(kQ, kM);
    ChoiceType Choice = FirstChoice();
    bool ok = false;
    for (int64_t Tried = 0; !ok && Tried < Count; ++Tried) {
      AdvanceChoice(Choice, kQ, kM);
      const AtFlagType Before = FMatched;
      ok = true;
      for (int32_t k = 1; k <= kQ && ok; ++k) ok = Step(m, q, MolNb.Atom[Choice[k]], QueryNb.Atom[k]);
      // Atoms matched under an abandoned choice took no part in the match.
      if (!ok) FMatched = Before;
    }
    return ok;
  }

  const SearchGraph& FMol;
  const SearchGraph& FQuery;
  AtFlagType& FMatched;
  const bool FCompareBonds;
  SearchTrace& FTrace;
  int32_t FDepth = 0;
  std::array<uint8_t, MaxAtoms + 1> FMolPath{};     // molecule atom by depth
  std::array<uint8_t, MaxAtoms + 1> FQueryDepth{};  // depth of a query atom on the path, 0 off it
  std::array<uint8_t, MaxAtoms + 1> FMolDepth{};    // the same for molecule atoms
};

}  // namespace

bool TCTab::SumForContained(const TCTab& CTabSmall) const {
  if (NAtoms() < CTabSmall.NAtoms()) return false;
  // Usually the molecule has no atom of element 0 and at most 30 elements.
  // Then its elements hold slots of their own, and a query atom of any other
  // element (0 included) takes a free slot and goes negative, unless all 30
  // are taken and it is skipped: the slots reduce to counts per element.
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
  if (!SumForContained(CTabSmall)) return false;
  if (RingsInMolecule() < CTabSmall.RingsInMolecule()) return false;
  const SearchGraph Mol(FAtomEntries, NAtoms());
  const SearchGraph Query(CTabSmall.FAtomEntries, CTabSmall.NAtoms());

  // The first hetero atom of the query anchors the walk; an all-carbon query
  // is anchored at its atom 1.
  int32_t Anchor = 1;
  while (Anchor < CTabSmall.NAtoms() && Query[Anchor].AtNum == 6) ++Anchor;
  const bool HeteroMode = Query[Anchor].AtNum != 6;
  if (!HeteroMode) Anchor = 1;

  SearchTrace Trace(WriteTrace);
  Matcher Search(Mol, Query, MatchedAtoms, CompareBonds, Trace);
  bool Found = false;
  // Atom 1 is tried even when the molecule is empty.
  const int32_t Last = std::max(NAtoms(), 1);
  for (int32_t m = 1; m <= Last && !Found; ++m)
    if (!HeteroMode || Mol[m].AtNum == Query[Anchor].AtNum) Found = Search.Step(0, 0, m, Anchor);
  Trace.Flush();
  return Found;
}

}  // namespace vyl
