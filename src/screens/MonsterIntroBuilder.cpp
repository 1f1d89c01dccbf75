// SPDX-License-Identifier: MIT
#include "screens/MonsterIntroBuilder.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "monsters/MonsterController.h"
#include "monsters/MonsterIntro.h"
#include "monsters/MonsterIntroSlides.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UIRect.h"
#include "screens/UiKit.h"

namespace deckguard::screens {

using platform::GameObject;
using platform::Scene;
using platform::Vec2;
using namespace kit;

namespace {

constexpr Vec2 kBoxSize{1500.f, 460.f};
constexpr float kBoxY = 40.f;
// Used with both signs: the monster's box waits at the left, the player's at the right. The box is
// 1500 wide, so its near edge is then 1150 units from the centre.
constexpr float kHiddenX = 1900.f;  // off the screen's side
constexpr Vec2 kBubbleAt{220.f, -10.f};
constexpr Vec2 kBubbleSize{1000.f, 378.f};
// One entry per label in the bubble, from top to bottom and 72 apart, just over the label height
// of 70. The number of entries decides how many labels box() makes.
constexpr std::array<float, 3> kLineY{98.f, 26.f, -46.f};
constexpr Vec2 kLineSize{900.f, 70.f};
constexpr float kLineFont = 44.f;
constexpr Vec2 kPortraitAt{-540.f, 0.f};
constexpr Vec2 kPortraitSize{330.f, 330.f};
constexpr float kNameY = -205.f;
constexpr float kNameFont = 48.f;
constexpr Vec2 kRibbonAt{-540.f, 205.f};
constexpr Vec2 kRibbonSize{330.f, 132.f};
constexpr float kContinueFont = 30.f;
constexpr platform::Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr platform::Color kPanelDim{0.02f, 0.05f, 0.1f, 0.35f};

// The initial values are the built-in words, used where the file gives none. `names` and `texts`
// are both indexed by kind number and have one entry for each kind.
struct IntroTexts {
  std::string title = "NEW MONSTER!";
  std::string more = "Tap to go on";
  std::vector<std::string> names;
  std::vector<std::string> texts;  // by kind number
  std::vector<std::string> playerLines{"Not on my ship!"};
};

// Starts from the built-in words and overwrites them one by one, so the panel can be built even
// when the file is missing or faulty. An error part way keeps what was read before it: if kind 3
// has no entry, kinds below 3 have the file's words, while kind 3 and those after it keep their
// type name and an empty description.
IntroTexts readTexts() {
  IntroTexts w;
  const auto& kinds = MonsterController::monsterTypeNames();
  // Gives both lists their full length before the file is opened. The indexing by kind below and
  // in build() relies on that, even after an early return.
  for (const auto kind : kinds) {
    w.names.emplace_back(kind);
    w.texts.emplace_back();
  }
  const auto file = contentRoot() / "texts" / "monster_intro.json";
  std::string error;
  const auto json = content::readJsonFile(file, error);
  if (!json) {
    platform::Log::error("{}; the new-monster panel has no descriptions", error);
    return w;
  }
  try {
    const content::Fields f(*json, file.string());
    f.onlyKnown({"comment", "title", "continue", "kinds", "playerLines"});
    w.title = f.text("title", w.title);
    w.more = f.text("continue", w.more);
    if (!f.has("kinds") || !json->at("kinds").is_object()) f.fail("kinds", "must be an object of kinds");
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      const std::string name(kinds[k]);
      // Checked before at() is used, so a missing kind is reported as a content error with its
      // name and is handled by the catch below.
      if (!json->at("kinds").contains(name)) f.fail("kinds", fmt::format("has no entry for {}", name));
      const content::Fields kind(json->at("kinds").at(name), fmt::format("{}: kinds: {}", file.string(), name));
      kind.onlyKnown({"name", "text"});
      w.names[k] = kind.text("name");
      w.texts[k] = kind.text("text");
    }
    // Collected apart and moved over only when each entry has proved to be a text. A bad entry or
    // an empty array leaves the built-in line, so the player always has something to say.
    std::vector<std::string> lines;
    for (const auto& line : f.array("playerLines")) {
      if (!line.is_string()) f.fail("playerLines", "must hold texts");
      lines.push_back(line.get<std::string>());
    }
    if (!lines.empty()) w.playerLines = std::move(lines);
  } catch (const content::ContentError& e) {
    platform::Log::error("{}; the new-monster panel keeps its built-in words", e.message);
  }
  return w;
}

std::string portraitOf(std::string_view kind) {
  std::string name(kind);
  // The lambda takes an unsigned char because tolower is undefined for negative values, which a
  // plain char can hold. A kind named "Abc" gives "ui/portraits/abc".
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return fmt::format("ui/portraits/{}", name);
}

// A full-screen screen that dims the battle and closes on a tap, with the box sliding in.
GameObject& screen(Scene& scene, GameObject& canvas, const char* name, const char* reported, const char* handler,
                   std::function<void()> close) {
  GameObject& root = platform::uiObject(scene, canvas, name, kFullScreen);
  root.AddComponent<platform::Image>().color = kPanelDim;
  root.AddComponent<platform::Panel>().name = reported;
  // The button is on the full-screen root, whose dimming image takes the taps, so a tap anywhere
  // closes the screen.
  root.AddComponent<platform::Button>().bind(handler, std::move(close));
  root.SetActive(false);
  return root;
}

// The bubble with its lines; returns the slides that type into them.
MonsterIntroSlides& box(Scene& scene, GameObject& root, float hiddenX, const std::string& more) {
  // The box is built at its hidden place, and the same x is stored in `to`. The 0 in `startPos` is
  // the middle of the screen, so the two fields hold the ends of the slide.
  GameObject& b = platform::uiObject(scene, root, "Box", centred({hiddenX, kBoxY}, kBoxSize));
  auto& slides = b.AddComponent<MonsterIntroSlides>();
  slides.startPos = 0.f;
  slides.to = hiddenX;
  GameObject& bubble = platform::uiObject(scene, b, "Bubble", centred(kBubbleAt, kBubbleSize));
  slides.target = &bubble;
  auto& back = bubble.AddComponent<platform::Image>();
  back.setSprite("ui/dialogue/bubble");
  // Leaves taps on the bubble to the full-screen button behind it.
  back.raycastTarget = false;
  for (std::size_t i = 0; i < kLineY.size(); ++i) {
    auto& line =
        words(scene, bubble, fmt::format("Line{}", i + 1), "", centred({0.f, kLineY[i]}, kLineSize), kLineFont, kInk);
    line.outlineWidth = 0.f;
    // The first label is the typed one; the others are added from top to bottom, and that order is
    // the order of the lines.
    if (i == 0) {
      slides.typedLabel = &line;
    } else {
      slides.nextLines.push_back(&line);
    }
  }
  auto& hint = words(scene, bubble, "Continue", more, centred({300.f, -112.f}, {320.f, 44.f}), kContinueFont,
                     platform::Color{0.35f, 0.55f, 0.75f, 1.f});
  hint.outlineWidth = 0.f;
  return slides;
}

// A portrait in its frame with the name under it.
GameObject& portrait(Scene& scene, GameObject& parent, const std::string& name, const std::string& sprite,
                     const std::string& label) {
  // Placed at the parent's centre, so the caller's holder decides where the portrait stands. The
  // face is 0.86 of the frame, about 284 of 330 units, and is added after it to be drawn on top.
  GameObject& p = platform::uiObject(scene, parent, name, centred({}, kPortraitSize));
  picture(scene, p, "Frame", "ui/dialogue/portrait_frame", centred({}, kPortraitSize));
  picture(scene, p, "Face", sprite, centred({}, kPortraitSize * 0.86f));
  words(scene, p, "Name", label, centred({0.f, kNameY}, {520.f, 70.f}), kNameFont, kWhite);
  return p;
}

}  // namespace

