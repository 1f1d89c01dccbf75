// SPDX-License-Identifier: MIT
// The first screen's bootstrap object, alive for the whole process: it settles the saved
// progress for the launch, plays the logo movie, keeps the screen on, and routes the player
// (a returning one to the main menu; a new one through the story movie into the battle of
// level 1). It is also where rewarded-video results reach the game: it remembers the tag of
// the last request, and a video watched to the end pays the reward registered for that tag
// ("Spin": the wheel's spin, "DoubleCoin": the double coins of the result panel).
//
// Reached through the process-wide services (Services::bootstrap()).
//
// Hooks: Awake keeps the first bootstrap object (a later copy destroys itself), wipes the
// progress while the tutorial is unfinished, keeps the screen on and makes the object
// persistent. Start runs the start-up sequence (logo, routing, story), a routine on the game
// clock.
//
// Ownership: `playMovie` is set by the screen that builds the object; the rewards are owned
// by the screens that register them, which clear them when they go.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace deckguard {

class Bootstrap : public platform::Component {
 public:
  static constexpr const char* kLogoMovie = "Logo.mp4";
  static constexpr const char* kStoryMovie = "StartStory.mp4";
  static constexpr int kFirstLevel = 1;
  static constexpr std::string_view kSpinTag = "Spin";
  static constexpr std::string_view kDoubleCoinTag = "DoubleCoin";

  // Plays a movie of content/movies full screen on black and ends when the movie has (or,
  // with `touchEnds`, when the player touches the screen); the first screen sets the engine's
  // movie player here. Empty: movies end at once.
  using MoviePlayer = std::function<platform::Routine(std::string movie, bool touchEnds)>;
  MoviePlayer playMovie;

  // The tag of the last rewarded-video request.
  std::string lastVideoTag;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Asks the advertising service for a video for `tag`; a video watched to the end pays the
  // reward registered for the tag at the time of the report.
  void ShowRewardedVideo(std::string_view tag);
  void setReward(std::string_view tag, std::function<void()> reward);
  void clearReward(std::string_view tag);

  // The reward of `tag` registered and a video asked for, through the bootstrap object; where
  // there is none (a screen started on its own), straight from the service.
  static void requestRewardedVideo(std::string_view tag, std::function<void()> reward);

 private:
  platform::Routine StartUp();
  platform::Routine play(const char* movie, bool touchEnds);
  void onVideoReport(bool watched);

  std::map<std::string, std::function<void()>, std::less<>> rewards_;
};

}  // namespace deckguard
