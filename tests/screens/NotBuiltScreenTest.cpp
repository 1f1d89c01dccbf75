// SPDX-License-Identifier: MIT
// A screen the game asks for but this build lacks shows a panel naming it with a way back.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/NotBuiltScreen.h"
#include "screens/Screens.h"

namespace {

// Asks the engine for a scene called "Lighthouse" and follows the way back from the panel that
// appears in its place. Both tests load a known screen at once, request the other with LoadScene,
// step two frames and click the button found by kBackHandler. Coming from the gallery the button
// returns there; coming from a battle it leads to the level selection and not into the battle
// again.
constexpr double kFrame = 1.0 / 60.0;

TEST(NotBuiltScreen, NamesTheMissingScreenAndLeadsBackToTheOneBefore) {
  platform::Engine engine;
  deckguard::screens::installSystems(engine, {.headless = true});
  deckguard::screens::registerContent(engine);
  engine.loadSceneNow("Gallery");
  engine.LoadScene("Lighthouse");
  // The requested scene is looked at only after these frames, unlike one loaded with loadSceneNow,
  // which the tests use straight away.
  engine.step(kFrame);
  engine.step(kFrame);

  EXPECT_EQ(engine.activeSceneName(), "Lighthouse");
  const platform::GameObject* title = engine.scene().find("NotBuilt_Canvas/Panel/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<platform::Label>()->text(), "Lighthouse");

  platform::Button* back = platform::Button::findByHandler(deckguard::screens::NotBuiltScreen::kBackHandler);
  ASSERT_NE(back, nullptr);
  back->click();
  for (int i = 0; i < 5; ++i) engine.step(kFrame);
  EXPECT_EQ(engine.activeSceneName(), "Gallery");
  EXPECT_NE(engine.scene().find("Gallery_Canvas"), nullptr);
}

}  // namespace

TEST(NotBuiltScreen, AfterABattleTheWayBackIsTheLevelMap) {
  platform::Engine engine;
  deckguard::screens::installSystems(engine, {.headless = true});
  deckguard::screens::registerContent(engine);
  std::string error;
  ASSERT_TRUE(deckguard::screens::selectLevel(2, error)) << error;
  engine.loadSceneNow("Game");
  engine.LoadScene("Lighthouse");
  engine.step(kFrame);
  engine.step(kFrame);
  platform::Button* back = platform::Button::findByHandler(deckguard::screens::NotBuiltScreen::kBackHandler);
  ASSERT_NE(back, nullptr);
  back->click();
  // 120 frames are two seconds, enough for the loader's panel; the return to the gallery needs
  // only five frames.
  for (int i = 0; i < 120; ++i) engine.step(kFrame);  // the loader's panel takes a second
  EXPECT_EQ(engine.activeSceneName(), "LevelSelection");
}
