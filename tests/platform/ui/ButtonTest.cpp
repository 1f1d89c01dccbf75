// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"
#include "platform/core/EventTrace.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Panel.h"

using namespace platform;
using testing_support::UIFixture;

using ButtonLook = UIFixture;

namespace {
// Drives buttons through the UI fixture: pointer events are fed to Input, frames are run so the UI
// reacts, and the tests read back state, image, size and click counts. The fixture's button helper
// ties a counter to each new button, so a click shows up as a number. Two tests listen to the
// event trace instead, one of them on a plain engine with panels. The trace sink and the click
// sound are static and capture test locals, so they are set back to null before those locals go
// away.
constexpr Vec2 kCenter{960.f, 540.f};
constexpr Vec2 kSize{200.f, 100.f};
// Anchors at opposite corners with no extra size make the rectangle fill its parent.
constexpr UILayout kFullScreen{.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {0.f, 0.f}};
}  // namespace

TEST_F(ButtonLook, PressShowsThePressedLookAndOnlyAReleaseInsideClicks) {
  int clicks = 0;
  Button& b = button("Shop", kCenter, kSize, clicks);
  const Sprite* pressed = SpriteLibrary::add("test/button_pressed", {2.f, 1.f});
  b.pressedSprite = pressed;
  auto& image = *b.gameObject().GetComponent<Image>();
  auto& r = *b.gameObject().GetComponent<UIRect>();

  Input::feedPointerDown(kCenter);
  frames();
  EXPECT_EQ(b.state(), Button::State::Pressed);
  // Clicks wait for the release, which leaves the user a chance to slide off and cancel.
  EXPECT_EQ(clicks, 0);  // a press alone is no click
  EXPECT_EQ(image.activeSprite(), pressed);
  EXPECT_EQ(image.drawColor(), b.pressedTint);
  EXPECT_NEAR(r.worldRect().width(), kSize.x * b.pressedScale, 1e-3f);
  EXPECT_EQ(r.worldRect().center(), kCenter);  // shrinks about its centre

  // Sliding off and releasing elsewhere cancels.
  Input::feedPointerMove({100.f, 100.f});
  Input::feedPointerUp({100.f, 100.f});
  frames();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(b.state(), Button::State::Normal);
  // No active sprite means that no state art replaces the image's own look.
  EXPECT_EQ(image.activeSprite(), nullptr);
  EXPECT_EQ(image.drawColor(), Color::white());
  EXPECT_FLOAT_EQ(r.worldRect().width(), kSize.x);

  Input::feedPointerDown(kCenter);
  frames();
  // The button spans x 860 to 1060, so a release at 1010 is still inside. It need not be where the
  // press was.
  Input::feedPointerUp(kCenter + Vec2{50.f, 0.f});
  frames();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonLook, PressListenersRunWhenTheFingerGoesDownOnlyOnAnInteractableButton) {
  int clicks = 0;
  int presses = 0;
  Button& b = button("Dynamite", kCenter, kSize, clicks);
  b.addPressListener([&presses] { ++presses; });

  Input::feedPointerDown(kCenter);
  frames();
  EXPECT_EQ(presses, 1);  // at the press, before any release
  EXPECT_EQ(clicks, 0);
  // Dragging out of the button and letting go elsewhere neither presses again nor clicks.
  Input::feedPointerMove({300.f, 300.f});
  frames();
  Input::feedPointerUp({300.f, 300.f});
  frames();
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(clicks, 0);

  // Disabling has to silence press listeners too, so the full tap below leaves the count at 1.
  b.setInteractable(false);
  tap(kCenter);
  EXPECT_EQ(presses, 1);
}

