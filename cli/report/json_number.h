// Numbers in the tool's JSON output.
#pragma once

#include <string>

namespace vylcli {

// Appends the shortest decimal text that reads back as exactly Value, laid
// out as nlohmann/json lays out its numbers, so that lines written field by
// field match those dumped from a Json value: plain decimals from 0.0001 up
// to below 1e15, whole numbers ending in ".0", others as d.ddde+XX with at
// least two exponent digits; "null" for infinities and NaN.
void AppendJsonNumber(std::string& Out, double Value);

}  // namespace vylcli
