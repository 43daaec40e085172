#include "ctab_helpers.h"
#include "molecules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using moltest::El;
using vyl::RingListType;
using vyl::RingType;
using vyl::TCTab;

using Ring = std::vector<int>;

Ring AsVector(const RingType& r) { return Ring(r.AtList.begin() + 1, r.AtList.begin() + 1 + r.RingSize); }

std::vector<Ring> AsVectors(const RingListType& l) {
  std::vector<Ring> out;
  for (int i = 1; i <= l.NrOfRings; ++i) out.push_back(AsVector(l.RList[i]));
  return out;
}

RingType MakeRing(const Ring& atoms) {
  RingType r;
  r.RingSize = static_cast<uint8_t>(atoms.size());
  for (size_t i = 0; i < atoms.size(); ++i) r.AtList[i + 1] = static_cast<uint8_t>(atoms[i]);
  return r;
}

RingListType MakeList(const std::vector<Ring>& rings) {
  RingListType l;
  for (const Ring& r : rings) l.RList[++l.NrOfRings] = MakeRing(r);
  return l;
}

// A ring is a simple cycle of bonded atoms.
bool IsCycle(const TCTab& t, const Ring& r) {
  if (std::set<int>(r.begin(), r.end()).size() != r.size()) return false;
  for (size_t i = 0; i < r.size(); ++i)
    if (t.CheckConnect(r[i], r[(i + 1) % r.size()]) == 0) return false;
  return true;
}

using Builder = std::function<void(TCTab&)>;

