// Fragment codes: an atom's element and its neighbours' elements and bond
// types packed into one integer, and the text of such a code.
#include "Vyl_cstruct.h"
#include "Vyl_math1.h"

namespace vyl {

namespace {

constexpr int NFragmentElements = 15;

// Element numbers and texts by element index 1 to 15; index 0 is the empty
// text, index 15 (element number 0) an unspecified atom.
constexpr std::array<uint8_t, NFragmentElements + 1> FragmentElements{
    0, 1, 5, 6, 7, 8, 9, 14, 15, 16, 17, 33, 35, 50, 53, 0};
constexpr std::array<const char*, NFragmentElements + 1> FragmentTexts{
    "", "H", "B", "C", "N", "O", "F", "Si", "P", "S", "Cl", "As", "Br", "Sn", "I", "RR"};
// Bond characters by bond type modulo 4: aromatic (4) prints as 4.
constexpr std::array<const char*, 4> BondTexts{"4", "1", "2", "3"};

// Element index 1 to 15 of an element number, 0 when it has none.
int FragmentElementIndex(uint8_t AtNum) {
  for (int i = 1; i <= NFragmentElements; ++i)
    if (FragmentElements[i] == AtNum) return i;
  return 0;
}

}  // namespace

int32_t TCTab::FragmentCode(int32_t AtIx, int32_t& NOuterBonds) const {
  NOuterBonds = 0;
  // A missing atom would otherwise read as element 0, the unspecified atom.
  if (!ValidAtom(AtIx)) return -1;
  const int32_t Centre = FragmentElementIndex(FAtomEntries[AtIx].AtNum);
  if (Centre == 0) return -1;

  const CTElem& AE = FAtomEntries[AtIx];
  const int32_t NBonds = GetNBonds(AtIx);
  std::array<int32_t, MaxConn> Entries{};
  bool LookupFailed = false;
  for (int k = 1; k <= NBonds; ++k) {
    const int n = AE.ConnTo[k];
    Entries[k - 1] = AE.TypConn[k] % 4;
    // A slot naming no atom of the table is no neighbour: it has neither
    // bonds nor an element to encode.
    if (ValidAtom(n)) NOuterBonds += GetNBonds(n) - 1;
    const int i = ValidAtom(n) ? FragmentElementIndex(FAtomEntries[n].AtNum) : 0;
    if (i == 0)
      LookupFailed = true;
    else
      Entries[k - 1] += 4 * i;
  }
  if (LookupFailed) return -1;
  SortArray(std::span<int32_t>(Entries.data(), NBonds), false);
  if (NBonds > 4) return -2;
  int32_t Code = Centre;
  for (int b = 1; b <= NBonds; ++b) Code += Entries[b - 1] << (6 * b - 2);
  return Code;
}

std::string FragmentStr(int32_t code) {
  if (code < 0) return "ERROR";
  std::string Text = FragmentTexts[code & 15];
  code >>= 4;
  for (int Field = 0; Field < 4; ++Field) {
    if (code == 0) continue;
    const int t = code & 3;
    code >>= 2;
    const int i = code & 15;
    code >>= 4;
    Text += BondTexts[t];
    Text += FragmentTexts[i];
  }
  return Text;
}

}  // namespace vyl
