// SPDX-License-Identifier: MIT
#include "screens/BattlePanelsBuilder.h"

#include <fmt/format.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/AllWeapons.h"
#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "foundation/OptionSwitches.h"
#include "foundation/PlayerOptions.h"
#include "foundation/Services.h"
#include "foundation/SoundClips.h"
#include "foundation/SoundManager.h"
#include "foundation/SoundSettings.h"
#include "foundation/TextOutline.h"
#include "monsters/MonsterController.h"
#include "panels/BattlePanels.h"
#include "panels/FocusPause.h"
#include "panels/ObjectivesPanel.h"
#include "panels/SpeedButton.h"
#include "panels/TallyEvents.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleSettingsLoader.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/CentredRow.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UIRect.h"
#include "player/WeaponCatalog.h"
#include "presentation/HudArrangement.h"
#include "presentation/ResultSequence.h"
#include "presentation/UnscaledParticles.h"
#include "screens/GameScreen.h"
#include "screens/HudLayout.h"
#include "screens/MonsterTemplates.h"
#include "screens/OptionsPanelBuilder.h"
#include "screens/RigBuilder.h"

namespace deckguard::screens {

using platform::Button;
using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::Label;
using platform::Scene;
using platform::UILayout;
using platform::Vec2;

namespace {

// ---- Layout values (design units, 1920x1080; positions from the parent's centre) ----

constexpr Color kDim{0.02f, 0.05f, 0.1f, 0.6f};
// Ink has two jobs: text() uses it as the outline colour of each label, and words that sit
// directly on a cream panel take it as their fill.
constexpr Color kInk{0.227f, 0.133f, 0.188f, 1.f};
constexpr Color kGold{1.f, 0.824f, 0.247f, 1.f};
constexpr Color kCream{1.f, 0.953f, 0.863f, 1.f};
constexpr Color kWreckTint{0.42f, 0.36f, 0.36f, 1.f};
constexpr float kOutline = kTextOutline;

// The pause and revive panels share this frame and place their children by fixed offsets from its
// centre, so a smaller frame needs those offsets checked. Its half extents are 450 by 310; the
// lowest button, revive's at y -210 and 120 tall, ends at -270.
constexpr Vec2 kSmallFrame{900.f, 620.f};
// The settings: the sound switches at the left, the player's options at the right.
constexpr Vec2 kSettingsFrame{1760.f, 900.f};
// The middle of the sound column: a switch's word is centred 100 to the left of it and its button
// 150 to the right, which gives x -660 and -410.
constexpr float kSoundColumnX = -560.f;
constexpr OptionRowsLayout kOptionRows{.at = {280.f, 300.f}, .width = 1000.f, .spacing = 84.f};  // inside the stitch
constexpr Vec2 kResultFrame{1120.f, 940.f};
constexpr Vec2 kHeaderSize{760.f, 140.f};
constexpr Vec2 kButtonSize{200.f, 130.f};
constexpr Vec2 kRoundButton{130.f, 130.f};
constexpr Vec2 kIconSize{80.f, 80.f};
constexpr float kTitleFont = 64.f;
constexpr float kTextFont = 48.f;
constexpr float kSmallFont = 36.f;
constexpr float kCountdownFont = 150.f;
constexpr float kResultFont = 90.f;
constexpr float kNoteFont = 30.f;                          // why a control cannot act now
constexpr Color kNoteColour{0.761f, 0.169f, 0.239f, 1.f};  // in red ink on the cream panel

// The objectives panel.
constexpr Vec2 kObjectivesFrame{1200.f, 560.f};
// The monsters' icons fill an area between the numbers and the weapons: one row while they
// fit, more rows and smaller icons when a level brings many kinds.
constexpr float kMonsterRowY = 20.f;
constexpr Vec2 kMonsterArea{1100.f, 240.f};
constexpr Vec2 kMonsterIcon{110.f, 110.f};
// The step between icon centres: 130 against icons 110 wide leaves 20 between neighbours. The
// count label's width is derived from this value, less 10, so that counts side by side do not
// touch.
constexpr float kMonsterSpacing = 130.f;
// A row needs room for the count under the icon as well. The icon reaches 55 above its centre and
// the count ends 100 below it, 155 in all, so a step of 160 keeps the rows apart.
constexpr float kMonsterRowSpacing = 160.f;
// Measured to keep the ammunition numbers inside the frame: they end 90 below an icon's centre, at
// -260, and the frame's lower edge is at -280.
constexpr float kWeaponRowY = -170.f;
constexpr Vec2 kWeaponIcon{170.f, 100.f};
constexpr float kWeaponSpacing = 210.f;
constexpr int kMonsterIcons = MonsterController::kMonsterTypeCount;

// The result panel, from its centre: the ship under the header, the result words under the
// ship, then the one coin total, the tally bars and the ways out, each clear of the others.
constexpr float kHeaderY = 400.f;
constexpr Vec2 kPictureAt{-470.f, 400.f};
constexpr Vec2 kPictureSize{120.f, 120.f};
constexpr Vec2 kShipAt{0.f, 205.f};
constexpr Vec2 kShipSize{420.f, 243.f};  // the whole ship's picture (ui/result/ship), aspect kept
constexpr Vec2 kSpinnerAt{0.f, 205.f};
constexpr Vec2 kSpinnerSize{520.f, 520.f};
constexpr Vec2 kShineSize{140.f, 140.f};
constexpr Vec2 kResultTextAt{0.f, 28.f};
constexpr Vec2 kWreckTextAt{0.f, 30.f};
constexpr float kResultTextFont = 70.f;  // the defeat's words grow to 1.6 times this
constexpr float kTotalY = -72.f;
constexpr Vec2 kTotalSize{420.f, 90.f};
constexpr float kBarsY = -200.f;
// The bars are 180 wide, so 20 stays between them. Their name labels are 200 wide and fill the
// step exactly; wider names need a wider step.
constexpr float kBarSpacing = 200.f;
constexpr Vec2 kBarSize{180.f, 96.f};
constexpr float kBarNameFont = 32.f;
constexpr float kWaysOutY = -335.f;
constexpr Vec2 kWayOutSize{190.f, 104.f};
// CentredRow places the ways out with this gap. The x values given when the buttons are built are
// only their starting places.
constexpr float kWaysOutGap = 30.f;
constexpr float kNoVideoY = -268.f;
constexpr float kResultCanvasShake = 100.f;  // canvas units per unit of shake intensity

constexpr std::string_view kTallyController = "result_panel";
constexpr std::string_view kBurstEffect = "victory_burst";

// ---- The panels' words ----

struct Words {
  // These words are also the fallback for each single key, as readWords() passes the current value
  // along when it asks for the text. A file may therefore replace just some of them.
  std::string pause = "PAUSED", settings = "SETTINGS", music = "Music", sound = "Sound";
  std::string revive = "REVIVE?", reviveButton = "REVIVE", objectives = "OBJECTIVES";
  std::string arena = "ARENA", level = "LEVEL", victory = "VICTORY!", defeat = "WRECKED!";
  // The word for the bonus bar is read from the key "double", not "bonus".
  std::string kill = "Kills", loot = "Loot", multi = "Multi", health = "Health", bonus = "Bonus";
  std::string total = "TOTAL", doubleCoins = "x2";
  std::string noPotions = "No potions left", noVideo = "No video ready";
};

// content/texts/battle_panels.json; a missing or broken file keeps the built-in words.
Words readWords() {
  Words w;
  const auto file = contentRoot() / "texts" / "battle_panels.json";
  std::string error;
  const auto json = content::readJsonFile(file, error);
  if (!json) {
    platform::Log::error("{}; the battle panels use their built-in words", error);
    return w;
  }
  try {
    const content::Fields f(*json, file.string());
    // A new word must be added in three places: a member of Words, this list of accepted keys, and
    // the table below, whose size is written out. "comment" is accepted here but fills no word, so
    // the file can carry a remark.
    f.onlyKnown({"comment",    "pause",  "settings", "music",   "sound",       "revive",    "reviveButton",
                 "objectives", "arena",  "level",    "victory", "defeat",      "kill",      "loot",
                 "multi",      "health", "double",   "total",   "doubleCoins", "noPotions", "noVideo"});
    const std::array<std::pair<std::string_view, std::string*>, 20> fields{{
        {"pause", &w.pause},
        {"settings", &w.settings},
        {"music", &w.music},
        {"sound", &w.sound},
        {"revive", &w.revive},
        {"reviveButton", &w.reviveButton},
        {"objectives", &w.objectives},
        {"arena", &w.arena},
        {"level", &w.level},
        {"victory", &w.victory},
        {"defeat", &w.defeat},
        {"kill", &w.kill},
        {"loot", &w.loot},
        {"multi", &w.multi},
        {"health", &w.health},
        {"double", &w.bonus},
        {"total", &w.total},
        {"doubleCoins", &w.doubleCoins},
        {"noPotions", &w.noPotions},
        {"noVideo", &w.noVideo},
    }};
    // The table points into w, so each pass overwrites one member directly. A ContentError can
    // therefore leave w partly replaced.
    for (const auto& [key, target] : fields) *target = f.text(key, *target);
  } catch (const content::ContentError& e) {
    platform::Log::error("{}; the battle panels use their built-in words", e.message);
    // Returns a fresh set instead of w, which may already hold some words from the file. The
    // panels then show one consistent set and not a mixture.
    return Words{};
  }
  return w;
}

// ---- Small builders ----

// After an option changed in the battle's settings: the HUD as the options now say.
void relayHud(Scene& scene) {
  // The HUD is looked up by name at each call, so nothing is kept that could outlive it. Without
  // the canvas or its arrangement the call does nothing.
  if (GameObject* hud = scene.find("HUD_Canvas")) {
    if (auto* layout = hud->GetComponent<HudArrangement>()) layout->apply();
  }
}

// A sprite that may not be drawn (a button without a pressed look): nothing, quietly.
const platform::Sprite* optionalSprite(std::string_view name) {
  // Walks the whole library by name, which is acceptable while building but not for use in every
  // frame. The result points at the library's own sprite, so the caller does not own it.
  for (const platform::Sprite& sprite : platform::SpriteLibrary::all()) {
    if (sprite.name == name) return &sprite;
  }
  return nullptr;
}

// The base of the other small builders: each object they make gets its UIRect here, before any
// other component. Code further down relies on that when it fetches the rect of a finished button
// or label without a check.
GameObject& ui(Scene& scene, GameObject& parent, std::string name, const UILayout& layout) {
  GameObject& o = scene.createObject(std::move(name), &parent);
  o.AddComponent<platform::UIRect>().setLayout(layout);
  return o;
}

// Sets only the place and the size, leaving anchors and pivot at the layout's defaults, so `at`
// counts from the middle of the parent.
UILayout centred(Vec2 at, Vec2 size) { return {.anchoredPosition = at, .sizeDelta = size}; }
// The anchors lie on the parent's opposite corners and nothing is added to the size, so the rect
// follows the parent's whole area instead of a fixed 1920x1080.
constexpr UILayout kFullScreen{.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {0.f, 0.f}};

// An empty sprite name leaves the image without a picture, for callers that set one later. The
// image does not take presses, so an icon lying on a button does not block that button.
Image& picture(Scene& scene, GameObject& parent, std::string name, std::string_view sprite, const UILayout& layout) {
  auto& image = ui(scene, parent, std::move(name), layout).AddComponent<Image>();
  if (!sprite.empty()) image.setSprite(sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

// Each label starts with the ink outline and lets presses through to whatever is under it. Callers
// that write small words on the cream panel set the outline width to zero afterwards through the
// returned reference.
Label& text(Scene& scene, GameObject& parent, std::string name, std::string words, const UILayout& layout,
            float fontSize, Color color = kCream) {
  auto& label = ui(scene, parent, std::move(name), layout).AddComponent<Label>();
  label.setText(std::move(words));
  label.fontSize = fontSize;
  label.color = color;
  label.outlineWidth = kOutline;
  label.outlineColor = kInk;
  label.raycastTarget = false;
  return label;
}

// A full-screen panel that dims the battle and takes every press, with a framed box.
GameObject& panel(Scene& scene, GameObject& parent, std::string name, std::string_view reported, Vec2 frameSize,
                  GameObject*& frame) {
  // `frame` is filled in before the return, so callers may start it as null and use it at once.
  // The root comes back active; the caller hides it once its contents are complete. `reported`
  // goes to the Panel component and may differ from the object's name.
  GameObject& root = ui(scene, parent, std::move(name), kFullScreen);
  root.AddComponent<Image>().color = kDim;
  root.AddComponent<platform::Panel>().name = std::string(reported);
  auto& box = ui(scene, root, "Frame", centred({}, frameSize));
  box.AddComponent<Image>().setSprite("ui/panel");
  frame = &box;
  return root;
}

// `y` is the middle of the header plate, not its top. In a 620 tall frame the callers pass 310 -
// 20 = 290; the plate is 140 tall and reaches from 220 to 360, so it straddles the frame's top
// edge at 310.
void header(Scene& scene, GameObject& frame, std::string words, float y) {
  GameObject& h = ui(scene, frame, "Header", centred({0.f, y}, kHeaderSize));
  h.AddComponent<Image>().setSprite("ui/panel_header");
  h.GetComponent<Image>()->raycastTarget = false;
  text(scene, h, "Title", std::move(words), centred({}, kHeaderSize), kTitleFont);
}

// A button with a look ("ui/button_green" with its "_pressed" sprite), an icon and an
// optional word, bound to `handler`.
// The name of a button's icon (see button()).
constexpr const char* kButtonIcon = "Icon";

// With both an icon and words, the icon moves left by a quarter of the width and the words right
// by 0.15 of it. On the 320 wide revive button that gives -80 and +48. With only one of the two,
// it stays in the middle. `handler` is the name that `action` is bound under.
Button& button(Scene& scene, GameObject& parent, std::string name, std::string_view look, std::string_view icon,
               const UILayout& layout, std::string handler, std::function<void()> action, std::string words = {}) {
  GameObject& o = ui(scene, parent, std::move(name), layout);
  o.AddComponent<Image>().setSprite(look);
  auto& b = o.AddComponent<Button>();
  // Not every look has a pressed picture, so this one is searched for quietly and may be null.
  b.pressedSprite = optionalSprite(fmt::format("{}_pressed", look));
  // The disabled picture depends only on the shape: all looks that begin with "ui/button_round"
  // share the round one, whatever their colour, and the rest share the other. A new round look has
  // to keep that prefix.
  b.disabledSprite = platform::SpriteLibrary::find(look.starts_with("ui/button_round") ? "ui/button_round_disabled"
                                                                                       : "ui/button_disabled");
  b.bind(std::move(handler), std::move(action));
  const bool withWords = !words.empty();
  if (!icon.empty()) {
    const Vec2 at = withWords ? Vec2{-layout.sizeDelta.x * 0.25f, 0.f} : Vec2{};
    // The fixed name matters: buildPauseButton() finds the speed button's icon by it.
    picture(scene, o, kButtonIcon, icon, centred(at, kIconSize));
  }
  if (withWords) {
    const Vec2 at = icon.empty() ? Vec2{} : Vec2{layout.sizeDelta.x * 0.15f, 0.f};
    text(scene, o, "Words", std::move(words), centred(at, {layout.sizeDelta.x, layout.sizeDelta.y}), kSmallFont);
  }
  return b;
}

// Binds a button to an operation of the screen's panel manager, by its handler name.
std::function<void()> call(BattlePanels& manager, void (BattlePanels::*op)()) {
  // The handler holds a Ref, not a plain pointer, and checks it at each press. A button that
  // outlives the manager then does nothing instead of calling into a destroyed object.
  const platform::Ref<BattlePanels> target(manager);
  return [target, op] {
    if (target) (target.get()->*op)();
  };
}

// Finds the scene's one manager or makes it, and also handles an object of that name that lacks
// the component. The panels, the pause button and the level labels all go through here, so they
// share one manager whichever is built first.
BattlePanels& managerOf(Scene& scene) {
  GameObject* o = scene.find("BattlePanels");
  if (o == nullptr) o = &scene.createObject("BattlePanels");
  if (auto* m = o->GetComponent<BattlePanels>()) return *m;
  return o->AddComponent<BattlePanels>();
}

// The figure a monster kind is drawn with on the field (the stand-in's for a kind without
// a rig of its own), or "" for an unknown kind.
std::string monsterFigure(std::string_view uniqueId) {
  // An empty name comes back in two cases: the game content could not be had, or no monster in it
  // has this id. The error text is not reported from here.
  std::string error;
  const GameContent* game = GameScreen::content(error);
  if (game == nullptr) return {};
  for (const MonsterTemplateInfo& info : game->monsters.all()) {
    if (info.uniqueID == uniqueId) return MonsterTemplates::figureOf(info.rig).rig;
  }
  return {};
}

// A figure drawn whole as UI pictures, as it stands on the field at rest: every part of its
// rig at its place, back to front, scaled to fit `box` (canvas units) and centred in it.
GameObject& rigPortrait(Scene& scene, GameObject& parent, std::string name, std::string_view figure, Vec2 box) {
  // Works in two passes: the first measures the box around the parts that have a sprite, the
  // second places those parts scaled to `box`. The pass order keeps the order of the pose, which
  // is what puts the front parts over the back ones.
  GameObject& portrait = ui(scene, parent, std::move(name), centred({}, box));
  struct Placed {
    const RigBuilder::RestPart* part;
    const platform::Sprite* sprite;
  };
  // `placed` keeps pointers to elements of this vector, so the vector must stay alive and
  // unchanged until the second pass is done.
  const std::vector<RigBuilder::RestPart> pose = RigBuilder::restPose(figure);
  std::vector<Placed> placed;
  // The limits start inside out, so the first part found replaces all four of them.
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const RigBuilder::RestPart& part : pose) {
    const platform::Sprite* sprite = optionalSprite(part.sprite);
    // A part without a sprite is left out of the measuring too, so it neither shifts nor shrinks
    // the figure.
    if (sprite == nullptr) continue;
    placed.push_back({&part, sprite});
    // `at` is where the sprite's pivot lies, so the lower corner is found by stepping back by the
    // pivot's share of the size. A 2 by 1 sprite with pivot (0.5, 0) at (0, 3) covers (-1, 3) to
    // (1, 4).
    const Vec2 from = part.at - Vec2{sprite->pivot.x * sprite->size.x, sprite->pivot.y * sprite->size.y};
    const Vec2 to = from + sprite->size;
    lo = {std::min(lo.x, from.x), std::min(lo.y, from.y)};
    hi = {std::max(hi.x, to.x), std::max(hi.y, to.y)};
  }
  // The empty portrait is still returned, so the caller's icon and its count are built as usual.
  if (placed.empty()) {
    platform::Log::error("the objectives panel has no picture of \"{}\"", figure);
    return portrait;
  }
  const Vec2 extent = hi - lo;
  // The smaller of the two ratios keeps the figure's proportions and fits it both ways. A figure 2
  // wide and 4 tall in a 110 by 110 box gives 55 and 27.5; at 27.5 it is drawn 55 by 110. The
  // lower bound avoids dividing by zero for a figure with no width or height.
  const float unit = std::min(box.x / std::max(extent.x, 1e-3f), box.y / std::max(extent.y, 1e-3f));
  const Vec2 middle = (lo + hi) * 0.5f;
  for (const Placed& p : placed) {
    // The rect takes the sprite's own pivot, so the part is placed by the same point it was
    // measured from. Subtracting the middle first puts the centre of the whole figure at the
    // centre of the box.
    auto& image = ui(scene, portrait, p.part->name,
                     {.pivot = p.sprite->pivot,
                      .anchoredPosition = (p.part->at - middle) * unit,
                      .sizeDelta = p.sprite->size * unit})
                      .AddComponent<Image>();
    image.sprite = p.sprite;
    image.raycastTarget = false;
  }
  return portrait;
}

// ---- The panels ----

void buildPause(Scene& scene, GameObject& canvas, BattlePanels& m, const Words& w) {
  GameObject* frame = nullptr;
  GameObject& root = panel(scene, canvas, "PausePanel", "pause", kSmallFrame, frame);
  header(scene, *frame, w.pause, kSmallFrame.y * 0.5f - 20.f);
  constexpr float y = -40.f;
  // The row is spaced by hand: Resume covers x -400 to -200, Restart -190 to 10, Map 20 to 220 and
  // Settings 245 to 375. A wider button means moving its neighbours.
  button(scene, *frame, "Resume", "ui/button_green", "ui/icons/play", centred({-300.f, y}, kButtonSize), "ResumeGame",
         call(m, &BattlePanels::ResumeGame));
  // The handler and method with "_Pause" are separate from the result panel's RestartCurrentLevel,
  // and the same goes for the map button below. Keep the two sets apart when binding.
  button(scene, *frame, "Restart", "ui/button_orange", "ui/icons/restart", centred({-90.f, y}, kButtonSize),
         "RestartCurrentLevel_Pause", call(m, &BattlePanels::RestartCurrentLevel_Pause));
  Button& map = button(scene, *frame, "Map", "ui/button_blue", "ui/icons/map", centred({120.f, y}, kButtonSize),
                       "GoToLevelMenu_Pause", call(m, &BattlePanels::GoToLevelMenu_Pause));
  button(scene, *frame, "Settings", "ui/button_round_blue", "ui/icons/settings", centred({310.f, y}, kRoundButton),
         "SoundSetting", call(m, &BattlePanels::SoundSetting));
  m.pausePanel = &root;
  m.pauseMapBtn = &map.gameObject();
  // Hidden last, when everything in it exists. The manager holds the pointer through which the
  // panel can be shown again.
  root.SetActive(false);
}

// The sound switches and the option rows share one frame. The buttons made here are written
// straight into the SoundSettings component, which needs both of each pair to swap them.
void buildSettings(Scene& scene, GameObject& canvas, BattlePanels& m, const Words& w) {
  GameObject* frame = nullptr;
  GameObject& root = panel(scene, canvas, "SettingPanel", "settings", kSettingsFrame, frame);
  header(scene, *frame, w.settings, kSettingsFrame.y * 0.5f - 20.f);
  auto& settings = root.AddComponent<SoundSettings>();
  // Each switch has an "on" and an "off" button in the same place; the settings show one and
  // bind both again each time the panel opens.
  const auto turn = [](void (SoundManager::*op)()) {
    // Asks for the sound service when the button is pressed, not when it is built. A press while
    // there is no service does nothing.
    return [op] {
      if (Services::sound()) (Services::sound()->*op)();
    };
  };
  // Describes one switch. The "on" button shows the present state, so it carries the on icon but
  // the handler that turns the sound off; the "off" button is the reverse. The last two members
  // are references to the pointers in SoundSettings, so assigning to them fills that component.
  struct Switch {
    const std::string& label;
    float y;
    std::string_view onIcon, offIcon, turnOff, turnOn;
    void (SoundManager::*off)();
    void (SoundManager::*on)();
    Button*& onButton;
    Button*& offButton;
  };
  const Switch switches[] = {
      {w.music, 110.f, "ui/icons/music_on", "ui/icons/music_off", "TurnMusicOff", "TurnMusicOn",
       &SoundManager::TurnMusicOff, &SoundManager::TurnMusicOn, settings.musicOnButton, settings.musicOffButton},
      {w.sound, -50.f, "ui/icons/sound_on", "ui/icons/sound_off", "TurnSoundOff", "TurnSoundOn",
       &SoundManager::TurnSoundOff, &SoundManager::TurnSoundOn, settings.soundOnButton, settings.soundOffButton},
  };
  for (const Switch& s : switches) {
    // The label's word also serves as the object's name, and the two buttons add "On" and "Off" to
    // it. These names change with the words file, so do not look the objects up by a fixed name.
    text(scene, *frame, s.label, s.label, centred({kSoundColumnX - 100.f, s.y}, {300.f, 100.f}), kTextFont, kInk);
    s.onButton = &button(scene, *frame, s.label + "On", "ui/button_round_green", s.onIcon,
                         centred({kSoundColumnX + 150.f, s.y}, kRoundButton), std::string(s.turnOff), turn(s.off));
    s.offButton = &button(scene, *frame, s.label + "Off", "ui/button_round_blue", s.offIcon,
                          centred({kSoundColumnX + 150.f, s.y}, kRoundButton), std::string(s.turnOn), turn(s.on));
    // Both buttons lie at the same spot, so one has to start hidden or they would cover each
    // other.
    s.offButton->gameObject().SetActive(false);
  }
  button(scene, *frame, "Back", "ui/button_round_blue", "ui/icons/close",
         centred({kSettingsFrame.x * 0.5f - 40.f, kSettingsFrame.y * 0.5f - 40.f}, {100.f, 100.f}), "BackFromSetting",
         call(m, &BattlePanels::BackFromSetting));
  // The player's options; a change lays the HUD out again at once.
  OptionSwitches& options = buildOptionRows(scene, *frame, kOptionRows);
  // The scene is captured by reference, so this callback must not outlive it.
  options.onChanged = [&scene] { relayHud(scene); };
  m.settingPanel = &root;
  root.SetActive(false);
}

// The builder only creates the countdown and potion labels and hands their pointers to the
// manager; nothing here updates them. The note about missing potions starts hidden and is handed
// over as an object, so that it can be switched on as a whole.
void buildRevive(Scene& scene, GameObject& canvas, BattlePanels& m, const Words& w) {
  GameObject* frame = nullptr;
  GameObject& root = panel(scene, canvas, "RevivePanel", "revive", kSmallFrame, frame);
  header(scene, *frame, w.revive, kSmallFrame.y * 0.5f - 20.f);
  m.reviveCountdownTxt =
      &text(scene, *frame, "Countdown", "6", centred({0.f, 100.f}, {300.f, 200.f}), kCountdownFont, kGold);
  picture(scene, *frame, "Potion", "ui/icons/potion", centred({-80.f, -40.f}, {90.f, 90.f}));
  m.reviveCount = &text(scene, *frame, "Potions", "5", centred({40.f, -40.f}, {160.f, 90.f}), kTextFont);
  Label& note =
      text(scene, *frame, "NoPotions", w.noPotions, centred({0.f, -112.f}, {600.f, 50.f}), kNoteFont, kNoteColour);
  note.outlineWidth = 0.f;
  note.gameObject().SetActive(false);
  m.noPotionsNote = &note.gameObject();
  m.reviveButton =
      &button(scene, *frame, "ReviveButton", "ui/button_green", "ui/icons/potion",
              centred({0.f, -210.f}, {320.f, 120.f}), "ReviveOK", call(m, &BattlePanels::ReviveOK), w.reviveButton);
  // Declining ends the countdown at once.
  button(scene, *frame, "Decline", "ui/button_round_blue", "ui/icons/close",
         centred({kSmallFrame.x * 0.5f - 40.f, kSmallFrame.y * 0.5f - 40.f}, {100.f, 100.f}), "DeclineRevive",
         call(m, &BattlePanels::DeclineRevive));
  m.revivePanel = &root;
  root.SetActive(false);
}

// Unlike the other panels this one is not built with panel(): its root is the framed box itself,
// with no dimming layer over the rest of the battle. An icon is made for each monster kind and
// each weapon in advance, all hidden and stacked at the centre.
ObjectivesPanel& buildObjectives(Scene& scene, GameObject& canvas, BattlePanels& m, const Words& w) {
  GameObject& root = ui(scene, canvas, "ObjectivePanel", centred({}, kObjectivesFrame));
  root.AddComponent<Image>().setSprite("ui/panel");
  root.AddComponent<platform::Panel>().name = "objectives";
  auto& objectives = root.AddComponent<ObjectivesPanel>();
  header(scene, root, w.objectives, kObjectivesFrame.y * 0.5f - 10.f);
  text(scene, root, "ArenaWord", w.arena, centred({-380.f, 170.f}, {220.f, 70.f}), kSmallFont);
  objectives.stageNum = &text(scene, root, "Arena", "01", centred({-230.f, 170.f}, {100.f, 70.f}), kTextFont, kGold);
  text(scene, root, "LevelWord", w.level, centred({230.f, 170.f}, {220.f, 70.f}), kSmallFont);
  objectives.levelNum = &text(scene, root, "Level", "01", centred({380.f, 170.f}, {100.f, 70.f}), kTextFont, kGold);

  GameObject& monsters = ui(scene, root, "Monsters", centred({0.f, kMonsterRowY}, kMonsterArea));
  for (int id = 0; id < kMonsterIcons; ++id) {
    // The two-digit form has to match the uniqueID in the monster content: id 7 becomes "07". It
    // is also the icon's object name.
    const std::string uniqueId = fmt::format("{:02}", id);
    GameObject& icon = ui(scene, monsters, uniqueId, centred({}, kMonsterIcon));
    // The count, then the kind's figure, drawn whole.
    Label& count = text(scene, icon, "Count", "x1", centred({0.f, -75.f}, {kMonsterSpacing - 10.f, 50.f}), kSmallFont);
    rigPortrait(scene, icon, "Portrait", monsterFigure(uniqueId), kMonsterIcon);
    // Both lists get one entry per id, even when the portrait stayed empty, so the monster's id is
    // the index into either of them.
    objectives.monstersArray.push_back(&icon);
    objectives.monsterCounts.push_back(&count);
    icon.SetActive(false);
  }
  GameObject& weapons = ui(scene, root, "Weapons", centred({0.f, kWeaponRowY}, {kObjectivesFrame.x, kWeaponIcon.y}));
  const WeaponCatalog* catalog = WeaponCatalog::get();
  // Weapon ids start at 1 while the lists start at 0, so weapon 1 is at index 0 of weaponArray and
  // weaponAmmo.
  for (int id = 1; id <= kWeaponCount; ++id) {
    const auto weapon = static_cast<AllWeapons>(id);
    GameObject& icon = ui(scene, weapons, std::string(weaponName(weapon)), centred({}, kWeaponIcon));
    // Without a catalogue the picture gets no sprite but the slot is still made, which keeps the
    // indices right. The temporary string lives until the call ends, long enough for the name
    // passed as a view.
    picture(scene, icon, "Gun", catalog != nullptr ? catalog->weapon(weapon).gun : std::string{},
            centred({}, kWeaponIcon));
    objectives.weaponAmmo.push_back(
        &text(scene, icon, "Ammo", "", centred({0.f, -65.f}, {kWeaponIcon.x, 50.f}), kSmallFont));
    objectives.weaponArray.push_back(&icon);
    icon.SetActive(false);
  }
  // The panel gets the spacing values because the icons have no places of their own yet; a row can
  // only be laid out once it is known which of them a level shows.
  objectives.monsterSpacing = kMonsterSpacing;
  objectives.monsterRowSpacing = kMonsterRowSpacing;
  objectives.monsterArea = kMonsterArea;
  objectives.weaponSpacing = kWeaponSpacing;
  m.objectivePanel = &root;
  root.SetActive(false);
  return objectives;
}

// Plain pointers to objects that belong to the scene; nothing here is owned or freed.
struct ResultParts {
  GameObject* root = nullptr;
  GameObject* tally = nullptr;
  ResultSequence* presentation = nullptr;
};

// Builds one panel for both results: the whole ship and the wreck, and one set of words, bars and
// buttons. The same objects are then wired to two users, the manager for its values and buttons
// and the ResultSequence for the presentation, so a replaced object must be changed in both places
// below.
ResultParts buildResult(Scene& scene, GameObject& canvas, BattlePanels& m, const Words& w) {
  GameObject& root = ui(scene, canvas, "ResultPanel", kFullScreen);
  root.AddComponent<Image>().color = kDim;
  root.AddComponent<platform::Panel>();  // named "victory" or "defeat" when it is shown
  auto& show = root.AddComponent<ResultSequence>();

  ui(scene, root, "Frame", centred({}, kResultFrame)).AddComponent<Image>().setSprite("ui/panel");
  GameObject& head = ui(scene, root, "Header", centred({0.f, kHeaderY}, kHeaderSize));
  head.AddComponent<Image>().setSprite("ui/panel_header");
  // The picture that tells the presentation victory from defeat is not drawn: a corner icon
  // would look like a button.
  Image& resultPicture = picture(scene, root, "ResultPicture", "", centred(kPictureAt, kPictureSize));
  resultPicture.color = Color::clear();

  text(scene, head, "LevelWord", w.level, centred({-40.f, 0.f}, {300.f, 100.f}), kTextFont);
  m.victoryLevel = &text(scene, head, "Level", "01", centred({130.f, 0.f}, {140.f, 100.f}), kTitleFont, kGold);

  // Behind the ship: the turning rays and the glint that flies to them.
  picture(scene, root, "Spinner", "ui/result/rays", centred(kSpinnerAt, kSpinnerSize));
  GameObject& spinner = *root.find("Spinner");
  auto& shine = picture(scene, root, "Shine", "ui/result/glint", centred({}, kShineSize));
  GameObject& boat = picture(scene, root, "Ship", "ui/result/ship", centred(kShipAt, kShipSize)).gameObject();
  // The wreck is the ship's own picture in a dark tint at the same place and size, so one can
  // stand in for the other without a jump.
  Image& wreckImage = picture(scene, root, "Wreck", "ui/result/ship", centred(kShipAt, kShipSize));
  wreckImage.color = kWreckTint;
  GameObject& wreck = wreckImage.gameObject();
  // An object without a picture: only its position is used, as the target for the defeat's words.
  GameObject& wreckTarget = ui(scene, root, "WreckTextTarget", centred(kWreckTextAt, {10.f, 10.f}));
  Label& words =
      text(scene, root, "ResultText", w.victory, centred(kResultTextAt, {1000.f, 120.f}), kResultTextFont, kGold);

  // The tally: five bars and the one total, revealed one after another by the timeline,
  // which raises the tally steps through TallyEvents. The total is the coin count the
  // presentation counts up; the tally's running total goes to the same label.
  GameObject& tally = ui(scene, root, "Tally", centred({}, {kResultFrame.x, kResultFrame.y}));
  GameObject& total = ui(scene, tally, "Total", centred({0.f, kTotalY}, kTotalSize));
  Label& coins = text(scene, total, "Coins", "0", centred({40.f, 0.f}, {300.f, kTotalSize.y}), kTitleFont, kGold);
  // The coin is a child of the number's label, so it hides and shows together with it. Its offset
  // counts from the label, which is itself 40 right of the total's centre, so the coin sits at
  // -110.
  picture(scene, coins.gameObject(), "CoinIcon", "ui/icons/coin", centred({-150.f, 0.f}, {84.f, 84.f}));
  m.victoryScore = &coins;
  // Pairs each bar's word with the address of the manager's pointer for its value, so the loop can
  // fill the manager directly. The order must match kBarNames, which is read with the same index.
  const std::array<std::pair<const std::string*, Label**>, 5> bars{{
      {&w.kill, &m.killTxt},
      {&w.loot, &m.lootText},
      {&w.multi, &m.multiText},
      {&w.health, &m.healthText},
      {&w.bonus, &m.doubleText},
  }};
  // Object names stay fixed here, whatever the words file says, unlike those of the sound
  // switches.
  constexpr std::array<std::string_view, 5> kBarNames{"KillBar", "LootBar", "MultiBar", "HealthBar", "DoubleBar"};
  for (std::size_t i = 0; i < bars.size(); ++i) {
    // Index 2 is the middle one of the five, so the bars stand at -400, -200, 0, 200 and 400.
    // Another number of bars needs another middle.
    const float x = (static_cast<float>(i) - 2.f) * kBarSpacing;
    GameObject& bar = ui(scene, tally, std::string(kBarNames[i]), centred({x, kBarsY}, kBarSize));
    auto& frame = bar.AddComponent<Image>();
    frame.setSprite("ui/bar_frame");
    frame.raycastTarget = false;
    // The bar's name in ink on the cream panel: no outline to blur it at small sizes.
    Label& name =
        text(scene, bar, "Name", *bars[i].first, centred({0.f, 72.f}, {kBarSize.x + 20.f, 44.f}), kBarNameFont, kInk);
    name.outlineWidth = 0.f;
    *bars[i].second = &text(scene, bar, "Value", "-", centred({}, kBarSize), kTextFont);
  }
  auto& timeline = tally.AddComponent<platform::Animator>();
  // The clock stands still while the result shows, so on scaled time this timeline would not
  // advance.
  timeline.updateMode = platform::AnimatorUpdateMode::UnscaledTime;
  // A missing timeline is only reported. The panel is still finished, so the ways out do not
  // depend on the tally.
  if (!timeline.setController(kTallyController)) {
    platform::Log::error("the result panel's timeline \"{}\" is missing: the tally will not run", kTallyController);
  }
  tally.AddComponent<TallyEvents>();

  // The ways out and the double-coin offer, with the note that says why it is off.
  Button& reply =
      button(scene, root, "Restart", "ui/button_orange", "ui/icons/restart", centred({-330.f, kWaysOutY}, kWayOutSize),
             "RestartCurrentLevel", call(m, &BattlePanels::RestartCurrentLevel));
  Button& map = button(scene, root, "Map", "ui/button_blue", "ui/icons/map", centred({-110.f, kWaysOutY}, kWayOutSize),
                       "GoToLevelMenu", call(m, &BattlePanels::GoToLevelMenu));
  Button& next = button(scene, root, "Next", "ui/button_green", "ui/icons/arrow_right",
                        centred({110.f, kWaysOutY}, kWayOutSize), "NextButton", call(m, &BattlePanels::NextButton));
  Button& twice = button(scene, root, "DoubleCoins", "ui/button_green", "ui/icons/coin",
                         centred({350.f, kWaysOutY}, {240.f, kWayOutSize.y}), "DoubleCoinRewardButton",
                         call(m, &BattlePanels::DoubleCoinRewardButton), w.doubleCoins);
  // The offer starts disabled, with the shared grey look, until other code enables it.
  twice.setInteractable(false);
  Label& noVideo =
      text(scene, root, "NoVideo", w.noVideo, centred({350.f, kNoVideoY}, {320.f, 40.f}), kNoteFont, kNoteColour);
  noVideo.outlineWidth = 0.f;
  noVideo.gameObject().SetActive(false);
  m.noVideoNote = &noVideo.gameObject();
  // The three ways out start hidden, so a result has to switch on those it allows. The coin offer
  // is not in this list: it stays in view, merely disabled.
  for (Button* b : {&reply, &map, &next}) b->gameObject().SetActive(false);
  // The ways out that a result shows (a victory has no map button, a new player's defeat
  // only the restart) close up in the middle of the panel instead of leaving holes.
  auto& row = root.AddComponent<platform::CentredRow>();
  // No null check is needed for these four, as ui() gave each of them a UIRect.
  const auto rectOf = [](const platform::Component& c) { return c.gameObject().GetComponent<platform::UIRect>(); };
  // Each inner list is one member of the row whose rects move together. The note is grouped with
  // the coin offer so that it stays above that button when the row closes up.
  row.members = {{rectOf(reply)}, {rectOf(map)}, {rectOf(next)}, {rectOf(twice), rectOf(noVideo)}};
  row.gap = kWaysOutGap;

  // The burst, played on real time by UnscaledParticles while the clock stands still.
  GameObject& burst = ui(scene, root, "Burst", centred(kSpinnerAt, {10.f, 10.f}));
  // If the effect cannot be loaded, the object has no particle system but still gets its
  // UnscaledParticles below, so the presentation's pointer is set either way.
  if (auto settings = platform::ParticleSettingsLoader::load(contentRoot(), kBurstEffect)) {
    burst.AddComponent<platform::ParticleSystem>(*settings);
  } else {
    platform::Log::error("the result panel's burst \"{}\" is missing", kBurstEffect);
  }
  auto& par = burst.AddComponent<UnscaledParticles>();

  m.victoryNFailedPanel = &root;
  m.resultPicture = &resultPicture;
  m.victorySprite = platform::SpriteLibrary::find("ui/icons/star");
  m.failedSprite = platform::SpriteLibrary::find("ui/icons/close");
  if (m.victorySprite == nullptr || m.failedSprite == nullptr) {
    // The presentation tells the results apart by these pictures.
    platform::Log::error("the result panel's pictures are missing: every result will look like a defeat");
  }
  m.doubleCoinButton = &twice;
  m.replyBtn = &reply.gameObject();
  m.nextBtn = &next.gameObject();
  m.mapBtn = &map.gameObject();
  // Begins as a defeat, so a victory has to be set explicitly before the presentation reads this
  // picture.
  resultPicture.sprite = m.failedSprite;

  // The presentation must get the same two sprites as the manager, since it recognises the result
  // by the picture in titleImage. A different sprite on one side would make a victory
  // unrecognisable.
  show.coinsText = &coins;
  show.victorySprite = m.victorySprite;
  show.failedSprite = m.failedSprite;
  show.titleImage = &resultPicture;
  show.wreckTextTarget = &wreckTarget;
  show.resultWords = &words.gameObject();
  show.boat = &boat;
  show.failedImage = &wreck;
  show.spinner = &spinner;
  show.shine = &shine.gameObject();
  show.particles = &par;
  show.shakeDistance = kResultCanvasShake;
  show.victoryWords = w.victory;
  show.failedWords = w.defeat;
  // These two are hidden on their own as well as through the root, so that showing the panel does
  // not reveal them before the presentation does.
  coins.gameObject().SetActive(false);
  words.gameObject().SetActive(false);
  root.SetActive(false);
  return {&root, &tally, &show};
}

}  // namespace

// Builds the five panels under one canvas and connects them to the shared manager. The settings
// follow the pause panel, whose button opens them, and the result comes last. Each panel is left
// hidden, and the returned struct points at the parts the caller still needs.
BuiltBattlePanels buildBattlePanels(Scene& scene, GameObject& canvas) {
  Scene::BuildScope scope(scene);
  // These words live only until this function returns, so a builder must copy whatever it wants to
  // keep.
  const Words words = readWords();
  BattlePanels& m = managerOf(scene);
  m.levelCompleteSound = SoundClips::find("BattlePanels", "levelCompleteSfx_clip");
  m.levelFailSound = SoundClips::find("BattlePanels", "levelFailSfx_clip");
  m.countdownSound = SoundClips::find("BattlePanels", "countdownSfx_clip");

  BuiltBattlePanels built;
  built.manager = &m;
  built.objectives = &buildObjectives(scene, canvas, m, words);
  buildPause(scene, canvas, m, words);
  buildSettings(scene, canvas, m, words);
  buildRevive(scene, canvas, m, words);
  const ResultParts result = buildResult(scene, canvas, m, words);
  built.presentation = result.presentation;
  built.resultPanel = result.root;
  built.tally = result.tally;
  return built;
}

// Can be called before or after buildBattlePanels(), as both fetch the manager through
// managerOf(). Only the pause button is returned; the speed button is reached through the scene.
GameObject& buildPauseButton(Scene& scene, GameObject& hudCanvas) {
  Scene::BuildScope scope(scene);
  BattlePanels& m = managerOf(scene);
  const HudLayout& hud = HudLayout::get();
  GameObject& pause = button(scene, hudCanvas, "PauseButton", "ui/button_round_blue", "ui/icons/pause", hud.pause,
                             "PauseGame", call(m, &BattlePanels::PauseGame))
                          .gameObject();
  pause.AddComponent<FocusPause>();
  // The speed button is built in every battle, so its handler is in the script vocabulary,
  // and shown only with its option.
  {
    // button() needs a handler, but the real one needs the SpeedButton component, which can only
    // be added once the button exists. An empty action fills the gap until the binding below.
    Button& speed = button(scene, hudCanvas, "SpeedButton", "ui/button_round_blue", SpeedButton::kNormalIcon, hud.speed,
                           SpeedButton::kHandler, [] {});
    auto& toggle = speed.gameObject().AddComponent<SpeedButton>();
    const GameObject* icon = speed.gameObject().find(kButtonIcon);
    // The toggle gets the icon's image so that it can change it; without an icon the pointer is
    // null.
    toggle.icon = icon != nullptr ? icon->GetComponent<Image>() : nullptr;
    const platform::Ref<SpeedButton> target(toggle);
    // Drops the empty action first, so that the handler's name is left with a single listener, the
    // real one.
    speed.removeAllListeners();
    speed.bind(SpeedButton::kHandler, [target] {
      if (target) target->ToggleBattleSpeed();
    });
    // The option is read once here, for the button's first state. The object exists in either
    // case, so a later change only has to show or hide it.
    speed.gameObject().SetActive(PlayerOptions::isOn(PlayerOption::SpeedButton));
  }
  return pause;
}

// Reads the words file again, since this function is called separately from buildBattlePanels().
// The two number labels go to the manager under stageNumber and currentLevel, which are not the
// labels of the objectives panel; those belong to ObjectivesPanel.
GameObject& buildLevelLabels(Scene& scene, GameObject& hudCanvas) {
  Scene::BuildScope scope(scene);
  const Words words = readWords();
  BattlePanels& m = managerOf(scene);
  const HudLayout::Labels& place = HudLayout::get().levelLabels;
  GameObject& row = ui(scene, hudCanvas, "LevelLabels", place.place);
  text(scene, row, "ArenaWord", words.arena, centred({-200.f, 0.f}, {180.f, 50.f}), place.font);
  m.stageNumber = &text(scene, row, "Arena", "", centred({-75.f, 0.f}, {80.f, 50.f}), place.font, kGold);
  text(scene, row, "LevelWord", words.level, centred({75.f, 0.f}, {180.f, 50.f}), place.font);
  m.currentLevel = &text(scene, row, "Level", "", centred({200.f, 0.f}, {80.f, 50.f}), place.font, kGold);
  return row;
}

}  // namespace deckguard::screens
