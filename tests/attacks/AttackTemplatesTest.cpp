// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "AttackWorld.h"
#include "defences/WebShooter.h"
#include "monsters/RangedAttack.h"
#include "monsters/SleepyMushroomRules.h"
#include "monsters/SleepyMushroomWaking.h"
#include "monsters/SpitProjectile.h"
#include "monsters/TreeBossBubble.h"
#include "monsters/TreeBossBubbles.h"
#include "monsters/TreeBossPhases.h"
#include "monsters/WaspController.h"
#include "monsters/WebSpiderLanding.h"
#include "platform/core/Log.h"
#include "platform/path/PathFollower.h"
#include "platform/path/WaypointPath.h"
#include "screens/AttackTemplates.h"
#include "screens/RigBuilder.h"

using attacktest::AttackWorld;
using attacktest::Types;
using deckguard::MonsterController;
using deckguard::SpitProjectile;
using deckguard::screens::AttackLayout;
using deckguard::screens::AttackTemplates;
using Owner = SpitProjectile::SpitOwner;

namespace {

// Checks that the attack layout file turns into working attacks. AttackTemplates::read parses the
// file into a layout, registerWith makes its projectiles and the bubble available as templates by
// name, and equipMonster fits a monster with the components of its kind. The tests that build
// things use the file the game ships, so an edit there can change their outcome; the refusals use
// small broken files in the temporary folder.
const std::filesystem::path kShipped = DECKGUARD_SOURCE_DIR "/content/attacks.json";

// The process id in front keeps parallel test processes apart. The temporary stream closes within
// its statement, so the text is on disk when the path is returned, and a second call with the same
// name replaces the old text.
std::filesystem::path writeFile(const std::string& name, const std::string& text) {
  auto path = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
  std::ofstream(path) << text;
  return path;
}

// A failed read is recorded with the reader's message, but the test goes on with an empty layout,
// because EXPECT does not stop it.
AttackLayout shipped() {
  std::string error;
  auto layout = AttackTemplates::read(kShipped, error);
  EXPECT_TRUE(layout.has_value()) << error;
  return layout.value_or(AttackLayout{});
}

// A monster drawn with the real rig of `figure`, then given its kind's attacks.
MonsterController& drawn(AttackWorld& w, Types type, const std::string& figure, const AttackLayout& layout) {
  MonsterController& m = w.monster(type, {2.f, 0.f});
  // The rig comes first because the attack components point at its parts, such as the tail, the
  // mouth and the web hand.
  deckguard::screens::RigBuilder::build(w.engine.scene(), AttackWorld::pictureOf(m), figure, "MonsterLayer1");
  AttackTemplates::equipMonster(w.engine.scene(), m.gameObject(), type, layout);
  return m;
}

}  // namespace

TEST(AttackTemplates, TheShippedProjectilesBuildWithTheirOwnersAndAnimations) {
  AttackWorld w;
  const AttackLayout layout = shipped();
  // An empty list would let the loop below pass without checking a thing.
  ASSERT_FALSE(layout.projectiles.empty());
  // Capturing starts before registration, so errors logged while registering count as well as
  // those from building.
  platform::LogCapture log;
  AttackTemplates::registerWith(w.engine, layout);
  for (const AttackLayout::Projectile& p : layout.projectiles) {
    SCOPED_TRACE(p.templateName);
    platform::GameObject& o = platform::Instantiate(p.templateName);
    const auto* spit = o.GetComponent<SpitProjectile>();
    ASSERT_NE(spit, nullptr);
    EXPECT_EQ(spit->spitMonster, p.owner);
    // Holds both ways: a named sound must be found in the library, and a projectile without one
    // must have no clip.
    EXPECT_EQ(spit->hittingSfx_clip != nullptr, !p.hitSound.empty()) << "its hit sound exists";
    const auto* anim = o.GetComponent<platform::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_NE(anim->controller(), nullptr) << "content/animations/spit.json reads";
    // Stops the test before GetChild(0) could reach past the end. That first child carries one
    // child for each look listed in the file.
    ASSERT_GE(o.transform().childCount(), 2);
    EXPECT_EQ(o.transform().GetChild(0).childCount(), static_cast<int>(p.looks.size()));
  }
  platform::GameObject& bubble = platform::Instantiate(layout.bubble.templateName);
  auto* follower = bubble.GetComponent<platform::PathFollower>();
  ASSERT_NE(follower, nullptr);
  // At the end of its path the bubble is destroyed, 0.8 s later.
  EXPECT_EQ(follower->endAction, platform::PathEnd::Destroy);
  EXPECT_FLOAT_EQ(follower->destroyDelay, 0.8f);
  EXPECT_NE(bubble.GetComponent<deckguard::TreeBossBubble>()->bubbleSplashSfx, nullptr);
  EXPECT_NE(bubble.GetComponent<platform::Animator>()->controller(), nullptr) << "content/animations/bubble.json reads";
  EXPECT_FALSE(log.contains("error")) << log.text();
}

