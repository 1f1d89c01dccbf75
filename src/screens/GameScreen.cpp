// SPDX-License-Identifier: MIT
#include "screens/GameScreen.h"
#include "player/WeaponCatalog.h"

#include <fmt/format.h>

#include <array>

#include "battle/BattleState.h"
#include "battle/SpawnPoint.h"
#include "battle/WaveHud.h"
#include "battle/WaveSpawner.h"
#include "context/BattleContext.h"
#include "context/CoinCounter.h"
#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "foundation/CurrentLevel.h"
#include "foundation/LoadingManager.h"
#include "foundation/SoundClips.h"
#include "foundation/SoundManager.h"
#include "monsters/MonsterController.h"
#include "panels/BattlePanels.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSettingsLoader.h"
#include "platform/path/PathFollower.h"
#include "platform/path/WaypointPath.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"
#include "player/PlayerBuilder.h"
#include "presentation/ArenaScenery.h"
#include "presentation/BattleFeedback.h"
#include "presentation/HudArrangement.h"
#include "screens/AttackTemplates.h"
#include "screens/BattlePanelsBuilder.h"
#include "screens/ExplosiveTemplates.h"
#include "screens/FirstPlayBuilder.h"
#include "screens/GiftTemplates.h"
#include "screens/HudLayout.h"
#include "screens/MonsterTemplates.h"
#include "screens/ProjectileTemplates.h"
#include "screens/RigBuilder.h"
#include "screens/SceneryLayout.h"
#include "screens/ShipBuilder.h"
#include "screens/UiKit.h"

namespace deckguard::screens {

using platform::GameObject;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;
using Types = MonsterController::MonsterTypes;

namespace {

// Loads the battle's content, checks what the battle cannot do without and builds its scene.
// registerWith stops at the first required step that fails, so the screen is registered only after
// the monsters, levels, animations and gifts have passed. When the screen opens, build reads the
// layout file and creates the field, HUD, ship and spawn points, then the gifts, the player, the
// managers, the spawner and the panels. The order of creation carries meaning, since parts look up
// others when they wake. The parts are joined by plain pointers to scene objects set in build, and
// the last step hands them to FirstPlayBuilder.
constexpr int kHudCanvasOrder = 5;
// The panels' burst is drawn among the canvas items by its sorting layer, so the panels'
// canvas order stays within the layer list.
constexpr int kPanelsCanvasOrder = 10;

// Takes the value itself and not just its key, so that it serves list elements as well as single
// fields. An absent field arrives as a null value, fails the array test and is reported under the
// key. The reads below rely on fail leaving by an exception.
Vec2 readPoint(const content::Fields& f, const nlohmann::json& v, std::string_view key) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) f.fail(key, "must hold [x, y] points");
  return {v[0].get<float>(), v[1].get<float>()};
}

// An empty list passes here; readLayout checks the smallest counts where the battle needs them.
std::vector<Vec2> readPoints(const content::Fields& f, std::string_view key) {
  std::vector<Vec2> points;
  for (const auto& v : f.array(key)) points.push_back(readPoint(f, v, key));
  return points;
}

// The screen's layout, as content/layouts/game_screen.json gives it.
struct Layout {
  // Lanes are counted from 1, so lane 1 takes its height from lanes[0]. The point itself stores
  // just its x.
  struct StartPoint {
    int lane = 1;
    float x = 0.f;
  };
  // The path stays raw JSON here and is interpreted by WaypointPath when the screen is built.
  struct FlyingPoint {
    Vec2 at;
    nlohmann::json path;
  };
  std::vector<float> lanes;
  std::vector<StartPoint> startPoints;
  // One x shared by all end points; each end point takes its y from the lane of its start point.
  float endPointX = 0.f;
  std::int32_t maxSprites = 10;
  std::vector<Vec2> toAndFroPoints, spiderPoints, spitPoints;
  std::vector<FlyingPoint> flyingPoints;
  std::string shipFigure;
  Vec2 shipAt;
  std::string shipLayer;
  // Each arena's scenery, by arena number (1 to 3).
  std::array<std::vector<SceneryItem>, 3> arenas;
};

