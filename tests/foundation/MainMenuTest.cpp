// SPDX-License-Identifier: MIT
// The main menu screen as the game builds it: its buttons with their sounds, the back key,
// the panels, the credits' scroll, the store page, quitting, and the wheel button's rule.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/LoadingManager.h"
#include "foundation/MainMenu.h"
#include "foundation/Services.h"
#include "foundation/SoundClips.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/Device.h"
#include "platform/services/RewardedVideo.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "screens/Screens.h"

using deckguard::LoadingManager;
using deckguard::MainMenu;
using platform::Button;
using platform::ProgressStore;

namespace {

// Frame length for step(). Where the tests run two frames, it is to let a screen or a key press
// take effect before they look.
constexpr double kFrame = 1.0 / 60.0;

struct Menu {
  Menu() {
    ProgressStore::attach(&store);
    platform::Device::setCurrent(&device);
    deckguard::screens::installSystems(engine, {.headless = true});
    deckguard::screens::registerContent(engine);
    // installSystems creates the audio backend, so it can only be fetched afterwards. The cast
    // gives null if headless mode uses another kind of backend, and buttonSounds() relies on its
    // not being null.
    audio = dynamic_cast<platform::NullAudioBackend*>(&engine.system<platform::AudioSystem>()->backend());
  }
  // The static pointers are cleared while the store and device still exist. The video service is
  // among them because one test puts its own in place.
  ~Menu() {
    ProgressStore::attach(nullptr);
    platform::Device::setCurrent(nullptr);
    platform::RewardedVideo::setCurrent(nullptr);
  }
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  // Two frames let the menu's objects start before a test touches them. The reference belongs to
  // this build of the screen: once the menu is loaded again, the component has to be looked up
  // anew.
  MainMenu& open() {
    engine.loadSceneNow("MainMenu");
    step(2 * kFrame);
    return *engine.scene().find("MainMenu_Canvas")->GetComponent<MainMenu>();
  }
  void step(double seconds) { engine.run(seconds, kFrame); }
  // The key press is stamped with the current real time and goes through the input script, so it
  // takes the same path as a device's back key. It acts only in the frames that follow.
  void back() {
    engine.system<platform::InputSystem>()->script().back(platform::Time::realtimeSinceStartup);
    step(2 * kFrame);
  }
  // A button is found by the name of its handler, and one that is hidden is not found. A true
  // result therefore also says that the button was on screen.
  bool click(const char* handler) {
    Button* b = Button::findByHandler(handler);
    if (b == nullptr) return false;
    b->click();
    return true;
  }
  // The counts of all clips in the list are added up, so it doesn't matter which of them a press
  // picks. The total covers the whole run, so callers compare it before and after a press.
  int buttonSounds() const {
    int n = 0;
    for (const platform::AudioClip* clip : deckguard::SoundClips::list("SoundManager", "buttonSounds")) {
      n += audio->count(clip->name(), "GameEffects");
    }
    return n;
  }

