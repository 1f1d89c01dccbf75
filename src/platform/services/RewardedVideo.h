// SPDX-License-Identifier: MIT
// The rewarded-video advertising service as the game sees it: whether a video is ready for a
// tag ("DoubleCoin", "Spin"), a request to show one, and the report whether it was watched
// to the end. Only a video watched to the end earns its reward.
//
// One service is current at a time (`RewardedVideo::current()`); it is owned by whoever set
// it (the program's start-up, a test) and must outlive its use. With none set, no video is
// ever ready and a request reports "not watched" at once.
//
// `ScriptedRewardedVideo` is the stand-in of headless runs and tests: every video is ready
// and watched (`Outcome::Watched`), ready and skipped (`Skipped`), or never ready (`None`),
// as the runner's `--ads watched|skipped|none` says. It reports at once, inside show().
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class RewardedVideo {
 public:
  // Called once per request with true when the video ran to its end.
  using Report = std::function<void(bool watched)>;

  virtual ~RewardedVideo() = default;

  virtual bool isReady(std::string_view tag) const = 0;
  // Shows a video for `tag`; `report` is called once, now or later, on the main thread.
  virtual void show(std::string_view tag, Report report) = 0;

  // The service in use, or nullptr.
  static RewardedVideo* current();
  static void setCurrent(RewardedVideo* service);

  // The current service's readiness (false without one).
  static bool ready(std::string_view tag);
  // Asks the current service for a video; without one the report says "not watched" at once.
  // Every request and its outcome go to the EventTrace as "ad" {"tag", "watched"}.
  static void request(std::string_view tag, Report report);
};

class ScriptedRewardedVideo final : public RewardedVideo {
 public:
  enum class Outcome { Watched, Skipped, None };

  explicit ScriptedRewardedVideo(Outcome outcome) : outcome_(outcome) {}

  // "watched", "skipped" or "none"; nothing for any other text.
  static std::optional<Outcome> outcomeFromName(std::string_view name);

  Outcome outcome() const { return outcome_; }
  void setOutcome(Outcome outcome) { outcome_ = outcome; }
  // The tags of every show() so far, in order.
  const std::vector<std::string>& requests() const { return requests_; }

  bool isReady(std::string_view tag) const override;
  void show(std::string_view tag, Report report) override;

 private:
  Outcome outcome_;
  std::vector<std::string> requests_;
};

}  // namespace platform
