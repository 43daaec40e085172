/*
 * Builds the plain texts shown about a record: its name, a summary line, its data items, one
 * atom's description and a list of atom numbers. Numbers are formatted through a fixed
 * 64-character snprintf buffer. Atom indices and ring lists are 1-based, as the structure table
 * keeps them.
 */
#include "record_text.h"

#include <Vyl_cdata.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace vylview {

namespace {

std::string Format(const char* Pattern, double Value) {
  char Text[64];
  std::snprintf(Text, sizeof Text, Pattern, Value);
  return Text;
}

// Sizes of the rings of Rings that hold AtIx.
std::vector<int> RingSizes(const vyl::RingListType& Rings, int32_t AtIx) {
  std::vector<int> Sizes;
  // Rings are 1-based in RList and their atoms 1-based in AtList. The ring count is capped at
  // MaxRings, and each atom loop also stops at the end of AtList, so a RingSize larger than the
  // list is not read past its end.
  const int32_t N = std::min<int32_t>(Rings.NrOfRings, vyl::MaxRings);
  for (int32_t r = 1; r <= N; ++r) {
    const vyl::RingType& Ring = Rings.RList[static_cast<size_t>(r)];
    for (size_t k = 1; k <= Ring.RingSize && k < Ring.AtList.size(); ++k)
      if (Ring.AtList[k] == AtIx) {
        Sizes.push_back(Ring.RingSize);
        // The break counts each ring once for the atom.
        break;
      }
  }
  return Sizes;
}

}  // namespace

std::string RecordName(const vyl::TRecord& Rec) {
  const std::string& Name = Rec.Table.StrucName();
  // A name made only of blanks counts as none.
  if (Name.find_first_not_of(" \t\r\n") != std::string::npos) return Name;
  return "record " + std::to_string(Rec.Number);
}

std::string SummaryText(const vyl::TCTab& Table, double ExactMass, int32_t Rings) {
  return "MW " + Format("%.2f", Table.CalcChemMolWeight()) + "   exact mass " + Format("%.4f", ExactMass) +
         "   rings " + std::to_string(Rings);
}

std::string DataItemsText(const vyl::TRecord& Rec) {
  std::string Text;
  for (const vyl::TDataItem& Item : Rec.Items) {
    if (!Text.empty()) Text += '\n';
    Text += Item.Name + ": ";
    // Continuation lines of a multi-line value start with four spaces, so the value "a\nb" gives
    // "name: a", then "    b" on the next line.
    for (char c : Item.Value) Text += c == '\n' ? std::string("\n    ") : std::string(1, c);
  }
  return Text;
}

std::string DescribeAtom(const vyl::TRecord& Rec, const vyl::RingListType& Rings, int32_t AtIx) {
  const vyl::TCTab& T = Rec.Table;
  // An atom index out of range gives an empty text.
  if (AtIx < 1 || AtIx > T.NAtoms()) return "";
  const int32_t Z = T.GetAtNum(AtIx);
  std::string Text = "atom " + std::to_string(AtIx) + ": ";
  const int32_t Mass = T.GetAtWeight(AtIx);
  // A mass of 0 means none is set. A mass number is shown only when it differs from IntAtWeight
  // for the element.
  if (Mass != 0 && Mass != vyl::IntAtWeight(Z)) Text += std::to_string(Mass);
  Text += Z ? vyl::CElemSymb(Z) : std::string("?");
  const int32_t Charge = T.GetCharge(AtIx);
  // The sign is added only for positive charges; negative ones carry their own minus, and zero
  // prints as "0".
  Text += ", charge " + std::string(Charge > 0 ? "+" : "") + std::to_string(Charge);
  Text += ", " + std::to_string(T.NrHAtoms(AtIx)) + " H";
  const std::vector<int> Sizes = RingSizes(Rings, AtIx);
  if (Sizes.empty()) {
    Text += ", in no ring";
  } else {
    Text += Sizes.size() == 1 ? ", in a ring of " : ", in rings of ";
    for (size_t i = 0; i < Sizes.size(); ++i) {
      // The sizes 5, 6 and 6 read "5, 6 and 6".
      if (i > 0) Text += i + 1 == Sizes.size() ? " and " : ", ";
      Text += std::to_string(Sizes[i]);
    }
  }
  // The file's own coordinates when it gave them, else the table's.
  double X = T.GetCoords(AtIx, 1), Y = T.GetCoords(AtIx, 2), Z3 = T.GetCoords(AtIx, 3);
  // Per-record coordinates are used only when there is one triple for every atom of the table.
  if (Rec.Coords.size() == static_cast<size_t>(T.NAtoms())) {
    const auto& C = Rec.Coords[static_cast<size_t>(AtIx - 1)];
    X = C[0], Y = C[1], Z3 = C[2];
  }
  Text += ", at (" + Format("%.4f", X) + ", " + Format("%.4f", Y) + ", " + Format("%.4f", Z3) + ")";
  return Text;
}

std::string DescribeAtoms(const char* What, const int32_t* Atoms, int32_t Count) {
  std::string Text = std::string(What) + " of " + std::to_string(Count) + " atoms:";
  for (int32_t i = 0; i < Count; ++i) Text += " " + std::to_string(Atoms[i]);
  return Text;
}

}  // namespace vylview
