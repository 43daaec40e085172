// A temporary working directory for tests that search substructures (the
// search appends its trace to "substrct.txt" in the current directory), and
// small readers of that trace.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace searchtest {

inline constexpr const char* kTraceFile = "substrct.txt";

class InTempDir : public ::testing::Test {
protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    std::string dir = (std::filesystem::temp_directory_path() / "vyl_search_XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    dir_ = dir;
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(home_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  static bool TraceExists() { return std::filesystem::exists(kTraceFile); }

  static std::string Trace() {
    std::ifstream in(kTraceFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static std::vector<std::string> TraceLines() {
    std::vector<std::string> lines;
    std::istringstream in(Trace());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

private:
  std::filesystem::path home_;
  std::filesystem::path dir_;
};

}  // namespace searchtest
