// SPDX-License-Identifier: MIT
#include "screens/MainMenuScreen.h"

#include <fmt/format.h>

#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "foundation/LoadingManager.h"
#include "foundation/MainMenu.h"
#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "foundation/SoundSettings.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UIRect.h"
#include "rewards/TimeSource.h"
#include "screens/DailyCalendarPanelBuilder.h"
#include "screens/LuckWheelPanelBuilder.h"
#include "screens/OptionsPanelBuilder.h"
#include "screens/SceneryLayout.h"
#include "screens/ScreenTexts.h"
#include "screens/UiKit.h"

namespace deckguard::screens {

using platform::Button;
using platform::GameObject;
using platform::Scene;
using platform::Vec2;
using namespace kit;

namespace {

// ---- Layout values (design units, from the centre of the screen) ----

constexpr float kColumnX = 440.f;  // the menu's controls stand right of the ship
// These positions are taken from the parent's centre, with y growing upwards. The title and both
// big buttons share kColumnX, so changing that one value moves the whole menu column, the round
// buttons included.
constexpr Vec2 kTitleAt{kColumnX, 330.f};
constexpr Vec2 kTitleSize{900.f, 210.f};
constexpr Vec2 kPlayAt{kColumnX, 80.f};
constexpr Vec2 kPlaySize{480.f, 198.f};
constexpr Vec2 kShopAt{kColumnX, -130.f};
constexpr Vec2 kShopSize{420.f, 173.f};
constexpr float kRoundY = -330.f;
// The distance between neighbouring round buttons. Four of them stand symmetrically about
// kColumnX, at -1.5, -0.5, 0.5 and 1.5 spacings, which gives x = 155, 345, 535 and 725.
constexpr float kRoundSpacing = 190.f;
constexpr float kCaptionGap = 100.f;  // below a round button's centre
constexpr float kCaptionFont = 30.f;
// Measured from the wheel button's centre, not the screen's, because the badge is a child of that
// button. It therefore follows the button wherever the layout puts it.
constexpr Vec2 kBadgeAt{48.f, 52.f};
constexpr Vec2 kBadgeSize{104.f, 52.f};

// The settings: the sound switches and the credits at the left, the player's options at the right.
constexpr Vec2 kSettingsFrame{1760.f, 900.f};
// Measured from the centre of the settings frame. The frame reaches 880 units to each side, so the
// column's centre lies 320 units in from its left edge.
constexpr float kSoundColumnX = -560.f;
constexpr OptionRowsLayout kOptionRows{.at = {280.f, 300.f}, .width = 1000.f, .spacing = 84.f};  // inside the stitch
constexpr Vec2 kCreditsFrame{1000.f, 860.f};
constexpr Vec2 kCreditsView{820.f, 560.f};
constexpr float kCreditLine = 64.f;
constexpr float kCreditTopGap = 40.f;
constexpr float kCreditFont = 40.f;
constexpr float kScrollbarWidth = 28.f;
constexpr Vec2 kQuitFrame{900.f, 560.f};

constexpr int kUiOrder = 10;

using MenuOp = void (MainMenu::*)();

// Turns a menu operation into a callback for a button or a drag event. The callback holds a Ref
// and tests it each time it runs, so an event that finds the Ref empty does nothing. A captured
// plain reference could not be tested that way.
std::function<void()> call(MainMenu& menu, MenuOp op) {
  const platform::Ref<MainMenu> target(menu);
  return [target, op] {
    if (target) (target.get()->*op)();
  };
}

// The parsed layout file. It is read once, when the screen is registered, and then only read from
// while the screen is built, so one copy serves each build.
struct Layout {
  std::vector<SceneryItem> scenery;
  std::vector<PlacedFigure> figures;
};

// Both kinds of failure end the same way for the caller: an empty result with the reason in
// `error`. A file that cannot be read as JSON is reported by readJsonFile, and wrong content
// arrives as a ContentError and is turned into the same result below.
std::optional<Layout> readLayout(std::string& error) {
  const auto file = contentRoot() / "layouts" / "main_menu.json";
  const auto json = content::readJsonFile(file, error);
  if (!json) return std::nullopt;
  try {
    const content::Fields top(*json, file.string());
    // A new top-level key in the layout file must be added to this list too.
    top.onlyKnown({"comment", "scenery", "figures"});
    // Braces evaluate from left to right, so the scenery is read first. If both lists are faulty,
    // the error is about the scenery.
    return Layout{readScenery(top, "scenery"), readFigures(top, "figures")};
  } catch (const content::ContentError& e) {
    error = e.message;
    return std::nullopt;
  }
}

// A round button with its caption below it.
Button& roundButton(Scene& scene, GameObject& parent, const std::string& name, std::string_view look,
                    std::string_view icon, float x, std::string handler, std::function<void()> action,
                    std::string caption) {
  // The handler name and the action travel as a pair: the name is what the button is bound as, the
  // action is what runs. They have to be changed together.
  Button& b = button(scene, parent, name, look, icon, centred({x, kRoundY}, kRoundButton), std::move(handler),
                     std::move(action));
  // The caption is a child of `parent`, beside the button and not inside it. Hiding or animating
  // the button leaves the caption as it is. Its centre lands at y = -330 - 100 = -430.
  words(scene, parent, name + "Caption", std::move(caption), centred({x, kRoundY - kCaptionGap}, {180.f, 50.f}),
        kCaptionFont);
  // Returned for the wheel button, which gets a badge and an animator afterwards; the other
  // callers need nothing more from it.
  return b;
}

// Besides placing the controls, this hands the menu the objects it works with later: the main
// canvas, the wheel button's animator and the free-spin badge.
void buildMainControls(Scene& scene, GameObject& canvas, MainMenu& menu, const ScreenTexts& t) {
  GameObject& main = platform::uiObject(scene, canvas, "MainCanvas", kFullScreen);
  menu.mainCanvas = &main;

  GameObject& title = platform::uiObject(scene, main, "Title", centred(kTitleAt, kTitleSize));
  auto& ribbon = title.AddComponent<platform::Image>();
  ribbon.setSprite("ui/title_ribbon");
  // The ribbon is only a picture, so it is kept out of pointer hits.
  ribbon.raycastTarget = false;
  words(scene, title, "Name", t.text("title", "DECKGUARD"), centred({0.f, 22.f}, {700.f, 130.f}), 96.f, kGold);

  button(scene, main, "Play", "ui/button_green", "ui/icons/play", centred(kPlayAt, kPlaySize), "LevelSelection",
         call(menu, &MainMenu::LevelSelection), t.text("play", "PLAY"), 80.f);
  button(scene, main, "Shop", "ui/button_orange", "ui/icons/coin", centred(kShopAt, kShopSize), "ShopButton",
         call(menu, &MainMenu::ShopButton), t.text("shop", "SHOP"), 64.f);

  Button& wheel = roundButton(scene, main, "SpinWheelButton", "ui/button_round_green", "ui/icons/wheel",
                              kColumnX - 1.5f * kRoundSpacing, "SpinWheel", call(menu, &MainMenu::SpinWheel),
                              t.text("wheel", "WHEEL"));
  // The badge the wheel button's animation shows while a free spin waits.
  GameObject& badge = platform::uiObject(scene, wheel.gameObject(), "Badge", centred(kBadgeAt, kBadgeSize));
  auto& tag = badge.AddComponent<platform::Image>();
  tag.setSprite("ui/badge_red");
  tag.raycastTarget = false;
  words(scene, badge, "Words", t.text("free", "FREE"), centred({0.f, 2.f}, {90.f, 40.f}), 26.f);
  // Hidden until the animation or the menu shows it, so the button starts without a promise of a
  // free spin.
  badge.SetActive(false);
  // The animator sits on the button itself, with the badge as a child below it. Moving the badge
  // elsewhere in the tree would take it out of the animated object.
  auto& spinner = wheel.gameObject().AddComponent<platform::Animator>();
  spinner.setController("wheel_button");
  menu.spinnerAnim = &spinner;
  menu.spinBadge = &badge;

  roundButton(scene, main, "SettingButton", "ui/button_round_blue", "ui/icons/settings",
              kColumnX - 0.5f * kRoundSpacing, "SettingButton", call(menu, &MainMenu::SettingButton),
              t.text("settings", "SETTINGS"));
  roundButton(scene, main, "RateUsButton", "ui/button_round_blue", "ui/icons/star", kColumnX + 0.5f * kRoundSpacing,
              "RateUsButton", call(menu, &MainMenu::RateUsButton), t.text("rate", "RATE US"));
  roundButton(scene, main, "ExitButton", "ui/button_round_blue", "ui/icons/exit", kColumnX + 1.5f * kRoundSpacing,
              "ExitButton", call(menu, &MainMenu::ExitButton), t.text("exit", "EXIT"));
}

// panel() returns the root and writes the inner frame through its last argument. The contents go
// into the frame, while the root is what the menu gets and what is shown or hidden. The credits
// and quit panels follow the same pattern.
void buildSettings(Scene& scene, GameObject& canvas, MainMenu& menu, const ScreenTexts& t) {
  GameObject* frame = nullptr;
  GameObject& root = panel(scene, canvas, "SettingPanel", "settings", kSettingsFrame, frame);
  header(scene, *frame, t.text("settings", "SETTINGS"), kSettingsFrame);
  // Added before the switch table below, because the table holds references to this component's
  // button fields.
  auto& settings = root.AddComponent<SoundSettings>();
  // Looks the sound manager up at each click and not while building, so the callback never keeps a
  // pointer to it. With no sound manager the click does nothing.
  const auto turn = [](void (SoundManager::*op)()) {
    return [op] {
      if (SoundManager* sound = Services::sound()) (sound->*op)();
    };
  };
  // One sound switch, made of two buttons in the same place. The last two members are references
  // to the pointer fields of SoundSettings, so assigning through them fills that component even
  // though the table and the loop variable are const.
  struct Switch {
    std::string label;
    float y;
    std::string_view onIcon, offIcon, turnOff, turnOn;
    void (SoundManager::*off)();
    void (SoundManager::*on)();
    Button*& onButton;
    Button*& offButton;
  };
  // The names cross over on purpose: the button with the "on" icon is bound to the operation that
  // turns the sound off, and the other way round, since each button shows the present state and a
  // press changes it.
  const Switch switches[] = {
      {t.text("music", "Music"), 110.f, "ui/icons/music_on", "ui/icons/music_off", "TurnMusicOff", "TurnMusicOn",
       &SoundManager::TurnMusicOff, &SoundManager::TurnMusicOn, settings.musicOnButton, settings.musicOffButton},
      {t.text("sound", "Sound"), -40.f, "ui/icons/sound_on", "ui/icons/sound_off", "TurnSoundOff", "TurnSoundOn",
       &SoundManager::TurnSoundOff, &SoundManager::TurnSoundOn, settings.soundOnButton, settings.soundOffButton},
  };
  for (const Switch& s : switches) {
    words(scene, *frame, s.label, s.label, centred({kSoundColumnX - 100.f, s.y}, {300.f, 100.f}), kTextFont, kInk);
    s.onButton = &button(scene, *frame, s.label + "On", "ui/button_round_green", s.onIcon,
                         centred({kSoundColumnX + 150.f, s.y}, kRoundButton), std::string(s.turnOff), turn(s.off));
    // Same centre as the "on" button, x = -560 + 150 = -410, so the two overlap exactly and only
    // one of them may be active at a time. The panel starts with the "on" one.
    s.offButton = &button(scene, *frame, s.label + "Off", "ui/button_round_blue", s.offIcon,
                          centred({kSoundColumnX + 150.f, s.y}, kRoundButton), std::string(s.turnOn), turn(s.on));
    s.offButton->gameObject().SetActive(false);
  }
  button(scene, *frame, "Credits", "ui/button_blue", "", centred({kSoundColumnX, -200.f}, {320.f, 132.f}),
         "ShowCredits", call(menu, &MainMenu::ShowCredits), t.text("credits", "CREDITS"), 44.f);
  // The centre is 40 units inside the frame's top right corner, at (840, 410). With a size of 100
  // the button reaches 10 units past both edges.
  button(scene, *frame, "Back", "ui/button_round_blue", "ui/icons/close",
         centred({kSettingsFrame.x * 0.5f - 40.f, kSettingsFrame.y * 0.5f - 40.f}, {100.f, 100.f}), "BackSetting",
         call(menu, &MainMenu::BackSetting));
  buildOptionRows(scene, *frame, kOptionRows);
  menu.settingPanel = &root;
  menu.soundSettings = &settings;
  root.SetActive(false);
}

void buildCredits(Scene& scene, GameObject& canvas, MainMenu& menu, const ScreenTexts& t) {
  GameObject* frame = nullptr;
  GameObject& root = panel(scene, canvas, "CreditPanel", "credits", kCreditsFrame, frame);
  // Replaces the sprite of the Image that panel() put on the frame. The pointer is used unchecked,
  // so the frame must have an Image by now.
  frame->GetComponent<platform::Image>()->setSprite("ui/panel_tall");
  header(scene, *frame, t.text("credits", "CREDITS"), kCreditsFrame);

  GameObject& view = platform::uiObject(scene, *frame, "CreditView", centred({-10.f, 10.f}, kCreditsView));
  // Clips the credits to the view. The content is always taller than the view, so without the mask
  // the lines would run over the header and the back button.
  view.AddComponent<platform::RectMask>();
  // An invisible graphic takes the drags between the lines.
  view.AddComponent<platform::Image>().color = {0.f, 0.f, 0.f, 0.f};
  const std::vector<std::string> lines = t.lines("creditLines");
  // The first lines show at the top; the last ones scroll out of sight above the view.
  const float height = kCreditTopGap + kCreditLine * static_cast<float>(lines.size()) + kCreditsView.y;
  // Hangs from the view's top edge and grows downwards: the anchors stretch it over the view's
  // width, and the zero in sizeDelta adds nothing to that width.
  GameObject& content = platform::uiObject(
      scene, view, "Content",
      {.anchorMin = {0.f, 1.f}, .anchorMax = {1.f, 1.f}, .pivot = {0.5f, 1.f}, .sizeDelta = {0.f, height}});
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The half puts y at the middle of the line's slot, because the label is placed by its centre:
    // -72 for the first line, -136 for the second.
    const float y = -kCreditTopGap - kCreditLine * (static_cast<float>(i) + 0.5f);
    words(scene, content, fmt::format("Line{}", i + 1), lines[i],
          {.anchorMin = {0.5f, 1.f},
           .anchorMax = {0.5f, 1.f},
           .anchoredPosition = {0.f, y},
           .sizeDelta = {kCreditsView.x - 40.f, kCreditLine}},
          i == 0 ? kTextFont : kCreditFont, i == 0 ? kGold : kInk);
  }
  // Same y and height as the view, so the two line up. The view's right edge is at 400 and the bar
  // spans 416 to 444, which leaves a gap of 16.
  GameObject& bar = platform::uiObject(
      scene, *frame, "CreditSlider", centred({kCreditsView.x * 0.5f + 20.f, 10.f}, {kScrollbarWidth, kCreditsView.y}));
  bar.AddComponent<platform::Image>().setSprite("ui/scroll_track");
  GameObject& handle = platform::uiObject(scene, bar, "Handle", kFullScreen);
  handle.AddComponent<platform::Image>().setSprite("ui/scroll_handle");
  auto& slider = bar.AddComponent<platform::Scrollbar>();
  slider.direction = platform::Scrollbar::Direction::BottomToTop;
  slider.handleRect = handle.GetComponent<platform::UIRect>();
  auto& scroll = view.AddComponent<platform::ScrollView>();
  scroll.content = content.GetComponent<platform::UIRect>();
  scroll.horizontal = false;
  scroll.inertia = false;
  // Scrolling stops at the content's ends, which is why the content's height has to include the
  // empty stretch after the last line.
  scroll.movement = platform::ScrollView::Movement::Clamped;
  scroll.verticalScrollbar = &slider;
  // The view and the bar report to the same two operations, so the menu hears of a drag whichever
  // of them the player takes hold of.
  scroll.onBeginDrag.push_back(call(menu, &MainMenu::EventDrag_Credit));
  scroll.onEndDrag.push_back(call(menu, &MainMenu::EventEndDrag_Credit));
  slider.onBeginDrag.push_back(call(menu, &MainMenu::EventDrag_Credit));
  slider.onEndDrag.push_back(call(menu, &MainMenu::EventEndDrag_Credit));
  // With BottomToTop the value 1 is the upper end, so the credits begin at their first line.
  slider.setValue(1.f);

