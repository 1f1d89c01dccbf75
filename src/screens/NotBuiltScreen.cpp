// SPDX-License-Identifier: MIT
#include "screens/NotBuiltScreen.h"

#include <fmt/format.h>

#include "foundation/LoadingManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"
#include "screens/CaptionLabel.h"

namespace deckguard::screens {

namespace {

using platform::GameObject;
using platform::Scene;
using platform::UILayout;

// Builds the replacement scene from nothing, with its own camera and canvas. `missing` is the
// requested screen's name and becomes the title; `previous` only decides where Back leads and may
// be empty.
void build(Scene& scene, const std::string& missing, const std::string& previous) {
  scene.createObject("Main Camera").AddComponent<platform::Camera>();
  GameObject& canvas = scene.createObject("NotBuilt_Canvas");
  canvas.AddComponent<platform::Canvas>();
  // Anchors from 0 to 1 with a zero size delta stretch the shade over the whole canvas, whatever
  // its size.
  auto& shade =
      uiObject(scene, canvas, "Backdrop", {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {0.f, 0.f}})
          .AddComponent<platform::Image>();
  shade.color = {0.16f, 0.35f, 0.55f, 1.f};

  GameObject& panel = uiObject(scene, canvas, "Panel", {.sizeDelta = {900.f, 520.f}});
  panel.AddComponent<platform::Image>().setSprite("ui/panel");
  captionLabel(scene, panel, "Title", {.anchoredPosition = {0.f, 130.f}, .sizeDelta = {820.f, 100.f}}, missing, 64.f);
  captionLabel(scene, panel, "Message", {.anchoredPosition = {0.f, 20.f}, .sizeDelta = {820.f, 80.f}},
               "This screen is not built yet.", 44.f);

  GameObject& back = uiObject(scene, panel, "Back", {.anchoredPosition = {0.f, -150.f}, .sizeDelta = {320.f, 110.f}});
  back.AddComponent<platform::Image>().setSprite("ui/button_green");
  auto& button = back.AddComponent<platform::Button>();
  button.pressedSprite = platform::SpriteLibrary::find("ui/button_green_pressed");
  button.clickSound = true;
  captionLabel(scene, back, "Caption", {.sizeDelta = {300.f, 90.f}}, "Back", 48.f);

  // Back to the screen before, except a battle: that one is over (the result panel led here),
  // so the way back is the screen the game opens on.
  const platform::Engine& engine = platform::Engine::current();
  // Each test rules out a bad way back: no earlier screen, the missing screen itself (which would
  // only bring this panel up again), a finished battle, or a screen the engine does not have.
  // Coming from kGame, for example, the target is "LevelSelection".
  const bool backToBefore =
      !previous.empty() && previous != missing && previous != LoadingManager::kGame && engine.hasScreen(previous);
  const std::string target = backToBefore ? previous : NotBuiltScreen::kFallback;
  // The handler holds its own copy of the name, because `target` and `previous` are gone by the
  // time the button is pressed.
  button.bind(NotBuiltScreen::kBackHandler, [target] { LoadingManager::loadScreen(target); });
}

}  // namespace

void NotBuiltScreen::installWith(platform::Engine& engine) { engine.setMissingScreen(build); }

}  // namespace deckguard::screens
