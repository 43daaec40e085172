// Substructure search, containment by element counts, and the ordered
// choices the search steps through.
#include "ctab_helpers.h"
#include "molecules.h"
#include "ordered_choices.h"
#include "search_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using ctabtest::Atom;
using ctabtest::Bond;
using ctabtest::Build;
using vyl::AtFlagType;
using vyl::TCTab;

constexpr int C = 6, N = 7, O = 8;

// Indices of the set flags among 1 to 63.
std::vector<int> Flagged(const AtFlagType& flags) {
  std::vector<int> out;
  for (int i = 1; i <= vyl::MaxAtoms; ++i)
    if (flags[i] != 0) out.push_back(i);
  return out;
}

AtFlagType Sentinel() {
  AtFlagType flags;
  flags.fill(7);
  return flags;
}

void Benzene(TCTab& t) {
  Build(t, {Atom(C), Atom(C), Atom(C), Atom(C), Atom(C), Atom(C)},
        {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}, {6, 1, 4}});
}

void Chain(TCTab& t, std::initializer_list<int> elements, int type = 1) {
  for (int z : elements) EXPECT_TRUE(t.AddAtom(Atom(z)));
  for (int i = 1; i < t.NAtoms(); ++i) EXPECT_TRUE(t.MakeConnection(i, i + 1, static_cast<uint8_t>(type)));
}

// m = 1 of every start from the anchor, with the anchor q, from the trace.
struct Start {
  int m, q;
  bool operator==(const Start&) const = default;
};
std::vector<Start> Starts(const std::vector<std::string>& lines) {
  std::vector<Start> out;
  for (const std::string& l : lines) {
    int pm, pq, m, q;
    if (std::sscanf(l.c_str(), "level=0  %d %d %d %d", &pm, &pq, &m, &q) == 4 && pm == 0)
      out.push_back({m, q});
  }
  return out;
}

// --- ordered choices ---

TEST(OrderedChoices, StepsFromTheOneAfterTheStartAndWrapsRoundToIt) {
  vyl::ChoiceType c = vyl::FirstChoice();
  std::vector<std::pair<int, int>> seen;
  for (int i = 0; i < 6; ++i) {
    vyl::AdvanceChoice(c, 2, 3);
    seen.emplace_back(c[1], c[2]);
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 3}, {2, 1}, {2, 3}, {3, 1}, {3, 2}, {1, 2}}));
}

TEST(OrderedChoices, OneCycleVisitsEveryOrderedChoiceOnce) {
  const std::pair<int, int> cases[] = {{1, 1}, {1, 4}, {2, 2}, {3, 5}, {4, 4}, {3, 9}, {7, 7}, {4, 10}};
  for (auto [p, n] : cases) {
    SCOPED_TRACE(testing::Message() << "p=" << p << " n=" << n);
    const int64_t count = vyl::ChoiceCount(p, n);
    vyl::ChoiceType c = vyl::FirstChoice();
    std::set<std::vector<int>> seen;
    for (int64_t i = 0; i < count; ++i) {
      vyl::AdvanceChoice(c, p, n);
      std::vector<int> v(c.begin() + 1, c.begin() + 1 + p);
      for (int x : v) ASSERT_TRUE(x >= 1 && x <= n);
      ASSERT_EQ(std::set<int>(v.begin(), v.end()).size(), static_cast<size_t>(p));
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int64_t>(seen.size()), count);
    for (int k = 1; k <= p; ++k) EXPECT_EQ(c[k], k);  // back at 1, 2, ..., p
  }
}

// --- containment by element counts ---

