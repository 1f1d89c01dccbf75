// SPDX-License-Identifier: MIT
#include "foundation/LoadingManager.h"

#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "foundation/ProgressKeys.h"
#include "foundation/Services.h"
#include "foundation/SoundClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"

namespace deckguard {

using platform::GameObject;
using platform::ProgressStore;

namespace {

constexpr int kArenaOne = 1;
constexpr int kArenaTwo = 2;
// The loader's canvas lies in front of every screen's.
constexpr int kLoaderCanvasOrder = 100;
constexpr platform::Color kPanelColor{0.05f, 0.12f, 0.2f, 1.f};
constexpr platform::Color kBarBackColor{0.1f, 0.1f, 0.1f, 1.f};
constexpr platform::Color kBarColor{0.98f, 0.76f, 0.18f, 1.f};
constexpr float kTitleSize = 120.f;
constexpr float kTipSize = 44.f;

GameObject& uiChild(platform::Scene& scene, GameObject& parent, const char* name, const platform::UILayout& layout) {
  GameObject& o = scene.createObject(name, &parent);
  o.AddComponent<platform::UIRect>().setLayout(layout);
  return o;
}

std::vector<std::string> readTips() {
  std::string error;
  const auto file = contentRoot() / "texts" / "tips.json";
  const auto json = content::readJsonFile(file, error);
  std::vector<std::string> tips;
  try {
    if (json) {
      const content::Fields top(*json, file.string());
      for (const auto& tip : top.array("tips")) {
        if (!tip.is_string()) top.fail("tips", "must hold texts only");
        tips.push_back(tip.get<std::string>());
      }
    }
  } catch (const content::ContentError& e) {
    error = e.message;
  }
  if (!error.empty()) platform::Log::error("{}", error);
  return tips;
}

}  // namespace

LoadingManager& LoadingManager::create(platform::Scene& scene) {
  if (LoadingManager* live = Services::loader()) return *live;
  platform::Scene::BuildScope scope(scene);
  GameObject& root = scene.createObject("LoadingManager");
  root.AddComponent<platform::Canvas>().sortingOrder = kLoaderCanvasOrder;
  root.AddComponent<platform::AudioSource>(
      platform::AudioSource::Settings{.clip = SoundClips::find("LoadingManager", "loadingSound"), .loop = true});
  auto& loader = root.AddComponent<LoadingManager>();

  const platform::UILayout full{.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {0.f, 0.f}};
  GameObject& panel = uiChild(scene, root, "LoadingPanel", full);
  panel.AddComponent<platform::Image>().color = kPanelColor;

  GameObject& title =
      uiChild(scene, panel, "GameName", {.anchoredPosition = {0.f, 160.f}, .sizeDelta = {1400.f, 200.f}});
  auto& titleText = title.AddComponent<platform::Label>();
  titleText.fontSize = kTitleSize;
  titleText.setText("Deckguard");

  GameObject& tip = uiChild(scene, panel, "Tip", {.anchoredPosition = {0.f, -80.f}, .sizeDelta = {1600.f, 160.f}});
  auto& tipLabel = tip.AddComponent<platform::Label>();
  tipLabel.fontSize = kTipSize;

  GameObject& barBack =
      uiChild(scene, panel, "LoadingBarBack", {.anchoredPosition = {0.f, -300.f}, .sizeDelta = {1200.f, 40.f}});
  barBack.AddComponent<platform::Image>().color = kBarBackColor;
  GameObject& bar = uiChild(scene, barBack, "LoadingBar", full);
  auto& fill = bar.AddComponent<platform::Image>();
  fill.color = kBarColor;
  fill.type = platform::Image::Type::Filled;
  fill.fillAmount = 0.f;

  loader.loadingBar = &fill;
  loader.loadingPanel_ = &panel;
  loader.tip = &tip;
  loader.gameName = &title;
  loader.tipText = &tipLabel;
  loader.tips = readTips();
  panel.SetActive(false);
  return loader;
}

void LoadingManager::loadScreen(std::string_view sceneName) {
  if (LoadingManager* loader = Services::loader()) {
    loader->LoadNewScene(sceneName);
  } else if (platform::Engine::exists()) {
    platform::Engine::current().LoadScene(std::string(sceneName));
  }
}

void LoadingManager::Awake() {
  if (LoadingManager* live = Services::loader(); live != nullptr && live != this) {
    platform::Destroy(gameObject());
    return;
  }
  Services::get().loadingManager = this;
  if (gameObject().parent() == nullptr) gameObject().scene().DontDestroyOnLoad(gameObject());
  audioSource = gameObject().GetComponent<platform::AudioSource>();
  if (gameName != nullptr) gameName->SetActive(true);
  if (tip != nullptr) tip->SetActive(false);
  ProgressStore::SetInt(keys::Stage_Arena, ProgressStore::GetInt(keys::Stage1ClearLevel) >= keys::kArenaTwoFromLevel
                                               ? kArenaTwo
                                               : kArenaOne);
  ProgressStore::Flush();
}

void LoadingManager::OnDestroy() {
  if (Services::loader() == this) Services::find()->loadingManager.reset();
}

void LoadingManager::playLoadingSound() {
  if (audioSource != nullptr && ProgressStore::GetBool(keys::Sound, true)) audioSource->Play();
}

void LoadingManager::LoadNewScene(std::string_view sceneName) {
  platform::Time::timeScale = 1.f;
  platform::Engine& engine = platform::Engine::current();
  if (sceneName == kReload) {
    engine.LoadScene(engine.activeSceneName());
    playLoadingSound();
    return;
  }
  if (sceneBool) {
    if (gameName != nullptr) gameName->SetActive(false);
    if (tip != nullptr) tip->SetActive(true);
  }
  sceneBool = true;
  StartRoutine(LoadingSequence(std::string(sceneName)));
  if (GameObject* panel = loadingPanel()) panel->SetActive(true);
  if (tipText != nullptr && !tips.empty()) {
    tipText->setText(tips[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(tips.size())))]);
  }
  playLoadingSound();
  if (loadingBar != nullptr) loadingBar->fillAmount = 0.f;
}

platform::Routine LoadingManager::LoadingSequence(std::string sceneName) {
  co_await platform::WaitForSeconds(kLoadDelaySeconds);
  asyncOperation = platform::Engine::current().LoadSceneAsync(sceneName);
  const std::shared_ptr<platform::AsyncOperation> op = asyncOperation;
  while (!op->isDone) {
    if (loadingBar != nullptr) loadingBar->fillAmount = op->progress + kBarLead;
    co_await platform::NextFrame{};
  }
  if (audioSource != nullptr) audioSource->Stop();
  if (GameObject* panel = loadingPanel()) panel->SetActive(false);
}

}  // namespace deckguard