// Gives either a complete layout that has passed the checks below or nothing with the error set,
// so build does not have to repeat the checks. The lanes are read first because the start points
// are checked against their number.
std::optional<Layout> readLayout(std::string& error) {
  const auto file = contentRoot() / "layouts" / "game_screen.json";
  const auto json = content::readJsonFile(file, error);
  if (!json) return std::nullopt;
  try {
    const content::Fields top(*json, file.string());
    Layout l;
    for (const auto& y : top.array("lanes")) {
      if (!y.is_number()) top.fail("lanes", "must hold numbers");
      l.lanes.push_back(y.get<float>());
    }
    const nlohmann::json& starts = top.array("startPoints");
    for (std::size_t i = 0; i < starts.size(); ++i) {
      const content::Fields f(starts[i], fmt::format("{}: start point {}", file.string(), i + 1));
      Layout::StartPoint p{f.integer("lane"), f.number("x", 0.f)};
      // With four lanes, 1 to 4 pass and 0 or 5 fail. build depends on this when it indexes the
      // lanes with lane - 1 without a test of its own.
      if (p.lane < 1 || p.lane > static_cast<int>(l.lanes.size())) f.fail("lane", "names no lane");
      l.startPoints.push_back(p);
    }
    l.endPointX = top.number("endPointX", l.endPointX);
    l.maxSprites = top.integer("maxSprites", l.maxSprites);
    l.toAndFroPoints = readPoints(top, "toAndFroPoints");
    l.spiderPoints = readPoints(top, "spiderPoints");
    l.spitPoints = readPoints(top, "spitPoints");
    const nlohmann::json& flying = top.array("flyingPoints");
    for (std::size_t i = 0; i < flying.size(); ++i) {
      const content::Fields f(flying[i], fmt::format("{}: flying point {}", file.string(), i + 1));
      // A missing "at" or "path" becomes a null value. The null position is refused by readPoint,
      // while the path is passed on as it is.
      l.flyingPoints.push_back(
          {readPoint(f, flying[i].value("at", nlohmann::json{}), "at"), flying[i].value("path", nlohmann::json{})});
    }
    // Presence is tested before json->at, which would otherwise throw the JSON library's own
    // exception, one the catch below does not take. The arenas are treated the same way.
    if (!top.has("ship")) top.fail("ship", "is missing");
    const nlohmann::json& shipJson = json->at("ship");
    const content::Fields ship(shipJson, file.string() + ": ship");
    l.shipFigure = ship.text("figure");
    l.shipAt = readPoint(ship, shipJson.value("at", nlohmann::json{}), "at");
    l.shipLayer = ship.text("layer");
    if (!top.has("arenas")) top.fail("arenas", "is missing");
    const content::Fields arenas(json->at("arenas"), file.string() + ": arenas");
    arenas.onlyKnown({"1", "2", "3"});
    // The array counts from 0 and the file's keys from 1: index 0 reads key "1" and index 2 reads
    // key "3".
    for (std::size_t a = 0; a < l.arenas.size(); ++a) l.arenas[a] = readScenery(arenas, std::to_string(a + 1));
    // Only the first arena must have scenery. An empty second or third is accepted, and buildField
    // then makes no object for it.
    if (l.arenas[0].empty()) arenas.fail("1", "needs the first arena's scenery");
    // The start points are indexed with their container at 0, as build lays them out, so the point
    // at index N is the Nth one and N points are enough.
    if (l.startPoints.size() < WaveSpawner::kBossStartPoint) {
      top.fail("startPoints", fmt::format("needs at least {} points", WaveSpawner::kBossStartPoint));
    }
    if (l.toAndFroPoints.size() < 3) top.fail("toAndFroPoints", "needs at least 3 points");
    return l;
  } catch (const content::ContentError& e) {
    error = e.message;
    return std::nullopt;
  }
}

