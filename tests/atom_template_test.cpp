// Atoms that fit a template of element, number of bonds and bond types.
#include "ctab_helpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ctabtest::Atom;
using ctabtest::Build;
using vyl::AtListType;
using vyl::BondListType;
using vyl::TCTab;

// AtList is 1-based: entries 1..NrAtoms are the matched atoms and index 0 is skipped.
std::vector<int> Listed(const AtListType& l) {
  return std::vector<int>(l.AtList.begin() + 1, l.AtList.begin() + 1 + l.NrAtoms);
}

// Fills bond-type slots from 1 in order; a 0 in the list leaves its slot empty, as in "double
// listed twice".
BondListType Types(std::initializer_list<int> types) {
  BondListType b{};
  int s = 1;
  for (int t : types) b[s++] = static_cast<uint8_t>(t);
  return b;
}

// Acrylic acid as drawn: C1=C2-C3(=O4)-O5, with a lone sodium 6.
void AcrylicAcidAndSodium(TCTab& t) {
  Build(t, {Atom(6), Atom(6), Atom(6), Atom(8), Atom(8), Atom(11)},
        {{1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {3, 5, 1}});
}

// Per the cases, a negative element or bond count means anything but that value, and bond types
// match as a set, so order, repeats and slot position don't matter.
TEST(MatchAtomTemplate, FiltersByElementBondCountAndBondTypes) {
  struct Case {
    const char* name;
    int an, nb;
    BondListType typb;
    std::vector<int> expect;
  } cases[] = {
      {"no filter", 0, 0, Types({}), {1, 2, 3, 4, 5, 6}},
      {"carbon", 6, 0, Types({}), {1, 2, 3}},
      {"everything but carbon", -6, 0, Types({}), {4, 5, 6}},
      {"one bond", 0, 1, Types({}), {1, 4, 5}},
      {"not one bond", 0, -1, Types({}), {2, 3, 6}},
      {"carbon with three bonds", 6, 3, Types({}), {3}},
      // A double and a single bond, however many of each, in either order.
      {"double and single", 0, 0, Types({2, 1}), {2, 3}},
      {"single and double", 0, 0, Types({1, 2}), {2, 3}},
      {"double listed twice", 0, 0, Types({2, 0, 2}), {1, 2, 3, 4}},
      {"double at slot ten", 0, 0, [] { BondListType b{}; b[10] = 2; return b; }(), {1, 2, 3, 4}},
      {"triple", 0, 0, Types({3}), {}},
      {"oxygen with a double bond", 8, 0, Types({2}), {4}},
  };
  TCTab t;
  AcrylicAcidAndSodium(t);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AtListType l;
    // Prefilled with 99 so any entry the call fails to overwrite or clear shows up in the checks.
    l.AtList.fill(99);
    l.NrAtoms = 99;
    t.MatchAtomTemplate(static_cast<int8_t>(c.an), static_cast<int8_t>(c.nb), c.typb, l);
    EXPECT_EQ(Listed(l), c.expect);
    // Every entry past the matched count must be zeroed, not left at the prefill.
    for (int i = l.NrAtoms + 1; i <= vyl::MaxAtoms; ++i) ASSERT_EQ(l.AtList[i], 0) << i;
  }
}

TEST(MatchAtomTemplate, EmptyTableListsNothingAndExtremeFiltersAreSafe) {
  TCTab empty;
  AtListType l;
  l.NrAtoms = 5;
  // NrAtoms starts at 5 to show it is reset to 0 on a table with no atoms.
  empty.MatchAtomTemplate(0, 0, Types({}), l);
  EXPECT_EQ(l.NrAtoms, 0);

  TCTab t;
  AcrylicAcidAndSodium(t);
  // -128 and 127 are the int8_t extremes; per the expectations, -128 for both filters excludes no
  // atom here, while 127 matches no element.
  t.MatchAtomTemplate(-128, -128, Types({}), l);
  EXPECT_EQ(l.NrAtoms, 6);
  t.MatchAtomTemplate(127, 0, Types({}), l);
  EXPECT_EQ(l.NrAtoms, 0);
}

}  // namespace
