/*
 * Starts an Xvfb server on a free display and points this process's environment at it. Test
 * programs run with their standard output on a nonblocking pipe that is split into lines, input is
 * driven through xdotool in a shell, and screenshots and picture files are read as raw RGB. A
 * TXServer has to exist before any TProgram, because children get DISPLAY and the GTK settings
 * only by inheriting the environment at fork. Each TProgram keeps unfinished output in FPartial
 * and complete lines in FLines, and WaitForLine moves a cursor forward so each line is matched at
 * most once.
 */
#include "x_session.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace wintest {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point Start) {
  return std::chrono::duration<double>(Clock::now() - Start).count();
}

// In the child, standard output is redirected when StdoutFd is given. If execvp fails, the child
// exits with 127 through _exit, so the parent's exit handlers do not run twice. The parent gets
// the child's pid, or -1 when fork fails.
pid_t Spawn(const std::vector<std::string>& Args, int StdoutFd) {
  const pid_t Pid = fork();
  if (Pid != 0) return Pid;
  if (StdoutFd >= 0) dup2(StdoutFd, STDOUT_FILENO);
  std::vector<char*> Argv;
  for (const std::string& A : Args) Argv.push_back(const_cast<char*>(A.c_str()));
  Argv.push_back(nullptr);
  execvp(Argv[0], Argv.data());
  _exit(127);
}

