// SPDX-License-Identifier: MIT
// Deckguard's own time service: answers POST "/Time.php" with the service's local date and
// time as "MM-DD-YYYY/HH:MM:SS" (zero-padded, 24-hour clock). Plain HTTP, or HTTPS when given
// a certificate and its key. Every other path or method gets 404; a request body over 4 KiB
// is refused.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace deckguard::timeservice {

struct TimeServiceOptions {
  std::string host = "127.0.0.1";  // loopback unless told otherwise
  int port = 0;                    // 0: a free port, chosen by the system
  std::string certFile;            // both set: HTTPS
  std::string keyFile;
  std::string fixedAnswer;  // answered as it is instead of the clock (repeatable runs, tests)
  long offsetSeconds = 0;   // added to the clock (to see the next day come)
};

class TimeService {
 public:
  explicit TimeService(TimeServiceOptions options);
  ~TimeService();
  TimeService(const TimeService&) = delete;
  TimeService& operator=(const TimeService&) = delete;

  // Binds the address; false with `error` set when it cannot (a bad certificate, a port in
  // use). Then port() is the port in use.
  bool bind(std::string& error);
  int port() const { return port_; }
  // Serves until stop() (from another thread).
  void serve();
  void stop();

  // The answer for a broken-down local time.
  static std::string answerFor(const std::tm& local);
  std::string answerNow() const;

 private:
  TimeServiceOptions options_;
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
};

}  // namespace deckguard::timeservice
