// Searches per second of three typical queries (a benzene ring, a carbonyl
// and a 10-atom benzamide fragment) over a few hundred drug-like molecules,
// with and without the trace file. The molecules are built from rings,
// linkers and substituents by a seeded generator, so every run sees the same
// set. Run from any directory: the trace goes to a scratch directory.
#include <Vyl_cstruct.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using vyl::TCTab;

constexpr int C = 6, N = 7, O = 8, F = 9, S = 16, Cl = 17;
constexpr int Single = 1, Double = 2, Triple = 3, Aromatic = 4;

int AddAtom(TCTab& t, int z) {
  vyl::CTElem e{};
  e.AtNum = static_cast<uint8_t>(z);
  return t.AddAtom(e) ? t.NAtoms() : 0;
}

void Bond(TCTab& t, int a, int b, int type) { (void)t.MakeConnection(a, b, static_cast<uint8_t>(type)); }

// Drug-like molecules: one to three rings joined by linkers, with
// substituents on free ring positions, 12 to about 45 heavy atoms.
class DrugLikeGenerator {
public:
  explicit DrugLikeGenerator(uint32_t seed) : rng_(seed) {}

  std::unique_ptr<TCTab> Next() {
    auto t = std::make_unique<TCTab>();
    free_.clear();
    AddRing(*t);
    for (int r = Range(0, 2); r > 0; --r) {
      const int from = TakeFree();
      if (from == 0) break;
      const int link_end = AddLinker(*t, from);
      const int first = AddRing(*t);
      Bond(*t, link_end, first, Single);
    }
    for (int s = Range(1, 4); s > 0; --s) {
      const int at = TakeFree();
      if (at == 0) break;
      AddSubstituent(*t, at);
    }
    return t;
  }

private:
  int Range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  int TakeFree() {
    if (free_.empty()) return 0;
    const int k = Range(0, static_cast<int>(free_.size()) - 1);
    const int at = free_[k];
    free_.erase(free_.begin() + k);
    return at;
  }

  // Adds a ring and returns the atom to link it by; its other carbons
  // become free positions.
  int AddRing(TCTab& t) {
    struct Ring {
      std::vector<int> atoms;
      int type;
    };
    static const Ring kRings[] = {
        {{C, C, C, C, C, C}, Aromatic},  // benzene
        {{C, C, C, C, C, C}, Aromatic},
        {{C, C, N, C, C, C}, Aromatic},  // pyridine
        {{C, C, C, C, C, C}, Single},    // cyclohexane
        {{C, C, C, N, C, C}, Single},    // piperidine
        {{C, C, N, C, C, N}, Single},    // piperazine
        {{C, C, C, C, O}, Aromatic},     // furan
        {{C, C, C, C, S}, Aromatic},     // thiophene
        {{C, C, N, C, N}, Aromatic},     // imidazole
    };
    const Ring& r = kRings[Range(0, 8)];
    const int first = t.NAtoms() + 1;
    for (int z : r.atoms) AddAtom(t, z);
    const int n = static_cast<int>(r.atoms.size());
    for (int k = 0; k < n; ++k) Bond(t, first + k, first + (k + 1) % n, r.type);
    for (int k = 1; k < n; ++k)
      if (r.atoms[k] == C) free_.push_back(first + k);
    return first;
  }

  // Adds a linker bonded to `from` and returns its far end.
  int AddLinker(TCTab& t, int from) {
    switch (Range(0, 5)) {
      case 0: return from;  // a direct bond
      case 1: {             // -CH2-
        const int c = AddAtom(t, C);
        Bond(t, from, c, Single);
        return c;
      }
      case 2: {  // -C(=O)NH-
        const int c = AddAtom(t, C), o = AddAtom(t, O), n = AddAtom(t, N);
        Bond(t, from, c, Single);
        Bond(t, c, o, Double);
        Bond(t, c, n, Single);
        return n;
      }
      case 3: {  // -O-
        const int o = AddAtom(t, O);
        Bond(t, from, o, Single);
        return o;
      }
      case 4: {  // -NH-
        const int n = AddAtom(t, N);
        Bond(t, from, n, Single);
        return n;
      }
      default: {  // -CH2CH2-
        const int c1 = AddAtom(t, C), c2 = AddAtom(t, C);
        Bond(t, from, c1, Single);
        Bond(t, c1, c2, Single);
        return c2;
      }
    }
  }

