// SPDX-License-Identifier: MIT
// Loading controllers: every broken entry is named with its file and state or transition,
// and a broken file is a clean failure; the library reads each controller once.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "AnimationTestSupport.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/core/Log.h"

using namespace platform;
using testing_support::AnimationTest;
using testing_support::errorsOf;

namespace {

// A valid controller with one piece replaced.
std::string walker(std::string_view walkState, std::string_view extra = R"("defaultState": "Walk")") {
  // `walkState` becomes the whole value of "Walk". `extra` is the tail of the top-level object, so
  // a caller that passes it has to supply "defaultState" itself, unless its absence is the point.
  // One parameter of each type is declared for the conditions to refer to. Braces inside the
  // arguments need no doubling, because fmt inserts them as they are.
  return fmt::format(R"({{
    "parameters": {{"Die": "trigger", "Fast": "bool", "Rate": "float", "Count": "int"}},
    "clips": {{"walk": {{"length": 1, "loop": true}}}},
    "states": {{"Walk": {}, "Death": {{"clip": {{"length": 1}}}}}},
    {}}})",
                     walkState, extra);
}

TEST(Schema, ErrorsNameTheFileAndTheEntry) {
  struct Case {
    // An owned string, since walker() returns a new one for each case.
    std::string json;
    const char* expected;
  };
  // A case breaks one thing and gives the part of the message that must appear. Numbers in the
  // messages count from 1, so "key #2" is the second entry of "keys". Misspellings such as "Dye",
  // "exittime", "positon" and "defaultSate" are the errors under test, and the expected texts
  // depend on them: correcting one makes its case load or report something else.
  const Case cases[] = {
      {walker(R"({"clip": "walk", "transitions": [{"to": "Death", "conditions": [["Dye"]]}]})"),
       R"(broken.json: state "Walk": transition #1 to "Death": condition #1: unknown parameter "Dye")"},
      {walker(R"({"clip": "walk", "transitions": [{"to": "Run", "conditions": [["Die"]]}]})"),
       R"(broken.json: state "Walk": transition #1 to "Run": unknown state "Run")"},
      {walker(R"({"clip": "walk"})",
              R"("anyState": [{"to": "Death", "conditions": [["Die", true]]}], "defaultState": "Walk")"),
       R"(broken.json: anyState: transition #1 to "Death": condition #1: "Die" is a trigger: write ["Die"])"},
      {walker(R"({"clip": "walk", "transitions": [{"to": "Death", "conditions": [["Count", ">", 1.5]]}]})"),
       R"("Count" is an int: compare it with a whole number)"},
      {walker(R"({"clip": "walk", "transitions": [{"to": "Death", "conditions": [["Rate", ">=", 1]]}]})"),
       R"(comparison must be ">", "<", "==" or "!=", not ">=")"},
      {walker(R"({"clip": "walk", "transitions": [{"to": "Death"}]})"),
       R"(state "Walk": transition #1 to "Death": needs a condition or an exitTime)"},
      {walker(R"({"clip": "walk", "transitions": [{"to": "Death", "exittime": 1}]})"),
       R"(state "Walk": transition #1 to "Death": unknown key "exittime")"},
      {walker(R"({"clip": "walk", "transitions": [{"to": "Death", "exitTime": 1, "canTransitionToSelf": true}]})"),
       R"("canTransitionToSelf" applies to anyState transitions only)"},
      {walker(R"({"clip": "walk", "speedParameter": "Fast"})"),
       R"(state "Walk": speedParameter "Fast" must be a float parameter)"},
      {walker(R"({"clip": "walk", "speedParameter": "Speed"})"),
       R"(state "Walk": speedParameter names unknown parameter "Speed")"},
      {walker(R"({"clip": "run"})"), R"(state "Walk": unknown clip "run")"},
      {walker(R"({"clip": "walk", "speed": "fast"})"), R"(state "Walk": "speed" must be a number)"},
      {walker(R"({"clip": "walk"})", R"("defaultSate": "Walk")"), R"(broken.json: missing "defaultState")"},
      {walker(R"({"clip": "walk"})", R"("defaultState": "Idle")"), R"(defaultState names unknown state "Idle")"},
      {walker(
           R"({"clip": {"length": 1, "curves": [{"path": "Eye", "property": "color", "keys": [[0, [1, 0, 0, 1]], [0.5, 3]]}]}})"),
       R"(broken.json: state "Walk": clip: curve #1 ("Eye" color): key #2: value must be [r, g, b], [r, g, b, a] or "#RRGGBBAA")"},
      {walker(R"({"clip": {"length": 1, "curves": [{"path": "Body", "property": "position", "keys": [[0, 2]]}]}})"),
       R"(curve #1 ("Body" position): key #1: value must be [x, y])"},
      {walker(R"({"clip": {"length": 1, "curves": [{"path": "Eye", "property": "active", "keys": [[0, 1]]}]}})"),
       R"(curve #1 ("Eye" active): key #1: value must be true or false)"},
      {walker(R"({"clip": {"length": 1, "curves": [{"path": "Body", "property": "positon", "keys": [[0, 2]]}]}})"),
       R"(curve #1 ("Body" positon): unknown property "positon")"},
      {walker(
           R"({"clip": {"length": 1, "curves": [{"path": "Eye", "property": "sprite", "interpolation": "linear", "keys": [[0, "a"]]}]}})"),
       R"(sprite keys are always "step")"},
      {walker(R"({"clip": {"length": 1, "curves": [{"property": "rotation", "keys": [[0.5, 0], [0.25, 9]]}]}})"),
       R"(curve #1 ("" rotation): key #2: time 0.25 comes before the previous key's 0.5)"},
      {walker(R"({"clip": {"length": 1, "curves": [{"property": "rotation", "keys": [[1.5, 0]]}]}})"),
       R"(key #1: time 1.5 is outside the clip (0 to 1))"},
      {walker(R"({"clip": {"length": 1, "events": [{"time": 2, "function": "Step"}]}})"),
       R"(state "Walk": clip: event #1: "Step" at 2 is outside the clip (0 to 1))"},
      {walker(R"({"clip": {"length": 1, "events": [{"time": 0.5, "function": "Step", "int": 0.5}]}})"),
       R"(event #1: "int" must be a whole number)"},
      {walker(R"({"clip": {"length": 0}})"), R"(state "Walk": clip: length 0 is shorter than 0.001 s)"},
      {R"({"parameters": {"Rate": {"type": "float", "default": true}}, "states": {"A": {}}, "defaultState": "A"})",
       R"(parameter "Rate": default does not fit a float parameter)"},
      {R"({"parameters": {"Rate": "double"}, "states": {"A": {}}, "defaultState": "A"})",
       R"(parameter "Rate": type must be trigger, bool, float or int, not "double")"},
      {R"({"states": {}, "defaultState": "A"})", R"(needs "states")"},
      {R"({"states": {"A": {}}, "defaultState": "A",)", R"(broken.json: not valid JSON)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    // errorsOf also fails the test when the controller loads without errors, so a case cannot pass
    // by being accepted.
    const std::string errors = errorsOf(k.json);
    // This is a substring search, which is why many cases leave out the file name and why further
    // errors in the same text do no harm.
    EXPECT_NE(errors.find(k.expected), std::string::npos) << errors;
  }
}

TEST(Schema, EveryProblemOfAFileIsReportedInOnePass) {
  // The three faults sit in different places: a condition, a transition's target and the default
  // state. Finding all of them shows that reading goes on after the first error, both within one
  // state and beyond it.
  const std::string errors = errorsOf(walker(
      R"({"clip": "walk", "transitions": [{"to": "Death", "conditions": [["Dye"]]}, {"to": "Nowhere", "exitTime": 1}]})",
      R"("defaultState": "Idle")"));
  EXPECT_NE(errors.find("unknown parameter \"Dye\""), std::string::npos) << errors;
  EXPECT_NE(errors.find("unknown state \"Nowhere\""), std::string::npos) << errors;
  EXPECT_NE(errors.find("defaultState names unknown state \"Idle\""), std::string::npos) << errors;
}

TEST(Schema, TheDocumentedExampleLoads) {
  // The macro is wrapped in std::string first so that + joins text; two string literals cannot be
  // added.
  std::ifstream in(std::string(DECKGUARD_SOURCE_DIR) + "/docs/animation.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string doc = text.str();
  const auto begin = doc.find("```json\n");
  // A document that cannot be opened leaves the text empty, so it stops here too, before the
  // offsets below are computed from a position that was not found.
  ASSERT_NE(begin, std::string::npos);
  // The opening fence with its newline is 8 characters long, so the search for the closing fence
  // starts behind it and cannot match the opening one again.
  const auto end = doc.find("```", begin + 8);
  // The first json block alone is parsed. With the opening fence at 100 and the closing one at
  // 150, the body starts at 108 and is 150 - 100 - 8 = 42 characters long. Changes to the
  // controller format have to keep that example in the document loading.
  const auto result = AnimatorController::parse(doc.substr(begin + 8, end - begin - 8), "docs/animation.md");
  EXPECT_TRUE(result) << ::testing::PrintToString(result.errors);
}

// The logged messages begin with this folder, so the tests below use it to build the exact text
// they expect.
const std::string kFixtures = std::string(DECKGUARD_SOURCE_DIR) + "/tests/platform/animation/fixtures";

// The library is static and outlives a single test, so the fixture empties it on both sides.
// Without that, a controller or a failure remembered from another test would change how often
// files are read and how often errors are logged.
class Library : public AnimationTest {
 protected:
  Library() {
    AnimatorLibrary::clear();
    AnimatorLibrary::setFolder(kFixtures);
  }
  ~Library() override { AnimatorLibrary::clear(); }
};

TEST_F(Library, ReadsEachControllerOnceByName) {
  const AnimatorController* figure = AnimatorLibrary::find("figure");
  ASSERT_NE(figure, nullptr);
  // The same address comes back the second time, so the controller was kept and not built again.
  EXPECT_EQ(AnimatorLibrary::find("figure"), figure);
  EXPECT_EQ(figure->name(), "figure");
  // defaultState() gives a position in states(), not a name.
  EXPECT_EQ(figure->states()[static_cast<std::size_t>(figure->defaultState())].name, "Idle");

  // The fixture's reload loop: one shell per pass, sped up by ReloadSpeed.
  GameObject& o = engine.scene().createObject("Figure");
  engine.scene().createObject("Body", &o);
  auto& a = o.AddComponent<Animator>();
  // Setting by name goes through the library and reports whether the controller was found. The
  // rest of the test means nothing without it, hence ASSERT.
  ASSERT_TRUE(a.setController("figure"));
  int shells = 0;
  AnimationEventReceiver::of(o).bind("ShotGunReload", [&shells] { ++shells; });
  // Parameters can be set only after the controller that declares them is in place, and both have
  // to be set before the first advance, which is to choose Reload.
  a.SetFloat("ReloadSpeed", 2.f);
  a.SetBool("isFullMagazine", false);
  a.advance(0.125f);
  // The first advance is used up by the change from Idle to Reload, and a newly entered state
  // starts at 0. The six advances below therefore count from the beginning of the reload clip.
  ASSERT_TRUE(a.IsInState("Reload"));
  for (int i = 0; i < 6; ++i) a.advance(0.125f);  // 0.75 s at double speed: three passes of 0.5 s
  EXPECT_EQ(shells, 3);
}

TEST_F(Library, BrokenOrMissingFilesFailCleanlyAndLogOnce) {
  LogCapture log;
  // The same broken name is asked for twice. The failure is remembered like a success, so the
  // count below must be 1 and not 2.
  EXPECT_EQ(AnimatorLibrary::find("broken_transition"), nullptr);
  EXPECT_EQ(AnimatorLibrary::find("broken_transition"), nullptr);
  // Built with the full path, so the match also proves that the message names the file, the state,
  // the transition and the condition together.
  const std::string expected = kFixtures +
                               "/broken_transition.json: state \"Walk\": transition #1 to \"Death\": "
                               "condition #1: unknown parameter \"Deth\"";
  EXPECT_EQ(log.count(expected), 1) << ::testing::PrintToString(log.lines());

  // Two more ways to fail, each with its own message: a file that is not JSON and a file that is
  // not there. In both cases the caller gets a null pointer and no exception.
  EXPECT_EQ(AnimatorLibrary::find("not_json"), nullptr);
  EXPECT_TRUE(log.contains("not_json.json: not valid JSON"));
  EXPECT_EQ(AnimatorLibrary::find("absent"), nullptr);
  EXPECT_TRUE(log.contains("absent.json: cannot be read"));

  auto& a = engine.scene().createObject("Figure").AddComponent<Animator>();
  // A failed load returns false and leaves the animator without a controller. The calls below then
  // run on that empty animator.
  EXPECT_FALSE(a.setController("absent"));
  EXPECT_EQ(a.controller(), nullptr);
  // Drops the messages from loading, so that the last check can be met only by what the calls on
  // the empty animator log.
  log.clear();
  a.SetTrigger("Fire");  // ignored with a warning, not a crash
  a.advance(0.125f);
  // Every call that finds no controller names the file that could not be loaded.
  EXPECT_TRUE(log.contains(kFixtures + "/absent.json could not be loaded")) << ::testing::PrintToString(log.lines());
}

}  // namespace
