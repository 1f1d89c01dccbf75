// SPDX-License-Identifier: MIT
// The HTTP client of tests: it answers every post at once with the next queued reply (or the
// standing one: a failure "no reply queued" unless set), and keeps the requests it was given. It can also hold its
// calls open until release(), to test what happens while a fetch is under way.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/net/HttpClient.h"

namespace platform {

class ScriptedHttpClient final : public HttpClient {
 public:
  // Queues a successful reply with this body (status 200).
  void replyWith(std::string body);
  // Queues a failure with this reason.
  void failWith(std::string error);
  // Answers every post with this body (status 200) once the queue is empty; or, with
  // failAll, fails them with this reason.
  void replyToAll(std::string body);
  void failAll(std::string error);
  // While held, posts stay in flight until release() finishes them in order.
  void hold(bool held) { held_ = held; }
  void release();

  const std::vector<HttpRequest>& requests() const { return requests_; }

  std::shared_ptr<const HttpCall> post(HttpRequest request) override;
  std::size_t inFlight() const override { return waiting_.size(); }
  bool waitIdle(double /*maxSeconds*/) override { return waiting_.empty(); }

 private:
  HttpReply nextReply();

  std::deque<HttpReply> replies_;
  HttpReply standing_ = HttpReply::failure("no reply queued");
  std::vector<HttpRequest> requests_;
  std::deque<std::shared_ptr<HttpCall>> waiting_;
  bool held_ = false;
};

}  // namespace platform
