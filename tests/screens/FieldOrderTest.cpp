// SPDX-License-Identifier: MIT
// The order of the battlefield as a player sees it: flyers stay under the HUD's top band, the
// bow foam lies behind the monsters at the hull, monsters of one lane never cover each other
// exactly, and a boss's health bar sits above the whole of its picture.
#include <fmt/format.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "battle/WaveSpawner.h"
#include "context/BattleContext.h"
#include "monsters/MonsterController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/path/PathFollower.h"
#include "platform/path/WaypointPath.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/UIRect.h"
#include "screens/Screens.h"

using deckguard::MonsterController;
using deckguard::WaveSpawner;
using platform::GameObject;
using platform::ProgressStore;
using platform::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The game's engine with its content, a returning player who has met every kind.
struct Game {
  explicit Game(int level) {
    ProgressStore::attach(&store);
    ProgressStore::SetInt("TuT", 1);
    ProgressStore::SetString("NewUser", "No");
    for (int kind = 0; kind < 20; ++kind) ProgressStore::SetInt(fmt::format("IsNewMonster{:02}", kind), 2);
    deckguard::screens::installSystems(engine, {.headless = true});
    deckguard::screens::registerContent(engine);
    std::string error;
    EXPECT_TRUE(deckguard::screens::selectLevel(level, error)) << error;
    engine.loadSceneNow("Game");
  }
  ~Game() { ProgressStore::attach(nullptr); }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  deckguard::BattleContext& battle() { return deckguard::BattleContext::of(engine.scene()); }

  platform::KeyValueStore store;
  platform::Engine engine;
};

// The highest and lowest world y that a drawn item covers, turned as it is drawn.
struct Span {
  float low = std::numeric_limits<float>::max();
  float high = std::numeric_limits<float>::lowest();
  void add(const platform::DrawItem& item) {
    const float rad = item.angle * platform::kDegToRad;
    const float c = std::cos(rad), s = std::sin(rad);
    for (const float u : {0.f, 1.f}) {
      for (const float v : {0.f, 1.f}) {
        const float dx = (u - item.pivot.x) * item.size.x, dy = (v - item.pivot.y) * item.size.y;
        const float y = item.position.y + s * dx + c * dy;
        low = std::min(low, y);
        high = std::max(high, y);
      }
    }
  }
};

// What `root` draws now: every enabled sprite of its active tree, minus those under `skip`.
Span drawnSpan(GameObject& root, const GameObject* skip = nullptr) {
  std::vector<platform::SpriteRenderer*> sprites;
  root.GetComponentsInChildren(sprites, false);
  Span span;
  for (const platform::SpriteRenderer* r : sprites) {
    if (!r->enabled() || !r->gameObject().activeInHierarchy()) continue;
    bool skipped = false;
    for (const GameObject* o = &r->gameObject(); o != nullptr; o = o->parent()) skipped = skipped || o == skip;
    if (skipped) continue;
    platform::DrawList list;
    r->submit(list);
    for (const auto& item : list.items()) span.add(item);
  }
  return span;
}

// The lowest edge, in canvas units, of the HUD's controls along the top of the screen.
float hudBandBottom(platform::Scene& scene) {
  GameObject* canvas = scene.find("HUD_Canvas");
  EXPECT_NE(canvas, nullptr);
  std::vector<platform::UIRect*> rects;
  if (canvas != nullptr) canvas->GetComponentsInChildren(rects, false);
  float bottom = 1080.f;
  int counted = 0;
  for (const platform::UIRect* r : rects) {
    if (!r->gameObject().activeInHierarchy()) continue;
    const platform::Rect box = r->worldRect();
    // Only what sits along the top edge: the wave bar, the pause button, the coins, the labels.
    if (box.max.y < 1080.f - 200.f || box.height() > 300.f) continue;
    bottom = std::min(bottom, box.min.y);
    ++counted;
  }
  EXPECT_GE(counted, 3) << "the wave bar, the pause button and the coins at least";
  return bottom;
}

float canvasY(float worldY) { return platform::Camera::worldToScreen({0.f, worldY}, {}).y; }

}  // namespace

TEST(FieldOrder, FlyersOnEveryPathStayUnderTheHudBand) {
  Game game(3);
  const float band = hudBandBottom(game.engine.scene());
  ASSERT_LT(band, 1000.f);
  struct Flight {
    std::string kind;
    std::size_t point;
    GameObject* flyer;
    float highest = std::numeric_limits<float>::lowest();
  };
  std::vector<Flight> flights;
  const auto& points = game.battle().field.flyingPoints;
  ASSERT_FALSE(points.empty());
  // Every flying kind on every flying point, set off as the spawner sets them off.
  for (const char* kind : {"Dragon", "Wasper"}) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      GameObject& flyer = platform::Instantiate(kind, points[i]->position(), points[i]->rotation());
      auto* path = points[i]->gameObject().GetComponentInChildren<platform::WaypointPath>(true);
      auto* follower = flyer.GetComponent<platform::PathFollower>();
      ASSERT_NE(path, nullptr);
      ASSERT_NE(follower, nullptr);
      follower->setPath(path);
      follower->startFollowing();
      flights.push_back({kind, i, &flyer});
    }
  }
  // Long enough for the flight in and a whole lap of every path.
  for (int frame = 0; frame < 40 * 60; ++frame) {
    game.engine.step(kFrame);
    for (Flight& f : flights) {
      const Span drawn = drawnSpan(*f.flyer);
      float top = drawn.high;
      if (const auto* trigger = f.flyer->GetComponent<platform::CircleCollider2D>()) {
        top = std::max(top, f.flyer->transform().position().y + trigger->offset().y + trigger->radius());
      }
      f.highest = std::max(f.highest, top);
    }
  }
  for (const Flight& f : flights) {
    EXPECT_LT(canvasY(f.highest), band) << f.kind << " on flying point " << f.point + 1 << " reaches world y "
                                        << f.highest << ", into the HUD band (canvas y " << band << " and above)";
  }
}

