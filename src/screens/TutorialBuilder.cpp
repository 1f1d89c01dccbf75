// SPDX-License-Identifier: MIT
#include "screens/TutorialBuilder.h"

#include <array>
#include <map>
#include <string>

#include <fmt/format.h>

#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"
#include "presentation/DragHint.h"
#include "presentation/HintSpotlight.h"
#include "presentation/TutorialManager.h"
#include "screens/UiKit.h"

namespace deckguard::screens {

using platform::GameObject;
using platform::Scene;
using platform::UILayout;
using platform::Vec2;
using namespace kit;

namespace {

// Reads the tutorial's layout and captions from JSON, then lays out the practice targets as world
// objects and the hints as objects on one canvas, and hands both to a TutorialManager. Both
// readers log a broken file and still return usable values, so the build carries on with defaults.
// Each hint starts hidden and is put together from small helpers for its root, caption, pointer
// and dimming. Pointers over the field get their screen point once, during the build; those over
// the buttons and the gift box get functions that report the place later.
constexpr const char* kTargetTag = "Tutorial";
constexpr platform::Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr platform::Color kHintDim{0.02f, 0.05f, 0.1f, 0.55f};
constexpr int kTargetOrder = 700;  // in front of the lane's monsters
constexpr float kTargetHeight = 1.35f;
// World units, like kTargetHitY; build divides both by the target's scale because the hit box is a
// child of the scaled target.
constexpr Vec2 kTargetHit{1.0f, 1.0f};
constexpr float kTargetHitY = 0.95f;  // the board's centre above the waterline

constexpr Vec2 kCaptionAt{0.f, -212.f};  // under the HUD's top row
constexpr Vec2 kCaptionSize{1180.f, 100.f};
constexpr float kCaptionFont = 44.f;
constexpr Vec2 kHandSize{110.f, 192.f};
constexpr Vec2 kArrowSize{110.f, 122.f};
constexpr Vec2 kRingSize{250.f, 250.f};
constexpr float kBobSeconds = 0.45f;
constexpr float kBobHeight = 36.f;
constexpr float kDragSeconds = 1.4f;
constexpr int kDragDots = 7;

// Points are in world units and go through toScreen when a hint needs them. The initial values
// stand when the file can't be read; dragTo also keeps its own when the file leaves it out.
struct Layout {
  struct Target {
    Vec2 at;
    // Picks the sorting layer: lane 3 draws in "MonsterLayer3". readLayout accepts 1 to 5.
    int lane = 1;
  };
  std::vector<Target> targets;
  std::array<Vec2, 2> crocodileHints{Vec2{-1.f, -0.1f}, Vec2{-3.f, -0.1f}};
  Vec2 dragTo{5.f, -1.f};
};

// Accepts exactly two numbers. The reads after the check rely on f.fail not returning; key only
// names the value in the message, so either crocodile's bad point is reported under
// "crocodileHints".
Vec2 readPoint(const content::Fields& f, const nlohmann::json& v, std::string_view key) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) f.fail(key, "must hold [x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

// All or nothing: one bad entry rejects the whole file, and the caller gets the default Layout
// with no targets.
Layout readLayout() {
  Layout l;
  const auto file = contentRoot() / "layouts" / "tutorial.json";
  std::string error;
  const auto json = content::readJsonFile(file, error);
  if (!json) {
    platform::Log::error("{}; the battle tutorial has no shooting targets", error);
    return l;
  }
  try {
    const content::Fields f(*json, file.string());
    f.onlyKnown({"comment", "targets", "crocodileHints", "dragTo"});
    const nlohmann::json& targets = f.array("targets");
    for (std::size_t i = 0; i < targets.size(); ++i) {
      // Counted from 1, so an error in targets[0] is reported as "target 1".
      const content::Fields t(targets[i], fmt::format("{}: target {}", file.string(), i + 1));
      t.onlyKnown({"at", "lane"});
      // Must come before the at("at") below: on a missing key the JSON library throws its own
      // exception type, which the ContentError handler would not catch.
      if (!t.has("at")) t.fail("at", "is missing");
      Layout::Target target{readPoint(t, targets[i].at("at"), "at"), t.integer("lane")};
      if (target.lane < 1 || target.lane > 5) t.fail("lane", "must be a lane from 1 to 5");
      l.targets.push_back(target);
    }
    const nlohmann::json& hints = f.array("crocodileHints");
    // The loop below fills a two-element array by index, so exactly two points are required.
    if (hints.size() != 2) f.fail("crocodileHints", "needs the two crocodiles' points");
    for (std::size_t i = 0; i < 2; ++i) l.crocodileHints[i] = readPoint(f, hints[i], "crocodileHints");
    if (f.has("dragTo")) l.dragTo = readPoint(f, json->at("dragTo"), "dragTo");
  } catch (const content::ContentError& e) {
    platform::Log::error("{}; the battle tutorial has no shooting targets", e.message);
    // A fresh Layout rather than l, which may be half filled: if the third target is bad, the two
    // already pushed are dropped too.
    return Layout{};
  }
  return l;
}

// The hints' captions; a missing or broken file keeps the built-in words.
std::map<std::string, std::string, std::less<>> readCaptions() {
  // These keys are also the hints' object names and the only ones looked up in the file. A new
  // hint needs its entry here first, since build fetches captions without checking that they
  // exist.
  std::map<std::string, std::string, std::less<>> captions{
      {"first_Tutorial", "Tap a target to shoot it!"},
      {"tutorial_Croco_01", "Shoot the crocodile!"},
      {"tutorial_Croco_02", "Keep tapping!"},
      {"second_Tutorial", "Drag the dynamite onto the monsters!"},
      {"boxCollectTutorial", "Tap the gift box!"},
      {"third_Tutorial", "Tap BOOST!"},
      {"tutorial_ForFreezeMonster", "Use your dynamite!"},
  };
  const auto file = contentRoot() / "texts" / "tutorial.json";
  std::string error;
  const auto json = content::readJsonFile(file, error);
  if (!json) {
    platform::Log::error("{}; the hints use their built-in words", error);
    return captions;
  }
  try {
    const content::Fields f(*json, file.string());
    // The built-in words are passed along as the fallback for their own key.
    for (auto& [key, text] : captions) text = f.text(key, text);
  } catch (const content::ContentError& e) {
    platform::Log::error("{}; the hints use their built-in words", e.message);
  }
  return captions;
}

// A point of the screen as a rectangle's place: anchored at the bottom-left corner.
UILayout at(Vec2 screen, Vec2 size) {
  // With both anchors on the same corner, anchoredPosition is the screen point itself and
  // sizeDelta the plain size, so results of toScreen can be passed in unchanged.
  return {.anchorMin = {0.f, 0.f}, .anchorMax = {0.f, 0.f}, .anchoredPosition = screen, .sizeDelta = size};
}

// Inactive from the start, so a hint can be filled with children without showing; it appears when
// its root is activated.
GameObject& hintRoot(Scene& scene, GameObject& canvas, const char* name) {
  GameObject& root = platform::uiObject(scene, canvas, name, kFullScreen);
  root.SetActive(false);
  return root;
}

// Anchored to the middle of the top edge, so the negative y of kCaptionAt measures down from
// there.
void captionPlate(Scene& scene, GameObject& hint, const std::string& text) {
  const UILayout top{
      .anchorMin = {0.5f, 1.f}, .anchorMax = {0.5f, 1.f}, .anchoredPosition = kCaptionAt, .sizeDelta = kCaptionSize};
  GameObject& plate = platform::uiObject(scene, hint, "Caption", top);
  auto& back = plate.AddComponent<platform::Image>();
  back.setSprite("ui/hint/caption");
  // The plate takes no presses, so a tap on it still reaches what lies behind.
  back.raycastTarget = false;
  words(scene, plate, "Words", text, centred({0.f, 6.f}, kCaptionSize), kCaptionFont, kWhite);
}

// A hand that taps: it bobs toward the point its fingertip names (the container's place).
GameObject& tappingHand(Scene& scene, GameObject& parent, const char* name, const UILayout& layout) {
  // Two objects on purpose: the container holds the place and the hand inside it does the bobbing.
  // Whoever moves the container, such as a spotlight's follower, doesn't fight the tween over the
  // same position.
  GameObject& container = platform::uiObject(scene, parent, name, layout);
  // The fingertip (the picture's pivot) sits on the container's centre.
  auto& hand = picture(scene, container, "Hand", "ui/hint/hand",
                       {.pivot = {0.3f, 0.97f}, .anchoredPosition = {0.f, 0.f}, .sizeDelta = kHandSize});
  platform::Tween::moveY(
      hand.gameObject(), -kBobHeight, kBobSeconds,
      {.ease = platform::Ease::InOutSine, .realTime = true, .local = true, .loop = platform::TweenLoop::PingPong});
  return container;
}

// Split like tappingHand, into a container for the place and a picture that moves. The pivot is
// near the picture's bottom edge and starts 20 units above the container's centre, so the arrow
// stays clear of the point it marks.
GameObject& bobbingArrow(Scene& scene, GameObject& parent, const char* name, const UILayout& layout) {
  GameObject& container = platform::uiObject(scene, parent, name, layout);
  auto& arrow = picture(scene, container, "Arrow", "ui/hint/arrow",
                        {.pivot = {0.5f, 0.02f}, .anchoredPosition = {0.f, 20.f}, .sizeDelta = kArrowSize});
  platform::Tween::moveY(
      arrow.gameObject(), 50.f, kBobSeconds,
      {.ease = platform::Ease::InOutSine, .realTime = true, .local = true, .loop = platform::TweenLoop::PingPong});
  return container;
}

// The dimming with its hole and ring, driven by a HintSpotlight on the hint.
HintSpotlight& spotlight(Scene& scene, GameObject& hint, std::function<std::optional<Vec2>()> focus, Vec2 hole) {
  GameObject& dim = platform::uiObject(scene, hint, "Dim", kFullScreen);
  // The component sits on the hint's root, not on Dim, so it belongs to the object that is
  // switched on and off.
  auto& light = hint.AddComponent<HintSpotlight>();
  light.focus = std::move(focus);
  light.hole = hole;
  const std::array<const char*, 4> names{"Left", "Right", "Below", "Above"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Created with no place or size; the spotlight gets the rectangle through shades[i], in the
    // order of the names above.
    GameObject& shade = platform::uiObject(scene, dim, names[i], at({}, {}));
    auto& image = shade.AddComponent<platform::Image>();
    image.color = kHintDim;
    // The dimming is only a picture: presses must pass through it to the thing the hint asks the
    // player to touch.
    image.raycastTarget = false;
    light.shades[i] = shade.GetComponent<platform::UIRect>();
  }
  GameObject& soft = platform::uiObject(scene, dim, "Hole", at({}, hole));
  auto& softImage = soft.AddComponent<platform::Image>();
  softImage.setSprite("ui/hint/hole");
  // The same colour as the four shades, so the soft edge of the hole blends into them without a
  // seam.
  softImage.color = kHintDim;
  softImage.raycastTarget = false;
  light.softHole = soft.GetComponent<platform::UIRect>();
  light.ring =
      picture(scene, dim, "Ring", "ui/hint/ring", at({}, kRingSize)).gameObject().GetComponent<platform::UIRect>();
  return light;
}

// A nested canvas above the dimming, so that a pointer is never dimmed with the battle.
GameObject& aboveDim(Scene& scene, GameObject& hint, const char* name) {
  // The nested canvas sorts at kCanvasOrder + 1, that is 8 against the hints' 7, so its children
  // draw over the dimming whatever the order in which the two were created.
  GameObject& layer = platform::uiObject(scene, hint, name, kFullScreen);
  layer.AddComponent<platform::Canvas>().sortingOrder = TutorialBuilder::kCanvasOrder + 1;
  return layer;
}

}  // namespace

// The result is a snapshot. build stores it in layouts and in the drag's end point, so a camera
// that moves afterwards does not carry those pointers along.
Vec2 TutorialBuilder::toScreen(Vec2 world) {
  const platform::Camera* camera = platform::Camera::main();
  return camera != nullptr ? camera->worldToScreen(world) : platform::Camera::worldToScreen(world, {});
}

// The manager is a component of an object in the scene, so the returned reference lasts only as
// long as that object. The spotlights keep copies of the setup's functions, and whatever those
// capture must outlive the hints.
TutorialManager& TutorialBuilder::build(Scene& scene, const TutorialSetup& setup) {
  const Layout layout = readLayout();
  const auto captions = readCaptions();
  // Dereferences the result of find unchecked: the key must be one of the built-in captions.
  const auto word = [&captions](std::string_view key) { return captions.find(key)->second; };

  GameObject& canvas = scene.createObject("Tutorial_Canvas");
  canvas.AddComponent<platform::Canvas>().sortingOrder = kCanvasOrder;
  GameObject& managerObject = scene.createObject("TutorialManager");
  auto& manager = managerObject.AddComponent<TutorialManager>();

  // Shooting practice: the targets on the field.
  GameObject& targets = scene.createObject("PracticeTargets");
  for (std::size_t i = 0; i < layout.targets.size(); ++i) {
    const auto& t = layout.targets[i];
    GameObject& target = scene.createObject(fmt::format("Target{}", i + 1), &targets);
    target.transform().setPosition({t.at.x, t.at.y, 0.f});
    auto& look = target.AddComponent<platform::SpriteRenderer>();
    look.setSprite("fx/target");
    look.setSortingLayer(fmt::format("MonsterLayer{}", t.lane));
    look.setSortingOrder(kTargetOrder);
    // Scales the art to kTargetHeight whatever its own size; without a sprite, or with one of no
    // height, the scale is left alone and the division avoided.
    if (const platform::Sprite* s = look.sprite(); s != nullptr && s->size.y > 0.f) {
      const float k = kTargetHeight / s->size.y;
      target.transform().setLocalScale({k, k, 1.f});
    }
    GameObject& hit = scene.createObject("Hit", &target);
    hit.setTag(kTargetTag);
    // Dividing by the scale cancels the parent's. A sprite 2.7 high gives k = 0.5, so the box is
    // placed at 0.95 / 0.5 = 1.9 and sized 2 by 2, which comes out in the world as 0.95 and 1 by
    // 1.
    const float k = target.transform().localScale().y;
    hit.transform().setLocalPosition({0.f, kTargetHitY / k, 0.f});
    hit.AddComponent<platform::BoxCollider2D>(Vec2{kTargetHit.x / k, kTargetHit.y / k}).setIsTrigger(true);
    manager.practiceTargets.emplace_back(target);
  }

  // The shooting hint: a hand tapping the first target.
  GameObject& first = hintRoot(scene, canvas, "first_Tutorial");
  // Aims at the board's centre, with the same offset as the hit box. With no targets the hand
  // falls back to the middle of the 1920x1080 screen.
  const Vec2 firstTarget =
      layout.targets.empty() ? Vec2{960.f, 540.f} : toScreen(layout.targets.front().at + Vec2{0.f, kTargetHitY});
  manager.shootingHintPointer = &tappingHand(scene, first, "Pointer", at(firstTarget, {10.f, 10.f}));
  captionPlate(scene, first, word("first_Tutorial"));
  manager.shootingHint = &first;

  // The two crocodiles' hints: an arrow over each one's stop.
  std::array<GameObject*, 2> crocodiles{};
  for (std::size_t i = 0; i < 2; ++i) {
    // One string serves as object name and caption key: i = 0 gives "tutorial_Croco_01".
    const std::string name = fmt::format("tutorial_Croco_0{}", i + 1);
    GameObject& hint = hintRoot(scene, canvas, name.c_str());
    bobbingArrow(scene, hint, "Arrow", at(toScreen(layout.crocodileHints[i]), {10.f, 10.f}));
    captionPlate(scene, hint, word(name));
    crocodiles[i] = &hint;
  }
  manager.firstCrocodileHint = crocodiles[0];
  manager.secondCrocodileHint = crocodiles[1];

  // The dynamite hint: the first explosive button in the clear, a hand dragging from it.
  GameObject& second = hintRoot(scene, canvas, "second_Tutorial");
  // The same function feeds the hole here and the drag's start below, so the hand sets out from
  // the button that is in the clear.
  auto& dynamiteLight = spotlight(scene, second, setup.dynamiteButton, {280.f, 280.f});
  {
    GameObject& layer = aboveDim(scene, second, "Drag");
    auto& drag = layer.AddComponent<DragHint>();
    drag.from = setup.dynamiteButton;
    // Fixed at build time, unlike the start, which is a function.
    drag.to = toScreen(layout.dragTo);
    drag.seconds = kDragSeconds;
    for (int d = 1; d <= kDragDots; ++d) {
      drag.dots.push_back(picture(scene, layer, fmt::format("Dot{}", d), "ui/hint/dot", at({}, {26.f, 26.f}))
                              .gameObject()
                              .GetComponent<platform::UIRect>());
    }
    drag.target = picture(scene, layer, "Target", "ui/hint/ring", at({}, {150.f, 150.f}))
                      .gameObject()
                      .GetComponent<platform::UIRect>();
    // The hand hangs inside the mover with its fingertip on the centre, so moving this one
    // rectangle carries the hand along.
    GameObject& mover = platform::uiObject(scene, layer, "Mover", at({}, {10.f, 10.f}));
    drag.mover = mover.GetComponent<platform::UIRect>();
    drag.hand = &picture(scene, mover, "Hand", "ui/hint/hand",
                         {.pivot = {0.3f, 0.97f}, .anchoredPosition = {0.f, 0.f}, .sizeDelta = kHandSize})
                     .gameObject();
  }
  captionPlate(scene, second, word("second_Tutorial"));
  (void)dynamiteLight;
  manager.dynamiteHint = &second;

  // The collect hint: its pointer, shown a second after the hint, at the box.
  GameObject& box = hintRoot(scene, canvas, "boxCollectTutorial");
  // Made before the spotlight so that the pointer is the hint's first child; its own canvas still
  // keeps it above the dimming.
  GameObject& boxPointer = aboveDim(scene, box, "Pointer");
  GameObject& boxHand = tappingHand(scene, boxPointer, "Tap", at({}, {10.f, 10.f}));
  auto& boxLight = spotlight(scene, box, setup.giftBox, {300.f, 340.f});
  // The container is handed over, not the hand, whose height belongs to the bobbing tween. The
  // offset is 40 right and 40 down.
  boxLight.followers[0] = {boxHand.GetComponent<platform::UIRect>(), {40.f, -40.f}};
  captionPlate(scene, box, word("boxCollectTutorial"));
  manager.giftBoxHint = &box;
  // The whole layer, not just the hand, so the pointer can be shown and hidden apart from its
  // hint.
  manager.giftBoxHintPointer = &boxPointer;

  // The boost hint: the boost button in the clear, an arrow over it.
  GameObject& third = hintRoot(scene, canvas, "third_Tutorial");
  auto& boostLight = spotlight(scene, third, setup.boostButton, {270.f, 270.f});
  GameObject& boostLayer = aboveDim(scene, third, "Point");
  GameObject& boostArrow = bobbingArrow(scene, boostLayer, "Arrow", at({}, {10.f, 10.f}));
  boostLight.followers[0] = {boostArrow.GetComponent<platform::UIRect>(), {0.f, 115.f}};
  captionPlate(scene, third, word("third_Tutorial"));
  manager.boostHint = &third;

  // Shown by no rule of the game; its caption is ready for the screens that may use it.
  GameObject& freeze = hintRoot(scene, canvas, "tutorial_ForFreezeMonster");
  captionPlate(scene, freeze, word("tutorial_ForFreezeMonster"));
  manager.freezeHint = &freeze;

  return manager;
}

}  // namespace deckguard::screens
