// Byte streams: an abstract seekable stream, a memory stream and a file stream.
// No call declared here raises EInOutError.
#pragma once

#include <Vyl_export.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vyl {

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class VYL_API TStream {
public:
  virtual ~TStream() = default;
  // Reads up to Count bytes into Buffer; returns the number read (0 at the end).
  virtual size_t Read(void* Buffer, size_t Count) = 0;
  // Writes Count bytes; returns the number written.
  virtual size_t Write(const void* Buffer, size_t Count) = 0;
  // Moves the position (clamped to 0..Size for reading streams); returns it.
  virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;
  virtual int64_t Size() = 0;

  int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(int64_t Pos) { Seek(Pos, soBeginning); }
  void WriteText(std::string_view Text) { Write(Text.data(), Text.size()); }
};

class VYL_API TMemoryStream : public TStream {
public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string_view Bytes) : FData(Bytes.begin(), Bytes.end()) {}

  size_t Read(void* Buffer, size_t Count) override;
  size_t Write(const void* Buffer, size_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return static_cast<int64_t>(FData.size()); }

  [[nodiscard]] bool LoadFromFile(const std::string& Path);
  [[nodiscard]] bool SaveToFile(const std::string& Path) const;
  const std::vector<char>& Data() const { return FData; }
  std::string DataString() const { return std::string(FData.begin(), FData.end()); }
  void Clear();

private:
  std::vector<char> FData;
  size_t FPos = 0;
};

enum TFileMode { fmOpenRead, fmCreate };

class VYL_API TFileStream : public TStream {
public:
  // Check IsOpen() afterwards; a stream that failed to open reads and writes nothing.
  TFileStream(const std::string& Path, TFileMode Mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  [[nodiscard]] bool IsOpen() const { return FFile != nullptr; }
  size_t Read(void* Buffer, size_t Count) override;
  size_t Write(const void* Buffer, size_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override;

private:
  std::FILE* FFile = nullptr;
};

}  // namespace vyl