// Sends SIGTERM, then polls up to 50 times at 20 ms (about one second) for the exit. After that it
// sends SIGKILL and does a blocking wait, so no zombie remains. A pid <= 0 is ignored.
void End(pid_t Pid) {
  if (Pid <= 0) return;
  kill(Pid, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (waitpid(Pid, nullptr, WNOHANG) == Pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(Pid, SIGKILL);
  waitpid(Pid, nullptr, 0);
}

// Reads a P6 picture of 8-bit samples.
TPicture ParsePPM(const std::string& Data) {
  TPicture P;
  std::istringstream In(Data);
  std::string Magic;
  int Max = 0;
  In >> Magic >> P.Width >> P.Height >> Max;
  // Skips the single whitespace byte after the maxval, so tellg then points at the first pixel
  // byte.
  In.get();
  if (Magic != "P6" || Max != 255 || P.Width <= 0 || P.Height <= 0) return {};
  // Example: a 1280x1024 screen needs 1280*1024*3 = 3932160 bytes after the header; shorter data
  // gives an empty picture.
  const size_t Size = size_t(P.Width) * size_t(P.Height) * 3;
  const size_t At = static_cast<size_t>(In.tellg());
  if (Data.size() < At + Size) return {};
  P.Rgb.assign(Data.begin() + static_cast<ptrdiff_t>(At), Data.begin() + static_cast<ptrdiff_t>(At + Size));
  return P;
}

}  // namespace

TXServer::TXServer() {
  int Pipe[2];
  if (pipe(Pipe) != 0) return;
  // Xvfb picks a free display itself and writes its number to the pipe.
  FPid = Spawn({"Xvfb", "-displayfd", std::to_string(Pipe[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
               -1);
  close(Pipe[1]);
  std::string Number;
  pollfd P{Pipe[0], POLLIN, 0};
  char C;
  while (poll(&P, 1, 10000) > 0 && read(Pipe[0], &C, 1) == 1 && C != '\n') Number += C;
  close(Pipe[0]);
  // No number means Xvfb never reported a display; it is ended and FDisplay stays empty, so Ok()
  // is false.
  if (Number.empty()) {
    End(FPid);
    FPid = -1;
    return;
  }
  FDisplay = ":" + Number;
  char Dir[] = "/tmp/vyl_xdg_XXXXXX";
  if (mkdtemp(Dir)) FRuntimeDir = Dir;
  // Setting these in this process makes every later child started by Spawn inherit them.
  setenv("DISPLAY", FDisplay.c_str(), 1);
  setenv("GDK_BACKEND", "x11", 1);
  setenv("GSK_RENDERER", "cairo", 1);
  setenv("GTK_A11Y", "none", 1);
  setenv("NO_AT_BRIDGE", "1", 1);
  setenv("GSETTINGS_BACKEND", "memory", 1);
  setenv("XDG_RUNTIME_DIR", FRuntimeDir.c_str(), 1);
  // GTK keeps memory to the end of a program on purpose.
  setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
}

TXServer::~TXServer() {
  End(FPid);
  if (!FRuntimeDir.empty()) Shell("rm -rf '" + FRuntimeDir + "'");
}

TProgram::TProgram(const std::vector<std::string>& Args) {
  int Pipe[2];
  if (pipe(Pipe) != 0) return;
  FPid = Spawn(Args, Pipe[1]);
  close(Pipe[1]);
  FOut = Pipe[0];
  // Nonblocking, so the read loop in Pump stops once the pipe is drained instead of blocking while
  // the program keeps running.
  fcntl(FOut, F_SETFL, fcntl(FOut, F_GETFL) | O_NONBLOCK);
}

TProgram::~TProgram() {
  End(FPid);
  if (FOut >= 0) close(FOut);
}

void TProgram::Pump(int Ms) {
  if (FOut < 0) return;
  pollfd P{FOut, POLLIN, 0};
  // Returns without reading on a timeout or an error; Ms 0 only checks for output already waiting.
  if (poll(&P, 1, Ms) <= 0) return;
  char Buffer[4096];
  ssize_t N;
  while ((N = read(FOut, Buffer, sizeof Buffer)) > 0) FPartial.append(Buffer, size_t(N));
  size_t End;
  // Complete lines go to FLines without their newline; a trailing piece stays in FPartial until a
  // later Pump completes it.
  while ((End = FPartial.find('\n')) != std::string::npos) {
    FLines.push_back(FPartial.substr(0, End));
    FPartial.erase(0, End + 1);
  }
}

std::string TProgram::WaitForLine(const std::string& Text, double Seconds) {
  const auto Start = Clock::now();
  for (;;) {
    for (; FSeen < FLines.size(); ++FSeen)
      if (FLines[FSeen].find(Text) != std::string::npos) return FLines[FSeen++];
    if (SecondsSince(Start) > Seconds) return "";
    // The deadline is checked between pumps, each of which waits at most 50 ms.
    Pump(50);
  }
}

const std::vector<std::string>& TProgram::Lines() {
  Pump(0);
  return FLines;
}

std::string Shell(const std::string& Command) {
  std::string Out;
  // Returns "" when popen fails; otherwise reads until the command closes its output.
  std::FILE* P = popen(Command.c_str(), "r");
  if (!P) return Out;
  char Buffer[65536];
  size_t N;
  while ((N = std::fread(Buffer, 1, sizeof Buffer, P)) > 0) Out.append(Buffer, N);
  pclose(P);
  return Out;
}

std::string XDo(const std::string& Args) { return Shell("xdotool " + Args + " 2>/dev/null"); }

std::string WaitForWindow(const std::string& Pattern, double Seconds) {
  std::string Id;
  WaitUntil(
      [&] {
        // Only the first id printed is kept when several windows match.
        std::istringstream Ids(XDo("search --onlyvisible --name '" + Pattern + "'"));
        return static_cast<bool>(Ids >> Id);
      },
      Seconds);
  return Id;
}

std::string WindowName(const std::string& Id) {
  std::string Name = XDo("getwindowname " + Id);
  while (!Name.empty() && Name.back() == '\n') Name.pop_back();
  return Name;
}

bool WaitUntil(const std::function<bool()>& Condition, double Seconds) {
  const auto Start = Clock::now();
  while (!Condition()) {
    if (SecondsSince(Start) > Seconds) return false;
    // The condition is evaluated before the deadline is checked, so it runs at least once even
    // with Seconds 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

uint32_t TPicture::At(int X, int Y) const {
  // 0xFFFFFFFF cannot equal any 24-bit colour, so callers can tell outside pixels apart.
  if (X < 0 || Y < 0 || X >= Width || Y >= Height) return 0xFFFFFFFFu;
  const size_t I = (size_t(Y) * size_t(Width) + size_t(X)) * 3;
  // Example: bytes 0xFF, 0x80, 0x00 give 0xFF8000.
  return uint32_t{Rgb[I]} << 16 | uint32_t{Rgb[I + 1]} << 8 | Rgb[I + 2];
}

int TPicture::Count(uint32_t Color, int X1, int Y1, int X2, int Y2) const {
  int N = 0;
  for (int Y = Y1; Y < Y2; ++Y)
    for (int X = X1; X < X2; ++X) N += At(X, Y) == Color;
  return N;
}

TPicture Screenshot() { return ParsePPM(Shell("import -window root -depth 8 ppm:- 2>/dev/null")); }

TPicture ReadPicture(const std::string& Path) {
  return ParsePPM(Shell("convert '" + Path + "' -depth 8 ppm:- 2>/dev/null"));
}

}  // namespace wintest
