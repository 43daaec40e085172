// Runs the vylchem tool as a process and captures what it prints.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct CliResult {
  int status = -1;
  std::string out;  // standard output; standard error goes to err
  std::string err;
};

#ifdef VYL_CLI
// Runs the tool with args (shell words, redirections allowed) in Dir, the
// current directory when empty.
inline CliResult RunCliIn(const std::string& dir, const std::string& args, const std::string& stdinText = "") {
  // ctest runs each test in a process of its own, several at once: the
  // process id keeps their scratch files apart.
  static int counter = 0;
  const std::string base = ::testing::TempDir() + "vyl_cli_" + std::to_string(getpid()) + "_" +
                           std::to_string(++counter);
  const std::string inPath = base + ".in", errPath = base + ".err";
  if (std::FILE* in = std::fopen(inPath.c_str(), "wb")) {
    std::fwrite(stdinText.data(), 1, stdinText.size(), in);
    std::fclose(in);
  }
  const std::string cmd = (dir.empty() ? "" : "cd '" + dir + "' && ") + std::string(VYL_CLI) + " " + args + " <" +
                          inPath + " 2>" + errPath;
  CliResult r;
  std::FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  if (std::FILE* e = std::fopen(errPath.c_str(), "rb")) {
    while ((n = std::fread(buf, 1, sizeof buf, e)) > 0) r.err.append(buf, n);
    std::fclose(e);
  }
  std::remove(inPath.c_str());
  std::remove(errPath.c_str());
  return r;
}

inline CliResult RunCli(const std::string& args, const std::string& stdinText = "") {
  return RunCliIn("", args, stdinText);
}
#endif
