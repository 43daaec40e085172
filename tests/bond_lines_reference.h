// The molfile bond lines as the plain solver finds them: the clauses listed
// one by one, the implication graph held as lists, Tarjan's components on
// it. The writer's solver must choose the same lines.
#pragma once

#include <Vyl_cstruct.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

namespace vyltest {

using PlainBondLine = std::tuple<int, int, int>;  // first, second, type

// 2-SAT over vars variables: literal 2v means v is true and 2v+1 means false, so l^1 negates a
// literal; each clause (l1 or l2) adds the implications not-l1 to l2 and not-l2 to l1.
class PlainTwoSat {
public:
  explicit PlainTwoSat(int vars) : edges_(static_cast<size_t>(2 * vars)) {}
  static int Yes(int v) { return 2 * v; }
  static int No(int v) { return 2 * v + 1; }
  void AddClause(int l1, int l2) {
    edges_[static_cast<size_t>(l1 ^ 1)].push_back(l2);
    edges_[static_cast<size_t>(l2 ^ 1)].push_back(l1);
  }
  // Runs Tarjan from every unvisited literal; a variable whose two literals share a component
  // makes the clauses unsatisfiable. Value is meaningful only after this returns true.
  bool Solve() {
    const size_t n = edges_.size();
    index_.assign(n, -1);
    low_.assign(n, 0);
    comp_.assign(n, -1);
    onStack_.assign(n, false);
    for (size_t v = 0; v < n; ++v)
      if (index_[v] < 0) Visit(static_cast<int>(v));
    for (size_t v = 0; v < n; v += 2)
      if (comp_[v] == comp_[v + 1]) return false;
    return true;
  }
  // Tarjan numbers components in reverse topological order, so the literal with the lower
  // component id lies later in the implication order and is taken as true.
  bool Value(int v) const { return comp_[static_cast<size_t>(Yes(v))] < comp_[static_cast<size_t>(No(v))]; }

private:
  void Visit(int v) {
    const auto u = static_cast<size_t>(v);
    index_[u] = low_[u] = counter_++;
    stack_.push_back(v);
    onStack_[u] = true;
    for (const int w : edges_[u]) {
      const auto x = static_cast<size_t>(w);
      if (index_[x] < 0) {
        Visit(w);
        low_[u] = std::min(low_[u], low_[x]);
      } else if (onStack_[x]) {
        low_[u] = std::min(low_[u], index_[x]);
      }
    }
    // v roots a component only when nothing reached from it leads back to an earlier stacked node;
    // the stack down to v is then that component.
    if (low_[u] != index_[u]) return;
    for (;;) {
      const int w = stack_.back();
      stack_.pop_back();
      onStack_[static_cast<size_t>(w)] = false;
      comp_[static_cast<size_t>(w)] = comps_;
      if (w == v) break;
    }
    ++comps_;
  }
  std::vector<std::vector<int>> edges_;
  std::vector<int> index_, low_, comp_, stack_;
  std::vector<bool> onStack_;
  int counter_ = 0;
  int comps_ = 0;
};

inline std::vector<PlainBondLine> PlainEachBondOnce(const vyl::TCTab& t) {
  const int n = t.NAtoms();
  // Marks each pair as written, so a bond seen from both ends gives one line, taken from its
  // lower-numbered atom; out-of-range and self bonds are skipped.
  std::vector<std::vector<bool>> written(static_cast<size_t>(n) + 1, std::vector<bool>(static_cast<size_t>(n) + 1));
  std::vector<PlainBondLine> lines;
  for (int a = 1; a <= n; ++a)
    for (int s = 1; s <= vyl::MaxConn; ++s) {
      const int b = t.GetConnTo(a, s);
      if (b < 1 || b > n || b == a || written[a][b]) continue;
      written[a][b] = written[b][a] = true;
      lines.emplace_back(a, b, t.GetTypConn(a, s));
    }
  return lines;
}

// Variable (a, k) is true when the k-th bond of a is written from a: those
// bonds form a prefix of the list, the rest is ascending, and each bond is
// written from one side. Lists that are not compact and symmetric, or that
// no lines rebuild, give every bond once.
inline std::vector<PlainBondLine> PlainMolfileBondLines(const vyl::TCTab& t) {
  const int n = t.NAtoms();
  std::vector<std::vector<std::pair<int, int>>> lists(static_cast<size_t>(n) + 1);  // atom, type
  for (int a = 1; a <= n; ++a)
    for (int s = 1; s <= vyl::MaxConn; ++s) {
      const int b = t.GetConnTo(a, s);
      if (b == 0) continue;
      auto& l = lists[static_cast<size_t>(a)];
      // Falls back when a slot follows an empty one, a partner is outside the table, an atom bonds
      // to itself, or a partner repeats.
      if (static_cast<int>(l.size()) != s - 1 || b > n || b == a ||
          std::any_of(l.begin(), l.end(), [b](const auto& e) { return e.first == b; }))
        return PlainEachBondOnce(t);
      l.emplace_back(b, t.GetTypConn(a, s));
    }
  auto slotOf = [&lists](int a, int b) {  // 1-based, 0 when absent
    const auto& l = lists[static_cast<size_t>(a)];
    for (size_t k = 0; k < l.size(); ++k)
      if (l[k].first == b) return static_cast<int>(k) + 1;
    return 0;
  };
  for (int a = 1; a <= n; ++a)
    for (const auto& [b, type] : lists[static_cast<size_t>(a)]) {
      const int j = slotOf(b, a);
      // Each bond must appear in the partner's list with the same type, or the lists are not
      // symmetric.
      if (j == 0 || lists[static_cast<size_t>(b)][static_cast<size_t>(j - 1)].second != type)
        return PlainEachBondOnce(t);
    }

  // Prefix sums number the slots consecutively: atom a's k-th bond is variable base[a]+k-1; e.g.
  // lists of sizes 2 and 3 give base 0, 2, 5.
  std::vector<int> base(static_cast<size_t>(n) + 2, 0);
  for (int a = 1; a <= n; ++a) base[static_cast<size_t>(a) + 1] = base[static_cast<size_t>(a)] + static_cast<int>(lists[static_cast<size_t>(a)].size());
  auto var = [&base](int a, int k) { return base[static_cast<size_t>(a)] + k - 1; };
  PlainTwoSat sat(base[static_cast<size_t>(n) + 1]);
  for (int a = 1; a <= n; ++a) {
    const auto& l = lists[static_cast<size_t>(a)];
    const int len = static_cast<int>(l.size());
    auto atom = [&l](int k) { return l[static_cast<size_t>(k - 1)].first; };
    // Written bonds form a prefix: bond k written implies bond k-1 written.
    for (int k = 2; k <= len; ++k) sat.AddClause(PlainTwoSat::No(var(a, k)), PlainTwoSat::Yes(var(a, k - 1)));
    int tail = len;
    while (tail > 1 && atom(tail - 1) < atom(tail)) --tail;
    for (int k = 1; k < tail; ++k) sat.AddClause(PlainTwoSat::Yes(var(a, k)), PlainTwoSat::Yes(var(a, k)));
    for (int k = 1; k <= len; ++k) {
      const int b = atom(k);
      // Each bond is handled once, from its lower end; the two clauses make exactly one of its two
      // variables true.
      if (b < a) continue;
      const int j = slotOf(b, a);
      sat.AddClause(PlainTwoSat::Yes(var(a, k)), PlainTwoSat::Yes(var(b, j)));
      sat.AddClause(PlainTwoSat::No(var(a, k)), PlainTwoSat::No(var(b, j)));
    }
  }
  if (!sat.Solve()) return PlainEachBondOnce(t);
  std::vector<PlainBondLine> lines;
  for (int a = 1; a <= n; ++a) {
    const auto& l = lists[static_cast<size_t>(a)];
    // Reads only each atom's prefix of true variables; the first false one ends that atom's lines.
    for (int k = 1; k <= static_cast<int>(l.size()) && sat.Value(var(a, k)); ++k)
      lines.emplace_back(a, l[static_cast<size_t>(k - 1)].first, l[static_cast<size_t>(k - 1)].second);
  }
  return lines;
}

}  // namespace vyltest
