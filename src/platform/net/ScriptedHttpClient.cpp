// SPDX-License-Identifier: MIT
#include "platform/net/ScriptedHttpClient.h"

#include <utility>

namespace platform {

// Answers posts from a queue of scripted replies and then from a standing one; while held, calls
// wait unfinished and take their replies only at release.
void ScriptedHttpClient::replyWith(std::string body) {
  HttpReply reply;
  reply.status = 200;
  reply.body = std::move(body);
  replies_.push_back(std::move(reply));
}

void ScriptedHttpClient::failWith(std::string error) { replies_.push_back(HttpReply::failure(std::move(error))); }

void ScriptedHttpClient::replyToAll(std::string body) {
  standing_ = HttpReply{};
  standing_.status = 200;
  standing_.body = std::move(body);
}

void ScriptedHttpClient::failAll(std::string error) { standing_ = HttpReply::failure(std::move(error)); }

HttpReply ScriptedHttpClient::nextReply() {
  // Returned as a copy, so the standing reply serves any number of posts.
  if (replies_.empty()) return standing_;
  HttpReply reply = std::move(replies_.front());
  replies_.pop_front();
  return reply;
}

std::shared_ptr<const HttpCall> ScriptedHttpClient::post(HttpRequest request) {
  requests_.push_back(std::move(request));
  auto call = std::make_shared<HttpCall>();
  if (held_) {
    waiting_.push_back(call);
  } else {
    call->finish(nextReply());
  }
  return call;
}

void ScriptedHttpClient::release() {
  while (!waiting_.empty()) {
    // The reply is picked here, not in post(), so one queued while the call was held still reaches
    // it.
    waiting_.front()->finish(nextReply());
    waiting_.pop_front();
  }
}

}  // namespace platform