TEST(AttackTemplates, EveryKindGetsItsAttacksOnTheRightParts) {
  AttackWorld w;
  const AttackLayout layout = shipped();
  AttackTemplates::registerWith(w.engine, layout);
  // Started after the registration, so the final check covers what is logged while monsters are
  // drawn and equipped.
  platform::LogCapture log;

  auto& wasp = drawn(w, Types::Wasper, "monsters/wasp", layout);
  const auto* spitter = AttackWorld::pictureOf(wasp).GetComponent<deckguard::WaspController>();
  ASSERT_NE(spitter, nullptr);
  EXPECT_NE(spitter->tail, nullptr);
  // The spitter holds its projectile as a template name, so a name that was not registered would
  // leave it nothing to shoot.
  EXPECT_TRUE(w.engine.hasTemplate(spitter->spitBullet));

  auto& dragon = drawn(w, Types::Dragon, "monsters/dragon", layout);
  ASSERT_NE(AttackWorld::pictureOf(dragon).GetComponent<deckguard::WaspController>(), nullptr);

  auto& bale = drawn(w, Types::MaleBale, "monsters/male_bale", layout);
  const auto* baleThrower = AttackWorld::pictureOf(bale).GetComponent<deckguard::RangedAttack>();
  ASSERT_NE(baleThrower, nullptr);
  EXPECT_NE(baleThrower->spitMouth, nullptr);
  EXPECT_EQ(baleThrower->webHand, nullptr) << "a bale has no web hand";

  // Both spiders throw from the mouth and the web hand, but the landing component belongs to
  // SpiderWeber alone, which the comparison below checks in both directions.
  for (const auto& [type, figure] : {std::pair{Types::SpiderWeber, "monsters/spider_weber"},
                                     std::pair{Types::BossSpiderMama, "monsters/boss_spider_mama"}}) {
    auto& spider = drawn(w, type, figure, layout);
    const auto* thrower = AttackWorld::pictureOf(spider).GetComponent<deckguard::RangedAttack>();
    ASSERT_NE(thrower, nullptr) << figure;
    EXPECT_NE(thrower->spitMouth, nullptr) << figure;
    EXPECT_NE(thrower->webHand, nullptr) << figure;
    EXPECT_EQ(AttackWorld::pictureOf(spider).GetComponent<deckguard::WebSpiderLanding>() != nullptr,
              type == Types::SpiderWeber);
  }

  auto& tree = drawn(w, Types::BossMushTree, "monsters/boss_mushtree", layout);
  // The tree's components sit on the monster's root object, unlike the spitters and throwers
  // above, which sit on its picture.
  const auto* bubbles = tree.gameObject().GetComponent<deckguard::TreeBossBubbles>();
  ASSERT_NE(bubbles, nullptr);
  EXPECT_NE(tree.gameObject().GetComponent<deckguard::TreeBossPhases>(), nullptr);
  EXPECT_NE(bubbles->spitMouth, nullptr);
  EXPECT_NE(bubbles->initPosition, nullptr);
  ASSERT_NE(bubbles->path, nullptr);
  EXPECT_FALSE(bubbles->path->points.empty());
  EXPECT_TRUE(w.engine.hasTemplate(bubbles->bubble));
  EXPECT_TRUE(w.engine.hasTemplate(bubbles->spitTemplate));
  // The tree's animation events reach its phases: the slam frame hurts the ship.
  const float shipBefore = w.ship().health;
  // The event is received by the picture while the phases sit on the root, so the lost health
  // shows that the link between the two was made.
  AttackWorld::event(tree, "MushTreeAttack");
  EXPECT_FLOAT_EQ(w.ship().health, shipBefore - static_cast<float>(tree.attackPower));

  auto& mushroom = drawn(w, Types::MushroomSleepy, "monsters/mushroom_sleepy", layout);
  EXPECT_NE(mushroom.gameObject().GetComponent<deckguard::SleepyMushroomWaking>(), nullptr);
  // Its waking event reaches its waking component: it walks faster.
  const float sleepySpeed = mushroom.speed();
  // The same link for the mushroom: the picture receives the event and the component on the root
  // raises the speed.
  AttackWorld::event(mushroom, "MushroomAwake");
  EXPECT_FLOAT_EQ(mushroom.speed(), sleepySpeed + deckguard::SleepyMushroomRules::kAwakeSpeedUp);

  // A kind without ranged attacks, to show that equipping does not hand them to everyone.
  auto& croc = drawn(w, Types::Crocodile, "monsters/crocodile", layout);
  EXPECT_EQ(AttackWorld::pictureOf(croc).GetComponent<deckguard::RangedAttack>(), nullptr);
  EXPECT_EQ(AttackWorld::pictureOf(croc).GetComponent<deckguard::WaspController>(), nullptr);

  // A part that the layout names but the rig lacks would show up here, for whichever kind was
  // drawn above.
  EXPECT_FALSE(log.contains("no part")) << log.text();
}