TEST(SumForContained, ComparesAtomAndElementCounts) {
  struct Case {
    const char* name;
    std::vector<int> mol, query;
    bool expect;
  } cases[] = {
      {"same counts", {C, C, O}, {O, C, C}, true},
      {"fewer atoms in the molecule", {C, C}, {C, C, C}, false},
      {"more atoms of one element in the query", {C, C, O, O}, {C, N}, false},
      {"two empty tables", {}, {}, true},
      {"empty query", {N}, {}, true},
      // An element-0 atom counts in the slot that nitrogen takes next.
      {"element 0 joins the next element", {0, N}, {N, N}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCTab mol, query;
    for (int z : c.mol) EXPECT_TRUE(mol.AddAtom(Atom(z)));
    for (int z : c.query) EXPECT_TRUE(query.AddAtom(Atom(z)));
    EXPECT_EQ(mol.SumForContained(query), c.expect);
  }
}

TEST(SumForContained, SkipsElementsBeyondThirtySlots) {
  TCTab mol, query;
  for (int z = 1; z <= 30; ++z) EXPECT_TRUE(mol.AddAtom(Atom(z)));
  EXPECT_TRUE(query.AddAtom(Atom(50)));  // no slot left for tin: not counted
  EXPECT_TRUE(mol.SumForContained(query));
  EXPECT_TRUE(query.AddAtom(Atom(30)));
  EXPECT_TRUE(query.AddAtom(Atom(30)));
  EXPECT_FALSE(mol.SumForContained(query));
}

// The element-count test as first set down: 30 slots taken in order of
// appearance, element-0 atoms counting in the first free slot.
bool PlainSumForContained(const std::vector<int>& mol, const std::vector<int>& query) {
  if (mol.size() < query.size()) return false;
  std::array<std::pair<int, int>, 31> slots{};  // element, count
  const auto tally = [&slots](const std::vector<int>& atoms, int delta) {
    for (int z : atoms) {
      int s = 1;
      while (s < 30 && slots[s].first != z && slots[s].first != 0) ++s;
      if (slots[s].first != z && slots[s].first != 0) continue;
      slots[s] = {z, slots[s].second + delta};
    }
  };
  tally(mol, 1);
  tally(query, -1);
  return std::none_of(slots.begin() + 1, slots.end(), [](const auto& s) { return s.second < 0; });
}

// Molecules of few and of more than thirty elements, with and without
// element-0 atoms, against queries drawn from the same elements and others.
TEST(SumForContained, SameAnswerAsThePlainSlotCountOnRandomTables) {
  std::mt19937 rng(77);
  for (int round = 0; round < 3000; ++round) {
    const int elements = 1 + int(rng() % 36);
    const auto draw = [&](int n, bool zeros) {
      std::vector<int> atoms;
      for (int i = 0; i < n; ++i) atoms.push_back(zeros && rng() % 10 == 0 ? 0 : 1 + int(rng() % elements));
      return atoms;
    };
    const std::vector<int> mol = draw(1 + int(rng() % 63), round % 3 == 0);
    const std::vector<int> query = draw(int(rng() % 12), round % 4 == 0);
    TCTab m, q;
    for (int z : mol) EXPECT_TRUE(m.AddAtom(Atom(z)));
    for (int z : query) EXPECT_TRUE(q.AddAtom(Atom(z)));
    SCOPED_TRACE(testing::Message() << "round " << round);
    ASSERT_EQ(m.SumForContained(q), PlainSumForContained(mol, query));
  }
}

// --- searches ---

class Search : public searchtest::InTempDir {};

TEST_F(Search, PreCheckRejectionsWriteNoTraceAndLeaveTheFlags) {
  struct Case {
    const char* name;
    void (*build)(TCTab& mol, TCTab& query);
  } cases[] = {
      {"query has more atoms",
       [](TCTab& m, TCTab& q) {
         Chain(m, {C, O});
         Chain(q, {C, C, O});
       }},
      {"query has more atoms of one element",
       [](TCTab& m, TCTab& q) {
         Chain(m, {C, C, C, O});
         Chain(q, {O, C, O});
       }},
      {"ring query in an open chain",
       [](TCTab& m, TCTab& q) {
         Chain(m, {C, C, C, C, C, C});
         Benzene(q);
       }},
      {"no molecule atom of the anchor's element",
       [](TCTab& m, TCTab& q) {
         // Thirty elements fill every slot, so tin passes the count check.
         for (int z = 1; z <= 30; ++z) EXPECT_TRUE(m.AddAtom(Atom(z)));
         for (int i = 1; i < 30; ++i) EXPECT_TRUE(m.MakeConnection(i, i + 1, 1));
         EXPECT_TRUE(q.AddAtom(Atom(50)));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCTab mol, query;
    c.build(mol, query);
    AtFlagType flags = Sentinel();
    EXPECT_FALSE(mol.SearchSubStruc(query, flags, true));
    EXPECT_EQ(flags, Sentinel());
    EXPECT_FALSE(TraceExists());
  }
}

TEST_F(Search, AnchorIsTheFirstHeteroAtomOrAtomOneOfAnAllCarbonQuery) {
  struct Case {
    const char* name;
    std::vector<int> mol, query;
    std::vector<Start> starts;
    std::vector<int> matched;
  } cases[] = {
      // Carbon mode tries every molecule atom in turn, hetero atoms included.
      {"all carbon", {O, N, C, C}, {C, C}, {{1, 1}, {2, 1}, {3, 1}}, {3, 4}},
      {"first hetero atom, not the last", {C, C, N, O}, {C, C, N, O}, {{3, 3}}, {1, 2, 3, 4}},
      {"hetero atom last", {C, C, C, N}, {C, C, C, N}, {{4, 4}}, {1, 2, 3, 4}},
      // Ethanol: only oxygen atoms stand for the anchor.
      {"ethanol", {O, N, C, C, O}, {C, C, O}, {{1, 3}, {5, 3}}, {3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(searchtest::kTraceFile);
    TCTab mol, query;
    for (int z : c.mol) EXPECT_TRUE(mol.AddAtom(Atom(z)));
    for (int z : c.query) EXPECT_TRUE(query.AddAtom(Atom(z)));
    for (int i = 1; i < mol.NAtoms(); ++i) EXPECT_TRUE(mol.MakeConnection(i, i + 1, 1));
    for (int i = 1; i < query.NAtoms(); ++i) EXPECT_TRUE(query.MakeConnection(i, i + 1, 1));
    AtFlagType flags{};
    EXPECT_TRUE(mol.SearchSubStruc(query, flags, true));
    EXPECT_EQ(Starts(TraceLines()), c.starts);
    EXPECT_EQ(Flagged(flags), c.matched);
  }
}

TEST_F(Search, BenzeneWalksRoundTheRingOnceEachWayAndClosesIt) {
  TCTab mol, query;
  Benzene(mol);
  Benzene(query);
  AtFlagType flags{};
  ASSERT_TRUE(mol.SearchSubStruc(query, flags, true));
  EXPECT_EQ(Flagged(flags), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  const auto lines = TraceLines();
  EXPECT_EQ(Starts(lines), (std::vector<Start>{{1, 1}}));
  // Both walks end at the atom next to the anchor, closing the ring.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "TRUE TRUE"), 2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "TRUE FALSE"), 9);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "FALSE FALSE"), 0);
}

TEST_F(Search, BenzeneInTolueneFlagsTheRingOnly) {
  TCTab mol, query;
  // The methyl carbon is atom 1, so the first start fails on its bond count.
  Build(mol, {Atom(C), Atom(C), Atom(C), Atom(C), Atom(C), Atom(C), Atom(C)},
        {{1, 2, 1}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}, {6, 7, 4}, {7, 2, 4}});
  Benzene(query);
  AtFlagType flags{};
  ASSERT_TRUE(mol.SearchSubStruc(query, flags, true));
  EXPECT_EQ(Flagged(flags), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Starts(TraceLines()), (std::vector<Start>{{1, 1}, {2, 1}}));
}

TEST_F(Search, BondTypesTakePartOnlyWhenCompared) {
  struct Case {
    const char* name;
    std::vector<int> mol;
    int mol_co_type;  // the C-O bond; the others are single
    bool loose, strict;
  } cases[] = {
      {"ethanol, C-O single", {C, C, O}, 1, true, false},
      {"acetaldehyde, C=O double", {C, C, O}, 2, true, true},
      {"C#O triple", {C, C, O}, 3, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCTab mol, query;
    Build(mol, {Atom(C), Atom(C), Atom(O)}, {{1, 2, 1}, {2, 3, c.mol_co_type}});
    Build(query, {Atom(C), Atom(O)}, {{1, 2, 2}});
    AtFlagType flags{};
    EXPECT_EQ(mol.SearchSubStruc(query, flags, false), c.loose);
    EXPECT_EQ(mol.SearchSubStruc(query, flags, true), c.strict);
  }
}

TEST_F(Search, EveryAttributeBitOfTheQueryAtomMustBeSetOnTheMoleculeAtom) {
  // Phenol with its attributes: ring carbons 40, the substituted one 56, oxygen 65.
  TCTab mol;
  Build(mol, {Atom(C), Atom(C), Atom(C), Atom(C), Atom(C), Atom(C), Atom(O)},
        {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}, {6, 1, 4}, {1, 7, 1}});
  for (int i = 2; i <= 6; ++i) mol.SetAttrib(i, 0x28);
  mol.SetAttrib(1, 0x38);
  mol.SetAttrib(7, 0x41);
  struct Case {
    int carbon_attrib;
    bool expect;
  } cases[] = {{0, true}, {0x08, true}, {0x38, true}, {0x10, true},
               {0x04, false}, {0x01, false}, {0x41, false}, {0x80, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "query carbon attrib " << c.carbon_attrib);
    TCTab query;
    Build(query, {Atom(C), Atom(O)}, {{1, 2, 1}});
    query.SetAttrib(1, c.carbon_attrib);
    AtFlagType flags{};
    EXPECT_EQ(mol.SearchSubStruc(query, flags, true), c.expect);
  }
}

TEST_F(Search, PerceivedAttributesNarrowTheMatch) {
  struct Case {
    const char* name;
    int (*mol)(TCTab&);
    int (*query)(TCTab&);
    bool plain, with_attributes;
  } cases[] = {
      {"ethane in toluene", moltest::Toluene, [](TCTab& t) { return moltest::Chain(t, 2); }, true,
       false},
      {"propane in cyclohexane", [](TCTab& t) { return moltest::Ring(t, 6); },
       [](TCTab& t) { return moltest::Chain(t, 3); }, true, false},
      {"benzene in naphthalene", moltest::Naphthalene, moltest::Benzene, true, true},
      {"toluene in toluene", moltest::Toluene, moltest::Toluene, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCTab mol, query;
    c.mol(mol);
    c.query(query);
    AtFlagType flags{};
    EXPECT_EQ(mol.SearchSubStruc(query, flags, true), c.plain);
    mol.CalcAttributes();
    query.CalcAttributes();
    EXPECT_EQ(mol.SearchSubStruc(query, flags, true), c.with_attributes);
  }
}

TEST_F(Search, TwoEmptyTablesMatchAtAtomOne) {
  TCTab mol, query;
  AtFlagType flags = Sentinel();
  EXPECT_TRUE(mol.SearchSubStruc(query, flags, true));
  EXPECT_EQ(Flagged(flags), std::vector<int>{1});
  EXPECT_EQ(flags[0], 7);  // index 0 is no atom
  EXPECT_EQ(Trace(), "level=0  0 0 1 1\nTRUE FALSE\nfinal: TRUE\n--------------\n");
}

TEST_F(Search, AChainDoesNotMatchByWalkingRoundARingTwice) {
  // Two cyclopropanes: six carbons and as many rings as a chain, but no
  // path of four distinct atoms.
  TCTab mol;
  Build(mol, {Atom(C), Atom(C), Atom(C), Atom(C), Atom(C), Atom(C)},
        {{1, 2, 1}, {2, 3, 1}, {3, 1, 1}, {4, 5, 1}, {5, 6, 1}, {6, 4, 1}});
  TCTab butane, propane;
  Chain(butane, {C, C, C, C});
  Chain(propane, {C, C, C});
  AtFlagType flags{};
  EXPECT_FALSE(mol.SearchSubStruc(butane, flags, true));
  EXPECT_TRUE(mol.SearchSubStruc(propane, flags, true));
  EXPECT_EQ(Flagged(flags), (std::vector<int>{1, 2, 3}));
  // A chain that fits along a ring still matches.
  TCTab hexane, cyclohexane;
  Chain(hexane, {C, C, C, C, C, C});
  Chain(cyclohexane, {C, C, C, C, C, C});
  EXPECT_TRUE(cyclohexane.MakeConnection(6, 1, 1));
  EXPECT_TRUE(cyclohexane.SearchSubStruc(hexane, flags, true));
  EXPECT_EQ(Flagged(flags), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(Search, AtomsOfAnAbandonedChoiceAreNotFlagged) {
  // The first choice pairs the query carbon with carbon 2 and fails on the
  // oxygen; the match found later uses carbon 4.
  TCTab mol, query;
  Build(mol, {Atom(N), Atom(C), Atom(O), Atom(C)}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}});
  Build(query, {Atom(N), Atom(C), Atom(O)}, {{1, 2, 1}, {1, 3, 1}});
  AtFlagType flags{};
  ASSERT_TRUE(mol.SearchSubStruc(query, flags, true));
  EXPECT_EQ(Flagged(flags), (std::vector<int>{1, 3, 4}));
}

TEST_F(Search, EveryNeighbourOfAnAtomWithTenBondsIsConsidered) {
  // A silicon star with ten neighbours of ten elements. The query lists the
  // last two neighbours the other way round, which is the first choice tried.
  const std::vector<int> rim = {9, 17, 35, 53, 16, 7, 15, 5, 34, 8};
  struct Case {
    const char* name;
    bool via_oxygen;  // reach silicon from an oxygen, so it has nine more
  } cases[] = {{"silicon is the anchor", false}, {"silicon reached from oxygen", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCTab mol, query;
    std::vector<int> mol_rim = rim, query_rim = rim;
    if (c.via_oxygen) {
      std::swap(query_rim[8], query_rim[7]);
      std::rotate(mol_rim.rbegin(), mol_rim.rbegin() + 1, mol_rim.rend());  // oxygen first
      std::rotate(query_rim.rbegin(), query_rim.rbegin() + 1, query_rim.rend());
      EXPECT_TRUE(mol.AddAtom(Atom(O)));  // oxygen atom 1 anchors the query, so silicon
      EXPECT_TRUE(query.AddAtom(Atom(O)));  // is reached from it
      EXPECT_TRUE(mol.AddAtom(Atom(14)));
      EXPECT_TRUE(query.AddAtom(Atom(14)));
      mol_rim.erase(mol_rim.begin());
      query_rim.erase(query_rim.begin());
      EXPECT_TRUE(mol.MakeConnection(1, 2, 1));
      EXPECT_TRUE(query.MakeConnection(1, 2, 1));
    } else {
      std::swap(query_rim[9], query_rim[8]);
      EXPECT_TRUE(mol.AddAtom(Atom(14)));
      EXPECT_TRUE(query.AddAtom(Atom(14)));
    }
    const int centre = mol.NAtoms();
    for (size_t k = 0; k < mol_rim.size(); ++k) {
      EXPECT_TRUE(mol.AddAtom(Atom(mol_rim[k])));
      EXPECT_TRUE(mol.MakeConnection(centre, mol.NAtoms(), 1));
      EXPECT_TRUE(query.AddAtom(Atom(query_rim[k])));
      EXPECT_TRUE(query.MakeConnection(centre, query.NAtoms(), 1));
    }
    ASSERT_EQ(mol.GetNBonds(centre), 10);
    AtFlagType flags{};
    EXPECT_TRUE(mol.SearchSubStruc(query, flags, true));
    EXPECT_EQ(Flagged(flags).size(), 11u);
  }
}

TEST_F(Search, TraceHoldsTheLinesOfEveryStepAppendedToTheFile) {
  // N1 with neighbours C2, O3. The query lists its nitrogen's neighbours as
  // C, O too, but the first choice tried is the swapped one, (2, 1).
  TCTab mol, query;
  Build(mol, {Atom(N), Atom(C), Atom(O)}, {{1, 2, 1}, {1, 3, 1}});
  Build(query, {Atom(N), Atom(C), Atom(O)}, {{1, 2, 1}, {1, 3, 1}});
  {
    std::ofstream old(searchtest::kTraceFile, std::ios::binary);
    old << "earlier search\n";
  }
  AtFlagType flags{};
  ASSERT_TRUE(mol.SearchSubStruc(query, flags, false));
  const std::string one_search =
      "level=0  0 0 1 1\nTRUE FALSE\n"
      "level=1  1 1 3 2\nFALSE FALSE\nfinal: FALSE\n--------------\n"
      "level=1  1 1 2 2\nTRUE FALSE\nfinal: TRUE\n--------------\n"
      "level=1  1 1 3 3\nTRUE FALSE\nfinal: TRUE\n--------------\n"
      "final: TRUE\n--------------\n";
  EXPECT_EQ(Trace(), "earlier search\n" + one_search);

  // A second search appends; a chain of two ends its walk one level down.
  TCTab ethanol, co;
  Build(ethanol, {Atom(C), Atom(C), Atom(O)}, {{1, 2, 1}, {2, 3, 1}});
  Build(co, {Atom(C), Atom(O)}, {{1, 2, 1}});
  ASSERT_TRUE(ethanol.SearchSubStruc(co, flags, true));
  EXPECT_EQ(Trace(), "earlier search\n" + one_search +
                         "level=0  0 0 3 2\nTRUE FALSE\n"
                         "level=1  3 2 2 1\nTRUE FALSE\nfinal: TRUE\n--------------\n"
                         "final: TRUE\n--------------\n");
}

TEST_F(Search, WithoutTraceNothingIsWrittenAndTheAnswerIsTheSame) {
  TCTab mol, query;
  Build(mol, {Atom(N), Atom(C), Atom(O), Atom(C)}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}});
  Build(query, {Atom(N), Atom(C), Atom(O)}, {{1, 2, 1}, {1, 3, 1}});
  AtFlagType quiet{}, traced{};
  EXPECT_TRUE(mol.SearchSubStruc(query, quiet, true, false));
  EXPECT_FALSE(TraceExists());
  EXPECT_TRUE(mol.SearchSubStruc(query, traced, true, true));
  EXPECT_TRUE(TraceExists());
  EXPECT_EQ(quiet, traced);
}

TEST_F(Search, AnUnwritableTraceFileDoesNotChangeTheAnswer) {
  std::filesystem::create_directory(searchtest::kTraceFile);
  TCTab mol, query;
  Benzene(mol);
  Benzene(query);
  AtFlagType flags{};
  EXPECT_TRUE(mol.SearchSubStruc(query, flags, true));
  EXPECT_EQ(Flagged(flags).size(), 6u);
}

// --- random tables, wild bond lists ---

class RandomTables {
public:
  explicit RandomTables(uint32_t seed) : rng_(seed) {}

  int Range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(int percent) { return Range(1, 100) <= percent; }

  // Up to max_atoms atoms of few elements; bonds on both sides, on one side,
  // and slots set to anything a byte holds, gaps and stale entries included.
  void Fill(TCTab& t, int max_atoms) {
    static constexpr int kElements[] = {C, C, C, C, N, O, 0};
    const int n = Range(0, max_atoms);
    for (int i = 0; i < n; ++i) EXPECT_TRUE(t.AddAtom(Atom(kElements[Range(0, 6)])));
    if (n == 0) return;
    for (int b = Range(0, 2 * n); b > 0; --b) {
      const int a = Range(1, n), z = Range(1, n), type = Range(1, 4);
      if (Chance(80)) (void)t.MakeConnection(a, z, static_cast<uint8_t>(type));  // may be full
      else t.EnterConn(a, z, type);
    }
    Damage(t, 3);
  }

  // Rings of five and six atoms in Kekule or aromatic form, joined by single
  // bonds and bearing short substituents, as drug-like molecules are built,
  // up to max_atoms atoms.
  void FillRings(TCTab& t, int max_atoms) {
    static constexpr int kElements[] = {C, C, C, C, C, C, N, O};
    while (t.NAtoms() + 6 <= max_atoms && (t.NAtoms() == 0 || Chance(60))) {
      const int from = t.NAtoms() > 0 ? Range(1, t.NAtoms()) : 0;
      const int size = Range(5, 6), first = t.NAtoms() + 1;
      const bool aromatic = Chance(30);
      for (int k = 0; k < size; ++k) EXPECT_TRUE(t.AddAtom(Atom(kElements[Range(0, 7)])));
      for (int k = 0; k < size; ++k)
        EXPECT_TRUE(t.MakeConnection(first + k, first + (k + 1) % size, static_cast<uint8_t>(aromatic ? 4 : 1 + (k + 1) % 2)));
      if (from != 0) {
        EXPECT_TRUE(t.MakeConnection(from, first + Range(0, size - 1), 1));
      }
      if (Chance(20) && size == 6 && t.NAtoms() + 4 <= max_atoms) {  // a fused ring
        const int a = t.NAtoms() + 1;
        for (int k = 0; k < 4; ++k) EXPECT_TRUE(t.AddAtom(Atom(kElements[Range(0, 7)])));
        EXPECT_TRUE(t.MakeConnection(first, a, 1));
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(t.MakeConnection(a + k, a + k + 1, static_cast<uint8_t>(1 + k % 2)));
        EXPECT_TRUE(t.MakeConnection(a + 3, first + 1, 1));
      }
    }
    for (int s = Range(0, 6); s > 0 && t.NAtoms() < max_atoms; --s) {
      const int at = Range(1, t.NAtoms());
      EXPECT_TRUE(t.AddAtom(Atom(kElements[Range(0, 7)])));
      EXPECT_TRUE(t.MakeConnection(at, t.NAtoms(), static_cast<uint8_t>(Range(1, 2))));
    }
    if (Chance(20)) Damage(t, 2);
  }

  // A query from a part of the molecule: the atoms within a few bonds of one
  // atom, so that matches occur, sometimes with one element changed.
  void Part(const TCTab& mol, TCTab& query) {
    query.CopyFrom(mol);
    if (query.NAtoms() == 0) return;
    std::vector<int> dist(query.NAtoms() + 1, -1);
    std::vector<int> queue = {Range(1, query.NAtoms())};
    dist[queue[0]] = 0;
    const int radius = Range(1, 4);
    for (size_t i = 0; i < queue.size(); ++i)
      for (int s = 1; s <= query.GetNBonds(queue[i]); ++s) {
        const int n = query.GetConnTo(queue[i], s);
        if (n >= 1 && n <= query.NAtoms() && dist[n] < 0 && dist[queue[i]] < radius) {
          dist[n] = dist[queue[i]] + 1;
          queue.push_back(n);
        }
      }
    for (int i = query.NAtoms(); i >= 1; --i)
      if (dist[i] < 0) query.DeleteAtom(i);
    if (query.NAtoms() > 0 && Chance(20)) query.SetAtNum(Range(1, query.NAtoms()), O);
  }

  // Stray slots, one-sided bonds, attributes and stale entries above NAtoms.
  void Damage(TCTab& t, int max_slots) {
    const int n = t.NAtoms();
    if (n == 0) return;
    for (int w = Range(0, max_slots); w > 0; --w) {
      const int a = Range(1, n), s = Range(1, vyl::MaxConn);
      t.SetConnTo(a, s, Chance(50) ? Range(0, 255) : Range(0, n + 2));
      t.SetTypConn(a, s, Range(0, 5));
    }
    if (Chance(30))
      for (int i = 1; i <= n; ++i) t.SetAttrib(i, Chance(70) ? 0 : Range(0, 255) & 0x39);
    else if (Chance(20))
      t.CalcAttributes();
    if (Chance(10)) t.SetNAtoms(Range(0, n));  // leaves stale entries above
  }

  // A molecule and a query of one of the two kinds; true: compare bond types.
  bool Pair(TCTab& mol, TCTab& query, bool rings) {
    if (rings) {
      FillRings(mol, 40);
      if (Chance(85)) Part(mol, query);
      else FillRings(query, 12);
    } else {
      Fill(mol, 10);
      if (Chance(50)) {
        query.CopyFrom(mol);  // a part of the molecule, so that matches occur
        for (int d = Range(0, 4); d > 0 && query.NAtoms() > 0; --d) query.DeleteAtom(Range(1, query.NAtoms()));
        if (query.NAtoms() > 0 && Chance(30)) query.SetAtNum(Range(1, query.NAtoms()), O);
      } else {
        Fill(query, 5);
      }
    }
    return Chance(50);
  }

private:
  std::mt19937 rng_;
};

// Without the trace the search takes shortcuts that only the trace could
// show; the answer and the flags must be those of the search that takes
// every step and writes it down.
TEST_F(Search, RandomPairsOfTablesAnswerTheSameWithAndWithoutTrace) {
  RandomTables r(20240611);
  struct Kind {
    const char* name;
    bool rings;
    int rounds, min_searched, min_found;
  } kinds[] = {{"small damaged tables", false, 4000, 1000, 300}, {"ring systems", true, 3000, 2000, 600}};
  for (const Kind& kind : kinds) {
    int found = 0, searched = 0;
    for (int round = 0; round < kind.rounds; ++round) {
      SCOPED_TRACE(testing::Message() << kind.name << ", round " << round);
      TCTab mol, query;
      const bool compare = r.Pair(mol, query, kind.rings);
      AtFlagType quiet = Sentinel(), traced = Sentinel();
      std::filesystem::remove(searchtest::kTraceFile);
      const bool a = mol.SearchSubStruc(query, quiet, compare, false);
      const bool b = mol.SearchSubStruc(query, traced, compare, true);
      ASSERT_EQ(a, b);
      ASSERT_EQ(quiet, traced);
      if (a) {
        ++found;
        const auto flagged = Flagged(quiet);
        ASSERT_FALSE(flagged.empty());
        ASSERT_LE(flagged.back(), std::max(mol.NAtoms(), 1));
      }
      // Every step writes its entry, test, result and separator line.
      const auto lines = TraceLines();
      if (!lines.empty()) ++searched;
      ASSERT_EQ(lines.size() % 4, 0u);
      const auto starting = [&](const char* prefix) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
      };
      ASSERT_EQ(starting("level="), starting("final: "));
      ASSERT_EQ(starting("level="), starting("--------------"));
    }
    EXPECT_GT(searched, kind.min_searched) << kind.name;
    EXPECT_GT(found, kind.min_found) << kind.name;
  }
}

TEST_F(Search, ASessionWritesTheSameFileAsTheSearchesOneByOne) {
  std::vector<std::pair<TCTab, TCTab>> pairs(400);
  std::vector<bool> compare;
  RandomTables r(5150);
  for (size_t i = 0; i < pairs.size(); ++i) compare.push_back(r.Pair(pairs[i].first, pairs[i].second, i % 2 == 0));
  {
    std::ofstream old(searchtest::kTraceFile, std::ios::binary);
    old << "earlier search\n";
  }
  std::vector<AtFlagType> one_by_one;
  for (size_t i = 0; i < pairs.size(); ++i) {
    one_by_one.push_back(Sentinel());
    pairs[i].first.SearchSubStruc(pairs[i].second, one_by_one.back(), compare[i], true);
  }
  const std::string expected = Trace();
  ASSERT_GT(expected.size(), 100000u);

  // Small blocks, so that many go out while the session lasts.
  for (const size_t block : {size_t{1}, size_t{4096}, vyl::TTextAppender::DefaultBlockSize}) {
    SCOPED_TRACE(testing::Message() << "block size " << block);
    {
      std::ofstream old(searchtest::kTraceFile, std::ios::binary);
      old << "earlier search\n";
    }
    {
      vyl::TSearchTraceSession session(block);
      for (size_t i = 0; i < pairs.size(); ++i) {
        AtFlagType flags = Sentinel();
        pairs[i].first.SearchSubStruc(pairs[i].second, flags, compare[i], session);
        ASSERT_EQ(flags, one_by_one[i]) << "pair " << i;
        if (i == pairs.size() / 2) {
          EXPECT_TRUE(session.Flush());
          EXPECT_EQ(expected.compare(0, Trace().size(), Trace()), 0);
        }
      }
    }
    EXPECT_EQ(Trace(), expected);
  }
}

TEST_F(Search, ASessionOnAnUnwritableFileAnswersAsBefore) {
  std::filesystem::create_directory(searchtest::kTraceFile);
  TCTab mol, query;
  Benzene(mol);
  Benzene(query);
  AtFlagType flags{};
  vyl::TSearchTraceSession session;
  EXPECT_TRUE(mol.SearchSubStruc(query, flags, true, session));
  EXPECT_EQ(Flagged(flags).size(), 6u);
  EXPECT_FALSE(session.Flush());
}

}  // namespace
