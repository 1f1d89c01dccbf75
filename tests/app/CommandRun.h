// SPDX-License-Identifier: MIT
// Runs the real `deckguard` process with a command line and collects what it prints.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace deckguard::testing {

struct CommandRun {
  int exitCode = -1;  // -1 when the process did not exit by itself
  std::string out;    // standard output and standard error
};

// Runs `deckguard ARGUMENTS` through the shell, with `environment` (NAME=value words) put
// before it.
inline CommandRun runDeckguard(const std::string& arguments, const std::string& environment = "") {
  const std::string command = environment + " " + DECKGUARD_EXE + " " + arguments + " 2>&1";
  CommandRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace deckguard::testing