TEST(FindShortestRings, ShortestRingsThroughOneAtom) {
  struct Case {
    std::string name;
    Builder build;
    int atom, rings, size;
  } cases[] = {
      {"benzene, atom 1", moltest::Benzene, 1, 1, 6},
      {"benzene, atom 4", moltest::Benzene, 4, 1, 6},
      {"naphthalene, fusion atom", moltest::Naphthalene, 5, 2, 6},
      {"naphthalene, other fusion atom", moltest::Naphthalene, 6, 2, 6},
      {"naphthalene, outer atom", moltest::Naphthalene, 8, 1, 6},
      {"bicyclooctane, bridgehead", moltest::Bicyclooctane, 2, 3, 6},
      {"bicyclooctane, bridge atom", moltest::Bicyclooctane, 3, 2, 6},
      {"cubane", moltest::Cubane, 5, 3, 4},
      {"fullerene", moltest::Fullerene60, 17, 1, 5},
      {"toluene, methyl carbon", moltest::Toluene, 7, 0, 0},
      {"hexane", [](TCTab& t) { moltest::Chain(t, 6); }, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCTab t;
    c.build(t);
    RingListType l;
    l.NrOfRings = 42;
    EXPECT_EQ(t.FindShortestRings(static_cast<uint16_t>(c.atom), l), c.rings);
    ASSERT_EQ(l.NrOfRings, c.rings);
    std::set<std::set<int>> distinct;
    for (const Ring& r : AsVectors(l)) {
      EXPECT_EQ(int(r.size()), c.size);
      EXPECT_EQ(r.front(), c.atom);
      EXPECT_TRUE(IsCycle(t, r));
      distinct.insert(std::set<int>(r.begin(), r.end()));
    }
    EXPECT_EQ(int(distinct.size()), c.rings);
  }
}

TEST(FindShortestRings, ListsEachRingOnceInTheDirectionFirstWalked) {
  TCTab t;
  moltest::Naphthalene(t);
  RingListType l;
  // Atom 5 lists 4, 6 and 7 in this order: the first ring runs through 4.
  ASSERT_EQ(t.FindShortestRings(5, l), 2);
  EXPECT_EQ(AsVector(l.RList[1]), (Ring{5, 4, 3, 2, 1, 6}));
  EXPECT_EQ(AsVector(l.RList[2]), (Ring{5, 6, 10, 9, 8, 7}));
}

TEST(FindShortestRings, AtomOutsideTheTableGivesAnEmptyList) {
  TCTab t;
  moltest::Benzene(t);
  for (uint16_t atom : {0, 7, 63, 64, 65535}) {
    SCOPED_TRACE(atom);
    RingListType l;
    l.NrOfRings = 3;
    EXPECT_EQ(t.FindShortestRings(atom, l), 0);
    EXPECT_EQ(l.NrOfRings, 0);
  }
}

TEST(RingSearch, LeavesEveryAtFlagZero) {
  TCTab t;
  moltest::Naphthalene(t);
  moltest::Chain(t, 3);
  const auto mark = [&t] {
    for (int i = 1; i <= t.NAtoms(); ++i) t.SetAtFlag(i, 7);
  };
  const auto all_zero = [&t] {
    for (int i = 1; i <= t.NAtoms(); ++i)
      if (t.GetAtFlag(i) != 0) return false;
    return true;
  };
  RingListType l;
  mark();
  t.FindShortestRings(12, l);  // a chain atom: no ring
  EXPECT_TRUE(all_zero());
  mark();
  t.FindShortestRings(5, l);
  EXPECT_TRUE(all_zero());
  mark();
  t.FindSSSR(l);
  EXPECT_TRUE(all_zero());
}

// Neighbour indices above NAtoms and an atom naming itself are stepped over:
// the walk neither enters them nor stops at them.
TEST(FindShortestRings, StepsOverNeighboursThatNameNoAtom) {
  TCTab t;
  moltest::Benzene(t);
  moltest::Add(t, {El(6), El(6)}, {{1, 2, 1}});
  EXPECT_TRUE(t.MakeConnection(1, 7, 1));
  EXPECT_TRUE(t.MakeConnection(2, 8, 1));  // 1-7-8-2 closes a four-membered ring
  RingListType l;
  ASSERT_EQ(t.FindShortestRings(1, l), 1);
  EXPECT_EQ(l.RList[1].RingSize, 4);

  t.SetNAtoms(6);  // atoms 7 and 8 keep their entries but are no atoms now
  t.SetConnTo(3, 3, 3);    // atom 3 names itself
  t.SetConnTo(3, 4, 200);  // and an index outside the table
  t.SetConnTo(3, 5, 4);    // and 4 once more after them
  t.SetTypConn(3, 5, 1);
  for (uint16_t start = 1; start <= 6; ++start) {
    SCOPED_TRACE(start);
    ASSERT_EQ(t.FindShortestRings(start, l), 1);
    EXPECT_EQ(l.RList[1].RingSize, 6);
    EXPECT_TRUE(IsCycle(t, AsVector(l.RList[1])));
  }
}

// Four hubs each bonded to the same ten atoms: 135 four-membered rings run
// through a hub, 270 in all.
TEST(RingSearch, RingListHoldsAtMostOneHundredRings) {
  TCTab t;
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(t.AddAtom(El(6)));
  for (int hub = 1; hub <= 4; ++hub)
    for (int spoke = 5; spoke <= 14; ++spoke) EXPECT_TRUE(t.MakeConnection(hub, spoke, 1));
  RingListType l;
  EXPECT_EQ(t.FindShortestRings(1, l), vyl::MaxRings);
  std::set<std::set<int>> distinct;
  for (const Ring& r : AsVectors(l)) {
    EXPECT_EQ(r.size(), 4u);
    distinct.insert(std::set<int>(r.begin(), r.end()));
  }
  EXPECT_EQ(distinct.size(), 100u);
  EXPECT_EQ(t.FindSSSR(l), vyl::MaxRings);
}

TEST(FindSSSR, RingSetAndCyclomaticNumber) {
  struct Case {
    std::string name;
    Builder build;
    int sssr, cyclomatic, size;  // size 0: mixed or none
  } cases[] = {
      {"empty table", [](TCTab&) {}, 0, 1, 0},
      {"single atom", [](TCTab& t) { moltest::Add(t, {El(6)}); }, 0, 0, 0},
      {"hexane", [](TCTab& t) { moltest::Chain(t, 6); }, 0, 0, 0},
      {"benzene", moltest::Benzene, 1, 1, 6},
      {"toluene", moltest::Toluene, 1, 1, 6},
      {"naphthalene", moltest::Naphthalene, 2, 2, 6},
      {"bicyclo[2.2.2]octane", moltest::Bicyclooctane, 3, 2, 6},
      {"cubane", moltest::Cubane, 6, 5, 4},
      {"dodecahedrane", moltest::Dodecahedrane, 12, 11, 5},
      {"fullerene C60", moltest::Fullerene60, 12, 31, 5},
      {"circumcoronene", moltest::Circumcoronene, 19, 19, 6},
      {"two separate benzene rings",
       [](TCTab& t) {
         moltest::Benzene(t);
         moltest::Benzene(t);
       },
       2, 1, 6},
      {"cyclopentane and cyclobutane",
       [](TCTab& t) {
         moltest::Ring(t, 5);
         moltest::Ring(t, 4);
       },
       2, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCTab t;
    c.build(t);
    EXPECT_EQ(t.RingsInMolecule(), c.cyclomatic);
    RingListType l;
    l.NrOfRings = 42;
    EXPECT_EQ(t.FindSSSR(l), c.sssr);
    ASSERT_EQ(l.NrOfRings, c.sssr);
    std::set<std::set<int>> distinct;
    for (const Ring& r : AsVectors(l)) {
      if (c.size != 0) {
        EXPECT_EQ(int(r.size()), c.size);
      }
      EXPECT_TRUE(IsCycle(t, r));
      distinct.insert(std::set<int>(r.begin(), r.end()));
    }
    EXPECT_EQ(int(distinct.size()), c.sssr);
  }
}

TEST(FindSSSR, RingsComeInTheOrderOfTheirStartAtoms) {
  TCTab t;
  moltest::Ring(t, 5);
  moltest::Benzene(t);
  moltest::Ring(t, 4);
  RingListType l;
  ASSERT_EQ(t.FindSSSR(l), 3);
  EXPECT_EQ(AsVector(l.RList[1]), (Ring{1, 2, 3, 4, 5}));
  EXPECT_EQ(AsVector(l.RList[2]), (Ring{6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(AsVector(l.RList[3]), (Ring{12, 13, 14, 15}));
}

TEST(RingInRingList, IsASubsetTestAgainstEachListedRing) {
  const RingListType two_rings = MakeList({{1, 2, 3, 4, 5, 6}, {5, 6, 7, 8, 9, 10}});
  struct Case {
    std::string name;
    Ring ring;
    bool covered;
  } cases[] = {
      {"same atoms, other order", {6, 5, 4, 3, 2, 1}, true},
      {"five atoms of a six-membered ring", {1, 2, 3, 4, 5}, true},
      {"atoms spread over two rings", {4, 5, 6, 7}, false},
      {"an atom in no ring", {1, 2, 11}, false},
      {"no atoms", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(vyl::RingInRingList(MakeRing(c.ring), two_rings), c.covered);
  }
  EXPECT_FALSE(vyl::RingInRingList(MakeRing({}), RingListType{}));
  EXPECT_FALSE(vyl::RingInRingList(MakeRing({1, 2, 3}), RingListType{}));
}

TEST(RingInRingList, ReadsNoMoreThanTheRecordsHold) {
  RingListType l = MakeList({{1, 2, 3}});
  l.RList[1].RingSize = 255;  // more than the 64 atom entries
  l.NrOfRings = 1000;         // more than the 100 rings
  RingType r = MakeRing({1, 2, 3});
  r.RingSize = 200;
  EXPECT_TRUE(vyl::RingInRingList(r, l));  // every entry of both is 0 to 3
}

TEST(FindNextEndAtom, FirstAtomWithOneBondFromTheGivenIndex) {
  TCTab t;
  moltest::Chain(t, 3);  // propane
  struct Case {
    int from, expect;
  } cases[] = {{1, 1}, {2, 3}, {3, 3}, {4, 0}, {0, 0}, {-5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    EXPECT_EQ(t.FindNextEndAtom(c.from), c.expect);
  }
}

TEST(StripfromChains, KeepsOnlyRingSystems) {
  struct Case {
    std::string name;
    Builder build;
    int left;
  } cases[] = {
      {"empty table", [](TCTab&) {}, 0},
      {"single atom", [](TCTab& t) { moltest::Add(t, {El(8)}); }, 0},
      {"hexane", [](TCTab& t) { moltest::Chain(t, 6); }, 0},
      {"isobutane", [](TCTab& t) { moltest::Add(t, {El(6), El(6), El(6), El(6)}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}}); }, 0},
      {"toluene", moltest::Toluene, 6},
      {"propylbenzene",
       [](TCTab& t) {
         moltest::Benzene(t);
         moltest::Chain(t, 3);
         EXPECT_TRUE(t.MakeConnection(1, 7, 1));
       },
       6},
      {"biphenyl",
       [](TCTab& t) {
         moltest::Benzene(t);
         moltest::Benzene(t);
         EXPECT_TRUE(t.MakeConnection(3, 7, 1));
       },
       12},
      {"1,2-diphenylethane keeps the linking chain",
       [](TCTab& t) {
         moltest::Benzene(t);
         moltest::Benzene(t);
         moltest::Chain(t, 2);
         EXPECT_TRUE(t.MakeConnection(1, 13, 1));
         EXPECT_TRUE(t.MakeConnection(14, 7, 1));
       },
       14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCTab t;
    c.build(t);
    EXPECT_EQ(t.StripfromChains(), c.left);
    EXPECT_EQ(t.NAtoms(), c.left);
    EXPECT_EQ(t.FindNextEndAtom(1), 0);
    EXPECT_TRUE(ctabtest::EntriesAboveCountCleared(t));
  }
}

TEST(StripfromChains, ToluenesRingSurvivesIntact) {
  TCTab t;
  moltest::Toluene(t);
  t.StripfromChains();
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t.GetNBonds(i), 2);
  }
  RingListType l;
  EXPECT_EQ(t.FindSSSR(l), 1);
}

// The ring search exactly as first set down: plain depth-first search over
// simple paths, no pruning. The library's search adds pruning that must not
// change any result; random bond lists (one-sided bonds, gaps, repeated and
// self-naming neighbours, indices past the table) check that it does not.
class PlainRingSearch {
public:
  PlainRingSearch(const TCTab& t, int start) : t(t), start(start) {}

  std::vector<Ring> Run() {
    Visit(start, 0);
    return rings;
  }

private:
  void Visit(int a, int from) {
    path.push_back(a);
    bool closed = false;
    for (int s = 1; s <= vyl::MaxConn; ++s) {
      const int b = t.GetConnTo(a, s);
      if (b == 0) break;
      if (b > t.NAtoms() || b == a) continue;
      if (b != from && !on_path[b] && int(path.size()) <= best) {
        on_path[a] = true;
        Visit(b, a);
      }
      if (b == start && from != start) {
        closed = true;
        break;
      }
    }
    if (closed) {
      const int len = int(path.size());
      if (len < best) {
        rings = {path};
        best = len;
      } else if (len == best && rings.size() < 100 && !Covered(path)) {
        rings.push_back(path);
      }
    }
    on_path[a] = false;
    path.pop_back();
  }

  bool Covered(const Ring& r) const {
    for (const Ring& other : rings)
      if (std::set<int>(other.begin(), other.end()) == std::set<int>(r.begin(), r.end())) return true;
    return false;
  }

  const TCTab& t;
  int start;
  int best = 64;
  Ring path;
  std::array<bool, 256> on_path{};
  std::vector<Ring> rings;
};

// FindSSSR as first set down: the plain search from every atom not yet done.
std::vector<Ring> PlainSSSR(const TCTab& t) {
  std::vector<Ring> list;
  std::array<bool, vyl::MaxAtoms + 1> done{};
  const auto covered = [&list](const Ring& r) {
    for (const Ring& other : list) {
      const std::set<int> atoms(other.begin(), other.end());
      if (std::all_of(r.begin(), r.end(), [&atoms](int a) { return atoms.count(a) != 0; })) return true;
    }
    return false;
  };
  for (int a = 1; a <= t.NAtoms(); ++a) {
    if (done[a]) continue;
    for (const Ring& r : PlainRingSearch(t, a).Run()) {
      if (covered(r)) continue;
      if (list.size() < 100) list.push_back(r);
      for (int x : r)
        if (t.GetNBonds(x) <= 2) done[x] = true;
    }
  }
  return list;
}

// Symmetric bond lists on even rounds; on odd ones one-sided bonds, gaps,
// repeated and self-naming neighbours and indices past the table.
void RandomBondLists(std::mt19937& rng, int round, TCTab& t) {
  const int n = 3 + int(rng() % 16);
  for (int i = 0; i < n; ++i) EXPECT_TRUE(t.AddAtom(El(6)));
  const bool symmetric = round % 2 == 0;
  for (int i = 1; i <= n; ++i)
    for (int k = 0, bonds = 1 + int(rng() % (n < 12 ? 3 : 2)); k < bonds; ++k) {
      const int j = 1 + int(rng() % n);
      if (symmetric && j != i) {
        EXPECT_TRUE(t.MakeConnection(i, j, 1));
      }
      if (!symmetric) t.SetConnTo(i, 1 + int(rng() % 4), rng() % 8 == 0 ? n + 1 + int(rng() % 80) : j);
    }
}

// Molecule-like bond lists, up to MaxN atoms: rings of 3 to 8 atoms fused on
// a bond, sharing an atom or joined by a chain, bonds across, side chains,
// and the slots of every list shuffled. This is where the ring systems, the
// plain cycles walked directly and the rings not walked again the other way
// matter. On odd rounds a few lists are spoilt: a neighbour repeated in a
// free slot, a bond one-sided, an atom naming itself or no atom.
void RingSystemBondLists(std::mt19937& rng, int round, TCTab& t, int MaxN) {
  const auto pick = [&rng](int n) { return 1 + int(rng() % unsigned(n)); };
  const auto add_path = [&t](int from, int to, int k) {  // k new atoms from -> to
    int prev = from;
    for (int i = 0; i < k; ++i) {
      EXPECT_TRUE(t.AddAtom(El(6)));
      EXPECT_TRUE(t.MakeConnection(prev, t.NAtoms(), 1));
      prev = t.NAtoms();
    }
    if (to != 0) {
      EXPECT_TRUE(t.MakeConnection(prev, to, 1));
    }
  };
  const int first = 3 + int(rng() % 6);
  for (int i = 0; i < first; ++i) EXPECT_TRUE(t.AddAtom(El(6)));
  for (int i = 1; i <= first; ++i) EXPECT_TRUE(t.MakeConnection(i, i % first + 1, 1));
  const int steps = 1 + int(rng() % 7);
  for (int step = 0; step < steps && t.NAtoms() + 9 <= MaxN; ++step) {
    const int a = pick(t.NAtoms());
    switch (rng() % 5) {
      case 0: case 1: {  // fused on a bond of a
        const int b = t.GetConnTo(a, 1);
        if (b != 0) add_path(a, b, 1 + int(rng() % 6));
        break;
      }
      case 2:  // sharing atom a
        add_path(a, a, 2 + int(rng() % 6));
        break;
      case 3: {  // a chain to a new ring
        add_path(a, 0, 1 + int(rng() % 3));
        const int c = t.NAtoms();
        add_path(c, c, 2 + int(rng() % 5));
        break;
      }
      default: {  // a bond across
        const int b = pick(t.NAtoms());
        if (b != a && t.CheckConnect(a, b) == 0) (void)t.MakeConnection(a, b, 1);  // may be full
      }
    }
  }
  while (t.NAtoms() < MaxN && rng() % 3 != 0) add_path(pick(t.NAtoms()), 0, 1 + int(rng() % 3));
  const int n = t.NAtoms();
  for (int i = 1; i <= n; ++i) {
    const int nb = t.GetNBonds(i);
    std::vector<std::pair<int, int>> slots;
    for (int k = 1; k <= nb; ++k) slots.emplace_back(t.GetConnTo(i, k), t.GetTypConn(i, k));
    std::shuffle(slots.begin(), slots.end(), rng);
    for (int k = 1; k <= nb; ++k) {
      t.SetConnTo(i, k, slots[size_t(k - 1)].first);
      t.SetTypConn(i, k, slots[size_t(k - 1)].second);
    }
  }
  if (round % 2 == 0) return;
  for (int spoil = int(rng() % 3); spoil >= 0; --spoil) {
    const int i = pick(n);
    const int free_slot = t.GetNBonds(i) + 1;
    switch (rng() % 4) {
      case 0:  // a neighbour twice: every bond still runs both ways
        if (t.GetNBonds(i) > 0 && free_slot <= vyl::MaxConn) t.SetConnTo(i, free_slot, t.GetConnTo(i, 1));
        break;
      case 1:  // one-sided: the last slot of i cleared
        if (free_slot > 1) t.SetConnTo(i, free_slot - 1, 0);
        break;
      case 2:  // a gap before the last slot
        if (free_slot > 2) t.SetConnTo(i, 1, 0);
        break;
      default:  // itself, or past the table
        if (free_slot <= vyl::MaxConn) t.SetConnTo(i, free_slot, rng() % 2 == 0 ? i : n + 1 + int(rng() % 100));
    }
  }
}

TEST(FindShortestRings, SameRingsAsThePlainSearchOnRandomBondLists) {
  std::mt19937 rng(20240611);
  for (int round = 0; round < 800; ++round) {
    TCTab t;
    if (round < 400)
      RandomBondLists(rng, round, t);
    else
      RingSystemBondLists(rng, round, t, round % 8 == 1 ? vyl::MaxAtoms : 40);
    const int n = t.NAtoms();
    for (int start = 1; start <= n; ++start) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", start " << start);
      RingListType l;
      t.FindShortestRings(static_cast<uint16_t>(start), l);
      ASSERT_EQ(AsVectors(l), PlainRingSearch(t, start).Run());
    }
  }
}

// FindSSSR passes over the atoms from which no ring can close; the ring set
// must be the one of searching from each of them.
TEST(FindSSSR, SameRingsAsThePlainSearchesOnRandomBondLists) {
  std::mt19937 rng(20240612);
  for (int round = 0; round < 1200; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    TCTab t;
    if (round < 400)
      RandomBondLists(rng, round, t);
    else
      RingSystemBondLists(rng, round, t, round % 8 == 1 ? vyl::MaxAtoms : 40);
    for (int i = 1; i <= t.NAtoms(); ++i) t.SetAtFlag(i, 7);
    RingListType l;
    EXPECT_EQ(t.FindSSSR(l), l.NrOfRings);
    ASSERT_EQ(AsVectors(l), PlainSSSR(t));
    for (int i = 1; i <= t.NAtoms(); ++i) ASSERT_EQ(t.GetAtFlag(i), 0);
  }
}

}  // namespace
