// The in-place readers of SD atom and bond lines against the item-by-item
// reads they stand in for, and the short way of parsing reals against
// std::from_chars.
#include "sd_lines.h"
#include "text_numbers.h"

#include <Vyl_sysutils.h>
#include <Vyl_textfile.h>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using vyl::TTextFile;
using vyl::sdlines::AtomLine;
using vyl::sdlines::BondLine;

std::string Bits(double v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(std::bit_cast<uint64_t>(v)));
  return buf;
}

TEST(TextNumbers, FromCharsRealGivesWhatFromCharsGives) {
  std::mt19937 rng(11);
  const std::string digits = "0123456789";
  const std::string any = "0123456789012345678901234567890123456789.eE+-x ";
  // Plain decimals with up to 22 digits around a point, and random text.
  auto plain = [&] {
    std::string s;
    for (unsigned n = rng() % 12; n > 0; --n) s += digits[rng() % 10];
    if (rng() % 4 != 0) s += '.';
    for (unsigned n = rng() % 12; n > 0; --n) s += digits[rng() % 10];
    if (rng() % 3 == 0) s += any[rng() % any.size()];
    return s;
  };
  auto random = [&] {
    std::string s;
    for (unsigned n = rng() % 14; n > 0; --n) s += any[rng() % any.size()];
    return s;
  };
  std::vector<std::string> cases = {"0", "0.0", "9007199254740992", "9007199254740993", "0.9007199254740993",
                                    "1234567890123456789", "12345678901234567890", "5.", ".5", "1e5", "1.5e",
                                    "0.1", "0.3", "2.675", "123456.7890123", "0000000000000000000001.5"};
  for (int k = 0; k < 200000; ++k) cases.push_back(k % 2 ? plain() : random());
  for (const std::string& s : cases) {
    double ours = -1.0, theirs = -1.0;
    const auto a = vyl::textnum::FromCharsReal(s.data(), s.data() + s.size(), ours);
    const auto b = std::from_chars(s.data(), s.data() + s.size(), theirs, std::chars_format::general);
    ASSERT_EQ(a.ptr - s.data(), b.ptr - s.data()) << "'" << s << "'";
    ASSERT_EQ(a.ec, b.ec) << "'" << s << "'";
    ASSERT_EQ(Bits(ours), Bits(theirs)) << "'" << s << "'";
  }
}

// What one read of a line gave: the values, or the error, and where the file
// stands afterwards.
struct Outcome {
  std::string values;
  std::string error;
  int line = 0;
  std::string rest;

  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "{" << (o.error.empty() ? o.values : o.error) << ", line " << o.line << ", rest '" << o.rest << "'}";
}

std::string Describe(const AtomLine& a) {
  std::string s;
  for (const double v : a.XYZ) s += Bits(v) + " ";
  s += "'" + std::string(a.Symbol.data(), a.Symbol.size()) + "' " + std::to_string(a.MassDiff) + " " +
       std::to_string(a.ChargeCode);
  return s;
}

std::string Describe(const BondLine& b) {
  return std::to_string(b.First) + " " + std::to_string(b.Second) + " " + std::to_string(b.Type);
}

// Reads one line of F with Read, then notes the outcome; the rest of the
// text is only taken when TakeRest (it ends the file's use).
template <class Line>
Outcome ReadOne(TTextFile& f, const std::function<void(TTextFile&, Line&)>& read, bool takeRest) {
  Outcome o;
  Line l;
  try {
    read(f, l);
    o.values = Describe(l);
  } catch (const vyl::EInOutError& e) {
    o.error = e.what();
  }
  o.line = f.LineNumber();
  if (takeRest)
    while (!f.Eof()) o.rest += f.ReadChar();
  return o;
}

// Atom and bond lines as a file has them, and damaged in the ways that
// matter to the free-format reads.
class LineMaker {
public:
  explicit LineMaker(unsigned seed) : FRng(seed) {}

  std::string Number(int decimals) {
    const double v = static_cast<double>(static_cast<int>(FRng() % 2000001) - 1000000) / 1000.0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%10.*f", decimals, v * (FRng() % 5 == 0 ? 100.0 : 1.0));
    return buf;
  }

