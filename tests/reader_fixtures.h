// Test data files and small text builders for the connection table readers
// and writers.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace readertest {

// The text of tests/data/<Name>; a missing file fails the test.
inline std::string FixtureText(const std::string& Name) {
  std::ifstream in(std::string(VYL_TEST_DATA) + "/" + Name, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "missing test data file " << Name;
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string FixturePath(const std::string& Name) { return std::string(VYL_TEST_DATA) + "/" + Name; }

// The text with every LF turned into CRLF.
inline std::string WithCrlf(std::string_view Text) {
  std::string out;
  for (const char c : Text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The fixture molfiles, one molecule each.
inline const std::vector<std::string>& MolFixtures() {
  static const std::vector<std::string> names = {"caffeine.mol", "benzene.mol", "glycine_zwitterion.mol",
                                                 "acetic_acid_labelled.mol"};
  return names;
}

// Lines joined with LF after each.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (const auto l : lines) {
    out += l;
    out += '\n';
  }
  return out;
}

}  // namespace readertest