// Creates one object per point under the container and returns their transforms in the same order,
// so an index into the layout's list is also an index into the result. Names count from 0, as in
// Spit0. The scene owns the objects; the pointers only refer to them.
std::vector<platform::Transform*> pointsUnder(Scene& scene, GameObject& container, const char* name,
                                              const std::vector<Vec2>& points) {
  std::vector<platform::Transform*> out;
  for (std::size_t i = 0; i < points.size(); ++i) {
    GameObject& p = scene.createObject(fmt::format("{}{}", name, i), &container);
    p.transform().setPosition({points[i].x, points[i].y, 0.f});
    out.push_back(&p.transform());
  }
  return out;
}

// The field's scenery: every arena's under one object, of which ArenaScenery shows the
// level's.
void buildField(Scene& scene, const Layout& layout) {
  GameObject& field = scene.createObject("Field");
  auto& chooser = field.AddComponent<ArenaScenery>();
  chooser.environmentBg = &field;
  // Holds the addresses of the chooser's three fields, so that the loop's index selects which
  // field to write. It must have as many entries as layout.arenas.
  GameObject** stuff[] = {&chooser.arena1Stuff, &chooser.arena2Stuff, &chooser.arena3Stuff};
  for (std::size_t a = 0; a < layout.arenas.size(); ++a) {
    // An arena without scenery gets no object, and its field in the chooser is not written.
    if (layout.arenas[a].empty()) continue;
    GameObject& arena = scene.createObject(fmt::format("Arena{}", a + 1), &field);
    buildScenery(scene, arena, layout.arenas[a]);
    *stuff[a] = &arena;
  }
}

// Plain pointers to objects that the scene owns. buildHud sets all of them before it returns, and
// build passes them on to the battle's parts.
struct Hud {
  GameObject* canvas = nullptr;
  platform::Slider* waveBar = nullptr;
  platform::Label* coins = nullptr;
  GameObject* coinIcon = nullptr;  // where the collected coins fly
  GameObject* multiKill = nullptr;
  platform::Label* multiCount = nullptr;
  platform::Label* multiValue = nullptr;
};

// Name of the figure's part from which throws leave; it has to match an object in the player's
// rig, or build finds no hand.
constexpr std::string_view kThrowingHand = "hand_back";
constexpr std::string_view kBossRoar = "roar";

// Searches depth first and returns the first match: a child is tested before its own descendants,
// and those before the next sibling. With two parts of the same name, one nested in the first
// branch therefore wins over a direct child further on. The starting object itself is not tested,
// and no match gives null.
GameObject* findNamed(GameObject& under, std::string_view name) {
  for (platform::Transform* child : under.transform().children()) {
    GameObject& c = child->gameObject();
    if (c.name() == name) return &c;
    if (GameObject* found = findNamed(c, name)) return found;
  }
  return nullptr;
}

