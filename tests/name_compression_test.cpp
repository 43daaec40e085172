/*
 * Tests CompressChemName and DeCompressChemName, which turn lowercase name fragments into single
 * characters of codes 128 to 255 and back. Compression lowercases ASCII letters and replaces the
 * longest fragment that matches, so benzyl wins over benz. Text that matches no fragment is kept
 * as it is. The tests check fixed encodings, round trips, the full fragment table and how
 * characters outside ASCII or malformed UTF-8 are handled.
 */
#include <Vyl_cdata.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Compressed texts are written with \u escapes: "\u00FC" is the single
// character of code 252, stored as two UTF-8 bytes.

std::string Lower(std::string s) {
  // Only A through Z are shifted by 32, so the bytes of multi-byte UTF-8 characters pass
  // unchanged, just as the round trip leaves them.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  return s;
}

// Capitals are lowered before matching: "XYZ-123" holds no fragment and comes back only
// lowercased.
TEST(NameCompression, Compress) {
  const struct {
    const char* name;
    const char* compressed;
  } cases[] = {
      {"Ethanol", "eth\u00FC\u00FD"},                              // an, ol
      {"2-Methylpropan-1-ol", "2-\u008B\u00E2\u00FC-1-\u00FD"},    // methyl, prop, an, ol
      {"cyclohexanone", "\u00B2\u00C9n\u00FAe"},                   // cyclo, hexa, on
      {"Benzoylchlorid", "\u0080\u00A5id"},                        // benzoyl, chlor
      {"benzylbenzol", "\u008A\u00DF\u00FD"},                      // benzyl before benz
      {"XYZ-123", "xyz-123"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(vyl::CompressChemName(c.name), c.compressed);
  }
}

TEST(NameCompression, ExpandingRestoresTheLowerCaseName) {
  const char* names[] = {
      "Ethanol",        "2-Methylpropan-1-ol", "Benzoylchlorid", "Essigsaeureethylester",
      "Phenylalanin",   "4-Hydroxybenzaldehyd", "Tetrahydrofuran", "trans-Zimtsaeure",
      "Anthrachinon",   "1,2-Epoxy-3-phenoxypropan", "no fragments: qqq", "",
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string compressed = vyl::CompressChemName(name);
    // Each fragment has at least two letters and becomes one two-byte UTF-8 character, so
    // compression never makes a name longer.
    EXPECT_LE(compressed.size(), std::string(name).size());
    EXPECT_EQ(vyl::DeCompressChemName(compressed), Lower(name));
  }
  // Text with no characters between 128 and 255 expands to itself.
  EXPECT_EQ(vyl::DeCompressChemName("plain text 123"), "plain text 123");
}

TEST(NameCompression, DictionaryHasEveryCodeOnce) {
  // Ordered by length, longest first: 10 of 7 letters, 22 of 6, 37 of 5,
  // 40 of 4, 12 of 3 and 7 of 2.
  std::vector<size_t> lengths;
  // Walks every code once, so each code must expand to a lowercase fragment that compresses back
  // to that same code alone; this rules out two codes sharing a fragment.
  for (char32_t code = 128; code <= 255; ++code) {
    SCOPED_TRACE(static_cast<int>(code));
    // Two-byte UTF-8 for codes 128 to 255: code 128 gives 0xC2 0x80, code 255 gives 0xC3 0xBF.
    const std::string single = {static_cast<char>(0xC0 | (code >> 6)),
                                static_cast<char>(0x80 | (code & 0x3F))};
    const std::string fragment = vyl::DeCompressChemName(single);
    EXPECT_TRUE(std::all_of(fragment.begin(), fragment.end(),
                            [](char c) { return c >= 'a' && c <= 'z'; }));
    // Alone, a fragment compresses to its own code and nothing else.
    EXPECT_EQ(vyl::CompressChemName(fragment), single);
    lengths.push_back(fragment.size());
  }
  std::vector<size_t> expected;
  // The counts add up to 128, one length per code from 128 to 255, longest fragments first.
  for (auto [length, count] : {std::pair{7, 10}, {6, 22}, {5, 37}, {4, 40}, {3, 12}, {2, 7}})
    expected.insert(expected.end(), count, length);
  EXPECT_EQ(lengths, expected);
}

TEST(NameCompression, CharactersBeyondAscii) {
  const struct {
    const char* name;
    const char* in;
    const char* compressed;
    const char* expanded;
  } cases[] = {
      // U+00E9 is code 233 and so reads as the fragment "fruc".
      {"Latin-1 letter", "Caf\u00E9", "caf\u00E9", "caffruc"},
      // Characters above 255 are no codes and pass both ways.
      {"Greek letter", "\u03B1-Methylstyrol", "\u03B1-\u008B\u009E", "\u03B1-methylstyrol"},
      {"outside the BMP", "\U0001F600ol", "\U0001F600\u00FD", "\U0001F600ol"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(vyl::CompressChemName(c.in), c.compressed);
    EXPECT_EQ(vyl::DeCompressChemName(c.compressed), c.expanded);
  }
}

// Each byte that cannot begin or continue a valid sequence becomes one U+FFFD. A sequence cut
// short becomes a single U+FFFD, while overlong forms, surrogates and values past U+10FFFF give
// one per byte.
TEST(NameCompression, MalformedUtf8ReadsAsReplacementCharacters) {
  const struct {
    const char* name;
    std::string in;
    std::string expanded;
  } cases[] = {
      {"stray continuation byte", "\x80" "an", "\uFFFD" "an"},
      {"Latin-1 byte", "caf\xE9", "caf\uFFFD"},
      {"truncated at the end", "ol\xE2\x82", "ol\uFFFD"},
      {"truncated before ASCII", "\xF0\x9F\x98" "x", "\uFFFD" "x"},
      {"overlong slash", "\xC0\xAF", "\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"invalid lead byte", "\xFF", "\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(vyl::DeCompressChemName(c.in), c.expanded);
  }
  // Compression decodes its input the same way: the bad lead byte becomes U+FFFD and the rest
  // still compresses.
  EXPECT_EQ(vyl::CompressChemName("\xFF" "Ethanol"), "\uFFFD" "eth\u00FC\u00FD");
}

}  // namespace