// The MonsterIntro component gets an object of its own outside the canvas, so hiding either screen
// does not deactivate it. The scene owns everything made here; the returned reference and the
// stored pointers own nothing.
MonsterIntro& MonsterIntroBuilder::build(Scene& scene) {
  const IntroTexts texts = readTexts();
  GameObject& canvas = scene.createObject("Intro_Canvas");
  canvas.AddComponent<platform::Canvas>().sortingOrder = kCanvasOrder;
  auto& intro = scene.createObject("MonsterIntro").AddComponent<MonsterIntro>();
  // The close callbacks hold this Ref and test it before use, so a tap that finds it empty does
  // nothing.
  const platform::Ref<MonsterIntro> ref(intro);

  // The new-monster panel: its box holds a picture per kind, kind k at k - 1.
  GameObject& monsterScreen = screen(scene, canvas, "NewMonsterScreen", "new_monster", "HideThis", [ref] {
    if (ref) ref->HideThis();
  });
  MonsterIntroSlides& monsterBox = box(scene, monsterScreen, -kHiddenX, texts.more);
  monsterBox.intro = &intro;
  // Element k - 1 is kind k's description; kind 0 is shown as kind 1.
  monsterBox.textTobeFilled.assign(texts.texts.begin() + 1, texts.texts.end());
  GameObject& pictures =
      platform::uiObject(scene, monsterBox.gameObject(), "Pictures", centred(kPortraitAt, kPortraitSize));
  const auto& kinds = MonsterController::monsterTypeNames();
  // Starts at 1 to match the descriptions above: a picture and its text share the same index, so
  // both must skip the same kinds. All pictures stand in the same place and start hidden, so that
  // one can be shown at a time.
  for (std::size_t k = 1; k < kinds.size(); ++k) {
    GameObject& kind = portrait(scene, pictures, std::string(kinds[k]), portraitOf(kinds[k]), texts.names[k]);
    kind.SetActive(false);
    intro.monsterPictures.push_back(&kind);
  }
  // Added after the pictures so that it lies over them: its lower edge is at y = 139, while the
  // portrait's top reaches 165.
  GameObject& ribbon = platform::uiObject(scene, monsterBox.gameObject(), "Ribbon", centred(kRibbonAt, kRibbonSize));
  picture(scene, ribbon, "Back", "ui/dialogue/ribbon", centred({}, kRibbonSize));
  words(scene, ribbon, "Title", texts.title, centred({0.f, 8.f}, kRibbonSize), 46.f, kWhite);
  intro.newMonsterScreen = &monsterScreen;
  intro.monsterSlides = &monsterBox;

  // The player's dialogue.
  GameObject& playerScreen = screen(scene, canvas, "PlayerDialogueScreen", "player_dialogue", "HidePlayer", [ref] {
    if (ref) ref->HidePlayer();
  });
  // The positive x makes this box wait at the right, opposite the monster's.
  MonsterIntroSlides& playerBox = box(scene, playerScreen, kHiddenX, texts.more);
  playerBox.intro = &intro;
  playerBox.playerDialogue = true;
  playerBox.playerTextTobeFilled = texts.playerLines;
  // A holder at the portrait's place, needed because portrait() centres itself in its parent.
  // There is only one face here, so it stays active and appears with the screen.
  GameObject& face = platform::uiObject(scene, playerBox.gameObject(), "Portrait", centred(kPortraitAt, kPortraitSize));
  portrait(scene, face, "Player", "ui/portraits/player", "You");
  intro.playerDialogueScreen = &playerScreen;
  intro.playerSlides = &playerBox;
  return intro;
}

}  // namespace deckguard::screens