TEST(FieldOrder, TheBowFoamOfALaneLiesBehindEveryMonsterOfThatLane) {
  Game game(3);
  WaveSpawner* spawner = game.battle().waveSpawner;
  ASSERT_NE(spawner, nullptr);
  GameObject* ship = game.engine.scene().find("Ship");
  ASSERT_NE(ship, nullptr);
  std::vector<platform::SpriteRenderer*> parts;
  ship->GetComponentsInChildren(parts, true);
  for (int lane = 1; lane <= 5; ++lane) {
    const std::string foamName = fmt::format("foam_{}", lane);
    const auto foam =
        std::find_if(parts.begin(), parts.end(), [&](auto* r) { return r->gameObject().name() == foamName; });
    ASSERT_NE(foam, parts.end()) << foamName;
    // In front of its lane's water, or the water would hide it.
    std::vector<platform::SpriteRenderer*> scenery;
    game.engine.scene().find("Field")->GetComponentsInChildren(scenery, false);
    const std::string water = fmt::format("arena1/lane_{}", lane);
    const auto strip = std::find_if(scenery.begin(), scenery.end(),
                                    [&](auto* r) { return r->sprite() != nullptr && r->sprite()->name == water; });
    ASSERT_NE(strip, scenery.end()) << water;
    {
      platform::DrawList list;
      (*foam)->submit(list);
      (*strip)->submit(list);
      list.sort();
      EXPECT_EQ(list.items().back().sprite, (*foam)->sprite()) << foamName << " is under the water of its lane";
    }
    // Two monsters of the lane, as the spawner places them, standing at the hull.
    for (int n = 0; n < 2; ++n) {
      GameObject& snail = platform::Instantiate("Snail", {-4.3f, 0.f, 0.f}, platform::Quat::identity());
      auto* monster = snail.GetComponent<MonsterController>();
      spawner->ControlMonsterLayers(*monster, fmt::format("MonsterLayer{}", lane));
      game.engine.step(kFrame);  // its set-up lays the picture into the lane
      std::vector<platform::SpriteRenderer*> picture;
      monster->monsterSprite->GetComponentsInChildren(picture, false);
      ASSERT_FALSE(picture.empty());
      for (const platform::SpriteRenderer* r : picture) {
        if (r->sprite() == nullptr) continue;
        platform::DrawList list;
        (*foam)->submit(list);
        r->submit(list);
        list.sort();
        ASSERT_EQ(list.items().size(), 2u);
        EXPECT_EQ(list.items().front().sprite, (*foam)->sprite())
            << foamName << " is drawn in front of " << r->gameObject().name() << " of a monster of lane " << lane;
      }
      platform::Destroy(snail);
    }
  }
}

TEST(FieldOrder, MonstersOfOneLaneStandApartWhileTheirPlacesAndTriggersStay) {
  Game game(3);
  WaveSpawner* spawner = game.battle().waveSpawner;
  ASSERT_NE(spawner, nullptr);
  std::vector<float> shifts;
  for (int n = 0; n < static_cast<int>(WaveSpawner::kLaneShifts.size()); ++n) {
    GameObject& snail = platform::Instantiate("Snail", {-4.3f, -0.76f, 0.f}, platform::Quat::identity());
    auto* monster = snail.GetComponent<MonsterController>();
    const auto* trigger = snail.GetComponent<platform::CircleCollider2D>();
    ASSERT_NE(trigger, nullptr);
    const Vec2 triggerOffset = trigger->offset();
    const float pictureX = monster->monsterSprite->transform().position().x;
    const float barX = monster->healthBar->transform().position().x;
    spawner->ControlMonsterLayers(*monster, "MonsterLayer2");
    const float shift = monster->monsterSprite->transform().position().x - pictureX;
    EXPECT_NEAR(monster->healthBar->transform().position().x - barX, shift, 1e-5f) << "the bar goes with the picture";
    EXPECT_FLOAT_EQ(snail.transform().position().x, -4.3f) << "the monster's own place is the spawner's";
    EXPECT_EQ(trigger->offset(), triggerOffset) << "the trigger is not moved";
    EXPECT_LE(std::abs(shift), 0.35f) << "a small shift";
    shifts.push_back(shift);
  }
  EXPECT_EQ(std::set<float>(shifts.begin(), shifts.end()).size(), shifts.size())
      << "every monster of a run of " << shifts.size() << " in one lane stands apart";
}

TEST(FieldOrder, ABossHealthBarSitsAboveItsWholePicture) {
  Game game(3);
  for (const char* boss : {"BossScorpian", "BossMushTree", "BossSpiderMama"}) {
    GameObject& root = platform::Instantiate(boss, {0.f, -1.f, 0.f}, platform::Quat::identity());
    auto* monster = root.GetComponent<MonsterController>();
    ASSERT_NE(monster, nullptr);
    ASSERT_NE(monster->healthBar, nullptr);
    game.engine.run(1.0, kFrame);  // a second of its walk, bobbing included
    const Span figure = drawnSpan(*monster->monsterSprite);
    const Span bar = drawnSpan(*monster->healthBar);
    EXPECT_GT(bar.low, figure.high) << boss << ": the bar (from y " << bar.low << ") covers the picture (up to y "
                                    << figure.high << ")";
    platform::Destroy(root);
  }
}
