// SPDX-License-Identifier: MIT
// deckguard-timeservice: the time service the game's calendar counts days by.
//
//   deckguard-timeservice [--host 127.0.0.1] [--port 0] [--port-file FILE]
//                         [--cert CERT.pem --key KEY.pem] [--fixed TEXT] [--offset SECONDS]
//                         [--exit-with-parent]
//
// It prints "listening on http(s)://HOST:PORT/Time.php" once it can be reached and writes the
// port to --port-file (written whole, then renamed, so a reader never sees half a number).
// SIGINT and SIGTERM stop it cleanly.
#include <sys/prctl.h>

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "TimeService.h"

namespace {

bool writePortFile(const std::string& file, int port) {
  const std::string temporary = file + ".part";
  {
    std::ofstream out(temporary, std::ios::trunc);
    if (!(out << port << '\n')) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  using deckguard::timeservice::TimeService;
  deckguard::timeservice::TimeServiceOptions options;
  std::string portFile;
  bool exitWithParent = false;

  CLI::App app{"Deckguard's time service: answers POST /Time.php with MM-DD-YYYY/HH:MM:SS"};
  app.add_option("--host", options.host, "address to listen on (loopback by default)");
  app.add_option("--port", options.port, "port (0: a free one)")->check(CLI::Range(0, 65535));
  app.add_option("--port-file", portFile, "write the port in use to this file");
  app.add_option("--cert", options.certFile, "PEM certificate: serve HTTPS");
  app.add_option("--key", options.keyFile, "PEM private key of the certificate");
  app.add_option("--fixed", options.fixedAnswer, "answer this text instead of the clock");
  app.add_option("--offset", options.offsetSeconds, "seconds added to the clock");
  app.add_flag("--exit-with-parent", exitWithParent, "stop when the process that started it ends");
  CLI11_PARSE(app, argc, argv);

  if (exitWithParent) prctl(PR_SET_PDEATHSIG, SIGTERM);

  // The signals are taken by one thread with sigwait, which may stop the server safely.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  TimeService service(options);
  std::string error;
  if (!service.bind(error)) {
    std::fprintf(stderr, "deckguard-timeservice: %s\n", error.c_str());
    return 1;
  }
  if (!portFile.empty() && !writePortFile(portFile, service.port())) {
    std::fprintf(stderr, "deckguard-timeservice: cannot write %s\n", portFile.c_str());
    return 1;
  }
  if (options.host != "127.0.0.1" && options.host != "localhost" && options.host != "::1") {
    std::fprintf(stderr, "deckguard-timeservice: listening beyond this machine on %s\n", options.host.c_str());
  }
  const bool secure = !options.certFile.empty();
  std::printf("listening on %s://%s:%d/Time.php\n", secure ? "https" : "http", options.host.c_str(), service.port());
  std::fflush(stdout);

  std::thread stopper([&service, &stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    service.stop();
  });
  service.serve();
  // serve() also ends when listening fails; wake the stopper so it can be joined.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return 0;
}
