// Where a record reader's bytes come from: a file (gzip-compressed or not,
// both read through zlib), standard input, a text in memory or a stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace vyl::records {

class ByteSource {
public:
  virtual ~ByteSource() = default;
  // Reads up to Count bytes; 0 at the end. A read error sets Failed.
  virtual size_t Read(char* Buffer, size_t Count) = 0;
  // Moves to byte Offset of the (unpacked) input; false when it cannot.
  virtual bool Seek(int64_t Offset) = 0;
  // The size of the input in bytes, -1 when it is not known beforehand.
  virtual int64_t Size() const = 0;
  bool Failed() const { return FFailed; }

protected:
  bool FFailed = false;
};

// A file by path, "-" for standard input; nullptr, with Error set, when it
// cannot be opened.
std::unique_ptr<ByteSource> OpenFileSource(const std::string& Path, std::string& Error);
std::unique_ptr<ByteSource> OpenTextSource(std::string Text);
std::unique_ptr<ByteSource> OpenStreamSource(std::istream& In);

}  // namespace vyl::records
