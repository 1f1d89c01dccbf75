// SPDX-License-Identifier: MIT
#include "screens/LevelMapScreen.h"

#include <fmt/format.h>

#include "battle/LevelButton.h"
#include "battle/LevelMap.h"
#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "foundation/LoadingManager.h"
#include "foundation/SoundManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UIRect.h"
#include "presentation/ResultSequence.h"
#include "rewards/TimeSource.h"
#include "screens/GameScreen.h"
#include "screens/ScreenTexts.h"
#include "screens/UiKit.h"

namespace deckguard::screens {

using platform::Button;
using platform::GameObject;
using platform::Scene;
using platform::UILayout;
using platform::Vec2;
using namespace kit;

namespace {

// ---- Layout values (design units) ----

constexpr Vec2 kLevelButton{132.f, 132.f};
// Wider than the 132-unit button, so the glow shows as a rim of 34 units on each side.
constexpr Vec2 kGlowSize{200.f, 200.f};
constexpr float kLevelFont = 54.f;
constexpr Vec2 kLockedNumberAt{0.f, -24.f};  // under the locked face's lock
constexpr float kLockedNumberFont = 36.f;
constexpr platform::Color kLockedInk{0.36f, 0.32f, 0.4f, 1.f};  // a shade of the locked face's grey
constexpr Vec2 kDotSize{22.f, 22.f};
constexpr Vec2 kShipAbove{-14.f, 150.f};  // from the next level's centre
constexpr Vec2 kShipBelow{-14.f, -165.f};
constexpr float kShipHighY = 720.f;     // the ship goes below a level above this
constexpr Vec2 kFlagWords{-0.f, 38.f};  // the words on an arena flag's cloth, from its centre
// The width of the strip where the two seas meet, half of it on each side of gateX.
constexpr float kSeaBlend = 400.f;
constexpr float kHudTop = -78.f;  // from the top edge
constexpr Vec2 kCounterPlate{280.f, 88.f};
// Counters 280 wide, set 320 apart, leave gaps of 40 between their plates.
constexpr float kCounterSpacing = 320.f;
constexpr Vec2 kHintAt{250.f, -190.f};  // the hint's bubble, from level 2's centre
constexpr Vec2 kPointerAt{30.f, -70.f};
constexpr Vec2 kPanelFrame{900.f, 600.f};
constexpr int kUiOrder = 10;

struct Decoration {
  std::string sprite;
  Vec2 at;
};

// The chart as read from the file, checked before anything is built. Positions are in design units
// from the lower left corner of the scrolled content, and levels[0] is level 1.
struct MapLayout {
  float width = 0.f;
  float view = 1920.f;
  // The first level number that gets the dusk face; boss levels keep their own face on either side
  // of it.
  int arenaTwoFrom = 21;
  float gateX = 0.f;
  std::vector<Vec2> levels;
  struct Dot {
    Vec2 at;
    // Arena 2 picks the dusk dot; other values get the plain one.
    int arena = 1;
  };
  std::vector<Dot> dots;
  std::vector<Decoration> decorations;
  struct Flag {
    int arena = 1;
    Vec2 at;
  };
  std::vector<Flag> flags;
  // Each row holds the fewest and most levels won and the scroll value for that range. The rows go
  // to the map in the file's order.
  std::vector<LevelMap::ScrollStep> scroll;
};

// Accepts more than two elements, unlike the HUD's pair(), because a route dot may carry its arena
// as a third. The key is used just to name the field in the error.
Vec2 point(const content::Fields& f, const nlohmann::json& v, std::string_view key) {
  if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) f.fail(key, "must hold [x, y] points");
  return {v[0].get<float>(), v[1].get<float>()};
}

// Returns nothing, with `error` set, at the first problem found, so a layout that comes back has
// passed all the checks here.
std::optional<MapLayout> readLayout(std::string& error) {
  const auto file = contentRoot() / "layouts" / "level_map.json";
  const auto json = content::readJsonFile(file, error);
  if (!json) return std::nullopt;
  try {
    const content::Fields top(*json, file.string());
    top.onlyKnown({"comment", "width", "view", "arenaTwoFrom", "gateX", "levels", "routeDots", "decorations",
                   "arenaFlags", "scroll"});
    MapLayout l;
    l.width = top.number("width", 0.f);
    l.view = top.number("view", l.view);
    // A missing width reads as 0 and is refused here, since the view must be above 0. Writing the
    // tests as negations also refuses NaN, for which both comparisons are false.
    if (!(l.view > 0.f) || !(l.width >= l.view)) top.fail("width", "must be at least the view's width");
    l.arenaTwoFrom = top.integer("arenaTwoFrom", l.arenaTwoFrom);
    // Without a gate the position is the right edge: the blend then fills the last 200 units and
    // the second sea has no band.
    l.gateX = top.number("gateX", l.width);
    for (const auto& p : top.array("levels")) l.levels.push_back(point(top, p, "levels"));
    // The 80 in the message is written out by hand and has to follow LevelMap::kLevelCount if that
    // changes.
    if (l.levels.empty() || l.levels.size() > LevelMap::kLevelCount) top.fail("levels", "must list 1 to 80 levels");
    for (const auto& p : top.array("routeDots")) {
      // The arena is optional: [100, 200] and [100, 200, "2"] both give arena 1. This runs before
      // point() has checked the entry, so it must test for an array itself.
      const int arena = p.is_array() && p.size() > 2 && p[2].is_number_integer() ? p[2].get<int>() : 1;
      l.dots.push_back({point(top, p, "routeDots"), arena});
    }
    const auto& decorations = top.array("decorations");
    for (std::size_t i = 0; i < decorations.size(); ++i) {
      // Entries are numbered from 1 in messages, so the first one in the file is "decoration 1".
      const content::Fields d(decorations[i], fmt::format("{}: decoration {}", file.string(), i + 1));
      d.onlyKnown({"sprite", "at"});
      l.decorations.push_back({d.text("sprite"), point(d, d.array("at"), "at")});
    }
    const auto& flags = top.array("arenaFlags");
    for (std::size_t i = 0; i < flags.size(); ++i) {
      const content::Fields d(flags[i], fmt::format("{}: arena flag {}", file.string(), i + 1));
      d.onlyKnown({"arena", "at"});
      l.flags.push_back({d.integer("arena"), point(d, d.array("at"), "at")});
    }
    const auto& rows = top.array("scroll");
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const content::Fields r(rows[i], fmt::format("{}: scroll row {}", file.string(), i + 1));
      r.onlyKnown({"won", "value"});
      const auto& won = r.array("won");
      // The size is tested first so that both indexes are valid. Equal ends are allowed: [3, 3] is
      // a row for exactly three levels won.
      if (won.size() != 2 || !won[0].is_number_integer() || !won[1].is_number_integer() ||
          won[0].get<int>() > won[1].get<int>()) {
        r.fail("won", "must be [fewest, most] levels won");
      }
      // The fallback lies outside the allowed range on purpose, so a row without a value is
      // refused and not taken as 0.
      const float value = r.number("value", -1.f);
      if (!(value >= 0.f && value <= 1.f)) r.fail("value", "must be from 0 to 1");
      l.scroll.push_back({won[0].get<int>(), won[1].get<int>(), value});
    }
    return l;
  } catch (const content::ContentError& e) {
    error = e.message;
    return std::nullopt;
  }
}

