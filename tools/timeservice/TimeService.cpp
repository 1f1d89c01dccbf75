// SPDX-License-Identifier: MIT
#include "TimeService.h"

#include <fmt/format.h>
#include <httplib.h>

#include <filesystem>

namespace deckguard::timeservice {

namespace {
constexpr std::size_t kMaxRequestBytes = 4096;
}

TimeService::TimeService(TimeServiceOptions options) : options_(std::move(options)) {}

// Defined here because the header only forward-declares httplib::Server, and unique_ptr needs the
// complete type to delete it.
TimeService::~TimeService() = default;

std::string TimeService::answerFor(const std::tm& local) {
  // tm_mon counts from 0 and tm_year from 1900, so tm_mon 0, tm_mday 5, tm_year 125 starts
  // "01-05-2025/".
  return fmt::format("{:02}-{:02}-{:04}/{:02}:{:02}:{:02}", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                     local.tm_hour, local.tm_min, local.tm_sec);
}

std::string TimeService::answerNow() const {
  // A fixed answer wins over the offset too.
  if (!options_.fixedAnswer.empty()) return options_.fixedAnswer;
  const std::time_t now = std::time(nullptr) + options_.offsetSeconds;
  std::tm local{};
  // localtime_r fills this call's own tm, so requests answered on several worker threads share no
  // static buffer.
  localtime_r(&now, &local);
  return answerFor(local);
}

bool TimeService::bind(std::string& error) {
  // One file alone already selects HTTPS, so half a pair is an error and not a silent fall back to
  // plain HTTP.
  const bool secure = !options_.certFile.empty() || !options_.keyFile.empty();
  if (secure) {
    if (options_.certFile.empty() || options_.keyFile.empty()) {
      error = "HTTPS needs both --cert and --key";
      return false;
    }
    for (const std::string& file : {options_.certFile, options_.keyFile}) {
      if (!std::filesystem::is_regular_file(file)) {
        error = "cannot read " + file;
        return false;
      }
    }
    auto server = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(), options_.keyFile.c_str());
    if (!server->is_valid()) {
      error = "the certificate " + options_.certFile + " or its key " + options_.keyFile + " is not usable";
      return false;
    }
    server_ = std::move(server);
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  server_->set_payload_max_length(kMaxRequestBytes);
  server_->set_read_timeout(5, 0);
  server_->set_write_timeout(5, 0);
  // One answer per connection: no idle connection holds a worker (or a stop) for seconds.
  server_->set_keep_alive_max_count(1);
  // The handler keeps this pointer, so the object must outlive serve().
  server_->Post("/Time.php", [this](const httplib::Request&, httplib::Response& response) {
    response.set_content(answerNow(), "text/plain");
  });
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port(options_.host);
  } else {
    // A failed bind becomes -1, so the one check below covers both ways of choosing a port.
    port_ = server_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
  }
  if (port_ <= 0) {
    error = fmt::format("cannot listen on {}:{}", options_.host, options_.port);
    return false;
  }
  return true;
}

// Needs a successful bind() first, as server_ is null until then; blocks the calling thread.
void TimeService::serve() { server_->listen_after_bind(); }

void TimeService::stop() {
  if (server_) server_->stop();
}

}  // namespace deckguard::timeservice