  void AddSubstituent(TCTab& t, int at) {
    const auto one = [&](int z, int type) {
      const int a = AddAtom(t, z);
      Bond(t, at, a, type);
      return a;
    };
    switch (Range(0, 9)) {
      case 0: one(C, Single); break;   // methyl
      case 1: one(O, Single); break;   // hydroxy
      case 2: one(F, Single); break;
      case 3: one(Cl, Single); break;
      case 4: one(N, Single); break;   // amino
      case 5: {                        // methoxy
        const int o = one(O, Single);
        Bond(t, o, AddAtom(t, C), Single);
        break;
      }
      case 6: {  // carboxylic acid
        const int c = one(C, Single);
        Bond(t, c, AddAtom(t, O), Double);
        Bond(t, c, AddAtom(t, O), Single);
        break;
      }
      case 7: {  // nitrile
        const int c = one(C, Single);
        Bond(t, c, AddAtom(t, N), Triple);
        break;
      }
      case 8: {  // acetyl
        const int c = one(C, Single);
        Bond(t, c, AddAtom(t, O), Double);
        Bond(t, c, AddAtom(t, C), Single);
        break;
      }
      default: {  // trifluoromethyl
        const int c = one(C, Single);
        for (int k = 0; k < 3; ++k) Bond(t, c, AddAtom(t, F), Single);
        break;
      }
    }
  }

  std::mt19937 rng_;
  std::vector<int> free_;
};

const std::vector<std::unique_ptr<TCTab>>& Molecules() {
  static const auto set = [] {
    std::vector<std::unique_ptr<TCTab>> out;
    DrugLikeGenerator gen(42);
    for (int i = 0; i < 300; ++i) out.push_back(gen.Next());
    return out;
  }();
  return set;
}

std::unique_ptr<TCTab> Query(int which) {
  auto q = std::make_unique<TCTab>();
  TCTab& t = *q;
  switch (which) {
    case 0:  // benzene
      for (int k = 0; k < 6; ++k) AddAtom(t, C);
      for (int k = 1; k <= 6; ++k) Bond(t, k, k % 6 + 1, Aromatic);
      break;
    case 1:  // carbonyl
      AddAtom(t, C);
      AddAtom(t, O);
      Bond(t, 1, 2, Double);
      break;
    default:  // N-substituted benzamide, ten atoms
      for (int k = 0; k < 6; ++k) AddAtom(t, C);
      for (int k = 1; k <= 6; ++k) Bond(t, k, k % 6 + 1, Aromatic);
      AddAtom(t, C);
      AddAtom(t, O);
      AddAtom(t, N);
      AddAtom(t, C);
      Bond(t, 1, 7, Single);
      Bond(t, 7, 8, Double);
      Bond(t, 7, 9, Single);
      Bond(t, 9, 10, Single);
      break;
  }
  return q;
}

// The trace goes to "substrct.txt" in the current directory.
class ScratchDir {
public:
  ScratchDir() : home_(std::filesystem::current_path()) {
    std::string dir = (std::filesystem::temp_directory_path() / "vyl_bench_XXXXXX").string();
    if (mkdtemp(dir.data()) != nullptr) {
      dir_ = dir;
      std::filesystem::current_path(dir_);
    }
  }
  ~ScratchDir() {
    std::filesystem::current_path(home_);
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

private:
  std::filesystem::path home_, dir_;
};

// Args: query (0 benzene, 1 carbonyl, 2 benzamide), trace (0 off, 1 each
// search appends its own, 2 through one session per pass).
void BM_SearchSubStruc(benchmark::State& state) {
  const auto query = Query(static_cast<int>(state.range(0)));
  const int64_t trace = state.range(1);
  const auto& molecules = Molecules();
  ScratchDir scratch;
  int64_t hits = 0;
  for (auto _ : state) {
    // A session per pass over the set, so that its file can go after it.
    auto session = trace == 2 ? std::make_unique<vyl::TSearchTraceSession>() : nullptr;
    for (const auto& mol : molecules) {
      vyl::AtFlagType matched{};
      const bool found = session ? mol->SearchSubStruc(*query, matched, true, *session)
                                 : mol->SearchSubStruc(*query, matched, true, trace != 0);
      hits += found ? 1 : 0;
      benchmark::DoNotOptimize(matched);
    }
    session.reset();  // writes the rest of the pass's trace
    if (trace != 0) {
      state.PauseTiming();  // keep the trace file from growing without bound
      std::filesystem::remove("substrct.txt");
      state.ResumeTiming();
    }
  }
  const auto searches = state.iterations() * static_cast<int64_t>(molecules.size());
  state.SetItemsProcessed(searches);
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(searches);
  state.SetLabel(std::string(state.range(0) == 0 ? "benzene" : state.range(0) == 1 ? "carbonyl" : "benzamide") +
                 (trace == 0 ? ", no trace" : trace == 1 ? ", trace" : ", trace session"));
}
BENCHMARK(BM_SearchSubStruc)->ArgsProduct({{0, 1, 2}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

}  // namespace
