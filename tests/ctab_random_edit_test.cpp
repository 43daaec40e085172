// Long seeded sequences of editing operations with wild indices. Under the
// sanitizers they show that no index leads outside the table; the checks
// after each step show that the invariants the editing operations promise
// hold whatever they were given.
#include "ctab_helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>
#include <string>

namespace {

using vyl::CTElem;
using vyl::MaxAtoms;
using vyl::MaxConn;
using vyl::TCTab;

// Seeded source of test inputs: one seed always yields the same call sequence, so a failure
// reported with its seed and step can be replayed.
class Wild {
public:
  explicit Wild(uint32_t seed) : rng_(seed) {}

  // Both bounds are inclusive.
  int Range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(int percent) { return Range(1, 100) <= percent; }

  // Mostly plausible atom numbers for a table of n atoms, sometimes anything.
  int Index(int n) {
    static constexpr int kEdges[] = {INT_MIN, -1, 0, 1, 63, 64, 255, 256, 1000, INT_MAX};
    // Edge values, any byte and 0..70 each come one time in ten; the other seven in ten stay
    // within two of the table's range.
    switch (Range(0, 9)) {
      case 0: return kEdges[Range(0, 9)];
      case 1: return Range(0, 255);
      case 2: return Range(0, 70);
      default: return Range(-2, n + 2);
    }
  }

  // An atom record whose neighbour list may name anything a byte holds.
  CTElem Record(int n, bool with_gaps) {
    // The record is value-initialised, so slots past the chosen bond count stay empty.
    CTElem e{};
    // One atom in five is hydrogen, so RemoveHydrogen has work to do; AtNum may also be 0.
    e.AtNum = static_cast<uint8_t>(Chance(20) ? 1 : Range(0, 120));
    e.AtWeight = static_cast<uint8_t>(Range(0, 255));
    e.AtFlag = static_cast<uint8_t>(Range(0, 3));
    e.Attrib = static_cast<uint8_t>(Range(0, 255));
    e.Charge = static_cast<int8_t>(Range(-128, 127));
    for (int d = 1; d <= 3; ++d) e.Coords[d] = static_cast<float>(Range(-5000, 5000));
    e.AtDispAtb = Range(INT_MIN, INT_MAX);
    const int bonds = Range(0, MaxConn);
    for (int s = 1; s <= bonds; ++s) {
      // A skipped slot leaves a gap before later occupied ones.
      if (with_gaps && Chance(20)) continue;
      // Neighbours usually fall in 1..n+1, where n+1 is the record itself once appended. Otherwise
      // they are any byte, including 0 and numbers far past the table.
      e.ConnTo[s] = static_cast<uint8_t>(Chance(80) ? Range(1, n + 1) : Range(0, 255));
      e.TypConn[s] = static_cast<uint8_t>(Chance(90) ? Range(1, 4) : Range(0, 255));
    }
    return e;
  }

private:
  std::mt19937 rng_;
};

bool AllListsCompact(const TCTab& t) {
  for (int i = 1; i <= t.NAtoms(); ++i)
    if (!ctabtest::Compact(t, i)) return false;
  return true;
}

bool NoDuplicateNeighbours(const TCTab& t) {
  for (int i = 1; i <= t.NAtoms(); ++i)
    for (int s = 1; s <= MaxConn; ++s)
      for (int k = s + 1; k <= MaxConn; ++k)
        if (t.GetConnTo(i, s) != 0 && t.GetConnTo(i, s) == t.GetConnTo(i, k)) return false;
  return true;
}

// Read-only operations that follow neighbour indices, run for the sanitizers.
void ReadEverything(const TCTab& t, const TCTab& other, Wild& w) {
  double a, b, c, d, e, f;
  // Results are discarded; the calls only have to stay inside the table.
  t.CalcMolExtents(a, b, c, d, e, f);
  t.CalcMolCenter(a, b, c);
  int at = 0;
  t.FindClosestAtom(1, 2, 3, at, a);
  t.FindAtomInBox(0, 0, 0, 100, 100, 100);
  t.MaxNBonds(at);
  t.ContainsUnconnectedAtom();
  t.GetCoordsPresent();
  t.CompareWith(other);
  // Atom, slot and dimension indices are wild, so each getter must range-check them.
  const int i = w.Index(t.NAtoms()), s = w.Index(MaxConn);
  t.GetAtomEntries(i);
  t.GetConnTo(i, s);
  t.GetTypConn(i, s);
  t.GetCoords(i, w.Index(3));
  t.CheckConnect(i, w.Index(t.NAtoms()));
  t.GetNBonds(i);
}

// Only operations that keep lists compact and entries above NAtoms cleared:
// EnterConn is given no entry between NAtoms and 63, and nothing writes a
// slot or a whole record directly.
void BuildFragment(TCTab& frag, Wild& w) {
  // Starting from Clear leaves frag's entries above its count cleared, and records without gaps
  // keep its lists compact before frag is joined, linked or copied.
  frag.Clear();
  const int n = w.Range(0, 8);
  for (int k = 0; k < n; ++k) EXPECT_TRUE(frag.AddAtom(w.Record(k, false)));
  frag.MakeSymmetricConnections();
}

TEST(CTabRandomEdits, InvariantsHoldAfterEveryStep) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Wild w(seed);
    auto t = std::make_unique<TCTab>();  // on the heap: overruns hit a red zone
    auto frag = std::make_unique<TCTab>();
    for (int step = 0; step < 3000; ++step) {
      const int n = t->NAtoms();
      // Shares in percent: 30 AddAtom, 15 DeleteAtom, 20 MakeConnection, 10 EnterConn, 5
      // MakeSymmetricConnections, 3 RemoveHydrogen, 5 SetAtFlag, 4 JoinFragment, 3 LinkFragment, 2
      // RotateWithPCA, 1 CopyFrom and 2 Clear.
      const int op = w.Range(0, 99);
      std::string what;
      if (op < 30) {
        what = "AddAtom";
        (void)t->AddAtom(w.Record(n, false));  // refused once the table is full
      } else if (op < 45) {
        what = "DeleteAtom";
        t->DeleteAtom(w.Index(n));
        // This is checked right after the delete, before a later step could hide a duplicate.
        ASSERT_TRUE(NoDuplicateNeighbours(*t)) << "step " << step;
      } else if (op < 65) {
        what = "MakeConnection";
        (void)t->MakeConnection(w.Index(n), w.Index(n), static_cast<uint8_t>(w.Range(0, 5)));  // may be refused
      } else if (op < 75) {
        what = "EnterConn";
        int at = w.Index(n);
        // EnterConn on an entry between NAtoms and MaxAtoms would fill a record that must stay
        // cleared, so such indices are moved to the last atom. Indices past MaxAtoms stay wild.
        if (at > n && at <= MaxAtoms) at = n;
        // Bond types run from -1 to 300, past both ends of a byte.
        t->EnterConn(at, w.Index(n), w.Range(-1, 300));
      } else if (op < 80) {
        what = "MakeSymmetricConnections";
        t->MakeSymmetricConnections();
      } else if (op < 83) {
        what = "RemoveHydrogen";
        t->RemoveHydrogen();
      } else if (op < 88) {
        what = "SetAtFlag";
        t->SetAtFlag(w.Index(n), w.Range(0, 3));
      } else if (op < 92) {
        what = "JoinFragment";
        BuildFragment(*frag, w);
        t->JoinFragment(*frag);
      } else if (op < 95) {
        what = "LinkFragment";
        BuildFragment(*frag, w);
        // One time in ten, the table links itself as its own fragment.
        t->LinkFragment(w.Chance(10) ? *t : *frag);
      } else if (op < 97) {
        what = "RotateWithPCA";
        t->RotateWithPCA();
      } else if (op < 98) {
        what = "CopyFrom";
        BuildFragment(*frag, w);
        t->CopyFrom(*frag);
      } else {
        what = "Clear";
        t->Clear();
      }
      ReadEverything(*t, *frag, w);
      ASSERT_GE(t->NAtoms(), 0) << what << " at step " << step;
      ASSERT_LE(t->NAtoms(), MaxAtoms) << what << " at step " << step;
      ASSERT_TRUE(AllListsCompact(*t)) << what << " at step " << step;
      // EntriesAboveCountCleared raises NAtoms for the check, so it needs the non-const table.
      ASSERT_TRUE(ctabtest::EntriesAboveCountCleared(*t)) << what << " at step " << step;
    }
  }
}

