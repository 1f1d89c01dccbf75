// SPDX-License-Identifier: MIT
// The real time service (tools/timeservice) started by a test on a free loopback port, and a
// throw-away certificate for its HTTPS mode. The process is stopped when the object goes.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

extern char** environ;

namespace testing_support {

inline std::filesystem::path timeServiceBinary() {
  return std::filesystem::path(DECKGUARD_BINARY_DIR) / "tools" / "timeservice" / "deckguard-timeservice";
}

// A self-signed certificate made by openssl at test time (the private key never leaves the
// test's temporary folder). `names` is the subjectAltName list, "DNS:localhost,IP:127.0.0.1".
struct TestCertificate {
  std::filesystem::path cert;
  std::filesystem::path key;
  bool ok = false;

  static TestCertificate make(const std::filesystem::path& folder, const std::string& names,
                              const std::string& prefix = "service") {
    TestCertificate c;
    c.cert = folder / (prefix + "-cert.pem");
    c.key = folder / (prefix + "-key.pem");
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=deckguard-test -addext "
        "subjectAltName=" +
        names + " -keyout " + c.key.string() + " -out " + c.cert.string() + " >/dev/null 2>&1";
    c.ok = std::system(command.c_str()) == 0 && std::filesystem::exists(c.cert);
    return c;
  }
};

class TimeServiceProcess {
 public:
  // Starts the service with these extra arguments and waits (up to 10 s) for its port.
  explicit TimeServiceProcess(std::vector<std::string> arguments = {}) : folder_("timeservice") {
    const std::filesystem::path portFile = folder_.path() / "port";
    std::vector<std::string> argv = {timeServiceBinary().string(), "--port-file", portFile.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (pid_ != 0 && port_ == 0 && std::chrono::steady_clock::now() < deadline) {
      std::ifstream in(portFile);
      if (!(in >> port_)) port_ = 0;
      if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~TimeServiceProcess() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  TimeServiceProcess(const TimeServiceProcess&) = delete;
  TimeServiceProcess& operator=(const TimeServiceProcess&) = delete;

  bool running() const { return port_ != 0; }
  int port() const { return port_; }
  std::string url(const std::string& scheme = "http", const std::string& host = "127.0.0.1") const {
    return scheme + "://" + host + ":" + std::to_string(port_) + "/Time.php";
  }
  // Ends the service now (a test of what follows a lost connection).
  void stop() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
  }

 private:
  TempFolder folder_;
  pid_t pid_ = 0;
  int port_ = 0;
};

}  // namespace testing_support