  std::string Atom() {
    static const char* const symbols[] = {"C  ", "N  ", "O  ", "Cl ", "Br ", "H  ", "Abc", "   ", "S  "};
    std::string s = Number(4) + Number(4) + Number(FRng() % 5 == 0 ? 6 : 4) + " " + symbols[FRng() % 9];
    char buf[64];
    std::snprintf(buf, sizeof buf, "%2d%3d", static_cast<int>(FRng() % 7) - 3, static_cast<int>(FRng() % 8));
    s += buf;
    for (unsigned n = FRng() % 13; n > 0; --n) s += "  0";
    return Damage(s);
  }

  std::string Bond() {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%3d%3d%3d%3d", static_cast<int>(FRng() % 120), static_cast<int>(FRng() % 120),
                  static_cast<int>(FRng() % 9), 0);
    return Damage(buf);
  }

  std::string LineEnd() {
    static const char* const ends[] = {"\n", "\r\n", "\r", "\n", "\n\n", "\r\n\r\n"};
    return ends[FRng() % 6];
  }

  unsigned Next() { return FRng(); }

private:
  std::string Damage(std::string s) {
    const std::string telling = " \t\v\x01-+.0123456789eExX";
    switch (FRng() % 8) {
      case 0:  // characters changed
        for (unsigned k = 1 + FRng() % 3; k > 0; --k) {
          const unsigned r = FRng();
          s[r % s.size()] = r % 5 == 0 ? static_cast<char>(FRng()) : telling[(r >> 8) % telling.size()];
        }
        break;
      case 1:  // cut short, so that items run into the next line
        s.resize(FRng() % s.size());
        break;
      case 2: {  // an item of about the longest length kept
        const size_t at = FRng() % s.size();
        s.insert(at, std::string(250 + FRng() % 12, FRng() % 2 ? '7' : 'x'));
        break;
      }
      case 3:  // blanks removed, so that numbers touch
        for (unsigned k = 1 + FRng() % 3; k > 0; --k) {
          const size_t at = s.find(' ', FRng() % s.size());
          if (at != std::string::npos) s.erase(at, 1);
        }
        break;
      default:
        break;
    }
    return s;
  }

  std::mt19937 FRng;
};

// Text of a few lines: the line under test and what may follow it.
template <class MakeLine>
std::string Text(LineMaker& m, MakeLine make) {
  std::string text = make();
  const unsigned more = m.Next() % 4;
  for (unsigned k = 0; k < more; ++k) text += m.LineEnd() + (m.Next() % 2 ? make() : std::string("  x"));
  if (m.Next() % 3 != 0) text += m.LineEnd();
  return text;
}

TEST(SDLines, InPlaceReadGivesWhatTheItemReadsGive) {
  LineMaker m(7);
  const std::function<void(TTextFile&, AtomLine&)> atomItems = vyl::sdlines::ReadAtomItems;
  const std::function<void(TTextFile&, AtomLine&)> atomLine = vyl::sdlines::ReadAtomLine;
  const std::function<void(TTextFile&, BondLine&)> bondItems = vyl::sdlines::ReadBondItems;
  const std::function<void(TTextFile&, BondLine&)> bondLine = vyl::sdlines::ReadBondLine;
  int inPlace = 0, errors = 0;
  // Atom lines near the standard columns, then random ones.
  const std::vector<std::string> edges = {
      "    0.0000    0.0000    0.0000 C   0  0",  "   -0.0000 9999.9999-9999.9999 C   0  0",
      "   1-2.5000    0.0000    0.0000 C   0  0", "  --1.5000    0.0000    0.0000 C   0  0",
      "  - 1.5000    0.0000    0.0000 C   0  0", "   -1.-500    0.0000    0.0000 C   0  0",
      "  -1 .5000    0.0000    0.0000 C   0  0", "     .5000    0.0000    0.0000 C   0  0",
      "1234.5678     0.0000    0.0000 C   0  0", "    1.0000\t   0.0000    0.0000 C   0  0",
      "    1.0000    0.0000    0.0000 C   0  0x", "    1.0000    0.0000    0.0000 C   0  0\t1",
      "    1.0000    0.0000    0.0000 Cl -1 -3", "    1.0000    0.0000    0.0000 C  10 10",
      "    1.0000    0.0000    0.0000 C   +1  0", "    1.0000    0.0000    0.0000 C   0 - 1",
      "    1.0000    0.0000    0.0000 C   0 -1-", "    1.0000    0.0000    0.0000 Abc 0  0",
      "    1.0000    0.0000    0.0000 C   0  0",  "    1.0000    0.0000    0.0000 C   0 ",
      "    1.00001   0.0000    0.0000 C   0  0", "    1.0000    0.0000    0.0000C   0  0"};
  const size_t edgeReads = 2 * edges.size();  // each edge with two kinds of line end
  for (size_t k = 0; k < edgeReads + 20000; ++k) {
    const bool edge = k < edgeReads;
    const bool atom = edge || k % 2 == 0;
    std::string text;
    if (edge)
      text = edges[k / 2] + (k % 2 ? "\n  1 2 3\n" : "\r\n");
    else
      text = atom ? Text(m, [&] { return m.Atom(); }) : Text(m, [&] { return m.Bond(); });
    TTextFile a, b;
    a.OpenText(text, "x.sdf", 5);
    b.OpenText(text, "x.sdf", 5);
    const Outcome items = atom ? ReadOne(a, atomItems, true) : ReadOne(a, bondItems, true);
    const Outcome fast = atom ? ReadOne(b, atomLine, true) : ReadOne(b, bondLine, true);
    ASSERT_EQ(fast, items) << "'" << text << "'";
    errors += !items.error.empty();

    // A line the parser takes gives the same as the item reads.
    const std::string line = text.substr(0, text.find_first_of("\r\n"));
    AtomLine al;
    BondLine bl;
    if (atom ? vyl::sdlines::ParseAtomLine(line, al) : vyl::sdlines::ParseBondLine(line, bl)) {
      ++inPlace;
      ASSERT_EQ(atom ? Describe(al) : Describe(bl), items.values) << "'" << text << "'";
    }
  }
  // Both ways were taken often.
  EXPECT_GT(inPlace, 5000);
  EXPECT_GT(errors, 2000);
}