TEST(CTabRandomEdits, WildWritesNeverLeadOutsideTheTable) {
  for (uint32_t seed : {11u, 12u, 13u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Wild w(seed);
    auto t = std::make_unique<TCTab>();
    auto frag = std::make_unique<TCTab>();
    for (int step = 0; step < 3000; ++step) {
      const int n = t->NAtoms();
      // Direct slot, record and NAtoms writes here break compactness on purpose, so only the count
      // range is asserted after every step.
      switch (w.Range(0, 13)) {
        case 0: (void)t->AddAtom(w.Record(n, true)); break;
        case 1:
        case 2: {
          const int d = w.Index(n);
          t->DeleteAtom(d);
          if (d < 1 || d > n) break;  // nothing deleted, nothing tidied
          // A delete of a real atom must leave lists compact and free of duplicates, even after
          // earlier steps left gaps.
          ASSERT_TRUE(AllListsCompact(*t)) << "step " << step;
          ASSERT_TRUE(NoDuplicateNeighbours(*t)) << "step " << step;
          break;
        }
        case 3: (void)t->MakeConnection(w.Index(n), w.Index(n), static_cast<uint8_t>(w.Range(0, 5))); break;
        case 4: t->EnterConn(w.Index(n), w.Index(n), w.Range(-1, 300)); break;
        case 5: t->MakeSymmetricConnections(); break;
        // Any neighbour can go into any slot, leaving gaps, duplicates and atoms that do not
        // exist.
        case 6: t->SetConnTo(w.Index(n), w.Index(MaxConn), w.Index(n)); break;
        // n + 60 lets neighbours name atoms far past the table.
        case 7: t->SetAtomEntries(w.Index(n), w.Record(n + 60, true)); break;
        // Raising the count exposes whatever records lie above it.
        case 8: t->SetNAtoms(w.Index(n)); break;
        case 9: t->RemoveHydrogen(); break;
        case 10:
          // frag gets a wild count and a wild record at 1..8 that may lie above that count, before
          // it is joined.
          frag->SetNAtoms(w.Index(frag->NAtoms()));
          frag->SetAtomEntries(w.Range(1, 8), w.Record(70, true));
          t->JoinFragment(*frag);
          break;
        case 11:
          frag->SetNAtoms(w.Range(0, 10));
          frag->SetAtomEntries(w.Range(1, 10), w.Record(70, true));
          t->LinkFragment(w.Chance(10) ? *t : *frag);
          break;
        case 12: t->RotateWithPCA(); break;
        default: t->SetAtFlag(w.Index(n), w.Range(0, 3)); break;
      }
      ReadEverything(*t, *frag, w);
      ASSERT_GE(t->NAtoms(), 0);
      ASSERT_LE(t->NAtoms(), MaxAtoms);
    }
  }
}

}  // namespace
