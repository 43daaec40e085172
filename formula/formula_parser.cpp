// Formula text: "13C6 H12 O6", "D2O", "Ca(O H)2".
#include "Vyl_cform.h"

#include <Vyl_cdata.h>
#include <Vyl_math2.h>

namespace vyl {

namespace {

constexpr int32_t LastElement = 103;

// Where the reader of one entry stands: nothing read yet; in the mass number;
// at separators after it; in the symbol; at separators after it; in the
// count. Letters after a symbol's separators, digits after a mass number's
// separators, and letters or separators after the count end the entry, as
// do "(", ")" and the end of the text anywhere.
enum class ScanState { Start, Mass, AfterMass, Symbol, AfterSymbol, Count };

char UpCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSeparator(char c) { return c == ' ' || c == ',' || c == '.'; }

// Unchecked 32-bit arithmetic, as ScanDecimal reads numbers; only the low
// 8 bits of a count or mass number are ever stored.
uint32_t AddDigit(uint32_t value, char digit) { return value * 10u + static_cast<uint32_t>(digit - '0'); }

// First element whose symbol, upper-cased, equals Symbol; 0 for none.
int32_t ElementOfUpperSymbol(const std::string& Symbol) {
  if (Symbol.size() > 2) return 0;  // no symbol has more than two letters
  for (int32_t z = 1; z <= LastElement; ++z) {
    std::string s = CElemSymb(z);
    for (char& c : s) c = UpCase(c);
    if (s == Symbol) return z;
  }
  return 0;
}

}  // namespace

bool TMolForm::ScanNextFormPart(const std::string& Instring, int32_t& index, int32_t& AtNr,
                                int32_t& AtWt, int32_t& AtNum) {
  if (index < 1) return false;
  uint32_t mass = 0;
  uint32_t count = 0;
  std::string symbol;
  auto state = ScanState::Start;
  // pos is 0-based; it stops on the character that ended the entry.
  size_t pos = static_cast<size_t>(index) - 1;
  for (bool stop = false; !stop && pos < Instring.size();) {
    const char c = UpCase(Instring[pos]);
    const bool letter = IsLetter(c);
    const bool digit = IsDigit(c);
    const bool separator = IsSeparator(c);
    if (c == '(' || c == ')') break;
    switch (state) {
      case ScanState::Start:
      case ScanState::Mass:
      case ScanState::AfterMass:
        if (letter) {
          symbol += c;
          state = ScanState::Symbol;
        } else if (digit) {
          if (state == ScanState::AfterMass) {
            stop = true;
          } else {
            mass = AddDigit(mass, c);
            state = ScanState::Mass;
          }
        } else if (separator && state == ScanState::Mass) {
          state = ScanState::AfterMass;
        }
        break;
      case ScanState::Symbol:
      case ScanState::AfterSymbol:
        if (letter) {
          if (state == ScanState::Symbol) symbol += c;
          else stop = true;
        } else if (digit) {
          count = AddDigit(count, c);
          state = ScanState::Count;
        } else if (separator) {
          state = ScanState::AfterSymbol;
        }
        break;
      case ScanState::Count:
        if (letter || separator) stop = true;
        else if (digit) count = AddDigit(count, c);
        break;
    }
    if (!stop) ++pos;
  }
  index = static_cast<int32_t>(pos) + 1;

  if (symbol.empty()) return false;
  int32_t z = 0;
  int32_t defaultMass = 0;
  if (symbol == "D") {
    z = 1;
    defaultMass = 2;
  } else {
    z = ElementOfUpperSymbol(symbol);
    if (z == 0) return false;
    defaultMass = IntAtWeight(z);
  }
  AtNr = z;
  AtWt = mass != 0 ? static_cast<int32_t>(mass) : defaultMass;
  AtNum = count != 0 ? static_cast<int32_t>(count) : 1;
  return true;
}

void TMolForm::ScanMolFormula(const std::string& mform) {
  FBFLeng = 0;
  int32_t multiplier = 1;
  int32_t position = 1;
  const auto length = static_cast<int32_t>(mform.size());
  bool lastRead = true;
  while (lastRead && position <= length) {
    const char c = mform[static_cast<size_t>(position) - 1];
    if (c == '(') {
      const size_t close = mform.find(')', static_cast<size_t>(position) - 1);
      if (close != std::string::npos) {
        int numberPos = static_cast<int>(close) + 2;
        const int numberStart = numberPos;
        multiplier = ScanDecimal(mform, numberPos);
        // A group without a number stands once, as a chemist reads "(CH3)".
        if (numberPos == numberStart) multiplier = 1;
      }
      ++position;
    } else if (c == ')') {
      multiplier = 1;
      ++position;
      ScanDecimal(mform, position);
    } else {
      int32_t z = 0, mass = 0, count = 0;
      lastRead = ScanNextFormPart(mform, position, z, mass, count);
      // A 21st entry has no slot: it ends the reading like an unreadable one.
      if (lastRead) {
        const uint32_t product = static_cast<uint32_t>(count) * static_cast<uint32_t>(multiplier);
        lastRead = AppendEntry(z, mass, static_cast<int32_t>(product));
      }
    }
  }
  ShowIt();
}

void TMolForm::ReadFromString(const std::string& Instring) {
  FBFLeng = 0;
  int32_t position = 1;
  int32_t z = 0, mass = 0, count = 0;
  while (ScanNextFormPart(Instring, position, z, mass, count)) {
    if (count > 0 && !AppendEntry(z, mass, count)) break;
  }
  ShowIt();
}

void TMolForm::SetMolFormula(const std::string& Value) {
  FFormulStr = Value;
  FBFLeng = 0;
  ScanMolFormula(Value);
  ShowIt();
}

}  // namespace vyl