  platform::KeyValueStore store;
  platform::RecordingDevice device;
  platform::Engine engine;
  platform::NullAudioBackend* audio = nullptr;
};

// A null object counts as not shown, and so does an active one whose parent is switched off.
bool shown(const platform::GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

}  // namespace

TEST(MainMenu, EveryButtonDoesItsPartAndSoundsButTheCreditsOnes) {
  struct Case {
    const char* handler;
    int sounds;  // button sounds the press plays
  };
  Menu m;
  MainMenu& menu = m.open();
  // Each press is checked twice: the button must be reachable, and the number of button sounds
  // must grow by exactly the expected amount.
  const auto press = [&m](const Case& c) {
    const int before = m.buttonSounds();
    EXPECT_TRUE(m.click(c.handler)) << c.handler << " is not on screen";
    EXPECT_EQ(m.buttonSounds() - before, c.sounds) << c.handler;
  };
  // The order of the presses matters, since each one opens or closes the panel that holds the next
  // button. The credits, for example, can only be reached from the settings.
  press({"SettingButton", 1});
  EXPECT_TRUE(shown(menu.settingPanel));
  press({"ShowCredits", 0});
  EXPECT_TRUE(shown(menu.creditPanel));
  EXPECT_FALSE(shown(menu.settingPanel));
  press({"GoHome_Credit", 0});
  EXPECT_TRUE(shown(menu.settingPanel));
  press({"BackSetting", 1});
  EXPECT_FALSE(shown(menu.settingPanel));
  press({"SpinWheel", 1});
  EXPECT_TRUE(shown(menu.spinWheel));
  EXPECT_FALSE(shown(menu.mainCanvas));
  press({"BackSpinWheel", 1});
  EXPECT_TRUE(shown(menu.mainCanvas));
  press({"ExitButton", 1});
  EXPECT_TRUE(shown(menu.quitPanel));
  press({"QuitNo", 1});
  EXPECT_FALSE(shown(menu.quitPanel));
  EXPECT_FALSE(m.device.quitRequested());
  // QuitNo has closed the panel, so it must be opened again before QuitYes can be pressed.
  press({"ExitButton", 1});
  press({"QuitYes", 1});
  EXPECT_TRUE(m.device.quitRequested());
}

TEST(MainMenu, TheWayOutsLoadTheirScreensThroughTheLoader) {
  for (const char* handler : {"LevelSelection", "ShopButton"}) {
    Menu m;
    m.open();
    ASSERT_TRUE(m.click(handler));
    ASSERT_NE(deckguard::Services::loader(), nullptr);
    EXPECT_TRUE(deckguard::Services::loader()->loadingPanel()->activeSelf()) << handler;
    // The loader shows its panel for one second before it loads; the other half second is for the
    // load.
    m.step(1.5);
    // The text is compared through std::string because == on two char pointers would compare
    // addresses.
    EXPECT_EQ(m.engine.activeSceneName(), handler == std::string("ShopButton") ? "ShopMenu" : "LevelSelection");
  }
}

// Each press of the key goes back one step: from the credits to the settings, from there to the
// menu, and only on the bare menu does it open the quit panel. A second press closes that panel
// and doesn't quit.
TEST(MainMenu, TheBackKeyClosesTheFrontPanelAndOnTheMenuAsksToQuit) {
  Menu m;
  MainMenu& menu = m.open();
  m.back();
  EXPECT_TRUE(shown(menu.quitPanel)) << "on the menu the back key acts as the exit button";
  m.back();
  EXPECT_FALSE(shown(menu.quitPanel));
  ASSERT_TRUE(m.click("SettingButton"));
  ASSERT_TRUE(m.click("ShowCredits"));
  m.back();
  EXPECT_FALSE(shown(menu.creditPanel));
  EXPECT_TRUE(shown(menu.settingPanel)) << "the credits' back leads to the settings";
  m.back();
  EXPECT_FALSE(shown(menu.settingPanel));
  ASSERT_TRUE(m.click("SpinWheel"));
  m.back();
  EXPECT_TRUE(shown(menu.mainCanvas));
  // The press that closes the wheel must not also reach the menu behind it and open the quit
  // panel.
  EXPECT_FALSE(shown(menu.quitPanel));
  EXPECT_FALSE(m.device.quitRequested());
}

TEST(MainMenu, RateUsOpensTheStorePageAndEndsThePromptsWithoutAFlush) {
  Menu m;
  m.open();
  ASSERT_TRUE(m.click("RateUsButton"));
  ASSERT_EQ(m.device.openedUrls().size(), 1u);
  EXPECT_EQ(m.device.openedUrls()[0], "https://play.google.com/store/apps/details?id=io.deckguard.game");
  // The value -1 ends the prompts. It is still unflushed afterwards, as the dirty count shows, and
  // waits for the next flush.
  EXPECT_EQ(ProgressStore::GetInt("RateUs"), -1);
  EXPECT_GT(m.store.dirtyCount(), 0u);
}

TEST(MainMenu, TheCreditsScrollDownWrapAroundAndHoldWhileDragged) {
  Menu m;
  MainMenu& menu = m.open();
  ASSERT_TRUE(m.click("SettingButton"));
  ASSERT_TRUE(m.click("ShowCredits"));
  ASSERT_NE(menu.creditSlider, nullptr);
  EXPECT_FLOAT_EQ(menu.creditSlider->value(), 1.f);
  m.step(10.0);
  // The credits move by 0.02 a second, so ten seconds take the value from 1 to about 0.8.
  EXPECT_NEAR(menu.creditSlider->value(), 1.f - 0.02f * 10.f, 0.01f);
  // The drag handlers are called directly, without pointer input. Between the two calls the scroll
  // must stand still.
  menu.EventDrag_Credit();
  const float held = menu.creditSlider->value();
  m.step(1.0);
  EXPECT_FLOAT_EQ(menu.creditSlider->value(), held);
  menu.EventEndDrag_Credit();
  // From 0.8 the end is reached after 40 s. The scroll then starts again at 1 and has about one
  // second left to run, which brings it to roughly 0.98.
  m.step(41.0);  // past the end: back to the top
  EXPECT_GT(menu.creditSlider->value(), 0.9f);
  // Leaving the credits stops the scroll and puts it back at the top, so the next visit starts
  // from the beginning.
  menu.GoHome_Credit();
  EXPECT_FALSE(menu.isCreditStart);
  EXPECT_FLOAT_EQ(menu.creditSlider->value(), 1.f);
}

TEST(MainMenu, TheSettingsShowTheStoredSwitches) {
  Menu m;
  m.open();
  m.step(0.1);
  // The switch is changed after the menu has started and before the settings open, so the panel
  // has to read the store when it is opened.
  ProgressStore::SetBool("Music", false);
  ASSERT_TRUE(m.click("SettingButton"));
  EXPECT_EQ(Button::findByHandler("TurnMusicOff"), nullptr);
  ASSERT_NE(Button::findByHandler("TurnMusicOn"), nullptr);
  ASSERT_NE(Button::findByHandler("TurnSoundOff"), nullptr);
  // Pressing the button stores the new value and swaps the pair at once, without the panel being
  // opened again.
  Button::findByHandler("TurnSoundOff")->click();
  EXPECT_FALSE(ProgressStore::GetBool("Sound"));
  EXPECT_NE(Button::findByHandler("TurnSoundOn"), nullptr);
}

TEST(MainMenu, TheWheelButtonAnimatesOnlyOnlineWithAVideoReadyAndNoCooldown) {
  struct Case {
    bool online;
    platform::ScriptedRewardedVideo::Outcome ads;
    const char* wheelTimer;
    bool animates;
  };
  using Outcome = platform::ScriptedRewardedVideo::Outcome;
  // The first case meets all three conditions; each of the others breaks just one of them, so a
  // rule that ignored that condition would fail its case.
  for (const Case c : {Case{true, Outcome::Watched, "OFF", true}, Case{false, Outcome::Watched, "OFF", false},
                       Case{true, Outcome::None, "OFF", false}, Case{true, Outcome::Watched, "ON", false}}) {
    Menu m;
    platform::ScriptedRewardedVideo videos(c.ads);
    platform::RewardedVideo::setCurrent(&videos);
    ProgressStore::SetString("WheelTimer", c.wheelTimer);
    MainMenu& menu = m.open();
    // The network check is replaced after the menu has opened, so the half second below gives the
    // menu time to ask again and act on the new answer.
    menu.netConnect = [online = c.online] { return online; };
    m.step(0.5);
    ASSERT_NE(menu.spinnerAnim, nullptr);
    EXPECT_EQ(menu.spinnerAnim->enabled(), c.animates) << c.online << " " << c.wheelTimer;
    const platform::GameObject& badge = *menu.spinBadge;
    EXPECT_EQ(badge.activeSelf(), c.animates) << "the badge shows with the animation";
  }
}

// The first opening is only there to create the loader. The loader outlives the screen, so a flag
// set on it reaches the next build of the menu.
TEST(MainMenu, OpensOnTheWheelPanelWhenTheMapAskedForIt) {
  Menu m;
  m.open();
  ASSERT_NE(deckguard::Services::loader(), nullptr);
  deckguard::Services::loader()->isForSpinner = true;
  m.engine.loadSceneNow("MainMenu");
  m.step(2 * kFrame);
  const MainMenu& menu = *m.engine.scene().find("MainMenu_Canvas")->GetComponent<MainMenu>();
  EXPECT_TRUE(shown(menu.spinWheel));
  EXPECT_FALSE(shown(menu.mainCanvas));
  // The menu clears the flag when it uses it; otherwise each later visit would open on the wheel
  // as well.
  EXPECT_FALSE(deckguard::Services::loader()->isForSpinner);
}