using MapOp = void (LevelMap::*)();
// Wraps a LevelMap method as a button handler. The Ref is tested at each press, so a handler that
// outlives its map does nothing instead of calling through a dead pointer.
std::function<void()> call(LevelMap& map, MapOp op) {
  const platform::Ref<LevelMap> target(map);
  return [target, op] {
    if (target) (target.get()->*op)();
  };
}

// A picture at its art's own size, centred on `at` in the map's content.
platform::Image& onChart(Scene& scene, GameObject& content, std::string name, std::string_view sprite, Vec2 at) {
  // The sprite's own pivot is what lands on `at`, so art with an off-centre pivot is not centred
  // there. Its size is scaled by kPixelsPerUnit to get design units. A sprite that is not found
  // still gets an object, 64 by 64 with a middle pivot.
  const platform::Sprite* s = platform::SpriteLibrary::find(sprite);
  const Vec2 size = s != nullptr ? s->size * platform::SpriteLibrary::kPixelsPerUnit : Vec2{64.f, 64.f};
  const Vec2 pivot = s != nullptr ? s->pivot : Vec2{0.5f, 0.5f};
  auto& image =
      platform::uiObject(
          scene, content, std::move(name),
          {.anchorMin = {0.f, 0.f}, .anchorMax = {0.f, 0.f}, .pivot = pivot, .anchoredPosition = at, .sizeDelta = size})
          .AddComponent<platform::Image>();
  image.sprite = s;
  // Chart pictures take no pointer input, so a drag that starts on an island still reaches the
  // view behind it.
  image.raycastTarget = false;
  return image;
}