// Builds the HUD from HudLayout's places, sizes, colours and words. Labels whose text belongs to
// other components get their look here, and those components receive the pointers.
Hud buildHud(Scene& scene) {
  Hud hud;
  const HudLayout& layout = HudLayout::get();
  GameObject& canvas = scene.createObject("HUD_Canvas");
  canvas.AddComponent<platform::Canvas>().sortingOrder = kHudCanvasOrder;
  // Mirrored and sized as the player's options say, once every part has placed its controls.
  canvas.AddComponent<HudArrangement>();
  hud.canvas = &canvas;

  // The wave bar, its marks between the waves and its label ("Wave 2/3") on it.
  GameObject& bar = uiObject(scene, canvas, "WaveBar", layout.waveBar.place);
  bar.AddComponent<platform::Image>().setSprite(layout.waveBar.frame);
  // The fill begins with no width at the bar's left edge; the slider sizes it through fillRect as
  // its value changes.
  GameObject& fill =
      uiObject(scene, bar, "Fill", {.anchorMin = {0.f, 0.f}, .anchorMax = {0.f, 1.f}, .sizeDelta = {0.f, 0.f}});
  fill.AddComponent<platform::Image>().setSprite(layout.waveBar.fill);
  auto& slider = bar.AddComponent<platform::Slider>();
  slider.fillRect = fill.GetComponent<platform::UIRect>();
  // The slider only displays the progress of the waves, so the player must not be able to drag it.
  slider.interactable = false;
  hud.waveBar = &slider;
  // An empty area stretched over the whole bar; WaveHud receives it below, together with the size
  // and colour of the marks.
  GameObject& marks =
      uiObject(scene, bar, "Marks", {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {}});
  GameObject& waveLabel =
      uiObject(scene, bar, "WaveLabel", {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {}});
  auto& waveText = waveLabel.AddComponent<platform::Label>();
  waveText.fontSize = layout.waveBar.labelFont;
  waveText.outlineWidth = kit::kOutline;
  waveText.outlineColor = kit::kInk;
  waveText.color = kit::kCream;
  // The label covers the entire bar, so it is kept from taking taps.
  waveText.raycastTarget = false;

  // The coin count on its plate, the coin at the plate's left end.
  const HudLayout::Coins& c = layout.coins;
  GameObject& plate = uiObject(scene, canvas, "CoinPlate", c.place);
  auto& plateImage = plate.AddComponent<platform::Image>();
  plateImage.setSprite(c.plate);
  plateImage.raycastTarget = false;
  // Room for the half of the coin inside the plate, plus a gap. With an icon 64 wide this is 40:
  // the label is moved right by 26 and made 64 narrower than the plate, so it starts 58 from the
  // left edge and ends 6 before the right one.
  const float textLeft = c.iconSize.x * 0.5f + 8.f;
  GameObject& coins = uiObject(scene, plate, "Coins",
                               {.anchorMin = {0.f, 0.f},
                                .anchorMax = {1.f, 1.f},
                                .anchoredPosition = {textLeft * 0.5f + 6.f, 0.f},
                                .sizeDelta = {-textLeft - 24.f, 0.f}});
  auto& coinText = coins.AddComponent<platform::Label>();
  coinText.setText("0");
  coinText.fontSize = c.font;
  coinText.alignment = platform::TextAlign::Center;
  coinText.color = kit::kGold;
  coinText.outlineWidth = kit::kOutline;
  coinText.outlineColor = kit::kInk;
  coinText.raycastTarget = false;
  hud.coins = &coinText;
  // The coin's centre lies a fifth of its width inside the plate's left edge. An icon 64 wide
  // reaches from 19.2 outside to 44.8 inside, clear of the count, which begins at 58.
  GameObject& coinIcon = uiObject(scene, plate, "CoinIcon",
                                  {.anchorMin = {0.f, 0.5f},
                                   .anchorMax = {0.f, 0.5f},
                                   .anchoredPosition = {c.iconSize.x * 0.2f, 0.f},
                                   .sizeDelta = c.iconSize});
  auto& coinImage = coinIcon.AddComponent<platform::Image>();
  coinImage.setSprite(c.icon);
  coinImage.preserveAspect = true;
  coinImage.raycastTarget = false;
  hud.coinIcon = &coinIcon;

  GameObject& banner = uiObject(scene, canvas, "MultiKill",
                                {.anchoredPosition = {0.f, BattleState::kBannerStartY}, .sizeDelta = {500.f, 160.f}});
  GameObject& count = uiObject(scene, banner, "Count", {.anchoredPosition = {0.f, 40.f}, .sizeDelta = {500.f, 80.f}});
  hud.multiCount = &count.AddComponent<platform::Label>();
  hud.multiCount->fontSize = 72.f;
  GameObject& value = uiObject(scene, banner, "Value", {.anchoredPosition = {0.f, -40.f}, .sizeDelta = {500.f, 60.f}});
  hud.multiValue = &value.AddComponent<platform::Label>();
  // The banner starts hidden with both labels in place. BattleState gets the banner and the labels
  // from build and starts from the same kBannerStartY used for its position here.
  banner.SetActive(false);
  hud.multiKill = &banner;

  // The wave and boss banner in the sky above the lanes.
  GameObject& cues = uiObject(scene, canvas, "WaveCues", {.sizeDelta = {}});
  // WaveHud sits on an object of its own and not on the banner, so switching the banner off does
  // not switch off the component that controls it.
  auto& waveHud = cues.AddComponent<WaveHud>();
  GameObject& waveBanner =
      uiObject(scene, canvas, "WaveBanner", {.anchoredPosition = layout.banner.at, .sizeDelta = layout.banner.size});
  auto& bannerText = waveBanner.AddComponent<platform::Label>();
  bannerText.fontSize = layout.banner.font;
  bannerText.outlineWidth = kit::kOutline;
  bannerText.outlineColor = kit::kInk;
  bannerText.raycastTarget = false;
  // WaveHud gets its objects, colours, words and timing here, so changing how the waves are
  // announced is mostly a matter of the HUD layout.
  waveHud.marks = &marks;
  waveHud.markSize = layout.waveBar.markSize;
  waveHud.markColor = layout.waveBar.markColor;
  waveHud.waveLabel = &waveText;
  waveHud.banner = &waveBanner;
  waveHud.bannerText = &bannerText;
  waveHud.bannerSeconds = layout.banner.seconds;
  waveHud.waveColor = layout.banner.waveColor;
  waveHud.bossColor = layout.banner.bossColor;
  waveHud.waveWords = layout.words.wave;
  waveHud.waveOfWords = layout.words.waveOf;
  waveHud.bossWords = layout.words.boss;
  waveHud.roar = platform::AudioLibrary::find(kBossRoar);
  return hud;
}

