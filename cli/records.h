// Reading the records of a structure file: a molfile, an SD file or a
// plain-text connection table, from a path or from standard input ("-").
#pragma once

#include <Vyl_cstruct.h>
#include <Vyl_textfile.h>

#include <memory>
#include <optional>
#include <string>

namespace vylcli {

enum class InputFormat { Mol, Sdf, Contab, Ctabg };

// The format named by --format (mol, sdf, contab, ctabg) or, when Override is
// empty, by the extension of Path (.mol, .sdf, .sd, .contab, .ctabg).
std::optional<InputFormat> DetectFormat(const std::string& Path, const std::string& Override);

struct Record {
  int Number = 0;      // 1-based position in the file
  bool Ok = false;     // the reader's result
  std::string Error;   // set when the record could not be used
  std::unique_ptr<vyl::TCTab> Table = std::make_unique<vyl::TCTab>();
  vyl::TProps Props{};
};

// Reads record Number (1-based) of Path into Table. Format may be empty
// (then the extension decides). Returns the exit status: 0, 1 for no such
// record or a bad one, 2 for an unknown format or an unreadable file; on
// failure it has printed why.
int LoadRecord(const std::string& Path, const std::string& Format, int Number, vyl::TCTab& Table);

class RecordReader {
public:
  // False, with Error set, when the file cannot be opened.
  bool Open(const std::string& Path, InputFormat Format, std::string& Error);
  // Reads records from a piece of a file: Text starts at line FirstLine and
  // its first record is number FirstRecord of the file.
  void OpenText(std::string Text, const std::string& DisplayName, InputFormat Format, int FirstRecord,
                int FirstLine);
  // Reads the next record into Rec; false when the input holds no more.
  // A molfile or plain-text file is one record. A malformed number ends the
  // record with Error set, and an SD file goes on after the record's "$$$$".
  bool Next(Record& Rec);
  const std::string& DisplayName() const { return FDisplayName; }

private:
  vyl::TTextFile FFile;
  InputFormat FFormat = InputFormat::Mol;
  std::string FDisplayName;
  int FCount = 0;
  bool FSingleDone = false;
};

}  // namespace vylcli
