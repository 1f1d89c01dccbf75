// SPDX-License-Identifier: MIT
// The kinds' shared values of content/monsters.json: the shipped table holds the game's rules
// (bosses, standing spiders, the doctor's patients, the attack table), and a broken table is
// an error naming the file, the kind and the field.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "monsters/HedgehogBlastRules.h"
#include "monsters/MonsterController.h"
#include "monsters/MonsterKindRules.h"
#include "monsters/MonsterKinds.h"
#include "monsters/SleepyMushroomRules.h"
#include "monsters/SnailShellRules.h"
#include "monsters/SpiderDoctorRules.h"
#include "monsters/SpiderMamaRules.h"
#include "monsters/SpiderTwinsRules.h"
#include "monsters/TreeBossRules.h"
#include "monsters/TutorialCrocodileRules.h"

using deckguard::MonsterBlow;
using deckguard::MonsterController;
using deckguard::MonsterKinds;
using Types = MonsterController::MonsterTypes;

namespace {

// A failed load is recorded as a test failure with the loader's message, and the caller goes on
// with a default-made table. When this check fails, read its message first, since later failures
// in the same test may only follow from it.
MonsterKinds shipped() {
  std::string error;
  auto kinds = MonsterKinds::load(deckguard::contentRoot() / "monsters.json", error);
  EXPECT_TRUE(kinds.has_value()) << error;
  return kinds ? *kinds : MonsterKinds{};
}

// A table that lists every kind with the plain values.
nlohmann::json everyKind() {
  nlohmann::json top;
  // Each kind gets an empty object, so a case below can spoil one entry while the rest stays
  // readable.
  for (std::string_view name : MonsterController::monsterTypeNames())
    top["kinds"][std::string(name)] = nlohmann::json::object();
  return top;
}

}  // namespace

TEST(MonsterKinds, TheShippedTableNamesTheBossesTheStandingSpidersAndTheDoctorsPatients) {
  const MonsterKinds kinds = shipped();
  // The loop starts at 0, so Default is checked too. Both true and false are compared for each
  // kind, so a flag set on a wrong kind fails just like a missing one.
  for (int t = 0; t < MonsterController::kMonsterTypeCount; ++t) {
    const auto type = static_cast<Types>(t);
    SCOPED_TRACE(std::string(MonsterController::monsterTypeName(type)));
    const bool boss = type == Types::BossScorpian || type == Types::BossMushTree || type == Types::BossSpiderMama;
    EXPECT_EQ(kinds.kind(type).boss, boss);
    EXPECT_EQ(kinds.kind(type).standing, type == Types::SpiderWeber || type == Types::SpiderDoctor);
    // The doctor heals the spider boss, but neither of the other two bosses nor a doctor.
    const bool healed = type != Types::BossScorpian && type != Types::BossMushTree && type != Types::SpiderDoctor;
    EXPECT_EQ(kinds.kind(type).healedByDoctor, healed);
    // The attack test below dereferences this optional for Snail, so it relies on what is checked
    // here.
    EXPECT_EQ(kinds.kind(type).shellOffAttack.has_value(), type == Types::Snail);
  }
}

TEST(MonsterKinds, TheShippedAttackTableIsTheGamesOne) {
  struct Row {
    Types type;
    MonsterBlow blow;
  };
  // The values are positional: trigger, divisor, interval. The last two are both floats, so
  // swapping them in a row still compiles and only the comparison shows it.
  const MonsterBlow plain{"Attack", 1.f, 1.f};
  // Kinds without a row are not checked by this test; a kind whose blow matters needs a row of its
  // own.
  const Row rows[] = {
      {Types::Crocodile, plain},
      {Types::Snail, plain},
      {Types::Snail_NoShell, {"Attack", 1.4f, 0.5f}},
      {Types::Scorpian, {"Attack", 1.f, 0.3f}},
      {Types::BossScorpian, {"Attack", 1.f, 0.3f}},
      {Types::MushroomSleepy, plain},
      {Types::BossMushTree, {"Attack", 1.f, 18.f}},
      {Types::ElectricEye, plain},
  };
  const MonsterKinds kinds = shipped();
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(MonsterController::monsterTypeName(row.type)));
    const MonsterBlow& blow = kinds.kind(row.type).attack;
    EXPECT_EQ(blow.trigger, row.blow.trigger);
    EXPECT_FLOAT_EQ(blow.damageDivisor, row.blow.damageDivisor);
    EXPECT_FLOAT_EQ(blow.interval, row.blow.interval);
  }
  // The numbers equal those of the Snail_NoShell row, 1.4 and 0.5; only the trigger differs,
  // FastAttack in place of Attack.
  const MonsterBlow& shellOff = *kinds.kind(Types::Snail).shellOffAttack;
  EXPECT_EQ(shellOff.trigger, "FastAttack");
  EXPECT_FLOAT_EQ(shellOff.damageDivisor, 1.4f);
  EXPECT_FLOAT_EQ(shellOff.interval, 0.5f);
}