// Lays three bands side by side, each as high as the content. With a width of 12000 and the gate
// at 5000, the first sea runs to 4800, the blend to 5200 and the second sea to 12000. The clamps
// keep the bands on the chart when the gate is near an edge.
void buildSea(Scene& scene, GameObject& content, const MapLayout& l) {
  const float blendFrom = std::clamp(l.gateX - kSeaBlend * 0.5f, 0.f, l.width);
  const float blendTo = std::clamp(l.gateX + kSeaBlend * 0.5f, 0.f, l.width);
  const auto band = [&](const char* name, std::string_view sprite, float from, float to) {
    // Skips an empty band: with the gate at 100 the blend already starts at 0, so the first sea
    // has no width.
    if (to <= from) return;
    auto& image = platform::uiObject(scene, content, name,
                                     {.anchorMin = {0.f, 0.f},
                                      .anchorMax = {0.f, 1.f},
                                      .pivot = {0.f, 0.5f},
                                      .anchoredPosition = {from, 0.f},
                                      .sizeDelta = {to - from, 0.f}})
                      .AddComponent<platform::Image>();
    image.setSprite(sprite);
    image.raycastTarget = false;
  };
  band("SeaOne", "map/sea_1", 0.f, blendFrom);
  band("SeaBlend", "map/sea_blend", blendFrom, blendTo);
  band("SeaTwo", "map/sea_2", blendTo, l.width);
}

