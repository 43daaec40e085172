#include "output.h"

#include <cstdio>

namespace vylcli {

void PrintJsonLine(const Json& Object) {
  // Invalid UTF-8 in names read from files is replaced rather than aborting the run.
  const std::string text = Object.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

void PrintError(const std::string& Message) { std::fprintf(stderr, "vylchem: %s\n", Message.c_str()); }

std::string FormatNumber(double Value, int Decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", Decimals, Value);
  std::string text = buf;
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

}  // namespace vylcli