TEST(MonsterKinds, ABrokenTableNamesTheFileTheKindAndTheField) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> breakIt;
    const char* expected;  // in the error, besides the file's name
  };
  // Indexing a missing key in the JSON creates it, so the divisor case leaves Snail with an attack
  // object that holds damageDivisor alone. Each edit makes a single change to the table, which
  // ties the error to that change.
  const Case cases[] = {
      {"a kind left out", [](nlohmann::json& j) { j["kinds"].erase("Dragon"); }, "Dragon"},
      {"a kind nobody knows", [](nlohmann::json& j) { j["kinds"]["Snale"] = nlohmann::json::object(); }, "Snale"},
      {"no table", [](nlohmann::json& j) { j.erase("kinds"); }, "kinds"},
      {"a divisor of 0", [](nlohmann::json& j) { j["kinds"]["Snail"]["attack"]["damageDivisor"] = 0; },
       "damageDivisor"},
      {"a blow without a wait", [](nlohmann::json& j) { j["kinds"]["Scorpian"]["attack"]["interval"] = 0; },
       "interval"},
      {"an empty trigger", [](nlohmann::json& j) { j["kinds"]["Snail"]["shellOffAttack"]["trigger"] = ""; }, "trigger"},
      {"a flag that is no flag", [](nlohmann::json& j) { j["kinds"]["BossMushTree"]["boss"] = "yes"; }, "boss"},
      {"a misspelt field", [](nlohmann::json& j) { j["kinds"]["Hedgehog"]["bos"] = true; }, "bos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh table for each case keeps one case's damage out of the next.
    nlohmann::json table = everyKind();
    c.breakIt(table);
    try {
      MonsterKinds::read(table, "m.json");
      // Reached only when read returns normally. An exception of another type is not caught below,
      // so it leaves the loop and fails the whole test.
      ADD_FAILURE() << "read a broken table";
    } catch (const deckguard::content::ContentError& e) {
      EXPECT_NE(e.message.find("m.json"), std::string::npos) << e.message;
      EXPECT_NE(e.message.find(c.expected), std::string::npos) << e.message;
    }
  }
  // The control for the cases above: the unspoilt table must read without an error, or their
  // errors would prove nothing about the edits.
  EXPECT_NO_THROW(MonsterKinds::read(everyKind(), "m.json"));
}

TEST(MonsterKindRules, EachSpecialKindGetsItsOwnRulesAndTheOthersThePlainOnes) {
  using deckguard::MonsterKindRules;
  // The tag is a null pointer that is never dereferenced; it only carries the type to look for.
  // The dynamic_cast also accepts a class derived from that type.
  const auto is = [](Types type, auto* tag) {
    using Rules = std::remove_pointer_t<decltype(tag)>;
    const auto rules = MonsterKindRules::make(type);
    return dynamic_cast<Rules*>(rules.get()) != nullptr;
  };
  EXPECT_TRUE(is(Types::Tutorial, static_cast<deckguard::TutorialCrocodileRules*>(nullptr)));
  EXPECT_TRUE(is(Types::Snail, static_cast<deckguard::SnailShellRules*>(nullptr)));
  EXPECT_TRUE(is(Types::Hedgehog, static_cast<deckguard::HedgehogBlastRules*>(nullptr)));
  EXPECT_TRUE(is(Types::MushroomSleepy, static_cast<deckguard::SleepyMushroomRules*>(nullptr)));
  EXPECT_TRUE(is(Types::BossMushTree, static_cast<deckguard::TreeBossRules*>(nullptr)));
  EXPECT_TRUE(is(Types::SpiderTwins, static_cast<deckguard::SpiderTwinsRules*>(nullptr)));
  EXPECT_TRUE(is(Types::SpiderDoctor, static_cast<deckguard::SpiderDoctorRules*>(nullptr)));
  EXPECT_TRUE(is(Types::BossSpiderMama, static_cast<deckguard::SpiderMamaRules*>(nullptr)));
  // The kinds are listed by hand, not counted up to kMonsterTypeCount, so a new kind has to be
  // added here or above to be covered.
  for (const Types plain : {Types::Default, Types::Crocodile, Types::Snail_NoShell, Types::Wasper, Types::Scorpian,
                            Types::BossScorpian, Types::FemaleBale, Types::MaleBale, Types::MushroomBubbly,
                            Types::ElectricEye, Types::Dragon, Types::SpiderWeber}) {
    const auto rules = MonsterKindRules::make(plain);
    // typeid compares the exact dynamic type. A dynamic_cast to the base would succeed for the
    // special rules as well and so could not tell them apart.
    EXPECT_EQ(typeid(*rules), typeid(MonsterKindRules)) << MonsterController::monsterTypeName(plain);
  }
}
