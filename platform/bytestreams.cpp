/*
 * TMemoryStream keeps its bytes in a vector with a read/write position: reads stop at the end, and
 * writes past the end grow the vector. TFileStream wraps a C FILE, opened "w+b" for fmCreate and
 * "rb" otherwise. When the open fails the pointer stays null and every call returns 0.
 */
#include "Vyl_bytestreams.h"

#include <algorithm>
#include <cstring>

namespace vyl {

size_t TMemoryStream::Read(void* Buffer, size_t Count) {
  if (FPos >= FData.size()) return 0;
  const size_t n = std::min(Count, FData.size() - FPos);
  std::memcpy(Buffer, FData.data() + FPos, n);
  FPos += n;
  return n;
}

size_t TMemoryStream::Write(const void* Buffer, size_t Count) {
  if (Count == 0) return 0;
  // A write beyond the end first grows the buffer. With FPos 10, size 4 and Count 3 it becomes 13
  // bytes, and bytes 4..9 are zero.
  if (FPos + Count > FData.size()) FData.resize(FPos + Count);
  std::memcpy(FData.data() + FPos, Buffer, Count);
  FPos += Count;
  return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int64_t base = 0;
  if (Origin == soCurrent) base = static_cast<int64_t>(FPos);
  if (Origin == soEnd) base = static_cast<int64_t>(FData.size());
  // The target is clamped to the data: soEnd with Offset 5 on 10 bytes lands at 10, and a negative
  // result lands at 0.
  const int64_t target = std::clamp<int64_t>(base + Offset, 0, static_cast<int64_t>(FData.size()));
  FPos = static_cast<size_t>(target);
  return target;
}

bool TMemoryStream::LoadFromFile(const std::string& Path) {
  std::FILE* f = std::fopen(Path.c_str(), "rb");
  if (f == nullptr) return false;
  std::vector<char> data;
  char chunk[1 << 16];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) data.insert(data.end(), chunk, chunk + got);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) return false;
  FData.swap(data);
  FPos = 0;
  return true;
}

bool TMemoryStream::SaveToFile(const std::string& Path) const {
  std::FILE* f = std::fopen(Path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(FData.data(), 1, FData.size(), f) == FData.size();
  // A failing fclose also fails the save, since buffered bytes are written out at close.
  return (std::fclose(f) == 0) && written;
}

void TMemoryStream::Clear() {
  FData.clear();
  FPos = 0;
}

TFileStream::TFileStream(const std::string& Path, TFileMode Mode)
    : FFile(std::fopen(Path.c_str(), Mode == fmCreate ? "w+b" : "rb")) {}

TFileStream::~TFileStream() {
  if (FFile != nullptr) std::fclose(FFile);
}

size_t TFileStream::Read(void* Buffer, size_t Count) {
  return FFile == nullptr ? 0 : std::fread(Buffer, 1, Count, FFile);
}

size_t TFileStream::Write(const void* Buffer, size_t Count) {
  return FFile == nullptr ? 0 : std::fwrite(Buffer, 1, Count, FFile);
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  if (FFile == nullptr) return 0;
  const int whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
  // After a failed seek with a negative offset the position goes to the start. The return is the
  // position where the file really stands.
  if (std::fseek(FFile, static_cast<long>(Offset), whence) != 0 && Offset < 0) std::fseek(FFile, 0, SEEK_SET);
  return static_cast<int64_t>(std::ftell(FFile));
}

int64_t TFileStream::Size() {
  if (FFile == nullptr) return 0;
  // The current position is saved and restored around the seek to the end.
  const long here = std::ftell(FFile);
  std::fseek(FFile, 0, SEEK_END);
  const long size = std::ftell(FFile);
  std::fseek(FFile, here, SEEK_SET);
  return static_cast<int64_t>(size);
}

}  // namespace vyl
