// Every reader is fed every prefix of every fixture and copies of the
// fixtures with bytes changed at random: none may crash, loop for ever or
// leave the table broken. Malformed numbers may raise EInOutError where the
// free-format readers read numbers.
#include "ctab_helpers.h"
#include "reader_fixtures.h"

#include <Vyl_bytestreams.h>
#include <Vyl_sysutils.h>
#include <Vyl_textfile.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using vyl::TCTab;
using vyl::TTextFile;

struct Reader {
  const char* name;
  bool mdl;  // the table may only hold bonds between its atoms and rescaled coordinates
  std::function<void(TCTab&, const std::string&)> read;
};

const std::vector<Reader>& Readers() {
  static const std::vector<Reader> readers = {
      {"molfile from a file", true,
       [](TCTab& t, const std::string& text) {
         TTextFile f;
         f.OpenText(text);
         (void)t.ReadFromMDLMolFile(f);  // corrupted input may well be refused
       }},
      {"molfile from a stream", true,
       [](TCTab& t, const std::string& text) {
         vyl::TMemoryStream s(text);
         (void)t.ReadFromMDLMolStream(s);  // corrupted input may well be refused
       }},
      {"CTAB from a file", true,
       [](TCTab& t, const std::string& text) {
         TTextFile f;
         f.OpenText(text);
         (void)t.ReadFromMDLCTabFile(f);  // corrupted input may well be refused
       }},
      {"CTAB from a stream", true,
       [](TCTab& t, const std::string& text) {
         vyl::TMemoryStream s(text);
         (void)t.ReadFromMDLCTabStream(s);  // corrupted input may well be refused
       }},
      {"SD file", true,
       [](TCTab& t, const std::string& text) {
         TTextFile f;
         f.OpenText(text);
         vyl::TProps props;
         // Every call consumes at least one line, so this many calls reach the end.
         for (size_t calls = 0; !f.Eof(); ++calls) {
           ASSERT_LE(calls, text.size()) << "the SD reader does not get on";
           (void)t.ReadFromMDLSDFile(f, props);  // corrupted input may well be refused
         }
       }},
      {"CONTAB", false,
       [](TCTab& t, const std::string& text) {
         TTextFile f;
         f.OpenText(text);
         (void)t.ReadFromClearTextFile(f);  // corrupted input may well be refused
       }},
      {"CTABG", false,
       [](TCTab& t, const std::string& text) {
         TTextFile f;
         f.OpenText(text);
         (void)t.ReadFromClearTextFileCTABG(f);  // corrupted input may well be refused
       }},
  };
  return readers;
}

// What is wrong with the table after a read, or "" when nothing is.
std::string Broken(TCTab& t, bool mdl) {
  if (t.NAtoms() < 0 || t.NAtoms() > vyl::MaxAtoms) return "atom count " + std::to_string(t.NAtoms());
  if (!ctabtest::EntriesAboveCountCleared(t)) return "an entry above the atom count is not cleared";
  if (!mdl) return "";
  for (int a = 1; a <= t.NAtoms(); ++a) {
    for (int s = 1; s <= vyl::MaxConn; ++s)
      if (t.GetConnTo(a, s) > t.NAtoms()) return "atom " + std::to_string(a) + " names atom " + std::to_string(t.GetConnTo(a, s));
    for (int d = 1; d <= 3; ++d) {
      const float c = t.GetCoords(a, d);
      if (!(c >= 0.0f && c <= 32767.0f && c == std::nearbyint(c))) return "coordinate " + std::to_string(c);
    }
  }
  return "";
}

// Runs every reader on Text; the first problem found, or "".
std::string TryAllReaders(const std::string& text) {
  for (const Reader& r : Readers()) {
    TCTab t;
    try {
      r.read(t, text);
    } catch (const vyl::EInOutError&) {
      if (r.mdl && std::string(r.name) != "SD file") return std::string(r.name) + " raised";
    }
    const std::string broken = Broken(t, r.mdl);
    if (!broken.empty()) return std::string(r.name) + ": " + broken;
  }
  return "";
}

const char* const kFixtures[] = {"caffeine.mol",     "benzene.mol",          "glycine_zwitterion.mol",
                                 "acetic_acid_labelled.mol", "caffeine_truncated.mol", "records.sdf",
                                 "bad_number.sdf",   "ethoxide.contab",      "formaldehyde.ctabg"};

TEST(ReaderCorruption, EveryPrefixOfEveryFixture) {
  for (const char* name : kFixtures) {
    const std::string text = readertest::FixtureText(name);
    ASSERT_FALSE(text.empty()) << name;
    for (size_t n = 0; n <= text.size(); ++n) {
      const std::string problem = TryAllReaders(text.substr(0, n));
      if (!problem.empty()) {
        ADD_FAILURE() << name << " cut after " << n << " bytes: " << problem;
        break;
      }
    }
  }
}

TEST(ReaderCorruption, RandomBytesChanged) {
  // Bytes that matter to the readers more often than others do.
  const std::string telling = " \n\r\t-+.0123456789eE/$><MCHGISOENDV";
  std::mt19937 rng(5);
  for (const char* name : kFixtures) {
    const std::string text = readertest::FixtureText(name);
    ASSERT_FALSE(text.empty()) << name;
    for (int round = 0; round < 400; ++round) {
      std::string bad = text;
      for (unsigned k = 1 + rng() % 4; k > 0; --k) {
        const unsigned r = rng();
        const char c = r % 2 ? telling[(r >> 1) % telling.size()] : static_cast<char>(r >> 8);
        bad[rng() % bad.size()] = c;
      }
      const std::string problem = TryAllReaders(bad);
      if (!problem.empty()) {
        ADD_FAILURE() << name << " changed:\n" << bad << "\n" << problem;
        break;
      }
    }
  }
}

}  // namespace
