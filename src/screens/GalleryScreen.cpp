// SPDX-License-Identifier: MIT
#include "screens/GalleryScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "foundation/LoadingManager.h"
#include "foundation/ProgressKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/ProgressStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"
#include "screens/CaptionLabel.h"
#include "screens/GameScreen.h"
#include "screens/RigBuilder.h"
#include "screens/Screens.h"

namespace deckguard::screens {

namespace {

using platform::GameObject;
using platform::Scene;
using platform::UILayout;
using platform::Vec2;

// Reads the gallery's layout file and builds a screen of sprites, rigs and sample controls from
// it. registerWith reads the file once and moves the result into the screen's builder, so a broken
// file shows at registration and not when the screen opens. The readers report bad fields by
// throwing ContentError, which readLayout turns into an error text. On opening, buildField places
// the world objects and buildPanel the UI, whose play button selects the next level before it
// loads the battle.
struct Placed {
  std::string name;  // a sprite or a rig
  Vec2 at;
  std::string layer;
  int order = 0;
};

// The icons are bare names, to which buildPanel adds the sprite folder. barFill is a share of the
// bar, and its default of one half stands when the file does not give it.
struct GalleryLayout {
  std::vector<Placed> scenery;
  std::vector<Placed> figures;
  std::vector<std::string> icons;
  float barFill = 0.5f;
};

// Accepts exactly two numbers: [3, -1.5] gives {3, -1.5}, while [3] or [3, "1"] fails. The size is
// tested first so that v[0] and v[1] are not touched on a shorter array, and the reads below rely
// on fail leaving the function by an exception.
Vec2 readPoint(const content::Fields& f, std::string_view key) {
  const auto& v = f.array(key);
  if (v.size() != 2 || !v[0].is_number() || !v[1].is_number()) f.fail(key, "must be [x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

// One reader serves both lists; nameKey says whether an entry names a sprite or a rig. Entries are
// labelled from 0 in error messages, such as "figures 0", and a missing order counts as 0.
std::vector<Placed> readPlaced(const content::Fields& root, std::string_view key, std::string_view nameKey) {
  std::vector<Placed> out;
  const auto& list = root.array(key);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const content::Fields f(list[i], fmt::format("{} {}", key, i));
    out.push_back({f.text(nameKey), readPoint(f, "at"), f.text("layer"), f.integer("order", 0)});
  }
  return out;
}

// On failure the error text comes from readJsonFile when the file cannot be read as JSON, or from
// the catch below, which puts the file's path before the message.
std::optional<GalleryLayout> readLayout(std::string& error) {
  const auto file = contentRoot() / "layouts" / "gallery.json";
  const auto json = content::readJsonFile(file, error);
  if (!json) return std::nullopt;
  try {
    const content::Fields f(*json, "the gallery");
    GalleryLayout layout;
    layout.scenery = readPlaced(f, "scenery", "sprite");
    layout.figures = readPlaced(f, "figures", "rig");
    for (const auto& icon : f.array("icons")) {
      // The type is tested before get, because the JSON library throws its own exception type on a
      // mismatch and the catch below takes only ContentError.
      if (!icon.is_string()) f.fail("icons", "must list icon names");
      layout.icons.push_back(icon.get<std::string>());
    }
    layout.barFill = f.number("barFill", layout.barFill);
    return layout;
  } catch (const content::ContentError& e) {
    error = fmt::format("{}: {}", file.string(), e.message);
    return std::nullopt;
  }
}

// The level after the highest won, from level 2 on (level 1 is the tutorial's) and at most
// the last level there is.
int nextLevel() {
  constexpr int kFirstOpenLevel = 2;
  std::string error;
  // Starting at the first open level keeps the upper bound from falling below the lower one, which
  // std::clamp requires, even when the content cannot be loaded.
  int last = kFirstOpenLevel;
  if (const GameContent* game = GameScreen::content(error)) {
    // Taking the maximum makes the result independent of the order in which the levels are listed.
    for (const auto& level : game->levels) last = std::max(last, level.levelNumber);
  }
  // With 30 levels, a stored 0 gives 1 and is raised to 2, a stored 7 gives 8, and a stored 30
  // gives 31 and is lowered to 30.
  return std::clamp(platform::ProgressStore::GetInt(keys::Stage1ClearLevel) + 1, kFirstOpenLevel, last);
}

void buildField(Scene& scene, const GalleryLayout& layout) {
  scene.createObject("Main Camera").AddComponent<platform::Camera>();
  GameObject& field = scene.createObject("Field");
  for (const Placed& s : layout.scenery) {
    GameObject& o = scene.createObject(s.name, &field);
    o.transform().setPosition({s.at.x, s.at.y, 0.f});
    auto& r = o.AddComponent<platform::SpriteRenderer>();
    r.setSprite(s.name);
    r.setSortingLayer(s.layer);
    r.setSortingOrder(s.order);
  }
  for (const Placed& fig : layout.figures) {
    GameObject& o = scene.createObject(fig.name, &field);
    o.transform().setPosition({fig.at.x, fig.at.y, 0.f});
    // A rig that cannot be built costs a warning and leaves its object without a figure; the
    // remaining figures are still placed.
    if (!RigBuilder::build(scene, o, fig.name, fig.layer)) platform::Log::warning("gallery: no rig {}", fig.name);
  }
}

void buildPanel(Scene& scene, const GalleryLayout& layout) {
  GameObject& canvas = scene.createObject("Gallery_Canvas");
  canvas.AddComponent<platform::Canvas>();

  // Anchors and pivot all lie at the top left, so the panel keeps its distance of 40 from the left
  // and 90 from the top whatever the canvas size.
  GameObject& panel = uiObject(scene, canvas, "Panel",
                               {.anchorMin = {0.f, 1.f},
                                .anchorMax = {0.f, 1.f},
                                .pivot = {0.f, 1.f},
                                .anchoredPosition = {40.f, -90.f},
                                .sizeDelta = {760.f, 520.f}});
  panel.AddComponent<platform::Image>().setSprite("ui/panel");
  GameObject& header = uiObject(scene, panel, "Header",
                                {.anchorMin = {0.5f, 1.f}, .anchorMax = {0.5f, 1.f}, .sizeDelta = {480.f, 110.f}});
  header.AddComponent<platform::Image>().setSprite("ui/panel_header");
  captionLabel(scene, header, "Title", {.sizeDelta = {460.f, 90.f}}, "Gallery", 56.f);

  // These two labels show fixed samples of the number formats and have nothing to do with the
  // player's progress.
  captionLabel(scene, panel, "Level", {.anchoredPosition = {-180.f, 140.f}, .sizeDelta = {300.f, 70.f}},
               fmt::format("Level {}", platform::NumberFormat::twoDigits(3)), 44.f);
  captionLabel(scene, panel, "Multi", {.anchoredPosition = {180.f, 140.f}, .sizeDelta = {300.f, 70.f}},
               platform::NumberFormat::times(3), 56.f);

  GameObject& bar = uiObject(scene, panel, "Bar", {.anchoredPosition = {0.f, 50.f}, .sizeDelta = {600.f, 48.f}});
  bar.AddComponent<platform::Image>().setSprite("ui/bar_frame");
  // Stretched to the bar and 12 smaller on both axes, the fill measures 588 by 36 in the 600 by 48
  // frame, a margin of 6 on every side.
  GameObject& fill =
      uiObject(scene, bar, "Fill", {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {-12.f, -12.f}});
  auto& fillImage = fill.AddComponent<platform::Image>();
  fillImage.setSprite("ui/bar_fill_gold");
  // A filled image shows the share given by fillAmount, so the rectangle itself keeps its full
  // size.
  fillImage.type = platform::Image::Type::Filled;
  fillImage.fillAmount = layout.barFill;

  GameObject& view = uiObject(scene, panel, "Icons", {.anchoredPosition = {0.f, -60.f}, .sizeDelta = {640.f, 120.f}});
  view.AddComponent<platform::RectMask>();
  constexpr float kIconStep = 120.f;
  // The strip is as long as its icons need, for example 960 for eight, and starts at the view's
  // left edge. The view is 640 wide, so five whole icons and part of a sixth fit before the mask
  // cuts the strip.
  GameObject& strip = uiObject(scene, view, "Content",
                               {.anchorMin = {0.f, 0.5f},
                                .anchorMax = {0.f, 0.5f},
                                .pivot = {0.f, 0.5f},
                                .sizeDelta = {kIconStep * static_cast<float>(layout.icons.size()), 110.f}});
  for (std::size_t i = 0; i < layout.icons.size(); ++i) {
    // Each icon is centred in its own step: the first at 60, the second at 180. At 96 wide they
    // leave gaps of 24.
    GameObject& icon = uiObject(scene, strip, "Icon",
                                {.anchorMin = {0.f, 0.5f},
                                 .anchorMax = {0.f, 0.5f},
                                 .anchoredPosition = {kIconStep * (static_cast<float>(i) + 0.5f), 0.f},
                                 .sizeDelta = {96.f, 96.f}});
    auto& image = icon.AddComponent<platform::Image>();
    image.setSprite("ui/icons/" + layout.icons[i]);
    image.preserveAspect = true;
  }
  auto& scroll = view.AddComponent<platform::ScrollView>();
  scroll.content = strip.GetComponent<platform::UIRect>();
  scroll.vertical = false;
  // The snap distance must equal the step used for the strip's width and the icons' positions, or
  // the strip would come to rest between icons. There is one page per icon.
  scroll.snapSpacing = kIconStep;
  scroll.pageCount = static_cast<int>(layout.icons.size());

  GameObject& button =
      uiObject(scene, panel, "Button", {.anchoredPosition = {-175.f, -190.f}, .sizeDelta = {320.f, 110.f}});
  button.AddComponent<platform::Image>().setSprite("ui/button_green");
  auto& b = button.AddComponent<platform::Button>();
  b.pressedSprite = platform::SpriteLibrary::find("ui/button_green_pressed");
  b.disabledSprite = platform::SpriteLibrary::find("ui/button_disabled");
  b.clickSound = true;
  // The count lives on the heap because the handler runs after this function has returned. A
  // shared pointer also lets a lambda that is not mutable change it, and keeps one count should
  // the handler be copied.
  auto count = std::make_shared<int>(0);
  auto& caption = captionLabel(scene, button, "Caption", {.sizeDelta = {300.f, 90.f}}, "Tap me", 44.f);
  // The caption is a child of the button that holds this handler, so the captured reference refers
  // to a label in the button's own tree. The count goes up before it is printed: the first tap
  // shows "Tapped 1".
  b.bind("GalleryTap", [count, &caption] { caption.setText(fmt::format("Tapped {}", ++*count)); });

  // Until the level map exists, the gallery is where the game opens: this button plays the
  // next level to win.
  GameObject& play = uiObject(scene, panel, "Play", {.anchoredPosition = {175.f, -190.f}, .sizeDelta = {320.f, 110.f}});
  play.AddComponent<platform::Image>().setSprite("ui/button_orange");
  auto& p = play.AddComponent<platform::Button>();
  p.pressedSprite = platform::SpriteLibrary::find("ui/button_orange_pressed");
  p.clickSound = true;
  captionLabel(scene, play, "Caption", {.sizeDelta = {300.f, 90.f}},
               fmt::format("Play {}", platform::NumberFormat::twoDigits(nextLevel())), 44.f);
  p.bind(GalleryScreen::kPlayHandler, [] {
    std::string error;
    // The level is worked out again at the tap, not taken from the caption, which was written when
    // the screen was built. Loading follows a successful selection only; otherwise the gallery
    // stays open and the reason is logged.
    if (selectLevel(nextLevel(), error)) {
      LoadingManager::loadScreen(LoadingManager::kGame);
    } else {
      platform::Log::error("gallery: cannot start a battle: {}", error);
    }
  });
}

}  // namespace

bool GalleryScreen::registerWith(platform::Engine& engine, std::string& error) {
  auto layout = readLayout(error);
  if (!layout) return false;
  // The layout is moved into the closure because the builder runs later, when the local variable
  // is gone.
  engine.registerScreen(kName, [layout = std::move(*layout)](Scene& scene) {
    buildField(scene, layout);
    buildPanel(scene, layout);
  });
  return true;
}

}  // namespace deckguard::screens
