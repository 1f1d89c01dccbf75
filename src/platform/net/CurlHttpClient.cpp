// SPDX-License-Identifier: MIT
#include "platform/net/CurlHttpClient.h"

#include "platform/net/CurlLibrary.h"

#include <fmt/format.h>

#include <chrono>
#include <mutex>
#include <utility>

namespace platform {

namespace {

// libcurl's functions; only called once CurlLibrary::get has found them.
const CurlLibrary& curl() {
  std::string unused;
  // Dereferenced without a check, so startLocked must have had a non-null table from
  // CurlLibrary::get before anything here runs.
  return *CurlLibrary::get(unused);
}

// curl_global_init is not safe to race with other threads' curl use; run it once.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl().curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Zero or negative seconds become 1 ms, because curl reads a timeout of 0 as its default, not as
// "at once". Adding 0.5 rounds to the nearest: 2.5006 s gives 2501.
long milliseconds(double seconds) { return seconds <= 0.0 ? 1L : static_cast<long>(seconds * 1000.0 + 0.5); }

}  // namespace

// One request from post to reply. Once prepare has run, curl holds pointers to this object, its
// error buffer and the request's body, so it must stay at one address until the easy handle is
// cleaned up; the queues therefore move unique_ptrs, not Transfers.
struct CurlHttpClient::Transfer {
  HttpRequest request;
  std::shared_ptr<HttpCall> call;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The easy handle goes first, as it still refers to the header list. By now it must be out of
    // the multi handle, which run sees to before it lets a transfer go.
    if (easy != nullptr) curl().curl_easy_cleanup(easy);
    if (headers != nullptr) curl().curl_slist_free_all(headers);
  }

  // Stops the transfer (curl fails it with a write error) once the body would pass the cap.
  static size_t write(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // With a cap of 100 bytes and 90 held, a chunk of 20 is refused whole; a chunk of 10 still
    // fits.
    if (self->body.size() + bytes > self->request.maxReplyBytes) {
      self->tooLarge = true;
      return 0;
    }
    self->body.append(data, bytes);
    return bytes;
  }

  // Sets up the easy handle; false (with the reason) when curl refuses an option.
  bool prepare(std::string& why) {
    easy = curl().curl_easy_init();
    if (easy == nullptr) {
      why = "the network library could not start a transfer";
      return false;
    }
    for (const auto& [name, value] : request.headers) {
      const std::string line = name + ": " + value;
      // curl copies the line, so the temporary string may end with each round.
      headers = curl().curl_slist_append(headers, line.c_str());
    }
    CURLcode rc = CURLE_OK;
    // Keeps the first error; later options are still set but cannot hide it.
    auto set = [&rc](CURLcode r) {
      if (rc == CURLE_OK) rc = r;
    };
    set(curl().curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()));
    set(curl().curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(curl().curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L));
    set(curl().curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L));
    set(curl().curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L));
    // Without a file of its own, the request uses the certificate store curl has by default.
    if (!request.caFile.empty()) set(curl().curl_easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str()));
    set(curl().curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
    set(curl().curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(request.connectTimeout)));
    set(curl().curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(request.totalTimeout)));
    set(curl().curl_easy_setopt(easy, CURLOPT_POST, 1L));
    set(curl().curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str()));
    set(curl().curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size())));
    set(curl().curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers));
    set(curl().curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::write));
    set(curl().curl_easy_setopt(easy, CURLOPT_WRITEDATA, this));
    set(curl().curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText));
    if (rc != CURLE_OK) {
      why = fmt::format("the network library refused the request: {}", curl().curl_easy_strerror(rc));
      return false;
    }
    return true;
  }

  HttpReply result(CURLcode rc) {
    // Tested before rc, because the refused write also arrives as a curl error and would hide the
    // real reason.
    if (tooLarge) return HttpReply::failure(fmt::format("the reply is larger than {} bytes", request.maxReplyBytes));
    if (rc != CURLE_OK) {
      return HttpReply::failure(errorText[0] != '\0' ? std::string(errorText) : std::string(curl().curl_easy_strerror(rc)));
    }
    long status = 0;
    curl().curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // Redirects are not followed, so a 302 ends up here as a failure too. The reply carries the
    // status but not the body.
    if (status >= 300) {
      HttpReply reply = HttpReply::failure(fmt::format("HTTP status {}", status));
      reply.status = status;
      return reply;
    }
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
  }
};

CurlHttpClient::CurlHttpClient() = default;

