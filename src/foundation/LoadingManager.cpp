// SPDX-License-Identifier: MIT
#include "foundation/LoadingManager.h"

#include <algorithm>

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

// Changes screens behind a loading panel. The create function builds the panel once, wires its
// parts into the loader and hides it. LoadNewScene then resets and shows the panel and starts
// LoadingSequence, which waits, runs the engine's asynchronous load, moves the bar and ship every
// frame and hides the panel at the end. The loader persists across screens, so the same panel and
// routine outlast the screen being replaced, and state left by one load has to be reset for the
// next.
constexpr int kArenaOne = 1;
constexpr int kArenaTwo = 2;
// The loader's canvas lies in front of every screen's.
constexpr int kLoaderCanvasOrder = 100;
// The panel: the deep sea behind a ribbon with the game's name (first load) or a tip under
// its caption, and a framed gold bar with the voyage's ship sailing along it.
constexpr platform::Color kPanelColor{0.055f, 0.2f, 0.4f, 1.f};
constexpr platform::Color kCream{1.f, 0.953f, 0.863f, 1.f};
constexpr platform::Color kGold{1.f, 0.824f, 0.247f, 1.f};
constexpr platform::Color kInk{0.227f, 0.133f, 0.188f, 1.f};
constexpr float kOutline = 4.f;
constexpr float kTitleSize = 110.f;
constexpr float kTipCaptionSize = 48.f;
constexpr float kTipSize = 44.f;
constexpr platform::Vec2 kRibbonSize{1100.f, 256.f};
constexpr platform::Vec2 kBarAt{0.f, -300.f};
constexpr platform::Vec2 kBarSize{1200.f, 64.f};
constexpr float kFillInset = 10.f;  // the frame's rim around the fill
constexpr platform::Vec2 kShipSize{152.f, 136.f};

GameObject& uiChild(platform::Scene& scene, GameObject& parent, const char* name, const platform::UILayout& layout) {
  GameObject& o = scene.createObject(name, &parent);
  o.AddComponent<platform::UIRect>().setLayout(layout);
  return o;
}

// Bad content costs tips, not the loader: the error is logged and whatever was read before it is
// returned. If the third entry is not a text, the first two are kept. A file that cannot be read
// or parsed gives an empty list, which LoadNewScene accepts.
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
  // Added before the LoadingManager component, because Awake looks the audio source up on the same
  // object. The clip loops, so it plays until LoadingSequence stops it.
  root.AddComponent<platform::AudioSource>(
      platform::AudioSource::Settings{.clip = SoundClips::find("LoadingManager", "loadingSound"), .loop = true});
  auto& loader = root.AddComponent<LoadingManager>();

  const platform::UILayout full{.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {0.f, 0.f}};
  GameObject& panel = uiChild(scene, root, "LoadingPanel", full);
  panel.AddComponent<platform::Image>().color = kPanelColor;
  const auto outlined = [](platform::Label& label, float size, platform::Color color) {
    label.fontSize = size;
    label.color = color;
    label.outlineWidth = kOutline;
    label.outlineColor = kInk;
  };

  GameObject& title = uiChild(scene, panel, "GameName", {.anchoredPosition = {0.f, 140.f}, .sizeDelta = kRibbonSize});
  auto& ribbon = title.AddComponent<platform::Image>();
  ribbon.setSprite("ui/title_ribbon");
  ribbon.raycastTarget = false;
  GameObject& name = uiChild(scene, title, "Name", {.anchoredPosition = {0.f, 28.f}, .sizeDelta = {860.f, 150.f}});
  auto& titleText = name.AddComponent<platform::Label>();
  outlined(titleText, kTitleSize, kGold);
  titleText.setText("DECKGUARD");

  GameObject& tip = uiChild(scene, panel, "Tip", {.anchoredPosition = {0.f, -60.f}, .sizeDelta = {1600.f, 120.f}});
  auto& tipLabel = tip.AddComponent<platform::Label>();
  outlined(tipLabel, kTipSize, kCream);
  GameObject& caption = uiChild(scene, tip, "Caption", {.anchoredPosition = {0.f, 110.f}, .sizeDelta = {600.f, 80.f}});
  auto& captionText = caption.AddComponent<platform::Label>();
  outlined(captionText, kTipCaptionSize, kGold);
  captionText.setText("TIP");

  GameObject& barBack = uiChild(scene, panel, "LoadingBarBack", {.anchoredPosition = kBarAt, .sizeDelta = kBarSize});
  barBack.AddComponent<platform::Image>().setSprite("ui/bar_frame");
  // Stretched over the frame and shrunk by the rim on both sides: 1200 - 20 = 1180 wide and 64 -
  // 20 = 44 high.
  GameObject& bar =
      uiChild(scene, barBack, "LoadingBar",
              {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {-2.f * kFillInset, -2.f * kFillInset}});
  auto& fill = bar.AddComponent<platform::Image>();
  fill.setSprite("ui/bar_fill_gold");
  fill.type = platform::Image::Type::Filled;
  fill.fillAmount = 0.f;
  // The ship rides on the bar's filled end (LoadingSequence moves it with the fill).
  GameObject& ship = uiChild(scene, bar, "Ship",
                             {.anchorMin = {0.f, 0.5f},
                              .anchorMax = {0.f, 0.5f},
                              .pivot = {0.5f, 0.1f},
                              .anchoredPosition = {0.f, 0.f},
                              .sizeDelta = kShipSize});
  auto& shipPicture = ship.AddComponent<platform::Image>();
  shipPicture.setSprite("map/ship_marker");
  shipPicture.raycastTarget = false;

  loader.loadingShip = ship.GetComponent<platform::UIRect>();
  // Must match the fill's real width (1180), since placeShip turns the filled share into a
  // distance with it.
  loader.loadingBarWidth = kBarSize.x - 2.f * kFillInset;
  loader.loadingBar = &fill;
  loader.loadingPanel_ = &panel;
  loader.tip = &tip;
  loader.gameName = &title;
  loader.tipText = &tipLabel;
  loader.tips = readTips();
  panel.SetActive(false);
  return loader;
}