// The level buttons, each with its open look (into the map's `openLooks`), its number, its
// glow and its level; a level without data opens the coming-soon panel.
std::vector<Button*> buildLevels(Scene& scene, GameObject& content, const MapLayout& l, LevelMap& map) {
  std::string error;
  const GameContent* game = GameScreen::content(error);
  // Building goes on without the content: no level is found below, so each button is bound to the
  // coming-soon panel.
  if (game == nullptr) platform::Log::error("the level map has no levels: {}", error);
  std::vector<Button*> buttons;
  for (std::size_t i = 0; i < l.levels.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    GameObject& o = platform::uiObject(
        scene, content, LevelMapScreen::buttonName(number),
        {.anchorMin = {0.f, 0.f}, .anchorMax = {0.f, 0.f}, .anchoredPosition = l.levels[i], .sizeDelta = kLevelButton});
    o.AddComponent<platform::Image>().setSprite("map/level_locked");
    auto& button = o.AddComponent<Button>();
    button.disabledTint = platform::Color::white();  // the locked look is grey already
    // Starts locked: the button cannot be pressed, and its open face, glow and animator are off as
    // well.
    button.setInteractable(false);

    // The locked face says which level it keeps, under its lock; the open face covers it.
    words(scene, o, "LockedNumber", std::to_string(number), centred(kLockedNumberAt, {100.f, 50.f}), kLockedNumberFont,
          kLockedInk)
        .outlineWidth = 0.f;

    // The boss test comes first when the face is chosen, so a boss level in the second arena shows
    // the boss face and not the dusk one.
    const bool boss = ResultSequence::isBossLevel(number);
    const bool arenaTwo = number >= l.arenaTwoFrom;
    GameObject& open = platform::uiObject(scene, o, "Open", kFullScreen);
    auto& face = open.AddComponent<platform::Image>();
    face.setSprite(boss ? "map/level_boss" : arenaTwo ? "map/level_open_dusk" : "map/level_open");
    // The open face lies over the button's own image, which must go on receiving the presses.
    face.raycastTarget = false;
    words(scene, open, "Number", std::to_string(number), centred({0.f, 0.f}, {110.f, 70.f}), kLevelFont);
    open.SetActive(false);
    // Added once per turn of the loop, like the button at its end, so index n - 1 means level n in
    // both lists. Skipping a level in between would pair buttons with the wrong faces.
    map.openLooks.push_back(&open);

    auto& glow = picture(scene, o, "Glow", "map/level_glow", centred({}, kGlowSize));
    glow.gameObject().SetActive(false);
    auto& animator = o.AddComponent<platform::Animator>();
    animator.setController("level_glow");
    // Turned off along with the glow's object, so a newly built map has no level glowing.
    animator.setEnabled(false);

    // Matches by levelNumber and not by position, so the content's levels may be in any order or
    // have gaps. The loop does not stop at a match: with duplicates, the last one counts.
    const LevelDefinition* level = nullptr;
    if (game != nullptr) {
      for (const LevelDefinition& d : game->levels) {
        if (d.levelNumber == number) level = &d;
      }
    }
    if (level != nullptr) {
      auto& levelButton = o.AddComponent<LevelButton>();
      levelButton.setLevel(*level);
      // The same guard as in call(), written out because the target is a LevelButton and not the
      // map.
      const platform::Ref<LevelButton> target(levelButton);
      button.bind(LevelMapScreen::kSelectHandler, [target] {
        if (target) target->SelectLevel();
      });
    } else {
      // The handler is bound even though the button is still locked, so unlocking it needs no
      // further wiring.
      button.bind(LevelMapScreen::kComingSoonHandler, call(map, &LevelMap::ComingSoonMenu));
    }
    buttons.push_back(&button);
  }
  return buttons;
}

// The window is an object of no size at level 2's centre, so the hand and the bubble are placed by
// their offsets from that level. With fewer than two levels there is nothing to point at, and the
// map's two tutorial pointers are left untouched.
void buildHint(Scene& scene, GameObject& content, const MapLayout& l, LevelMap& map, const ScreenTexts& t) {
  if (l.levels.size() < 2) return;
  GameObject& window = platform::uiObject(
      scene, content, "TutorialWindow",
      {.anchorMin = {0.f, 0.f}, .anchorMax = {0.f, 0.f}, .anchoredPosition = l.levels[1], .sizeDelta = {0.f, 0.f}});
  auto& pointer = picture(scene, window, "Pointer", "ui/pointer_hand", centred(kPointerAt, {120.f, 140.f}));
  // The hand has its own switch: activating the window alone shows just the bubble.
  pointer.gameObject().SetActive(false);
  auto& bubble = picture(scene, window, "Bubble", "ui/hint_bubble", centred(kHintAt, {560.f, 180.f}));
  words(scene, bubble.gameObject(), "Words", t.text("hint", "Tap level 2 to sail on!"),
        centred({0.f, -10.f}, {500.f, 80.f}), 40.f, kInk);
  window.SetActive(false);
  map.tutorialWindow = &window;
  map.tutorialPointer = &pointer.gameObject();
}

