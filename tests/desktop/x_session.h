// Window tests: an X server of the test's own, programs started on it with
// their standard output read line by line, xdotool, and screenshots.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wintest {

// Xvfb on a display it finds free, made the DISPLAY of this process and of
// the programs it starts (with GTK set up to draw without GL and to ask
// for no session services); stopped when destroyed.
class TXServer {
public:
  TXServer();
  ~TXServer();
  TXServer(const TXServer&) = delete;
  TXServer& operator=(const TXServer&) = delete;
  bool Ok() const { return !FDisplay.empty(); }
  const std::string& Display() const { return FDisplay; }

private:
  pid_t FPid = -1;
  std::string FDisplay;
  std::string FRuntimeDir;
};

// A program started with Args (Args[0] the path); ended when destroyed.
class TProgram {
public:
  explicit TProgram(const std::vector<std::string>& Args);
  ~TProgram();
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  // The first line of standard output after those waited for before that
  // contains Text, waiting up to Seconds; "" when none came.
  std::string WaitForLine(const std::string& Text, double Seconds);
  // Every line written so far.
  const std::vector<std::string>& Lines();

private:
  // Reads what the program wrote, waiting up to Ms for something.
  void Pump(int Ms);

  pid_t FPid = -1;
  int FOut = -1;
  std::string FPartial;
  std::vector<std::string> FLines;
  size_t FSeen = 0;  // lines already matched by WaitForLine
};

// Standard output of a shell command.
std::string Shell(const std::string& Command);
// Runs xdotool with Args; its standard output.
std::string XDo(const std::string& Args);
// The id of a window whose name matches the regular expression Pattern,
// waiting up to Seconds; "" when none appears.
std::string WaitForWindow(const std::string& Pattern, double Seconds);
std::string WindowName(const std::string& Id);
// Polls Condition until it holds or Seconds have passed.
bool WaitUntil(const std::function<bool()>& Condition, double Seconds);

struct TPicture {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Rgb;
  // 0xRRGGBB, or 0xFFFFFFFF outside the picture.
  uint32_t At(int X, int Y) const;
  // Pixels of colour Color in the rectangle [X1, X2) x [Y1, Y2).
  int Count(uint32_t Color, int X1, int Y1, int X2, int Y2) const;
};

// The whole screen.
TPicture Screenshot();
// A picture file read through ImageMagick; empty when it cannot be read.
TPicture ReadPicture(const std::string& Path);

}  // namespace wintest
