// SPDX-License-Identifier: MIT
// The gallery shows each sample on its own layer, world art behind the UI, and its controls
// work through real pointer input.
#include <gtest/gtest.h>

#include <set>

#include "foundation/CurrentLevel.h"
#include "foundation/Services.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SortingLayers.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"
#include "screens/GalleryScreen.h"
#include "screens/Screens.h"

namespace {

// Loads the gallery in an engine without a window, then checks what it draws and how its buttons
// respond. The layer test reads the collected draw list, the tap test feeds pointer events and
// steps the engine so they take effect, and the play test clicks a button directly and follows the
// change to the battle scene. Buttons are looked up by handler name through a static call, so a
// `Gallery` must be alive first.
constexpr double kFrame = 1.0 / 60.0;

struct Gallery {
  Gallery() {
    deckguard::screens::installSystems(engine, {.headless = true});
    deckguard::screens::registerContent(engine);
    engine.loadSceneNow(deckguard::screens::GalleryScreen::kName);
    // One frame runs before a test looks at the screen.
    engine.step(kFrame);
  }
  platform::Engine engine;
};

TEST(GalleryScreen, SamplesSitOnTheirLayersBehindTheUi) {
  Gallery g;
  platform::DrawList list;
  platform::RenderRegistry::collect(list);
  std::set<int> layers;
  bool canvasSeen = false;
  bool worldAfterCanvas = false;
  for (const auto& item : list.items()) {
    if (item.space == platform::DrawSpace::World) {
      layers.insert(item.layer);
      // Set once a world item comes after any canvas item: world, world, canvas passes, while
      // world, canvas, world fails. The items are read in the order `collect` leaves them.
      worldAfterCanvas = worldAfterCanvas || canvasSeen;
    } else {
      canvasSeen = true;
    }
  }
  // Without a canvas item the order check below would pass on nothing.
  EXPECT_TRUE(canvasSeen);
  EXPECT_FALSE(worldAfterCanvas);
  for (const char* layer : {"Background", "MonsterLayer1", "MonsterLayer2", "MonsterLayer3", "MonsterLayer4",
                            "MonsterLayer5", "MonsterLayer6"}) {
    EXPECT_TRUE(layers.count(platform::sortingLayerIndex(layer))) << layer;
  }
}

TEST(GalleryScreen, TheButtonAnswersATap) {
  Gallery g;
  platform::Button* button = platform::Button::findByHandler("GalleryTap");
  ASSERT_NE(button, nullptr);
  const auto* rect = button->gameObject().GetComponent<platform::UIRect>();
  ASSERT_NE(rect, nullptr);
  const platform::Vec2 at = rect->worldRect().center();
  platform::Input::feedPointerDown(at);
  // The press and the release each get a frame of their own, so the button sees a whole tap.
  g.engine.step(kFrame);
  platform::Input::feedPointerUp(at);
  g.engine.step(kFrame);
  const auto* caption = button->gameObject().find("Caption")->GetComponent<platform::Label>();
  EXPECT_EQ(caption->text(), "Tapped 1");
}

}  // namespace

TEST(GalleryScreen, PlayStartsTheBattleOfTheNextLevelToWin) {
  platform::KeyValueStore store;
  platform::ProgressStore::attach(&store);
  // Level 4 is the last one cleared, so play must start level 5.
  platform::ProgressStore::SetInt("Stage1ClearLevel", 4);
  {
    // The inner block destroys the engine before the store is detached below.
    Gallery g;
    platform::Button* play = platform::Button::findByHandler(deckguard::screens::GalleryScreen::kPlayHandler);
    ASSERT_NE(play, nullptr);
    play->click();
    // The scene change is given up to five frames to happen after the click.
    for (int i = 0; i < 5; ++i) g.engine.step(kFrame);
    EXPECT_EQ(g.engine.activeSceneName(), "Game");
    EXPECT_EQ(deckguard::Services::get().level.levelNumber, 5);
  }
  platform::ProgressStore::attach(nullptr);
}