TEST_F(ButtonLook, PressingElsewhereAndReleasingOnAButtonDoesNotClickIt) {
  int clicks = 0;
  button("Shop", kCenter, kSize, clicks);
  // The press lands on empty space. A click needs press and release on the same button, so
  // arriving with the pointer already down is not enough.
  Input::feedPointerDown({100.f, 100.f});
  frames();
  Input::feedPointerMove(kCenter);
  Input::feedPointerUp(kCenter);
  frames();
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonLook, ADisabledButtonLooksGreyOrShowsItsDisabledSprite) {
  int clicks = 0;
  Button& b = button("Spin", kCenter, kSize, clicks);
  auto& image = *b.gameObject().GetComponent<Image>();
  b.setInteractable(false);
  EXPECT_EQ(b.state(), Button::State::Disabled);
  EXPECT_EQ(image.drawColor(), b.disabledTint);
  // Checks what is actually drawn as well, since the tint only matters once it reaches the draw
  // list.
  const DrawList list = drawn();
  ASSERT_EQ(list.items().size(), 1u);
  EXPECT_EQ(list.items()[0].tint, b.disabledTint);

  const Sprite* locked = SpriteLibrary::add("test/button_disabled", {2.f, 1.f});
  b.disabledSprite = locked;
  // Already disabled, but the sprite was assigned as a plain field; the repeated call makes the
  // button take up the new art.
  b.setInteractable(false);
  EXPECT_EQ(image.activeSprite(), locked);
  EXPECT_EQ(image.drawColor(), Color::white());  // the art shows the state itself

  tap(kCenter);
  EXPECT_EQ(clicks, 0);
  // Clicking from code obeys the same rule as a tap: a disabled button ignores it.
  b.click();
  EXPECT_EQ(clicks, 0);
  b.setInteractable(true);
  EXPECT_EQ(image.activeSprite(), nullptr);
  tap(kCenter);
  EXPECT_EQ(clicks, 1);
}

// A control that cannot act now looks disabled and still answers a tap (with its reason).
TEST_F(ButtonLook, AButtonThatLooksDisabledStillClicks) {
  int clicks = 0;
  Button& b = button("Revive", kCenter, kSize, clicks);
  const Sprite* greyed = SpriteLibrary::add("test/revive_disabled", {2.f, 1.f});
  const Sprite* pressed = SpriteLibrary::add("test/revive_pressed", {2.f, 1.f});
  b.disabledSprite = greyed;
  b.pressedSprite = pressed;
  auto& image = *b.gameObject().GetComponent<Image>();
  // Changes the look only. The button remains interactable, so input and lookup by handler go on
  // working.
  b.setLooksDisabled(true);
  EXPECT_TRUE(b.interactable());
  EXPECT_EQ(image.activeSprite(), greyed);
  Input::feedPointerDown(kCenter);
  frames();
  // The pressed art takes precedence over the disabled look while the pointer is down, and the
  // disabled look returns on release.
  EXPECT_EQ(image.activeSprite(), pressed) << "a press shows it is heard";
  Input::feedPointerUp(kCenter);
  frames();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image.activeSprite(), greyed);
  EXPECT_EQ(Button::findByHandler("Revive"), &b);
  b.setLooksDisabled(false);
  EXPECT_EQ(image.activeSprite(), nullptr);
}

TEST_F(ButtonLook, FindByHandlerReturnsTheVisibleInteractableControl) {
  int panelClicks = 0;
  int otherClicks = 0;
  GameObject& hiddenPanel = rect("RevivePanelOld", kFullScreen);
  // Shares its handler name with the button created below and comes first, so a lookup that
  // ignored visibility could return this one. It is hidden through its parent, not by itself.
  button("Old", kCenter, kSize, otherClicks, &hiddenPanel).handlerName = "ReviveOK";
  hiddenPanel.SetActive(false);
  Button& ok = button("Ok", kCenter, kSize, panelClicks);
  ok.handlerName = "ReviveOK";

  EXPECT_EQ(Button::findByHandler("ReviveOK"), &ok);
  EXPECT_EQ(Button::findByHandler("NoSuchHandler"), nullptr);
  ok.setInteractable(false);
  EXPECT_EQ(Button::findByHandler("ReviveOK"), nullptr);
  ok.setInteractable(true);
  // A disabled canvas hides its buttons from the lookup just as an inactive parent does.
  canvas_.setEnabled(false);
  EXPECT_EQ(Button::findByHandler("ReviveOK"), nullptr);
  canvas_.setEnabled(true);
  // Clicks through the lookup to prove which of the two namesakes it reaches: only the visible
  // button's counter moves.
  Button::findByHandler("ReviveOK")->click();
  EXPECT_EQ(panelClicks, 1);
  EXPECT_EQ(otherClicks, 0);
}

