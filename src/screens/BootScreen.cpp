// SPDX-License-Identifier: MIT
#include "screens/BootScreen.h"

#include "foundation/Bootstrap.h"
#include "foundation/LoadingManager.h"
#include "foundation/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "platform/video/MoviePlayer.h"

namespace deckguard::screens {

namespace {

// Builds the launch screen: a camera, a canvas covered in black, and then the start-up objects,
// with Bootstrap made before SoundManager and LoadingManager. registerWith only hands this builder
// to the engine under kName, so nothing here is created until the builder runs. Bootstrap receives
// its way of playing movies as a callback.
void build(platform::Scene& scene) {
  const platform::Scene::BuildScope scope(scene);
  scene.createObject("Main Camera").AddComponent<platform::Camera>();
  platform::GameObject& canvas = scene.createObject("Boot_Canvas");
  canvas.AddComponent<platform::Canvas>();
  // Anchors on opposite corners with a zero sizeDelta stretch the black image over the whole
  // canvas, whatever its size.
  auto& black = platform::uiObject(scene, canvas, "Black",
                                   {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {0.f, 0.f}})
                    .AddComponent<platform::Image>();
  black.color = {0.f, 0.f, 0.f, 1.f};

  auto& bootstrap = scene.createObject("Bootstrap").AddComponent<Bootstrap>();
  // The movies play full screen on black through the engine's movie player (content/movies).
  bootstrap.playMovie = [](std::string movie, bool touchEnds) {
    // The caller's touchEnds flag decides whether a movie can be skipped.
    return platform::MoviePlayer::play(std::move(movie), {.skippable = touchEnds});
  };
  SoundManager::create(scene);
  LoadingManager::create(scene);
}

}  // namespace

void BootScreen::registerWith(platform::Engine& engine) { engine.registerScreen(kName, build); }

}  // namespace deckguard::screens