CurlHttpClient::~CurlHttpClient() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  if (multi_ == nullptr) return;  // never started
  // Wakes the worker from its poll so that it sees stopping_ without waiting out the poll's time
  // limit. The join must come before the cleanup, since the worker uses the multi handle until it
  // returns.
  curl().curl_multi_wakeup(static_cast<CURLM*>(multi_));
  worker_.join();
  curl().curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// The order matters: the function table must be there before curl() is used, the global init
// before the first handle, and multi_ before the thread, which reads it as it starts. After a
// failure multi_ is still null, so the next post tries again.
bool CurlHttpClient::startLocked(std::string& why) {
  if (multi_ != nullptr) return true;
  if (CurlLibrary::get(why) == nullptr) return false;
  initCurlOnce();
  multi_ = curl().curl_multi_init();
  if (multi_ == nullptr) {
    why = "the network library could not start";
    return false;
  }
  worker_ = std::thread([this] { run(); });
  return true;
}

std::shared_ptr<const HttpCall> CurlHttpClient::post(HttpRequest request) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::move(request);
  transfer->call = std::make_shared<HttpCall>();
  // Taken before the transfer is queued: from then on the worker owns it and may finish and free
  // it before post returns.
  std::shared_ptr<const HttpCall> call = transfer->call;
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return HttpCall::finished(HttpReply::failure("cancelled"));
    // libcurl and the worker start with the first request.
    if (std::string why; !startLocked(why)) return HttpCall::finished(HttpReply::failure(why));
    queued_.push_back(std::move(transfer));
    ++inFlight_;
  }
  // A wakeup sent while the worker is not polling makes its next poll return at once, so the new
  // request is not left waiting.
  curl().curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return call;
}

std::size_t CurlHttpClient::inFlight() const {
  const std::lock_guard lock(mutex_);
  return inFlight_;
}

bool CurlHttpClient::waitIdle(double maxSeconds) {
  std::unique_lock lock(mutex_);
  // The count is tested before waiting, so an idle client returns true at once; false means the
  // time ran out with calls still open.
  return idle_.wait_for(lock, std::chrono::duration<double>(maxSeconds), [this] { return inFlight_ == 0; });
}

void CurlHttpClient::finish(Transfer& transfer, HttpReply reply) {
  // The reply is set before the count drops, so when waitIdle returns true every counted call
  // already has its reply.
  transfer.call->finish(std::move(reply));
  const std::lock_guard lock(mutex_);
  --inFlight_;
  if (inFlight_ == 0) idle_.notify_all();
}

void CurlHttpClient::startQueued(void* multiHandle) {
  auto* multi = static_cast<CURLM*>(multiHandle);
  std::deque<std::unique_ptr<Transfer>> fresh;
  {
    const std::lock_guard lock(mutex_);
    // Takes the whole queue in one step and frees the mutex. finish locks the same mutex, so
    // calling it below with the lock held would deadlock.
    fresh.swap(queued_);
  }
  for (auto& transfer : fresh) {
    std::string why;
    if (!transfer->prepare(why) || curl().curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
      // An empty reason means prepare succeeded and the multi handle refused the transfer. The
      // Transfer is freed with the local queue.
      finish(*transfer, HttpReply::failure(why.empty() ? "the network library refused the transfer" : why));
      continue;
    }
    active_.push_back(std::move(transfer));
  }
}

void CurlHttpClient::run() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (;;) {
    {
      const std::lock_guard lock(mutex_);
      if (stopping_) break;
    }
    startQueued(multi);
    int running = 0;
    curl().curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl().curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      // The result and handle are copied out first, because removing the handle invalidates the
      // message.
      const CURLcode rc = message->data.result;
      CURL* easy = message->easy_handle;
      curl().curl_multi_remove_handle(multi, easy);
      for (auto it = active_.begin(); it != active_.end(); ++it) {
        if ((*it)->easy != easy) continue;
        // Moved out before the erase so that it outlives its slot; the loop must then stop, as the
        // erase invalidates the iterator.
        std::unique_ptr<Transfer> transfer = std::move(*it);
        active_.erase(it);
        finish(*transfer, transfer->result(rc));
        break;
      }
    }
    // Sleeps until a socket is ready, a wakeup arrives or at most 1000 ms pass.
    curl().curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Cancel what is left: the transfers curl holds, then the ones never started.
  for (auto& transfer : active_) {
    curl().curl_multi_remove_handle(multi, transfer->easy);
    finish(*transfer, HttpReply::failure("cancelled"));
  }
  active_.clear();
  std::deque<std::unique_ptr<Transfer>> never;
  {
    const std::lock_guard lock(mutex_);
    // Nothing can join the queue after this: post checks stopping_ under the same mutex and
    // refuses.
    never.swap(queued_);
  }
  for (auto& transfer : never) finish(*transfer, HttpReply::failure("cancelled"));
}

}  // namespace platform
