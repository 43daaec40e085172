// Walks a structure file record by record: the formula of every good
// record, a message for every bad one, and then record N read straight from
// an index without parsing the records before it.
//   walk_records FILE [N]
#include <Vyl_cform.h>
#include <Vyl_records.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [N]\n", argv[0]);
    return 2;
  }
  vyl::TRecordReader reader;
  if (!reader.Open(argv[1])) {  // .gz, or "-" for standard input, work too
    std::fprintf(stderr, "%s\n", reader.ErrorText().c_str());
    return 2;
  }
  vyl::TRecord rec;
  int failed = 0;
  while (reader.Next(rec)) {
    if (!rec.Ok) {  // the reader goes on with the next record
      std::fprintf(stderr, "%s\n", reader.Describe(rec).c_str());
      ++failed;
      continue;
    }
    vyl::TFormulaRec formula;
    if (!rec.Table.CalcMolecularFormula(formula)) continue;
    vyl::TMolForm text;
    text.SetNumAtoms(formula.FLeng);
    for (int i = 1; i <= formula.FLeng; ++i) {
      text.SetAtNum(i, formula.AtNum[static_cast<size_t>(i)]);
      text.SetAtWgt(i, formula.AtWgt[static_cast<size_t>(i)]);
      text.SetAtCnt(i, formula.AtCnt[static_cast<size_t>(i)]);
    }
    std::printf("%lld %s: %s, %zu data items\n", static_cast<long long>(rec.Number), rec.Table.StrucName().c_str(),
                text.AsString(0).c_str(), rec.Items.size());
  }
  if (!reader.ErrorText().empty()) std::fprintf(stderr, "%s\n", reader.ErrorText().c_str());

  if (argc > 2) {
    vyl::TRecordIndex index;
    if (!index.Build(argv[1])) {
      std::fprintf(stderr, "%s\n", index.ErrorText().c_str());
      return 2;
    }
    const long long n = std::atoll(argv[2]);
    if (!reader.Seek(index, n) || !reader.Next(rec)) {
      std::fprintf(stderr, "no record %lld (the file holds %lld)\n", n, static_cast<long long>(index.Count()));
      return 1;
    }
    std::printf("record %lld of %lld starts on line %lld: %s\n", n, static_cast<long long>(index.Count()),
                static_cast<long long>(rec.FirstLine), rec.Table.StrucName().c_str());
  }
  return failed > 0 ? 1 : 0;
}
