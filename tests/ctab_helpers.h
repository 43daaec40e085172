// Small builders and views for connection table tests.
#pragma once

#include <Vyl_cstruct.h>

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

namespace ctabtest {

struct Bond {
  int a, b, type;
};

inline vyl::CTElem Atom(int z, float x = 0, float y = 0, float zc = 0) {
  vyl::CTElem e{};
  e.AtNum = static_cast<uint8_t>(z);
  e.Coords = {0, x, y, zc};
  return e;
}

// Appends the atoms, then enters each bond on both sides.
inline void Build(vyl::TCTab& t, std::initializer_list<vyl::CTElem> atoms,
                  std::initializer_list<Bond> bonds = {}) {
  for (const auto& a : atoms) EXPECT_TRUE(t.AddAtom(a));
  for (const auto& b : bonds) EXPECT_TRUE(t.MakeConnection(b.a, b.b, static_cast<uint8_t>(b.type)));
}

// Occupied slots of one atom's list in slot order, as (neighbour, type).
using SlotList = std::vector<std::pair<int, int>>;
inline SlotList Slots(const vyl::TCTab& t, int at) {
  SlotList out;
  for (int s = 1; s <= vyl::MaxConn; ++s)
    if (t.GetConnTo(at, s) != 0) out.emplace_back(t.GetConnTo(at, s), t.GetTypConn(at, s));
  return out;
}

// True when the occupied slots of atom `at` are 1 to k with no gap and the
// empty ones carry no type.
inline bool Compact(const vyl::TCTab& t, int at) {
  bool empty_seen = false;
  for (int s = 1; s <= vyl::MaxConn; ++s) {
    if (t.GetConnTo(at, s) == 0) {
      empty_seen = true;
      if (t.GetTypConn(at, s) != 0) return false;
    } else if (empty_seen) {
      return false;
    }
  }
  return true;
}

inline bool IsCleared(const vyl::CTElem& e) {
  const vyl::CTElem c{};
  if (e.AtNum || e.AtWeight || e.AtFlag || e.Attrib || e.Charge) return false;
  for (int s = 1; s <= vyl::MaxConn; ++s)
    if (e.ConnTo[s] || e.TypConn[s]) return false;
  for (int d = 1; d <= 3; ++d)
    if (e.Coords[d] != 0.0f) return false;
  return e.AtDispAtb == c.AtDispAtb;
}

// Counts OnChange calls of a table while it lives.
struct ChangeCounter {
  int count = 0;
  vyl::TObject* last_sender = nullptr;
  explicit ChangeCounter(vyl::TCTab& t) {
    t.SetOnChange([this](vyl::TObject* sender) {
      ++count;
      last_sender = sender;
    });
  }
};

}  // namespace ctabtest

namespace ctabtest {

// Every entry above NAtoms is cleared. Looks past NAtoms by raising it for
// the check (a direct write of NAtoms neither clears nor notifies).
inline bool EntriesAboveCountCleared(vyl::TCTab& t) {
  const int n = t.NAtoms();
  t.SetNAtoms(vyl::MaxAtoms);
  bool ok = true;
  for (int i = n + 1; i <= vyl::MaxAtoms && ok; ++i) ok = IsCleared(t.GetAtomEntries(i));
  t.SetNAtoms(n);
  return ok;
}

}  // namespace ctabtest