// Creation order is drawing order here: the sea first, then decorations, flags, dots, level
// buttons, the ship and the hint on top. Moving a step changes what covers what.
GameObject& buildChart(Scene& scene, GameObject& canvas, const MapLayout& l, LevelMap& map, const ScreenTexts& t) {
  GameObject& view = platform::uiObject(scene, canvas, "LevelMap", kFullScreen);
  // The content is wider than the view and would otherwise be drawn outside it.
  view.AddComponent<platform::RectMask>();
  view.AddComponent<platform::Image>().color = {0.f, 0.f, 0.f, 0.f};  // takes the drags on open water
  // Pinned to the view's left edge and stretched to its height, with a fixed width. This makes x =
  // 0 the chart's left end, which the positions in the layout file count from.
  GameObject& content = platform::uiObject(
      scene, view, "Content",
      {.anchorMin = {0.f, 0.f}, .anchorMax = {0.f, 1.f}, .pivot = {0.f, 0.5f}, .sizeDelta = {l.width, 0.f}});
  buildSea(scene, content, l);
  for (std::size_t i = 0; i < l.decorations.size(); ++i) {
    onChart(scene, content, fmt::format("Decoration{}", i + 1), l.decorations[i].sprite, l.decorations[i].at);
  }
  for (const MapLayout::Flag& f : l.flags) {
    auto& flag = onChart(scene, content, fmt::format("Arena{}Flag", f.arena), "map/arena_flag", f.at);
    // onChart took the size from the art, so it is read back here to place the words in
    // proportion. On a flag of 200 by 300 they sit at (114, 188) from its lower left corner.
    const Vec2 size = flag.gameObject().GetComponent<platform::UIRect>()->sizeDelta;
    // The text is a format string from the content, so fmt can check it only while running. It
    // must be well formed, with "{}" where the arena's number goes.
    words(scene, flag.gameObject(), "Words", fmt::format(fmt::runtime(t.text("arena", "ARENA {}")), f.arena),
          {.anchorMin = {0.f, 0.f},
           .anchorMax = {0.f, 0.f},
           .anchoredPosition = {size.x * 0.57f + kFlagWords.x, size.y * 0.5f + kFlagWords.y},
           .sizeDelta = {250.f, 70.f}},
          44.f);
  }
  for (std::size_t i = 0; i < l.dots.size(); ++i) {
    auto& dot = onChart(scene, content, fmt::format("Dot{}", i + 1),
                        l.dots[i].arena == 2 ? "map/route_dot_dusk" : "map/route_dot", l.dots[i].at);
    // Replaces the art's size set by onChart; the pivot taken from the sprite stays.
    dot.gameObject().GetComponent<platform::UIRect>()->sizeDelta = kDotSize;
  }
  map.allLevels = buildLevels(scene, content, l, map);

  // An empty object marks the ship's spot and the picture hangs on it, so moving the spot moves
  // the ship. It is built at the chart's corner, and the map receives the offsets for placing it
  // next to a level.
  GameObject& ship = platform::uiObject(scene, content, "ShipSpot",
                                        {.anchorMin = {0.f, 0.f}, .anchorMax = {0.f, 0.f}, .sizeDelta = {0.f, 0.f}});
  picture(scene, ship, "Ship", "map/ship_marker", centred({}, {190.f, 170.f}));
  map.shipMarker = &ship;
  map.shipAbove = kShipAbove;
  map.shipBelow = kShipBelow;
  map.shipHighY = kShipHighY;
  buildHint(scene, content, l, map, t);

  // A bar without height or picture: it is never seen and serves to hold the scroll position,
  // which the scroll view and the map share through it.
  GameObject& bar = platform::uiObject(scene, canvas, "MapScroll",
                                       {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 0.f}, .sizeDelta = {0.f, 0.f}});
  auto& scrollbar = bar.AddComponent<platform::Scrollbar>();
  // The chart is scrolled by dragging the view, so the bar itself takes no input.
  scrollbar.interactable = false;
  // Sits on the view, where the clear image catches the drags, and moves the content sideways
  // only.
  auto& scroll = view.AddComponent<platform::ScrollView>();
  scroll.content = content.GetComponent<platform::UIRect>();
  scroll.vertical = false;
  scroll.movement = platform::ScrollView::Movement::Elastic;
  scroll.horizontalScrollbar = &scrollbar;
  // Despite its name, this field holds the scrollbar and not the chart object.
  map.levelMap = &scrollbar;
  return view;
}

