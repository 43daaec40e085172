// Formula texts and finder bounds as people write them, read to their end.
#include "Vyl_cdata.h"
#include "Vyl_cform.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace vyl {

namespace {

using Entries = std::vector<int32_t>;

// Parses Text in a separate control and flattens each entry to its element, mass number and count,
// so two readings can be compared entry by entry.
Entries EntriesOf(const std::string& Text) {
  TMolForm Formula;
  Formula.SetMolFormula(Text);
  Entries Result;
  for (int32_t i = 1; i <= Formula.NumAtoms(); ++i)
    for (const int32_t v : {Formula.GetAtNum(i), Formula.GetAtWgt(i), Formula.GetAtCnt(i)}) Result.push_back(v);
  return Result;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A number of 0 to 255 written with digits only; false otherwise.
bool ReadCount(const std::string& Text, int& Count) {
  // Fails as soon as the value passes 255, so a long run of digits cannot overflow: "300" fails at
  // its third digit. An empty text fails at the end.
  Count = 0;
  for (const char c : Text) {
    if (!IsDigit(c)) return false;
    Count = Count * 10 + (c - '0');
    if (Count > 255) return false;
  }
  return !Text.empty();
}

}  // namespace

// Succeeds only when the text yields entries and only blanks follow the part that produced them.
// Otherwise Problem shows the text with a caret under the first unread character, with Stop
// counted from 0.
bool ReadWholeFormula(const std::string& Text, TMolForm& Formula, std::string& Problem) {
  Formula.SetMolFormula(Text);
  // Reading stopped at the end of the shortest start of the text that gives
  // the same entries; anything but blanks after it was not read.
  const Entries Whole = EntriesOf(Text);
  // Each prefix is parsed again, which costs one full parse per character up to Stop.
  size_t Stop = 0;
  if (!Whole.empty())
    while (Stop < Text.size() && EntriesOf(Text.substr(0, Stop)) != Whole) ++Stop;
  while (Stop < Text.size() && IsBlank(Text[Stop])) ++Stop;
  if (!Whole.empty() && Stop == Text.size()) return true;
  Problem = "formula '" + Text + "' could not be read " +
            (Whole.empty() ? std::string("at all") : "past column " + std::to_string(Stop)) + ":\n  " + Text +
            "\n  " + std::string(Stop, ' ') + "^";
  return false;
}

// Each whitespace-separated item adds one slot to both records, with the same element and mass
// number and only the counts differing. On failure the records keep the items read before the bad
// one.
bool ReadFormulaBounds(const std::string& Text, TFormulaRec& Low, TFormulaRec& High, std::string& Error) {
  std::istringstream Items(Text);
  std::string Item;
  Low = High = TFormulaRec{};
  while (Items >> Item) {
    size_t i = 0;
    std::string MassText;
    while (i < Item.size() && IsDigit(Item[i])) MassText += Item[i++];
    std::string Symbol;
    if (i < Item.size() && std::isupper(static_cast<unsigned char>(Item[i]))) Symbol += Item[i++];
    if (i < Item.size() && std::islower(static_cast<unsigned char>(Item[i]))) Symbol += Item[i++];
    const std::string Range = Item.substr(i);
    const size_t Dash = Range.find('-');
    // Without a range an item allows 0 to 1 atoms. A lone number sets only the upper bound, so H60
    // means 0 to 60.
    int Mass = 0, Lo = 0, Hi = 1;
    bool Ok = (MassText.empty() || ReadCount(MassText, Mass)) && AtomicNumber(Symbol) != 0;
    if (Ok && Dash != std::string::npos)
      Ok = ReadCount(Range.substr(0, Dash), Lo) && ReadCount(Range.substr(Dash + 1), Hi) && Lo <= Hi;
    else if (Ok && !Range.empty())
      Ok = ReadCount(Range, Hi);
    if (!Ok) {
      Error = "bad element bound '" + Item + "' (write it as C0-30, H60 or 13C0-2)";
      return false;
    }
    if (High.FLeng == MaxFormulaEntries) {
      Error = "at most 20 elements";
      return false;
    }
    const int32_t Z = AtomicNumber(Symbol);
    const auto Slot = static_cast<size_t>(++High.FLeng);
    Low.FLeng = High.FLeng;
    High.AtNum[Slot] = Low.AtNum[Slot] = static_cast<uint8_t>(Z);
    // A mass number written as 0 counts as absent and takes the element's usual one.
    High.AtWgt[Slot] = Low.AtWgt[Slot] = static_cast<uint8_t>(Mass != 0 ? Mass : IntAtWeight(Z));
    High.AtCnt[Slot] = static_cast<uint8_t>(Hi);
    Low.AtCnt[Slot] = static_cast<uint8_t>(Lo);
  }
  if (High.FLeng == 0) {
    Error = "no elements given";
    return false;
  }
  return true;
}

}  // namespace vyl