// The hits', deaths' and ship's feedback, its pools made once here. A particle file that cannot
// be read leaves its burst out (the loader names the file); the battle plays the same.
void buildFeedback(Scene& scene, GameObject* coinIcon, GameObject* hudCanvas) {
  auto& feedback = scene.createObject("BattleFeedback").AddComponent<BattleFeedback>();
  // Loads one particle file by name from the content folder; the three bursts below differ only in
  // that name.
  const auto particles = [](std::string_view name) {
    return platform::ParticleSettingsLoader::load(contentRoot(), name);
  };
  feedback.build(scene, {.impact = particles("hit_impact"),
                         .splash = particles("death_splash"),
                         .poof = particles("death_poof"),
                         .coinSprite = "fx/coin",
                         .coinIcon = coinIcon,
                         .hudCanvas = hudCanvas,
                         .impactSound = platform::AudioLibrary::find("hit_impact")});
}

}  // namespace

// The returned pointer refers to a static object and stays valid until the process ends, which is
// why registerWith can keep it. A failure is remembered too: later calls return null with the same
// text and do not read the files again. The caller's error is overwritten on every call.
const GameContent* GameScreen::content(std::string& error) {
  // Read once per process, on the first call; the content does not change while the game runs.
  struct Loaded {
    std::optional<GameContent> content;
    std::string error;
  };
  static const Loaded loaded = [] {
    Loaded l;
    const auto root = contentRoot();
    auto catalog = MonsterCatalog::load(root / "monsters.json", l.error);
    if (catalog) {
      // Levels are read against the monster catalog, so the catalog must load first. The battle
      // screen's waves are read only if the levels loaded, which leaves the first failure's text
      // in place.
      auto levels = LevelData::loadLevels(root / "levels", *catalog, l.error);
      auto screen = levels ? LevelData::loadBattleScreenWaves(root / "levels", *catalog, l.error) : std::nullopt;
      // The moves wait until both loads are done, because each of them still reads the catalog.
      // Either all three parts are stored or none.
      if (levels && screen) l.content = GameContent{std::move(*catalog), std::move(*levels), std::move(*screen)};
    }
    return l;
  }();
  error = loaded.error;
  return loaded.content ? &*loaded.content : nullptr;
}

