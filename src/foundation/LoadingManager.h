// SPDX-License-Identifier: MIT
// The screen loader, alive for the whole process: every change of screen goes through
// LoadNewScene, which shows the loading panel (a progress bar, a random tip, the game's
// title on the first load) and plays the loading sound while the screen loads.
//
// Reached through the process-wide services (Services::loader()).
//
// Hooks: Awake keeps the first loader (a later copy destroys itself), makes it persistent,
// registers it with the services, shows the title and recomputes the unlocked arena;
// OnDestroy leaves the services.
//
// Ownership: the panel's parts are children of the loader's object; the running load is
// shared with the engine.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace platform {
class AudioSource;
class GameObject;
class Image;
class Label;
class Scene;
class UIRect;
}  // namespace platform

namespace deckguard {

class LoadingManager : public platform::Component {
 public:
  // Screen names, and the name that loads the shown screen again.
  static constexpr std::string_view kMainMenu = "MainMenu";
  static constexpr std::string_view kGame = "Game";
  static constexpr std::string_view kShopMenu = "ShopMenu";
  static constexpr std::string_view kLevelSelection = "LevelSelection";
  static constexpr std::string_view kReload = "Reload";

  static constexpr float kLoadDelaySeconds = 1.f;  // game time before the load starts
  static constexpr float kBarLead = 0.1f;          // the bar runs this far ahead of the load

  std::shared_ptr<platform::AsyncOperation> asyncOperation;
  platform::Image* loadingBar = nullptr;  // fill amount 0..1
  platform::GameObject* tip = nullptr;    // the tip line's object
  platform::GameObject* gameName = nullptr;
  platform::Label* tipText = nullptr;
  platform::UIRect* loadingShip = nullptr;  // rides on the bar's filled end
  float loadingBarWidth = 0.f;              // the fill's width, design units
  std::vector<std::string> tips;
  platform::AudioSource* audioSource = nullptr;  // on this object; plays the loading sound
  bool sceneBool = false;                        // a load has been shown before
  bool isForSpinner = false;                     // the main menu shall open on the wheel-of-luck panel

  // Builds the loader with its panel (a persistent root) unless one exists; the tips come
  // from content/texts/tips.json. Returns the live loader.
  static LoadingManager& create(platform::Scene& scene);
  // LoadNewScene on the loader, or a plain load where there is none (tests, tools).
  static void loadScreen(std::string_view sceneName);

  void Awake() override;
  void OnDestroy() override;

  // The only way screens change: "MainMenu", "Game", "ShopMenu", "LevelSelection" or
  // "Reload" (the shown screen again, at once and without the panel).
  void LoadNewScene(std::string_view sceneName);

  // The loading panel, shown while a load runs.
  platform::GameObject* loadingPanel() const { return loadingPanel_; }

 private:
  platform::Routine LoadingSequence(std::string sceneName);
  void playLoadingSound();
  void placeShip();

  platform::GameObject* loadingPanel_ = nullptr;  // set by create
};

}  // namespace deckguard
