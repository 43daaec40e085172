/*
 * Gives the record readers one ByteSource interface over three kinds of input. Files and standard
 * input are read through a zlib gzFile, which unpacks gzip data and passes other data through
 * unchanged. Text in memory is served from a string and a position, and a std::istream is read
 * forward only. Read errors are reported through the shared FFailed flag, not through Read's
 * return value. Seeking and a known size are offered only where the input allows them.
 */
#include "byte_source.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <istream>
#include <sys/stat.h>
#include <unistd.h>

namespace vyl::records {

namespace {

// zlib reads plain files as they are, so one source serves both kinds.
class GzSource : public ByteSource {
public:
  GzSource(gzFile File, int64_t Size) : FFile(File), FSize(Size) {}
  ~GzSource() override { gzclose(FFile); }
  GzSource(const GzSource&) = delete;
  GzSource& operator=(const GzSource&) = delete;

  size_t Read(char* Buffer, size_t Count) override {
    size_t Got = 0;
    while (Got < Count) {
      // gzread takes an unsigned count and returns an int, so each call is capped at INT_MAX bytes
      // and a larger Count takes several calls.
      const unsigned Want = static_cast<unsigned>(std::min<size_t>(Count - Got, INT_MAX));
      const int n = gzread(FFile, Buffer + Got, Want);
      if (n < 0) {
        FFailed = true;
        break;
      }
      // A return of 0 is the end of the input; a short positive read just goes round again.
      if (n == 0) break;
      Got += static_cast<size_t>(n);
    }
    return Got;
  }
  bool Seek(int64_t Offset) override {
    if (Offset < 0) return false;
    // Clears an end-of-file or error state left by earlier reads; gzseek64 returns the new
    // position, so success means it equals Offset.
    gzclearerr(FFile);
    return gzseek64(FFile, static_cast<z_off64_t>(Offset), SEEK_SET) == Offset;
  }
  int64_t Size() const override { return FSize; }

private:
  gzFile FFile;
  int64_t FSize;
};

class TextSource : public ByteSource {
public:
  explicit TextSource(std::string Text) : FText(std::move(Text)) {}
  size_t Read(char* Buffer, size_t Count) override {
    // FPos never passes FText.size(), since Seek checks the bound and Read advances by at most the
    // rest, so the subtraction cannot wrap.
    const size_t n = std::min(Count, FText.size() - FPos);
    if (n > 0) std::memcpy(Buffer, FText.data() + FPos, n);
    FPos += n;
    return n;
  }
  bool Seek(int64_t Offset) override {
    if (Offset < 0 || static_cast<uint64_t>(Offset) > FText.size()) return false;
    FPos = static_cast<size_t>(Offset);
    return true;
  }
  int64_t Size() const override { return static_cast<int64_t>(FText.size()); }

private:
  std::string FText;
  size_t FPos = 0;
};

class StreamSource : public ByteSource {
public:
  explicit StreamSource(std::istream& In) : FIn(In) {}
  size_t Read(char* Buffer, size_t Count) override {
    FIn.read(Buffer, static_cast<std::streamsize>(Count));
    // A short read at the end of the stream sets failbit, which is not an error here; only badbit
    // marks a failure.
    if (FIn.bad()) FFailed = true;
    return static_cast<size_t>(FIn.gcount());
  }
  bool Seek(int64_t) override { return false; }
  int64_t Size() const override { return -1; }

private:
  std::istream& FIn;
};

// The size of a plain file; -1 for a compressed one or a pipe, whose
// unpacked size is not known beforehand.
int64_t PlainSize(int Fd, gzFile File) {
  struct stat Info {};
  if (fstat(Fd, &Info) != 0 || !S_ISREG(Info.st_mode)) return -1;
  // gzdirect is nonzero only for data read without unpacking, so only then is the file size the
  // size of the input.
  return gzdirect(File) != 0 ? static_cast<int64_t>(Info.st_size) : -1;
}

}  // namespace

std::unique_ptr<ByteSource> OpenFileSource(const std::string& Path, std::string& Error) {
  // Standard input is duplicated so that gzclose closes the copy and leaves the process's own
  // descriptor open.
  const int Fd = Path == "-" ? dup(STDIN_FILENO) : ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd < 0) {
    Error = std::strerror(errno);
    return nullptr;
  }
  struct stat Info {};
  if (fstat(Fd, &Info) == 0 && S_ISDIR(Info.st_mode)) {
    ::close(Fd);
    Error = "is a folder";
    return nullptr;
  }
  gzFile File = gzdopen(Fd, "rb");
  if (File == nullptr) {
    ::close(Fd);
    Error = "cannot be read";
    return nullptr;
  }
  gzbuffer(File, 1 << 17);  // before the first read, which gzdirect in PlainSize makes
  const int64_t Size = PlainSize(Fd, File);
  return std::make_unique<GzSource>(File, Size);
}

std::unique_ptr<ByteSource> OpenTextSource(std::string Text) { return std::make_unique<TextSource>(std::move(Text)); }

std::unique_ptr<ByteSource> OpenStreamSource(std::istream& In) { return std::make_unique<StreamSource>(In); }

}  // namespace vyl::records
