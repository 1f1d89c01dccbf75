// SPDX-License-Identifier: MIT
#include "screens/RewardsPreviewScreen.h"

#include "foundation/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "screens/DailyCalendarPanelBuilder.h"
#include "screens/LuckWheelPanelBuilder.h"
#include "screens/RewardArt.h"
#include "screens/RewardWidgetsBuilder.h"

namespace deckguard::screens {

namespace {

using platform::GameObject;
using platform::Scene;
using platform::Vec2;

// The battle's sea and sky (as content/layouts/game_screen.json places them), without the ship.
void backdrop(Scene& scene) {
  const struct {
    const char* sprite;
    platform::Vec3 at;
    float scale;
  } parts[] = {{"arena1/sky", {0.f, 5.f, 0.f}, 1.f},        {"arena1/cloud_1", {-3.5f, 3.6f, 0.f}, 1.f},
               {"arena1/cloud_2", {2.2f, 4.1f, 0.f}, 1.f},  {"arena1/cloud_3", {6.4f, 3.2f, 0.f}, 1.f},
               {"arena1/sea_back", {0.f, 0.45f, 0.f}, 1.f}, {"arena1/island", {4.6f, 0.45f, 0.f}, 1.f},
               {"arena1/lane_1", {0.f, 0.f, 0.f}, 1.f},     {"arena1/lane_2", {0.f, -0.76f, 0.f}, 1.f},
               {"arena1/lane_3", {0.f, -1.4f, 0.f}, 1.f},   {"arena1/lane_4", {0.f, -2.1f, 0.f}, 1.f},
               {"arena1/lane_5", {0.f, -2.73f, 0.f}, 1.f}};
  // The order follows the list: the sky gets 0, the three clouds 1 to 3, and the last lane 10. All
  // parts share one sorting layer, so moving a row in the list also changes what it covers.
  int order = 0;
  for (const auto& part : parts) {
    GameObject& o = scene.createObject(part.sprite);
    o.transform().setLocalPosition(part.at);
    o.transform().setLocalScale({part.scale, part.scale, 1.f});
    auto& r = o.AddComponent<platform::SpriteRenderer>();
    r.setSprite(std::string_view(part.sprite));
    r.setSortingLayer("Background");
    r.setSortingOrder(order++);
  }
}

// Puts the world backdrop in place first, then a canvas that holds the header, the wheel button,
// both widgets and the two panels. The words are read once here and used for the title and the
// button.
void build(Scene& scene) {
  SoundManager::create(scene);
  scene.createObject("Main Camera").AddComponent<platform::Camera>();
  backdrop(scene);
  const RewardWords words = RewardWords::read();

  GameObject& canvas = scene.createObject("RewardsPreview_Canvas");
  canvas.AddComponent<platform::Canvas>();
  GameObject& header = RewardArt::image(scene, canvas, "Header", "ui/panel_header",
                                        {.anchoredPosition = {0.f, 440.f}, .sizeDelta = {640.f, 150.f}})
                           .gameObject();
  RewardArt::label(scene, header, "Title", words.previewTitle,
                   {.anchoredPosition = {0.f, 10.f}, .sizeDelta = {520.f, 90.f}}, 60.f);
  auto& open = RewardArt::button(scene, canvas, "WheelButton", "ui/button_green", words.openWheel,
                                 {.anchoredPosition = {0.f, 160.f}, .sizeDelta = {360.f, 150.f}});
  // The returned pointers are not needed: a widget whose table cannot be read is simply absent,
  // and the rest of the screen is still built.
  buildDailyTimerWidget(scene, canvas, {-520.f, -120.f});
  buildBonusArrowWidget(scene, canvas, {520.f, -100.f});

  // Built before the button is bound, because the button's action needs the panel's root object.
  const LuckWheelPanel wheel = buildLuckWheelPanel(scene, canvas);
  if (wheel.root != nullptr) {
    // The lambda runs long after this function has returned, so it copies the plain object
    // pointer. A reference to the local `wheel` would dangle by then.
    GameObject* panel = wheel.root;
    open.bind("SpinWheel", [panel] { panel->SetActive(true); });
  } else {
    // Without a wheel the button stays in place but cannot be pressed, as there is nothing for it
    // to open.
    open.setInteractable(false);
  }
  // Last, so that it is in front of everything when a day is due.
  buildDailyCalendarPanel(scene, canvas);
}

}  // namespace

// Only hands `build` over under the screen's name; no object is made at this point.
void RewardsPreviewScreen::registerWith(platform::Engine& engine) { engine.registerScreen(kName, build); }

}  // namespace deckguard::screens