  button(scene, *frame, "Back", "ui/button_green", "", centred({0.f, -kCreditsFrame.y * 0.5f + 90.f}, {300.f, 124.f}),
         "GoHome_Credit", call(menu, &MainMenu::GoHome_Credit), t.text("back", "BACK"), 44.f);
  menu.creditPanel = &root;
  menu.creditSlider = &slider;
  root.SetActive(false);
}

void buildQuit(Scene& scene, GameObject& canvas, MainMenu& menu, const ScreenTexts& t) {
  GameObject* frame = nullptr;
  GameObject& root = panel(scene, canvas, "QuitPanel", "quit", kQuitFrame, frame);
  frame->GetComponent<platform::Image>()->setSprite("ui/panel");
  header(scene, *frame, t.text("quitTitle", "LEAVE?"), kQuitFrame);
  words(scene, *frame, "Question", t.text("quitQuestion", "Leave the ship for now?"),
        centred({0.f, 40.f}, {780.f, 90.f}), kTextFont, kInk);
  // Yes spans x from -330 to -30 and No from 30 to 330, leaving 60 units between them.
  button(scene, *frame, "Yes", "ui/button_orange", "", centred({-180.f, -140.f}, {300.f, 124.f}), "QuitYes",
         call(menu, &MainMenu::QuitYes), t.text("yes", "YES"), 48.f);
  button(scene, *frame, "No", "ui/button_green", "", centred({180.f, -140.f}, {300.f, 124.f}), "QuitNo",
         call(menu, &MainMenu::QuitNo), t.text("no", "NO"), 48.f);
  menu.quitPanel = &root;
  root.SetActive(false);
}

// The wheel of luck's panel; where its table cannot be read, a panel that says the wheel is
// not ready, with its way back.
void buildWheelPanel(Scene& scene, GameObject& canvas, MainMenu& menu, const ScreenTexts& t) {
  // The back button goes through the menu's own operation in place of the panel's default hiding,
  // so both the real panel and the substitute below close the same way.
  const LuckWheelPanel wheel = buildLuckWheelPanel(scene, canvas, {.onBack = call(menu, &MainMenu::BackSpinWheel)});
  if (wheel.root != nullptr) {
    // The panel is already hidden when it comes back, so nothing else is needed here.
    menu.spinWheel = wheel.root;
    return;
  }
  GameObject* frame = nullptr;
  // Takes the name of the real panel, which was not built in this case. menu.spinWheel is set on
  // both paths, so the wheel button has a panel to open either way.
  GameObject& root = panel(scene, canvas, "SpinWheel", "SpinWheel", kQuitFrame, frame);
  header(scene, *frame, t.text("wheelTitle", "WHEEL OF LUCK"), kQuitFrame);
  picture(scene, *frame, "Wheel", "ui/icons/wheel", centred({0.f, 70.f}, {150.f, 150.f}));
  words(scene, *frame, "Message", t.text("wheelNotBuilt", "The wheel is not ready yet."),
        centred({0.f, -50.f}, {780.f, 80.f}), 42.f, kInk);
  button(scene, *frame, "Back", "ui/button_green", "", centred({0.f, -170.f}, {300.f, 124.f}), "BackSpinWheel",
         call(menu, &MainMenu::BackSpinWheel), t.text("back", "BACK"), 44.f);
  menu.spinWheel = &root;
  root.SetActive(false);
}

// The order of the calls matters. The menu component must exist before the builders, which store
// pointers in it and bind callbacks to it. Panels are added to the canvas after the main controls,
// so they are drawn in front of them.
void build(Scene& scene, const Layout& layout) {
  const Scene::BuildScope scope(scene);
  SoundManager::create(scene);
  LoadingManager::create(scene);
  scene.createObject("Main Camera").AddComponent<platform::Camera>();
  GameObject& backdrop = scene.createObject("Backdrop");
  buildScenery(scene, backdrop, layout.scenery);
  buildFigures(scene, backdrop, layout.figures);

  const ScreenTexts texts(contentRoot() / "texts" / "main_menu.json");
  GameObject& canvas = scene.createObject("MainMenu_Canvas");
  canvas.AddComponent<platform::Canvas>().sortingOrder = kUiOrder;
  auto& menu = canvas.AddComponent<MainMenu>();
  // A function and not a stored value, so the menu learns the connection's state at the moment it
  // asks and not as it was when the screen was built.
  menu.netConnect = [] { return TimeSource::connected(); };
  buildMainControls(scene, canvas, menu, texts);
  buildSettings(scene, canvas, menu, texts);
  buildCredits(scene, canvas, menu, texts);
  buildQuit(scene, canvas, menu, texts);
  buildWheelPanel(scene, canvas, menu, texts);
  // Last: in front of everything when a day's reward is due.
  buildDailyCalendarPanel(scene, canvas);
}

}  // namespace

// Reads the layout before registering anything, so on failure the engine gets no screen under this
// name.
bool MainMenuScreen::registerWith(platform::Engine& engine, std::string& error) {
  auto layout = readLayout(error);
  if (!layout) return false;
  // The layout moves into the callback and lives as long as the callback does. Later changes to
  // the file show only after the screen is registered again.
  engine.registerScreen(kName, [layout = std::move(*layout)](Scene& scene) { build(scene, layout); });
  return true;
}

}  // namespace deckguard::screens