TEST_F(ButtonLook, ClicksReportTheHandlerAndPlayTheClickSoundWhenAsked) {
  std::vector<std::string> events;
  EventTrace::setSink([&](std::string_view kind, const nlohmann::json& fields) {
    if (kind == "click") events.push_back(fields.at("handler").get<std::string>());
  });
  int sounds = 0;
  Button::setClickSound([&sounds] { ++sounds; });
  int clicks = 0;
  // Both buttons share one counter, so two taps give two clicks, while only the one that asks for
  // it plays the sound.
  Button& quiet = button("QuitNo", {500.f, 500.f}, kSize, clicks);
  Button& loud = button("ShopButton", {1300.f, 500.f}, kSize, clicks);
  loud.clickSound = true;
  tap({500.f, 500.f});
  tap({1300.f, 500.f});
  // The sink refers to the local events vector and the sound to a local counter; left in place,
  // both would dangle after the test.
  EventTrace::setSink(nullptr);
  Button::setClickSound(nullptr);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(sounds, 1);
  // Reported in the order of the taps, whether or not a sound was played.
  EXPECT_EQ(events, (std::vector<std::string>{quiet.handlerName, loud.handlerName}));
}

TEST_F(ButtonLook, AHandlerThatHidesItsOwnPanelIsSafe) {
  GameObject& panel = rect("PausePanel", kFullScreen);
  int clicks = 0;
  Button& resume = button("Resume", kCenter, kSize, clicks, &panel);
  // Hides the button's own parent in the middle of its click, so the code after the listeners runs
  // on an inactive button.
  resume.addListener([&panel] { panel.SetActive(false); });
  // Empties the listener list while that list is being run, so the click must not depend on the
  // list staying intact.
  resume.addListener([&resume] { resume.removeAllListeners(); });
  tap(kCenter);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(panel.activeSelf());
  // The button must not stay pressed although its panel vanished during the click, or it would
  // look held when shown again.
  EXPECT_EQ(resume.state(), Button::State::Normal);
}

TEST(PanelEvents, ShowingAndHidingAPanelIsReported) {
  Engine engine;
  std::vector<std::pair<std::string, bool>> events;
  EventTrace::setSink([&](std::string_view kind, const nlohmann::json& fields) {
    if (kind == "panel") events.emplace_back(fields.at("name").get<std::string>(), fields.at("shown").get<bool>());
  });
  GameObject& revive = engine.scene().createObject("RevivePanel");
  // Added to an active object, so the panel counts as shown without any SetActive call.
  revive.AddComponent<Panel>();
  GameObject& result = engine.scene().createObject("ResultPanel");
  // Hidden before the Panel is added, so nothing is reported for it until it is really shown. That
  // also leaves time to set the name, which replaces the object's name in the event.
  result.SetActive(false);
  result.AddComponent<Panel>().name = "victory";
  revive.SetActive(false);
  result.SetActive(true);
  // The vector is destroyed before the engine, as it was declared later, so a panel event during
  // engine teardown would write to a dead vector.
  EventTrace::setSink(nullptr);
  const std::vector<std::pair<std::string, bool>> want = {
      {"RevivePanel", true}, {"RevivePanel", false}, {"victory", true}};
  EXPECT_EQ(events, want);
}
