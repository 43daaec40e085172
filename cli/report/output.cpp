#include "output.h"

#include "json_number.h"

#include <charconv>
#include <cstdarg>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vylcli {

std::string JsonLine(const Json& Object) {
  // Invalid UTF-8 in names read from files is replaced rather than aborting the run.
  return Object.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

void JsonWriter::String(std::string_view Text) {
  Separate();
  // Without an early exit the test runs as a vector loop.
  bool special = false;
  for (const char c : Text) {
    const auto u = static_cast<unsigned char>(c);
    special |= u < 0x20 || u >= 0x80 || c == '"' || c == '\\';
  }
  if (special) {
    // Escapes and invalid UTF-8 exactly as JsonLine treats them.
    FOut += Json(std::string(Text)).dump(-1, ' ', false, Json::error_handler_t::replace);
    return;
  }
  FOut += '"';
  FOut += Text;
  FOut += '"';
}

void JsonWriter::Integer(int64_t Value) {
  Separate();
  char buf[24];
  const char* end = std::to_chars(buf, buf + sizeof buf, Value).ptr;
  FOut.append(buf, static_cast<size_t>(end - buf));
}

void JsonWriter::Real(double Value) {
  Separate();
  AppendJsonNumber(FOut, Value);
}

void PrintJsonLine(const Json& Object) {
  const std::string text = JsonLine(Object);
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void Appendf(std::string& Text, const char* Format, ...) {
  char buf[1024];
  va_list args;
  va_start(args, Format);
  const int n = std::vsnprintf(buf, sizeof buf, Format, args);
  va_end(args);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof buf) {
    Text.append(buf, static_cast<size_t>(n));
    return;
  }
  std::string big(static_cast<size_t>(n) + 1, '\0');
  va_start(args, Format);
  std::vsnprintf(big.data(), big.size(), Format, args);
  va_end(args);
  Text.append(big.data(), static_cast<size_t>(n));
}

namespace {

// The file that Path names once links are followed, also where the last
// link names a file that is not there yet; Path itself when a link cannot
// be read or the links go round.
std::string LinkTarget(const std::string& Path) {
  namespace fs = std::filesystem;
  fs::path target = Path;
  std::error_code error;
  for (int hops = 0; hops < 40; ++hops) {
    if (!fs::is_symlink(fs::symlink_status(target, error))) return target.string();
    const fs::path next = fs::read_symlink(target, error);
    if (error) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return Path;
}

}  // namespace

OutputFile::~OutputFile() {
  if (FDirect) std::fclose(FFile);
  if (FTemp.empty()) return;
  std::fclose(FFile);
  std::remove(FTemp.c_str());
}

bool OutputFile::Open(const std::string& Path) {
  if (Path == "-") return true;
  // A device or a pipe is written as it stands, where renaming would put a
  // plain file in its place.
  std::string target = LinkTarget(Path);
  struct stat st;
  if (stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    FFile = std::fopen(target.c_str(), "wb");
    if (FFile == nullptr) {
      FFile = stdout;
      PrintError(Path + ": cannot write the file (" + std::strerror(errno) + ")");
      return false;
    }
    FName = Path;
    FDirect = true;
    return true;
  }
  // The temporary file lies next to the final one, so that renaming it stays
  // within one file system.
  std::string temp = target + ".tmp-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    PrintError(Path + ": cannot write the file (" + std::strerror(errno) + ")");
    return false;
  }
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  FFile = fdopen(fd, "wb");
  if (FFile == nullptr) {
    close(fd);
    std::remove(temp.c_str());
    FFile = stdout;
    PrintError(Path + ": cannot write the file");
    return false;
  }
  FPath = std::move(target);
  FName = Path;
  FTemp = std::move(temp);
  return true;
}

bool OutputFile::Write(std::string_view Text) {
  if (FError != 0 || Text.empty()) return FError == 0;
  if (std::fwrite(Text.data(), 1, Text.size(), FFile) != Text.size()) FError = errno != 0 ? errno : EIO;
  return FError == 0;
}

void OutputFile::Flush() {
  if (FError == 0 && std::fflush(FFile) != 0) FError = errno != 0 ? errno : EIO;
}

bool OutputFile::Interactive() const { return isatty(fileno(FFile)) != 0; }

bool OutputFile::Commit() {
  Flush();
  if (FDirect) {
    if (std::fclose(FFile) != 0 && FError == 0) FError = errno != 0 ? errno : EIO;
    FFile = stdout;
    FDirect = false;
  } else if (FTemp.empty()) {
    if (FError == 0 && std::ferror(FFile) != 0) FError = EIO;
  } else {
    if (std::fclose(FFile) != 0 && FError == 0) FError = errno != 0 ? errno : EIO;
    FFile = stdout;
    if (FError == 0 && std::rename(FTemp.c_str(), FPath.c_str()) != 0) FError = errno;
    if (FError != 0) std::remove(FTemp.c_str());
    FTemp.clear();
  }
  if (FError == 0) return true;
  PrintError(FName + ": writing failed (" + std::strerror(FError) + ")");
  if (FFile == stdout) std::clearerr(stdout);  // reported once, here
  return false;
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
