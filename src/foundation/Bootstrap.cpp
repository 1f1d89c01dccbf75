// SPDX-License-Identifier: MIT
#include "foundation/Bootstrap.h"

#include "foundation/LoadingManager.h"
#include "foundation/ProgressStartup.h"
#include "foundation/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/Device.h"
#include "platform/services/RewardedVideo.h"

namespace deckguard {

// Launches the game and pays out rewarded videos. Awake settles the saved progress and registers
// this object. Start then runs StartUp, which plays the logo and loads either the main menu or,
// after the story movie, the first battle. Separately, screens store a reward under a tag, and
// onVideoReport pays it when the service reports a watched video.
void Bootstrap::Awake() {
  if (Bootstrap* live = Services::bootstrap(); live != nullptr && live != this) {
    platform::Destroy(gameObject());
    return;
  }
  ProgressStartup::wipeUnfinishedTutorial();
  Services::get().bootstrapObject = this;
  platform::Device::current().keepScreenOn();
  if (gameObject().parent() == nullptr) gameObject().scene().DontDestroyOnLoad(gameObject());
}

void Bootstrap::Start() {
  // A copy turned away in Awake is not the registered object, so it starts no second start-up
  // sequence.
  if (Services::bootstrap() != this) return;
  StartRoutine(StartUp());
}

void Bootstrap::OnDestroy() {
  if (Services::bootstrap() == this) Services::find()->bootstrapObject.reset();
}

platform::Routine Bootstrap::play(const char* movie, bool touchEnds) {
  if (playMovie) co_await playMovie(movie, touchEnds);
}

platform::Routine Bootstrap::StartUp() {
  co_await play(kLogoMovie, false);
  platform::Time::timeScale = 1.f;
  if (ProgressStartup::markPlayer()) {
    LoadingManager::loadScreen(LoadingManager::kMainMenu);
    co_return;
  }
  ProgressStartup::grantStartingCoins();
  // The story, then the first battle, which runs on the battle screen's own tutorial waves.
  co_await play(kStoryMovie, true);
  co_await platform::EndOfFrame{};
  co_await platform::EndOfFrame{};
  // Set before the load, because the battle screen reads the chosen level from the services.
  Services::get().level.levelNumber = kFirstLevel;
  LoadingManager::loadScreen(LoadingManager::kGame);
}

void Bootstrap::ShowRewardedVideo(std::string_view tag) {
  // The report brings just a watched flag, so the tag is stored before the request for
  // onVideoReport to look up.
  lastVideoTag = tag;
  const platform::Ref<Bootstrap> self(this);
  platform::RewardedVideo::request(tag, [self](bool watched) {
    if (self) self->onVideoReport(watched);
  });
}

void Bootstrap::onVideoReport(bool watched) {
  if (!watched) return;
  const auto it = rewards_.find(lastVideoTag);
  // The entry stays in the map after paying, so it can pay again for a later video until
  // clearReward removes it.
  if (it != rewards_.end() && it->second) it->second();
}

void Bootstrap::setReward(std::string_view tag, std::function<void()> reward) {
  rewards_.insert_or_assign(std::string(tag), std::move(reward));
}

void Bootstrap::clearReward(std::string_view tag) {
  if (const auto it = rewards_.find(tag); it != rewards_.end()) rewards_.erase(it);
}

void Bootstrap::requestRewardedVideo(std::string_view tag, std::function<void()> reward) {
  if (Bootstrap* boot = Services::bootstrap()) {
    boot->setReward(tag, std::move(reward));
    boot->ShowRewardedVideo(tag);
    return;
  }
  platform::RewardedVideo::request(tag, [reward = std::move(reward)](bool watched) {
    if (watched && reward) reward();
  });
}

}  // namespace deckguard