// Returns the number's label, which the caller hands to the map. The "0" is a starting text that
// stands until the map writes the real count.
platform::Label& counter(Scene& scene, GameObject& hud, const char* name, std::string_view icon, float x) {
  GameObject& plate = platform::uiObject(scene, hud, name,
                                         {.anchorMin = {0.5f, 1.f},
                                          .anchorMax = {0.5f, 1.f},
                                          .anchoredPosition = {x, kHudTop},
                                          .sizeDelta = kCounterPlate});
  auto& image = plate.AddComponent<platform::Image>();
  image.setSprite("ui/counter_plate");
  image.raycastTarget = false;
  // The icon's centre is 110 left of the plate's centre. Being 96 wide, it sticks out 18 units
  // past the plate's left edge.
  picture(scene, plate, "Icon", icon, centred({-kCounterPlate.x * 0.5f + 30.f, 4.f}, {96.f, 96.f}));
  auto& label = words(scene, plate, "Count", "0", centred({30.f, 2.f}, {180.f, 70.f}), 48.f);
  return label;
}

// Besides building the controls, this fills the map's label fields and its wheel animator. The
// handlers go through call(), so they hold no plain pointer to the map.
void buildHud(Scene& scene, GameObject& canvas, LevelMap& map, const ScreenTexts& t) {
  GameObject& hud = platform::uiObject(scene, canvas, "Hud", kFullScreen);
  button(scene, hud, "MenuButton", "ui/button_round_blue", "ui/icons/home",
         {.anchorMin = {0.f, 1.f},
          .anchorMax = {0.f, 1.f},
          .anchoredPosition = {100.f, kHudTop - 10.f},
          .sizeDelta = kRoundButton},
         "GoToMainMenu", call(map, &LevelMap::GoToMainMenu));
  // The three counters stand at -320, 0 and 320 from the middle of the top edge.
  map.coinTxt = &counter(scene, hud, "Coins", "ui/icons/coin", -kCounterSpacing);
  map.potionTxt = &counter(scene, hud, "Potions", "ui/icons/potion", 0.f);
  map.boostTxt = &counter(scene, hud, "Boosts", "ui/icons/boost", kCounterSpacing);
  button(scene, hud, "ShopButton", "ui/button_orange", "ui/icons/coin",
         {.anchorMin = {1.f, 1.f},
          .anchorMax = {1.f, 1.f},
          .anchoredPosition = {-190.f, kHudTop - 10.f},
          .sizeDelta = {300.f, 124.f}},
         "GoToShopMenu", call(map, &LevelMap::GoToShopMenu), t.text("shop", "SHOP"), 48.f);
  Button& wheel = button(scene, hud, "SpinnerButton", "ui/button_round_green", "ui/icons/wheel",
                         {.anchorMin = {1.f, 0.f},
                          .anchorMax = {1.f, 0.f},
                          .anchoredPosition = {-110.f, 110.f},
                          .sizeDelta = {150.f, 150.f}},
                         "SpinnerButton", call(map, &LevelMap::SpinnerButton));
  auto& spinner = wheel.gameObject().AddComponent<platform::Animator>();
  spinner.setController("wheel_pulse");
  // Off at first, so the wheel button is still; the map gets the animator through spinnerAnim to
  // control the pulse.
  spinner.setEnabled(false);
  map.spinnerAnim = &spinner;
}