namespace {

// The animations whose events carry the battle's rules: each kind's (its death ends with its
// removal, which ends the waves), the player's (its reloads), the spits' and bubbles' (their
// removal) and the result panel's (its tally pays the coins). Without any one of them a battle
// could never end or never pay, so a broken one keeps the battle screen from opening at all,
// with the file named.
bool battleAnimationsLoad(const MonsterCatalog& monsters, std::string& error) {
  std::vector<std::string> names{"spit", "bubble", "result_panel"};
  // Without a weapon catalog there is no controller name to check, and the list goes on without
  // the player's animation.
  if (const WeaponCatalog* weapons = WeaponCatalog::get()) names.push_back(weapons->figure().controller);
  const auto looks = MonsterTemplates::readLooks(contentRoot() / "monsters.json", error);
  if (!looks) return false;
  for (const MonsterKindLook& look : *looks) {
    // A look counts only if the catalog knows its monster and it names an animation; other entries
    // cannot block the screen. A name shared by several kinds is simply looked up more than once.
    if (monsters.find(look.templateName) != nullptr && !look.animation.empty()) names.push_back(look.animation);
  }
  for (const std::string& name : names) {
    // Stops at the first animation that cannot be found, so the error names one file, for example
    // spit.json in the animator folder, even if several are broken.
    if (platform::AnimatorLibrary::find(name) != nullptr) continue;
    error = fmt::format("{}: the battle's rules need this animation and it cannot be used",
                        (platform::AnimatorLibrary::folder() / (name + ".json")).string());
    return false;
  }
  return true;
}

}  // namespace

// False with the error set means that the battle screen was not registered, though templates from
// steps that had already succeeded may have been. The screen comes last so that it cannot open
// before its templates exist.
bool GameScreen::registerWith(platform::Engine& engine, std::string& error) {
  const GameContent* game = content(error);
  if (game == nullptr) return false;
  if (!battleAnimationsLoad(game->monsters, error)) return false;
  if (!MonsterTemplates::registerWith(engine, game->monsters, error)) return false;
  registerShipTemplates(engine);
  AttackTemplates::registerWith(engine);
  // Without its file the battle plays on without explosive buttons (reported once).
  std::string explosivesError;
  // The failure goes into a string of its own, since registration goes on and the caller's error
  // should not carry a text when the result is true.
  if (!ExplosiveTemplates::registerWith(engine, explosivesError)) platform::Log::error("{}", explosivesError);
  if (!GiftTemplates::registerWith(engine, error)) return false;
  // The lambda runs on a later opening of the screen. Capturing the pointer is enough because
  // content() keeps the object for the life of the process.
  engine.registerScreen(std::string(LoadingManager::kGame), [game](Scene& scene) { build(scene, *game); });
  return true;
}

