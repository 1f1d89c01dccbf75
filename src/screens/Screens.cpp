// SPDX-License-Identifier: MIT
#include "screens/Screens.h"

#include <memory>

#include "battle/LevelButton.h"
#include "foundation/ContentRoot.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/particles/ParticleUpdateSystem.h"
#include "platform/path/PathSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UISystem.h"
#include "platform/video/MoviePlayer.h"
#include "rewards/Reminders.h"
#include "rewards/RewardContent.h"
#include "rewards/TimeSource.h"
#include "screens/BootScreen.h"
#include "screens/GalleryScreen.h"
#include "screens/GameScreen.h"
#include "screens/LevelMapScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/NotBuiltScreen.h"
#include "screens/ProjectileTemplates.h"
#include "screens/RewardsPreviewScreen.h"
#include "screens/ShopMenuScreen.h"

namespace deckguard::screens {

// The order of these calls is the order the systems run in a frame, so moving a line changes which
// system sees another's results in the same frame. Headless mode reaches the audio backend and the
// movie player through the options.
void installSystems(platform::Engine& engine, const SetupOptions& options) {
  engine.addSystem<platform::InputSystem>();
  engine.addSystem<platform::UISystem>();
  engine.addSystem<platform::PhysicsSystem>();
  engine.addSystem<platform::AnimationSystem>();
  engine.addSystem<platform::TweenSystem>();
  engine.addSystem<platform::PathSystem>();
  engine.addSystem<platform::ParticleUpdateSystem>();
  engine.addSystem<platform::AudioSystem>(platform::AudioSystem::openBackend(options.headless));
  engine.addSystem<platform::MoviePlayer>(
      platform::MoviePlayer::Settings{.folder = contentRoot() / "movies", .headless = options.headless});
}

void registerContent(platform::Engine& engine) {
  // The condition is never true, so nothing is left out, and both overloads share one list of
  // loaders.
  registerContent(engine, [] { return false; });
}

// `enough` is asked three times: after the audio definitions, after the art and animations, and
// after the battle screen. Past the third point everything else is registered without asking
// again. A screen that fails is logged and the following ones still get their turn.
void registerContent(platform::Engine& engine, const std::function<bool()>& enough) {
  const auto root = contentRoot();
  // The definitions are only read and checked here (clips are made when asked for), so they
  // go first: the cheapest loader, and the one a broken sound or piece of music stops at.
  platform::AudioLibrary::loadFolder(root);
  if (enough()) return;
  platform::SpriteLibrary::loadFolder(root / "art");
  platform::AnimatorLibrary::setFolder(root / "animations");
  if (enough()) return;
  std::string error;
  if (!GameScreen::registerWith(engine, error)) platform::Log::error("the battle screen is not available: {}", error);
  if (enough()) return;
  if (!GalleryScreen::registerWith(engine, error)) platform::Log::error("the gallery is not available: {}", error);
  if (!ShopMenuScreen::registerWith(engine, error)) platform::Log::error("the shop is not available: {}", error);
  if (!MainMenuScreen::registerWith(engine, error)) platform::Log::error("the main menu is not available: {}", error);
  if (!LevelMapScreen::registerWith(engine, error)) platform::Log::error("the level map is not available: {}", error);
  NotBuiltScreen::installWith(engine);
  BootScreen::registerWith(engine);
  RewardsPreviewScreen::registerWith(engine);
  if (!ProjectileTemplates::registerWith(engine, error))
    platform::Log::error("the projectiles are not available: {}", error);
}

// Makes the time source first and the reminders second, both in the engine's current scene.
// Neither a missing address nor a broken reminder file stops the start.
void startServices(platform::Engine& engine, const ServiceOptions& options) {
  TimeSourceSettings time;
  // The option wins over the stored setting; with neither, the address is empty. The setting is
  // read right here, which is why the settings store has to be attached before this call.
  time.url =
      options.timeUrl.empty() ? platform::SettingsStore::GetString("TimeServiceUrl").value_or("") : options.timeUrl;
  time.caFile = options.timeCaFile;
  if (time.url.empty()) platform::Log::info("no time service is set (--time-url): the calendar stays hidden");
  // Created even with an empty address, so the object exists either way. `time` is moved from here
  // and must not be read below.
  TimeSource::create(engine.scene(), std::move(time));

  std::string error;
  auto texts = RewardContent::reminders(RewardContent::file("reminders.json"), error);
  if (!texts) platform::Log::error("{}; no reminders are scheduled", error);
  // With a broken file the list is empty but the object is still made, because it also clears the
  // notifications that are pending.
  Reminders::create(engine.scene(), texts.value_or(std::vector<ReminderText>{}));
}

// Looks the level up in the battle screen's content. When that content is not available the
// function stops at once, and `error` is what the content call left there.
bool selectLevel(int levelNumber, std::string& error) {
  const GameContent* game = GameScreen::content(error);
  if (game == nullptr) return false;
  for (const LevelDefinition& level : game->levels) {
    // Compares the level's own number, not its position in the list, so gaps in the numbering do
    // no harm. If two levels shared a number, the first would be chosen.
    if (level.levelNumber != levelNumber) continue;
    // The level button's own writes, without its sound and its load: the caller opens the
    // screen it starts on.
    LevelButton::applySelection(level);
    return true;
  }
  // Reached only when no level matched; nothing has been selected by then.
  error = "level " + std::to_string(levelNumber) + " does not exist";
  return false;
}

}  // namespace deckguard::screens
