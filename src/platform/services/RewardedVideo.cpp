// SPDX-License-Identifier: MIT
#include "platform/services/RewardedVideo.h"

#include "platform/core/EventTrace.h"

namespace platform {

namespace {
// Routes requests to the current service, or answers them as not watched when there is none. The
// caller's report is wrapped first, so both paths trace the outcome before the caller hears it.
RewardedVideo*& currentService() {
  static RewardedVideo* service = nullptr;
  return service;
}
}  // namespace

RewardedVideo* RewardedVideo::current() { return currentService(); }
void RewardedVideo::setCurrent(RewardedVideo* service) { currentService() = service; }

bool RewardedVideo::ready(std::string_view tag) {
  const RewardedVideo* service = current();
  return service != nullptr && service->isReady(tag);
}

void RewardedVideo::request(std::string_view tag, Report report) {
  // The trace names the outcome as the service reports it, whenever that is.
  Report traced = [tagText = std::string(tag), report = std::move(report)](bool watched) {
    if (EventTrace::enabled()) EventTrace::emit("ad", {{"tag", tagText}, {"watched", watched}});
    // Calling an empty std::function throws, so a request made without a report is traced and ends
    // here.
    if (report) report(watched);
  };
  if (RewardedVideo* service = current()) {
    service->show(tag, std::move(traced));
  } else {
    traced(false);
  }
}

std::optional<ScriptedRewardedVideo::Outcome> ScriptedRewardedVideo::outcomeFromName(std::string_view name) {
  if (name == "watched") return Outcome::Watched;
  if (name == "skipped") return Outcome::Skipped;
  if (name == "none") return Outcome::None;
  return std::nullopt;
}

bool ScriptedRewardedVideo::isReady(std::string_view /*tag*/) const { return outcome_ != Outcome::None; }

void ScriptedRewardedVideo::show(std::string_view tag, Report report) {
  // Recorded before the report runs, so a report that makes another request adds its tag after
  // this one.
  requests_.emplace_back(tag);
  // Skipped and None both report false; show() does not consult isReady().
  if (report) report(outcome_ == Outcome::Watched);
}

}  // namespace platform
