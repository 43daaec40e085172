// Writer of a MolConnX input record (layout in the README, "MolConnX input
// files"):
//   IIIIIIII  name              Option as the identification number
//   aaaaabbbbb                  atom and bond counts
//   nnnnn ssqqqq                per atom: number, symbol, charge
//   111112222233333             per bond: atoms and type, each bond once
//   END
#include "Vyl_cstruct.h"
#include "bond_block.h"
#include "text_out.h"

#include <Vyl_cdata.h>

namespace vyl {

namespace {

constexpr size_t kMaxName = 70;

}  // namespace

void TCTab::WriteToMolConnXFile(int32_t Option, TTextFile& OutFile) const {
  const int N = FNumValidAtoms;
  const bondblock::BondLines Bonds = bondblock::EachBondOnce(*this);
  textout::TextSink Out(OutFile);
  textout::PutInt(Out, Option, 8);
  Out.Put("  ");
  textout::PutOneLine(Out, FStrucName, kMaxName);
  Out.Put('\n');
  textout::PutInt(Out, N, 5);
  textout::PutInt(Out, Bonds.Count(), 5);
  Out.Put('\n');
  for (int i = 1; i <= N; ++i) {
    textout::PutInt(Out, i, 5);
    Out.Put(' ');
    const std::string Symbol = CElemSymb(FAtomEntries[i].AtNum);
    textout::PutAsciiField(Out, Symbol.empty() ? "*" : Symbol, 2);
    textout::PutInt(Out, FAtomEntries[i].Charge, 4);
    Out.Put('\n');
  }
  for (const bondblock::BondLine& B : Bonds) {
    textout::PutInt(Out, B.First, 5);
    textout::PutInt(Out, B.Second, 5);
    textout::PutInt(Out, B.Typ, 5);
    Out.Put('\n');
  }
  Out.Put("END\n");
}

}  // namespace vyl
