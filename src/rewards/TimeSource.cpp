// SPDX-License-Identifier: MIT
#include "rewards/TimeSource.h"

#include <utility>

#include "foundation/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/net/HttpClient.h"
#include "rewards/TimeAnswer.h"

namespace deckguard {

namespace {

// A reply is shown in the log only this far: a hostile peer cannot fill the log.
constexpr std::size_t kLoggedReplyChars = 60;

// What the log shows of a reply: at most kLoggedReplyChars, control bytes and anything
// outside printable ASCII as "?".
std::string shortened(const std::string& text) {
  std::string shown = text.substr(0, kLoggedReplyChars);
  for (char& c : shown) {
    // Bytes from 0x80 up are caught with either kind of char: they are negative where char is
    // signed and above 0x7e where it is unsigned.
    if (c < 0x20 || c > 0x7e) c = '?';
  }
  return text.size() > kLoggedReplyChars ? shown + "..." : shown;
}

}  // namespace

TimeSource* TimeSource::current() {
  const Services* services = Services::find();
  return services != nullptr ? services->timeSource.get() : nullptr;
}

TimeSource& TimeSource::create(platform::Scene& scene, TimeSourceSettings settings) {
  // A live source wins and the settings passed in are dropped; they count only for the call that
  // builds the source.
  if (TimeSource* live = current()) return *live;
  platform::GameObject& root = scene.createObject("TimeSource");
  auto& source = root.AddComponent<TimeSource>();
  // Start sends the first fetch with these settings, so they have to be in place before it runs.
  source.settings = std::move(settings);
  return source;
}

void TimeSource::Awake() {
  // A second source leaves before it registers. Start and OnDestroy test for the registered source
  // too, so the copy neither starts the first fetch nor clears the first one's registration.
  if (current() != nullptr && current() != this) {
    platform::Destroy(gameObject());
    return;
  }
  Services::get().timeSource = this;
  if (gameObject().parent() == nullptr) gameObject().scene().DontDestroyOnLoad(gameObject());
}

void TimeSource::Start() {
  if (current() != this) return;
  headers["User-Agent"] = std::string(kUserAgent);
  started_ = true;
  firstFetch_ = GetTime();
}

void TimeSource::OnDestroy() {
  // When current() is this source, Services::find() has just returned a non-null pointer, so it is
  // used here without a test.
  if (current() == this) Services::find()->timeSource.reset();
}

TimeSource::Fetch TimeSource::GetTime() {
  // A fetch asked for before Start sets the header itself. After Start the headers go out as they
  // stand, so a later change to them is kept.
  if (!started_) headers["User-Agent"] = std::string(kUserAgent);
  // The routine and the returned Fetch share this flag, so it lives until the last of them lets go
  // of it.
  auto done = std::make_shared<bool>(false);
  // A source that cannot run routines (inactive) ends the fetch at once, unconnected.
  if (!StartRoutine(fetch(done))) {
    finishFetch("the time source is not active", {});
    *done = true;
  }
  return Fetch(done, platform::Ref<TimeSource>(this));
}

platform::Routine TimeSource::fetch(std::shared_ptr<bool> done) {
  platform::HttpRequest request;
  request.url = settings.url;
  request.body = settings.url;
  for (const auto& [name, value] : headers) request.headers.emplace_back(name, value);
  request.caFile = settings.caFile;
  request.connectTimeout = settings.connectTimeout;
  request.totalTimeout = settings.totalTimeout;
  const std::shared_ptr<const platform::HttpCall> call = platform::HttpClient::send(std::move(request));
  // A named wait: the call is held by the routine's frame, not by a temporary of the
  // co_await expression (which g++ 12 may destroy twice).
  platform::WaitUntil answered{[&call] { return call->done(); }};
  // A call that is done already is handled at once, without suspending the routine.
  if (!call->done()) co_await answered;
  // The fields are set before the flag, so whoever waits for ended() finds this fetch's result in
  // place.
  finishFetch(call->reply().error, call->reply().body);
  *done = true;
}

void TimeSource::finishFetch(const std::string& error, const std::string& body) {
  std::string why = error;
  std::optional<TimeAnswer> answer;
  if (why.empty()) {
    answer = TimeAnswer::parse(body);
    if (!answer) why = "the time service's reply \"" + shortened(body) + "\" is not MM-DD-YYYY/HH:MM:SS";
  }
  // Both a failed call and an unreadable reply arrive here, with the reason in `why`.
  if (!answer) {
    netConnect = false;
    platform::Log::warning("Error: {}", why);
    if (platform::EventTrace::enabled()) platform::EventTrace::emit("time", {{"connected", false}, {"error", why}});
    return;
  }
  netConnect = true;
  // The raw reply keeps its surrounding white space; the date and time parts below come from the
  // trimmed text.
  timeData = body;
  currentDate = answer->date;
  currentTime = answer->time;
  month = answer->value.month;
  day = answer->value.day;
  year = answer->value.year;
  hour = answer->value.hour;
  minute = answer->value.minute;
  seconds = answer->value.second;
  if (platform::EventTrace::enabled()) platform::EventTrace::emit("time", {{"connected", true}, {"answer", body}});
}

std::int64_t TimeSource::GetCurrentDateNow() const {
  // Each number of a parsed reply has at most four digits, so the joined text has at most twelve
  // and fits 64 bits. Before the first good answer it is "000", which reads as 0.
  const std::string digits = std::to_string(month) + std::to_string(day) + std::to_string(year);
  return std::stoll(digits);
}

platform::LocalDateTime TimeSource::serviceTime() const {
  return {.year = year, .month = month, .day = day, .hour = hour, .minute = minute, .second = seconds};
}

}  // namespace deckguard