// panel() returns the root and sets `frame` through its last argument, so it must run before
// anything uses *frame. The contents go into the frame, while the map keeps the root, which shows
// or hides the whole panel.
void buildRateUs(Scene& scene, GameObject& canvas, LevelMap& map, const ScreenTexts& t) {
  GameObject* frame = nullptr;
  GameObject& root = panel(scene, canvas, "RateUsPanel", "rate_us", kPanelFrame, frame);
  header(scene, *frame, t.text("rateTitle", "RATE US"), kPanelFrame);
  words(scene, *frame, "Question", t.text("rateQuestion", "Enjoying the voyage?"), centred({0.f, 110.f}, {780.f, 80.f}),
        kTextFont, kInk);
  picture(scene, *frame, "Stars", "ui/stars_five", centred({0.f, 0.f}, {440.f, 96.f}));
  button(scene, *frame, "RateNow", "ui/button_green", "", centred({-180.f, -150.f}, {320.f, 124.f}), "RateUsNow",
         call(map, &LevelMap::RateUsNow), t.text("rateNow", "RATE NOW"), 42.f);
  button(scene, *frame, "Later", "ui/button_blue", "", centred({180.f, -150.f}, {320.f, 124.f}), "RateUsLater",
         call(map, &LevelMap::RateUsLater), t.text("rateLater", "LATER"), 42.f);
  map.rateUsPanel = &root;
  root.SetActive(false);
}

// Follows the same pattern as buildRateUs. Level buttons without data open it through
// LevelMap::ComingSoonMenu.
void buildComingSoon(Scene& scene, GameObject& canvas, LevelMap& map, const ScreenTexts& t) {
  GameObject* frame = nullptr;
  GameObject& root = panel(scene, canvas, "ComingSoonPanel", "coming_soon", kPanelFrame, frame);
  header(scene, *frame, t.text("comingSoonTitle", "COMING SOON"), kPanelFrame);
  picture(scene, *frame, "Compass", "map/compass", centred({0.f, 70.f}, {180.f, 180.f}));
  words(scene, *frame, "Message", t.text("comingSoonText", "These waters are not charted yet."),
        centred({0.f, -60.f}, {780.f, 80.f}), 42.f, kInk);
  button(scene, *frame, "Ok", "ui/button_green", "", centred({0.f, -170.f}, {300.f, 124.f}), "ComingSoonClose",
         call(map, &LevelMap::ComingSoonClose), t.text("ok", "OK"), 48.f);
  // The map keeps the root even while it is inactive, as it needs the pointer to show the panel
  // later.
  map.comingSoonPanel = &root;
  root.SetActive(false);
}

void build(Scene& scene, const MapLayout& layout) {
  // Lives until build() returns, so it also covers the time between adding the LevelMap and
  // filling in its fields.
  const Scene::BuildScope scope(scene);
  SoundManager::create(scene);
  LoadingManager::create(scene);
  scene.createObject("Main Camera").AddComponent<platform::Camera>();
  const ScreenTexts texts(contentRoot() / "texts" / "level_map.json");
  GameObject& canvas = scene.createObject("LevelSelection_Canvas");
  canvas.AddComponent<platform::Canvas>().sortingOrder = kUiOrder;
  // Added before the chart and panels exist, because the builders below write into its fields and
  // bind their buttons to it.
  auto& map = canvas.AddComponent<LevelMap>();
  // Passed as a function, so the connection is looked up at the moment of the call and not fixed
  // when the screen is built.
  map.netConnect = [] { return TimeSource::connected(); };
  map.scrollTable = layout.scroll;
  // The chart comes first and the panels last, so that an open panel covers both the chart and the
  // HUD.
  buildChart(scene, canvas, layout, map, texts);
  buildHud(scene, canvas, map, texts);
  buildRateUs(scene, canvas, map, texts);
  buildComingSoon(scene, canvas, map, texts);
}

}  // namespace

// Pads to two digits, so level 7 is "Level07" and level 80 is "Level80". buildLevels names its
// objects with this too, so both sides stay in step.
std::string LevelMapScreen::buttonName(int level) {
  return fmt::format("Level{}", platform::NumberFormat::twoDigits(level));
}

// Reads the layout at registration, so a broken file is reported before the screen is ever opened,
// and nothing is registered then.
bool LevelMapScreen::registerWith(platform::Engine& engine, std::string& error) {
  auto layout = readLayout(error);
  if (!layout) return false;
  // The builder owns the layout, so it outlives this call. It is passed on as const, so each build
  // of the screen starts from the same values without reading the file again.
  engine.registerScreen(kName, [layout = std::move(*layout)](Scene& scene) { build(scene, layout); });
  return true;
}

}  // namespace deckguard::screens