// With neither a loader nor an engine the call does nothing.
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
  // Registered after the duplicate test, so Services::loader() keeps naming the first loader.
  Services::get().loadingManager = this;
  if (gameObject().parent() == nullptr) gameObject().scene().DontDestroyOnLoad(gameObject());
  audioSource = gameObject().GetComponent<platform::AudioSource>();
  // The title shows for the first load; LoadNewScene swaps it for the tip from the second load on,
  // once sceneBool is set.
  if (gameName != nullptr) gameName->SetActive(true);
  if (tip != nullptr) tip->SetActive(false);
  // Derived again from the cleared level whenever a loader awakes, overwriting the stored arena:
  // at kArenaTwoFromLevel or above it is 2, below it is 1.
  ProgressStore::SetInt(keys::Stage_Arena, ProgressStore::GetInt(keys::Stage1ClearLevel) >= keys::kArenaTwoFromLevel
                                               ? kArenaTwo
                                               : kArenaOne);
  ProgressStore::Flush();
}

void LoadingManager::OnDestroy() {
  // A destroyed copy is not the registered loader and must leave the live one's entry alone.
  if (Services::loader() == this) Services::find()->loadingManager.reset();
}

void LoadingManager::playLoadingSound() {
  // A player who has no stored sound setting counts as having sound on.
  if (audioSource != nullptr && ProgressStore::GetBool(keys::Sound, true)) audioSource->Play();
}

void LoadingManager::LoadNewScene(std::string_view sceneName) {
  // A paused battle may leave game time stopped, and the delay at the start of LoadingSequence
  // runs on game time, so it would not end.
  platform::Time::timeScale = 1.f;
  platform::Engine& engine = platform::Engine::current();
  // Handled before sceneBool is touched, so a reload does not use up the first load's title.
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
  // Without tips the label keeps the text it had.
  if (tipText != nullptr && !tips.empty()) {
    tipText->setText(tips[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(tips.size())))]);
  }
  playLoadingSound();
  // The panel is reused, so the bar still holds the last load's fill. It is emptied before
  // placeShip, which reads the fill to put the ship back at the left end.
  if (loadingBar != nullptr) loadingBar->fillAmount = 0.f;
  placeShip();
}

void LoadingManager::placeShip() {
  if (loadingShip == nullptr || loadingBar == nullptr) return;
  // The lead can push the fill past 1, so the share is clamped to keep the ship on the bar.
  // Progress 0.4 gives fill 0.5 and x = 590; progress 0.95 gives 1.05, clamped to 1, and x = 1180.
  const float share = std::clamp(loadingBar->fillAmount, 0.f, 1.f);
  loadingShip->setAnchoredPosition({share * loadingBarWidth, 0.f});
}

// Takes the name by value, because the routine goes on after LoadNewScene has returned and the
// caller's view may be gone.
platform::Routine LoadingManager::LoadingSequence(std::string sceneName) {
  co_await platform::WaitForSeconds(kLoadDelaySeconds);
  asyncOperation = platform::Engine::current().LoadSceneAsync(sceneName);
  // A local share keeps this routine on its own load even if a later one replaces asyncOperation.
  const std::shared_ptr<platform::AsyncOperation> op = asyncOperation;
  while (!op->isDone) {
    if (loadingBar != nullptr) loadingBar->fillAmount = op->progress + kBarLead;
    placeShip();
    co_await platform::NextFrame{};
  }
  // Reached once the load is done; the looping sound has to be stopped here, as the loader and its
  // audio source live on in the new screen.
  if (audioSource != nullptr) audioSource->Stop();
  if (GameObject* panel = loadingPanel()) panel->SetActive(false);
}

}  // namespace deckguard