TEST(AttackTemplates, ABrokenFileIsRefusedNamingTheEntry) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  // Each text has one fault, and the message must name it. Projectiles are counted from 1. A
  // misspelt key such as hitSond is refused rather than ignored, a range must not run backwards
  // like [8, 5], spitEvery may not start at 0 and must be a pair, and the cut-off JSON has just
  // its file name to report.
  const Case cases[] = {
      {R"({"projectiles": [{"template": "A", "owner": "Nobody", "looks": ["fx/spit_green"]}]})", "projectile 1"},
      {R"({"projectiles": [{"template": "A", "owner": "Wasper", "looks": []}]})", "looks"},
      {R"({"projectiles": [{"template": "A", "owner": "Wasper", "looks": ["x"], "size": -1}]})", "size"},
      {R"({"projectiles": [{"template": "A", "owner": "Wasper", "looks": ["x"], "hitSond": "s"}]})", "hitSond"},
      {R"({"projectiles": [], "kinds": {"Wasp": {}}})", "Wasp"},
      {R"({"projectiles": [], "kinds": {"Wasper": {"spitter": {"projectile": "A", "speed": 0}}}})", "speed"},
      {R"({"projectiles": [], "kinds": {"BossMushTree": {"tree": {"projectile": "A"}}}})", "path"},
      {R"({"projectiles": [], "kinds": {"Dragon": {"spitter": {"projectile": "A", "firstSpit": [8, 5]}}}})",
       "firstSpit"},
      {R"({"projectiles": [], "kinds": {"Dragon": {"spitter": {"projectile": "A", "spitEvery": [0, 5]}}}})",
       "spitEvery"},
      {R"({"projectiles": [], "kinds": {"Dragon": {"spitter": {"projectile": "A", "spitEvery": 5}}}})", "spitEvery"},
      {R"({"projectiles": [)", "attacks_bad.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto file = writeFile("attacks_bad.json", c.text);
    EXPECT_FALSE(AttackTemplates::read(file, error).has_value());
    // The file is written with a process id in front, so the search is for the end of its name.
    EXPECT_NE(error.find("attacks_bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(AttackTemplates, TheShipsWebShotBecomesAWebProjectileWhenArmed) {
  AttackWorld w;
  AttackTemplates::registerWith(w.engine, shipped());
  // The ship's web shot is drawn by the ship: a bare object until the web shooter arms it.
  w.engine.registerTemplate(
      "Webo_Shot", [](platform::Scene& scene) -> platform::GameObject& { return scene.createObject("Webo_Shot"); });
  // A flying kind with the helper's default health of 100, about 4.1 units from the shooter: 4
  // across and 1 up.
  auto& victim = w.monster(Types::Wasper, {-2.f, 2.f});
  auto& shooterObject = w.engine.scene().createObject("Webo");
  shooterObject.transform().setPosition({-6.f, 1.f, 0.f});
  auto& shooter = shooterObject.AddComponent<deckguard::WebShooter>();
  shooter.spitBullet = "Webo_Shot";
  shooter.webHitSound = platform::AudioLibrary::find(shipped().webShotHitSound);
  // Put on the shooter's list by hand, so the test does not depend on the flyer being noticed.
  shooter.addFlyingMonster(victim.gameObject());
  // Gives the new objects their set-up and the shooter time to fire, while the shot is still in
  // flight.
  w.frames(2);
  platform::GameObject* shot = w.engine.scene().find("Webo_Shot");
  ASSERT_NE(shot, nullptr) << "the flyer in range is shot at";
  // The shot is destroyed when it hits, so the pointer must not be used after the step below; the
  // Ref tells that it is gone.
  const platform::Ref<platform::GameObject> flying = *shot;
  // The template registered above is a bare object, so finding this component proves that the
  // shooter added it when arming the shot.
  const auto* web = shot->GetComponent<SpitProjectile>();
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->spitMonster, Owner::Webo);
  EXPECT_EQ(web->hittingSfx_clip, shooter.webHitSound);
  EXPECT_TRUE(web->attack);
  // Long enough for the shot to cross the distance and hit, which the destroyed shot and the
  // victim's lost health confirm.
  w.step(0.3);
  EXPECT_FALSE(flying);
  EXPECT_FLOAT_EQ(victim.health(), 100.f - deckguard::WebShooter::kDamageDefault);
}