TEST(SDLines, InPlaceReadOfAFileLongerThanTheBuffer) {
  // Read through blocks of 64 KiB. The first lines put a CR as the last
  // character of the first block and its LF into the next; then lines of
  // every kind, mostly with CRLF, straddle the blocks; then one line longer
  // than a block, and more lines.
  const auto path = std::filesystem::temp_directory_path() / "vyl_sd_lines_test.sdf";
  LineMaker m(3);
  std::vector<bool> atoms;  // the kind of each read
  {
    TTextFile out;
    ASSERT_TRUE(out.OpenWrite(path.string()));
    out.Write("  1  2  1          \r\n");  // its CR at 19, then one every 11 characters up to 65535
    for (int k = 0; k < 5960; ++k) out.Write("  1  2  1\r\n");
    atoms.assign(5961, false);
    auto randomLines = [&] {
      for (int k = 0; k < 6000; ++k) {
        atoms.push_back(m.Next() % 2 == 0);
        out.Write((atoms.back() ? m.Atom() : m.Bond()) + (k % 5 == 0 ? m.LineEnd() : "\r\n"));
      }
    };
    randomLines();
    out.Write(std::string(70000, ' ') + "1 2 3\r\n");
    atoms.push_back(false);
    randomLines();
    ASSERT_TRUE(out.Close());
  }
  const std::function<void(TTextFile&, AtomLine&)> atomItems = vyl::sdlines::ReadAtomItems;
  const std::function<void(TTextFile&, AtomLine&)> atomLine = vyl::sdlines::ReadAtomLine;
  const std::function<void(TTextFile&, BondLine&)> bondItems = vyl::sdlines::ReadBondItems;
  const std::function<void(TTextFile&, BondLine&)> bondLine = vyl::sdlines::ReadBondLine;
  TTextFile a, b;
  ASSERT_TRUE(a.OpenRead(path.string()));
  ASSERT_TRUE(b.OpenRead(path.string()));
  for (size_t k = 0; !a.Eof(); ++k) {
    const bool atom = k < atoms.size() && atoms[k];
    const Outcome items = atom ? ReadOne(a, atomItems, false) : ReadOne(a, bondItems, false);
    const Outcome fast = atom ? ReadOne(b, atomLine, false) : ReadOne(b, bondLine, false);
    ASSERT_EQ(fast, items) << "read " << k;
    if (k == 5956) {  // the line across the first two blocks
      EXPECT_EQ(items, (Outcome{"1 2 1", "", 5958, ""}));
    }
    if (!items.error.empty()) {
      a.SkipLine();
      b.SkipLine();
    }
  }
  EXPECT_TRUE(b.Eof());
  EXPECT_TRUE(a.Close());
  EXPECT_TRUE(b.Close());
  std::filesystem::remove(path);
}

}  // namespace
