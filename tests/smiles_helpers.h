// Helpers for the SMILES and depiction tests: formula text, a table with its
// atoms and bond lists in another order, and real molecules.
#pragma once

#include <Vyl_cdata.h>
#include <Vyl_cstruct.h>
#include <Vyl_smiles.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace smilestest {

// "C4 H5 N", "13C H4": an entry's mass number only when it is not the
// element's default.
inline std::string FormulaText(const vyl::TCTab& t) {
  vyl::TFormulaRec f{};
  if (!t.CalcMolecularFormula(f)) return "?";
  std::string out;
  for (int i = 1; i <= f.FLeng; ++i) {
    if (!out.empty()) out += ' ';
    if (f.AtWgt[i] != vyl::IntAtWeight(f.AtNum[i])) out += std::to_string(f.AtWgt[i]);
    out += vyl::CElemSymb(f.AtNum[i]);
    if (f.AtCnt[i] > 1) out += std::to_string(f.AtCnt[i]);
  }
  return out;
}

// Reads Smiles, failing the test when it cannot be read.
inline bool Read(const std::string& smiles, vyl::TCTab& t) {
  vyl::TSmilesError err;
  const bool ok = vyl::ReadSmiles(smiles, t, err);
  if (!ok) ADD_FAILURE() << smiles << ": column " << err.Column << ": " << err.Message;
  return ok;
}

// The same molecule with its atoms in a random order and each bond list
// in a random slot order.
inline void Shuffled(const vyl::TCTab& src, vyl::TCTab& dst, std::mt19937& rng) {
  const int n = src.NAtoms();
  std::vector<int> perm(static_cast<size_t>(n));  // new index of old atom i + 1
  std::iota(perm.begin(), perm.end(), 1);
  std::shuffle(perm.begin(), perm.end(), rng);
  std::vector<vyl::CTElem> atoms(static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) {
    vyl::CTElem e = src.GetAtomEntries(i);
    std::vector<std::pair<int, int>> slots;
    for (int s = 1; s <= vyl::MaxConn; ++s)
      if (e.ConnTo[s] != 0) slots.emplace_back(perm[e.ConnTo[s] - 1], e.TypConn[s]);
    std::shuffle(slots.begin(), slots.end(), rng);
    e.ConnTo = {};
    e.TypConn = {};
    for (size_t s = 0; s < slots.size(); ++s) {
      e.ConnTo[s + 1] = static_cast<uint8_t>(slots[s].first);
      e.TypConn[s + 1] = static_cast<uint8_t>(slots[s].second);
    }
    atoms[static_cast<size_t>(perm[static_cast<size_t>(i - 1)] - 1)] = e;
  }
  dst.Clear();
  for (const auto& e : atoms) EXPECT_TRUE(dst.AddAtom(e));
}

// Real molecules of up to 63 atoms: drugs, natural products, dyes, fused
// heteroaromatics, bridged and charged systems.
inline const std::vector<std::string>& RealMolecules() {
  static const std::vector<std::string> list = {
      "CC(=O)Oc1ccccc1C(=O)O",                                   // aspirin
      "Cn1cnc2c1c(=O)n(C)c(=O)n2C",                              // caffeine
      "CC(C)Cc1ccc(cc1)C(C)C(=O)O",                              // ibuprofen
      "CC(=O)Nc1ccc(O)cc1",                                      // paracetamol
      "c1ccc2c(c1)ccc1ccccc12",                                  // phenanthrene
      "c1ccc2cc3ccccc3cc2c1",                                    // anthracene
      "c1ccc2[nH]ccc2c1",                                        // indole
      "Nc1ncnc2[nH]cnc12",                                       // adenine
      "O=C1NC(=O)c2ccccc12",                                     // phthalimide
      "C1CC2CCC1C2",                                             // norbornane
      "C12C3C4C1C5C2C3C45",                                      // cubane
      "CN1C2CCC1C(C(=O)OC)C(OC(=O)c1ccccc1)C2",                  // cocaine
      "CN1CCC23c4c5ccc(O)c4OC2C(O)C=CC3C1C5",                    // morphine
      "C[N+](C)(C)CC(=O)[O-]",                                   // betaine
      "[O-][N+](=O)c1ccc(cc1)[N+](=O)[O-]",                      // dinitrobenzene
      "c1ccc(cc1)-c1ccccc1",                                     // biphenyl
      "c1cc2ccc3cccc4ccc(c1)c2c34",                              // pyrene
      "C1=CC=C2C=CC=CC=C12",                                     // azulene
      "c1ccc2c(c1)-c1ccccc1-2",                                  // biphenylene
      "OC[C@H]1OC(O)[C@H](O)[C@@H](O)[C@@H]1O",                  // glucose
      "CC12CCC3C(CCC4=CC(=O)CCC34C)C1CCC2O",                     // testosterone
      "c1ccc2c(c1)oc1ccccc12",                                   // dibenzofuran
      "Cc1ccc(cc1)S(=O)(=O)N",                                   // toluenesulfonamide
      "OP(=O)(O)OCC1OC(n2cnc3c2ncnc3N)C(O)C1O",                 // AMP
      "[13CH3]C(=O)[O-].[Na+]",                                  // labelled sodium acetate
      "C1CCC2(CC1)CCCC2",                                        // spiro[4.5]decane
      "c1cc[n+](cc1)[O-]",                                       // pyridine N-oxide
      "Clc1ccc(cc1)C(c1ccc(Cl)cc1)C(Cl)(Cl)Cl",                  // DDT
      "O=C(O)c1cnccc1",                                          // nicotinic acid
      "CCN(CC)C(=O)C1CN(C)C2Cc3c[nH]c4cccc(C2=C1)c34",           // LSD
      "C1CC2CC1C1CCCC21",                                        // fused and bridged
      "c1csc(c1)-c1cccs1",                                       // bithiophene
      "Oc1ccc2C3CCC4(C)C(CCC4O)C3CCc2c1",                        // estradiol
      "C1CN2CN1CN3CCN(C2)C3",                                    // a cage that neighbourhoods leave tied
  };
  return list;
}

}  // namespace smilestest
