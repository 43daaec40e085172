// The line-read baselines the jobs are held against: what reading the file
// costs before any chemistry. Counts lines and "$$$$" record ends.
// Usage: vylchem_job_lines getline|memchr FILE.sdf
//   getline  std::getline on an std::ifstream into one std::string;
//   memchr   fread in 1 MiB blocks, lines found with memchr.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct LineCounts {
  int64_t lines = 0, records = 0;
};

bool IsRecordEnd(std::string_view Line) {
  if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
  return Line == "$$$$";
}

bool GetlinePass(const char* Path, LineCounts& Counts) {
  std::ifstream In(Path, std::ios::binary);
  if (!In) return false;
  std::string Line;
  while (std::getline(In, Line)) {
    ++Counts.lines;
    if (IsRecordEnd(Line)) ++Counts.records;
  }
  return true;
}

bool MemchrPass(const char* Path, LineCounts& Counts) {
  std::FILE* In = std::fopen(Path, "rb");
  if (In == nullptr) return false;
  std::vector<char> Buf(size_t{1} << 20);
  std::string Carry;  // a line split by the end of a block
  size_t Got = 0;
  while ((Got = std::fread(Buf.data(), 1, Buf.size(), In)) > 0) {
    const char* p = Buf.data();
    const char* const End = p + Got;
    while (p < End) {
      const auto* Nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(End - p)));
      if (Nl == nullptr) {
        Carry.append(p, End);
        break;
      }
      ++Counts.lines;
      if (Carry.empty()) {
        if (IsRecordEnd(std::string_view(p, static_cast<size_t>(Nl - p)))) ++Counts.records;
      } else {
        Carry.append(p, Nl);
        if (IsRecordEnd(Carry)) ++Counts.records;
        Carry.clear();
      }
      p = Nl + 1;
    }
  }
  if (!Carry.empty()) {
    ++Counts.lines;
    if (IsRecordEnd(Carry)) ++Counts.records;
  }
  std::fclose(In);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string Mode = argc == 3 ? argv[1] : "";
  if (Mode != "getline" && Mode != "memchr") {
    std::fprintf(stderr, "usage: %s getline|memchr FILE.sdf\n", argv[0]);
    return 2;
  }
  LineCounts Counts;
  if (!(Mode == "getline" ? GetlinePass(argv[2], Counts) : MemchrPass(argv[2], Counts))) {
    std::fprintf(stderr, "cannot open %s\n", argv[2]);
    return 1;
  }
  std::fprintf(stderr, "%s: lines %lld, records %lld\n", Mode.c_str(), static_cast<long long>(Counts.lines),
               static_cast<long long>(Counts.records));
  return 0;
}
