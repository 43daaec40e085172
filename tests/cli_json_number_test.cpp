// Numbers in the tool's JSON lines: the shortest text that reads back as the
// same double, laid out as the Json library lays out the tool's other lines.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "json_number.h"

namespace {

std::string Number(double Value) {
  std::string Out;
  vylcli::AppendJsonNumber(Out, Value);
  return Out;
}

TEST(CliJsonNumber, LaidOutAsTheJsonLibraryDoes) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double Cases[] = {
      0.0, -0.0, 1.0, -3.0, 0.5, -114.1, 78.37, 0.789, 194.1945, 194.08037556,
      // Where plain decimals give way to an exponent, on both sides.
      1e14, 99999999999999.98, 1e15, 1e16, 123456789012345680.0, 0.0001, 0.00012, 0.0000999, 1e-5,
      // Extremes, and whole numbers beyond the exact integers.
      5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 1e100, -1e-100, 9007199254740993.0,
      kInf, -kInf, std::numeric_limits<double>::quiet_NaN()};
  for (double V : Cases) {
    SCOPED_TRACE(V);
    EXPECT_EQ(Number(V), nlohmann::json(V).dump());
  }
}

// The Json library's fast algorithm gives a digit more, or another last
// digit, for about one double in a thousand: there ours is the shorter or
// the closer text, in the same layout.
TEST(CliJsonNumber, RandomDoublesReadBackNeverLongerInTheSameLayout) {
  std::mt19937_64 Gen(20261212);
  std::uniform_real_distribution<double> Weight(0.0, 2000.0);
  int Same = 0, Checked = 0;
  for (int i = 0; i < 400000; ++i) {
    double V;
    if (i % 2 == 0) {
      const uint64_t Bits = Gen();
      std::memcpy(&V, &Bits, sizeof V);
      if (!std::isfinite(V)) continue;
    } else {
      V = Weight(Gen);
    }
    const std::string Ours = Number(V), Theirs = nlohmann::json(V).dump();
    double Back = 0;
    std::from_chars(Ours.data(), Ours.data() + Ours.size(), Back);
    ++Checked;
    Same += Ours == Theirs;
    if (std::memcmp(&Back, &V, sizeof V) != 0 || Ours.size() > Theirs.size() ||
        (Ours.find('e') == std::string::npos) != (Theirs.find('e') == std::string::npos)) {
      ADD_FAILURE() << Ours << " for " << Theirs;
      break;
    }
  }
  EXPECT_GT(Same, Checked * 99 / 100);
}

}  // namespace
