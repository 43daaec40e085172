// Random access: builds the record index of an SD file in one pass, then
// reads record N without parsing the records before it, and reports both
// times (held against the memchr line pass of vylchem_job_lines).
// Usage: vylchem_job_index FILE.sdf N
#include <Vyl_records.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FILE.sdf N\n", argv[0]);
    return 2;
  }
  using Clock = std::chrono::steady_clock;
  const auto Start = Clock::now();
  vyl::TRecordIndex Index;
  if (!Index.Build(argv[1])) {
    std::fprintf(stderr, "%s\n", Index.ErrorText().c_str());
    return 1;
  }
  const auto Indexed = Clock::now();
  vyl::TRecordReader Reader;
  vyl::TRecord Rec;
  const long long N = std::atoll(argv[2]);
  if (!Reader.Open(argv[1]) || !Reader.Seek(Index, N) || !Reader.Next(Rec)) {
    std::fprintf(stderr, "no record %lld\n", N);
    return 1;
  }
  const auto Read = Clock::now();
  const auto Ms = [](auto From, auto To) { return std::chrono::duration<double, std::milli>(To - From).count(); };
  std::printf("index of %lld records: %.1f ms; record %lld (%s, line %lld): %.3f ms\n",
              static_cast<long long>(Index.Count()), Ms(Start, Indexed), N, Rec.Table.StrucName().c_str(),
              static_cast<long long>(Rec.FirstLine), Ms(Indexed, Read));
  return 0;
}