// Runs when the screen opens. Much of its order is fixed by what later steps need: the HUD before
// the ship that takes its canvas, the ship before the player who stands on it, and the managers
// before the spawner.
void GameScreen::build(Scene& scene, const GameContent& game) {
  SoundManager::create(scene);
  LoadingManager::create(scene);
  // The battle's context first: every part finds it when it wakes.
  BattleContext& battle = BattleContext::of(scene);

  std::string error;
  const auto layout = readLayout(error);
  // The layout is read on every opening, unlike the content. If it fails, the reason is logged and
  // building ends here, with nothing but the managers and the battle's context in the scene.
  if (!layout) {
    platform::Log::error("the battle screen cannot be laid out: {}", error);
    return;
  }
  GameObject& camera = scene.createObject("Main Camera");
  camera.AddComponent<platform::Camera>();
  buildField(scene, *layout);
  const Hud hud = buildHud(scene);

  GameObject& ship = buildShip(scene, {.figure = layout->shipFigure,
                                       .at = layout->shipAt,
                                       .layer = layout->shipLayer,
                                       .hudCanvas = hud.canvas,
                                       .camera = &camera});
  auto* shipAnimator = ship.GetComponent<platform::Animator>();

  // Start points first in the tree, so that index 0 is the container and the points follow
  // in depth-first order; their end points live elsewhere.
  GameObject& starts = scene.createObject("StartPoints");
  starts.setTag("StartPoints");
  GameObject& ends = scene.createObject("EndPoints");
  for (std::size_t i = 0; i < layout->startPoints.size(); ++i) {
    const auto& sp = layout->startPoints[i];
    // A start point in lane 2 takes lanes[1]. Start and end share this height, so the line between
    // them is level.
    const float y = layout->lanes[static_cast<std::size_t>(sp.lane - 1)];
    GameObject& end = scene.createObject(fmt::format("End{}", i + 1), &ends);
    end.transform().setPosition({layout->endPointX, y, 0.f});
    GameObject& point = scene.createObject(fmt::format("Start{}", i + 1), &starts);
    point.transform().setPosition({sp.x, y, 0.f});
    auto& component = point.AddComponent<SpawnPoint>();
    // The lane's number selects the sorting layer: lane 2 gives MonsterLayer2. Start points of one
    // lane share the layer, but each has an end point of its own.
    component.sortingLayerName = fmt::format("MonsterLayer{}", sp.lane);
    component.endPointForThisStartPoint = &end.transform();
  }

  GameObject& points = scene.createObject("Points");
  const auto tnf = pointsUnder(scene, points, "ToAndFro", layout->toAndFroPoints);
  const auto spiders = pointsUnder(scene, points, "Spider", layout->spiderPoints);
  // Spider points also carry a SpawnPoint, but with its layer and end point left at their
  // defaults; the to-and-fro and spit points are bare positions.
  for (platform::Transform* t : spiders) t->gameObject().AddComponent<SpawnPoint>();
  const auto spits = pointsUnder(scene, points, "Spit", layout->spitPoints);
  std::vector<platform::Transform*> flyers;
  for (std::size_t i = 0; i < layout->flyingPoints.size(); ++i) {
    const auto& fp = layout->flyingPoints[i];
    // Objects are named from 0 while the load label counts from 1, so Flying0 is reported as
    // flying point 1. The path is a child of its point, which has been placed before the path is
    // loaded.
    GameObject& point = scene.createObject(fmt::format("Flying{}", i), &points);
    point.transform().setPosition({fp.at.x, fp.at.y, 0.f});
    GameObject& path = scene.createObject("Path", &point);
    path.AddComponent<platform::WaypointPath>().load(fp.path, fmt::format("game_screen.json: flying point {}", i + 1));
    flyers.push_back(&point.transform());
  }

  // The lists are handed over before the gifts, the player and the spawner are created, so they
  // are complete when those parts wake.
  battle.field.toAndFroPoints = tnf;
  battle.field.spiderPoints = spiders;
  battle.field.spitPoints = spits;
  battle.field.flyingPoints = flyers;

  // The gifts before the player: each physics step takes a tap on a gift before the gun.
  Gifts& gifts = FirstPlayBuilder::createGifts(scene);

  // The player on the ship, the shooting area and the weapon buttons of the HUD.
  const auto player = PlayerBuilder::build(scene, ship, *hud.canvas, layout->shipLayer,
                                           [&scene](GameObject& figure, std::string_view rig, std::string_view layer) {
                                             RigBuilder::build(scene, figure, rig, layer);
                                           });
  // The gun's projectiles leave from the fire point.
  if (player && player->firePoint != nullptr && player->firePoint->parent() != nullptr) {
    // The launcher goes on the fire point's parent, hence the extra null test above. Without a
    // player or a fire point the battle is still built, just without the launcher.
    ProjectileTemplates::addProjectileLauncher(*player->firePoint->parent(), *player->firePoint);
  }

  GameObject& managers = scene.createObject("BattleState");
  // The audio source is added before BattleState, so that it is already on the object when
  // BattleState arrives.
  managers.AddComponent<platform::AudioSource>();
  auto& gameManager = managers.AddComponent<BattleState>();
  gameManager.isDebugMode = game.screenWaves.isDebugMode;
  gameManager.loadClips();
  gameManager.multiKillText = hud.multiKill;
  gameManager.multiCount = hud.multiCount;
  gameManager.multiValueText = hud.multiValue;

  auto& coins = scene.createObject("CoinCounter").AddComponent<CoinCounter>();
  coins.coinText = hud.coins;
  coins.coinSound = SoundClips::find("CoinCounter", "coinSfx_clip");
  // Throws leave from the figure's free hand.
  platform::Transform* hand = nullptr;
  // The hand stays null when there is no player or the figure has no part of that name.
  // buildBattle is called in either case and receives the null pointer.
  if (player && player->figure != nullptr) {
    if (GameObject* part = findNamed(*player->figure, kThrowingHand)) hand = &part->transform();
  }
  // The result may be null when the explosives' content is unusable; it is passed on unchanged,
  // and FirstPlayBuilder then leaves out the dynamite hint.
  PowerupController* powerups = ExplosiveTemplates::buildBattle(scene, *hud.canvas, hand);
  auto& panels = scene.createObject("BattlePanels").AddComponent<BattlePanels>();

  // Created after the battle manager: the spawner reads its debug switch when it wakes.
  auto& spawner = scene.createObject("WaveSpawner").AddComponent<WaveSpawner>();
  // The same flag was given to BattleState above, so the manager and the chosen waves agree on
  // whether this is a debug battle.
  spawner.Waves = game.screenWaves.isDebugMode ? game.screenWaves.debugWaves : game.screenWaves.tutorialWaves;
  spawner.maxSprites = layout->maxSprites;
  spawner.waveBar = hud.waveBar;
  spawner.shipAnimator = shipAnimator;
  spawner.hudCanvas = hud.canvas;
  spawner.waveStartSound = SoundClips::find("WaveSpawner", "waveStartSfx_clip");

  // The panels have a canvas of their own above the HUD: the victory hides the HUD, and the
  // result panel must stay in view.
  GameObject& panelsCanvas = scene.createObject("Panels_Canvas");
  panelsCanvas.AddComponent<platform::Canvas>().sortingOrder = kPanelsCanvasOrder;
  buildBattlePanels(scene, panelsCanvas);
  // The pause button and the level labels belong to the HUD canvas, so they vanish with it at the
  // victory, unlike the panels built just before.
  buildPauseButton(scene, *hud.canvas);
  buildLevelLabels(scene, *hud.canvas);

  buildFeedback(scene, hud.coinIcon, hud.canvas);

  // Comes last because it needs the finished spawner, panels, coins and slots. The player pointer
  // refers to a local optional that dies with this function; FirstPlayBuilder takes the animator
  // out of it during the call and must not keep the pointer itself.
  FirstPlayBuilder::build(scene, {.gifts = &gifts,
                                  .hudCanvas = hud.canvas,
                                  .coinBar = hud.coinIcon,
                                  .spawner = &spawner,
                                  .coins = &coins,
                                  .battle = &gameManager,
                                  .panels = &panels,
                                  .powerups = powerups,
                                  .player = player ? &*player : nullptr});
}

}  // namespace deckguard::screens
