// SPDX-License-Identifier: MIT
// The one content reader: every JSON problem of a file is an error naming the file and, where
// there is one, the field; nothing a file holds throws out of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ContentFields.h"
#include "platform/content/ContentFile.h"

using platform::content::ContentError;
using platform::content::Fields;
using platform::content::parseJson;

namespace {

// The error `text` gives, or "" when it parses.
std::string parseError(std::string_view text) {
  std::string error;
  // The tree tests false when the parse fails, and only then is the message handed on. The file
  // name is passed in just to be quoted, as the text itself comes from memory.
  const auto tree = parseJson(text, "levels/level_03.json", error);
  return tree ? std::string{} : error;
}

// The error one read of `field` with `read` gives, or "" when it passes.
template <class Read>
std::string fieldError(std::string_view text, Read read) {
  // Problems reach the caller by two routes here: a failed parse fills this string, while a failed
  // field read throws.
  std::string error;
  const auto tree = parseJson(text, "monsters.json", error);
  // Text that does not parse is reported with its own prefix instead of "", so a broken case
  // cannot pass for a successful read.
  if (!tree) return "parse: " + error;
  try {
    // Without a list of problems, the reader throws on the first bad field. The name given here is
    // what the messages must carry to point at the record.
    const Fields f(*tree, "monsters.json: monster 2");
    read(f);
  } catch (const ContentError& e) {
    return e.message;
  }
  return {};
}

}  // namespace

// Each case must mention every listed part, so a message may be reworded as long as it still gives
// the file, the place and the kind of problem.
TEST(ContentFile, EveryParseProblemNamesTheFileAndTheField) {
  struct Case {
    const char* text;
    std::vector<std::string> named;  // all in the message
  };
  // 1e400 and -1e999 are well-formed JSON but exceed a double, which ends near 1.8e308, so they
  // count as overflow and not as bad syntax. Their place is spelled as a path with indexes from
  // zero: the third entry of b inside a is a.b[2]. The others are a cut-off object, a missing
  // comma, an empty text and bytes that are not UTF-8.
  const Case cases[] = {
      {R"({"levelWave": [{"monsterRate": 1e400}]})", {"levels/level_03.json", "levelWave[0].monsterRate", "overflow"}},
      {R"({"a": {"b": [1, 2, -1e999]}})", {"levels/level_03.json", "a.b[2]", "overflow"}},
      {R"({"levelNumber": 3,)", {"levels/level_03.json", "not valid JSON"}},
      {R"({"name": "x" "y"})", {"levels/level_03.json", "not valid JSON", "line 1"}},
      {"", {"levels/level_03.json", "not valid JSON"}},
      {"\xff\xfe{}", {"levels/level_03.json", "not valid JSON"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string error = parseError(c.text);
    // An empty string means the text parsed, so the search for the parts below would have nothing
    // to look in.
    ASSERT_FALSE(error.empty());
    for (const std::string& part : c.named) EXPECT_NE(error.find(part), std::string::npos) << error;
  }
  // Null inside a list is fine, and 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit
  // value, so it must not be taken for an overflow.
  EXPECT_EQ(parseError(R"({"a": [1, {"b": null}], "c": 18446744073709551615})"), "");
}

// A failed open goes the same way as a failed parse: a false result, and a message with the path.
TEST(ContentFile, AFileThatCannotBeReadIsNamed) {
  std::string error;
  EXPECT_FALSE(platform::content::readJsonFile("/nonexistent/level_01.json", error));
  EXPECT_NE(error.find("/nonexistent/level_01.json"), std::string::npos) << error;
}

TEST(ContentFields, WrongTypesAndOutOfRangeNumbersNameTheRecordAndTheField) {
  struct Case {
    const char* text;
    // A plain function pointer is enough because the lambdas capture nothing. Each turns its value
    // into a string so that one signature serves all field types; the value itself is thrown away
    // and only the error is checked.
    std::string (*read)(const Fields&);
    const char* expected;  // "" when the read passes
  };
  // The number cases separate type from range: 2.5 is not whole, 99999999999 is whole but too big
  // for a 32-bit int, and 2^64 - 1 must not wrap round to -1 and pass. 1e300 fits a double but not
  // a float, whose limit is about 3.4e38. The last case passes because wholeNumber is given the
  // 64-bit limit.
  const Case cases[] = {
      {R"({"name": 5})", [](const Fields& f) { return f.text("name", "Monster"); }, "\"name\" must be a text"},
      {R"({"name": ["x"]})", [](const Fields& f) { return f.text("name"); }, "\"name\" must be a text"},
      {R"({"count": "7"})", [](const Fields& f) { return std::to_string(f.integer("count", 1)); },
       "\"count\" must be a whole number"},
      {R"({"count": 2.5})", [](const Fields& f) { return std::to_string(f.integer("count", 1)); },
       "\"count\" must be a whole number"},
      {R"({"count": 99999999999})", [](const Fields& f) { return std::to_string(f.integer("count", 1)); },
       "\"count\" is out of range"},
      {R"({"count": 18446744073709551615})", [](const Fields& f) { return std::to_string(f.integer("count", 1)); },
       "\"count\" is out of range"},
      {R"({"count": -3})", [](const Fields& f) { return std::to_string(f.integer("count", 1, 0, 10)); },
       "\"count\" is out of range: must be 0 to 10"},
      {R"({"speed": 1e300})", [](const Fields& f) { return std::to_string(f.number("speed", 1.f)); },
       "\"speed\" is out of range"},
      {R"({"speed": true})", [](const Fields& f) { return std::to_string(f.number("speed", 1.f)); },
       "\"speed\" must be a number"},
      {R"({"speed": 50})", [](const Fields& f) { return std::to_string(f.number("speed", 1.f, 0.f, 20.f)); },
       "\"speed\" is out of range: must be 0 to 20"},
      {R"({"flies": 1})", [](const Fields& f) { return std::to_string(f.boolean("flies", false)); },
       "\"flies\" must be true or false"},
      {R"({"waves": {}})", [](const Fields& f) { return f.array("waves").dump(); }, "\"waves\" must be a list"},
      {R"({"speeed": 1})", [](const Fields& f) { return (f.onlyKnown({"speed"}), std::string{}); },
       "\"speeed\" is not a known field"},
      {R"({"speed": 2.5, "count": 4294967295000})",
       [](const Fields& f) { return std::to_string(f.number("speed") + f.wholeNumber("count", 0, 0, INT64_MAX)); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string error = fieldError(c.text, c.read);
    // Searching for an empty text succeeds in any message, so a case that should pass needs its
    // own check that there was no error.
    if (*c.expected == '\0') {
      EXPECT_EQ(error, "");
      continue;
    }
    EXPECT_NE(error.find("monsters.json: monster 2"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

// A collecting reader lists every problem of a record and reads each field as its fallback.
TEST(ContentFields, ACollectingReaderListsEveryProblemAndGoesOn) {
  std::string error;
  const auto tree = parseJson(R"({"speed": "fast", "count": 1e30, "name": 7})", "a.json", error);
  // The tree is dereferenced below, so a failed parse has to end the test here.
  ASSERT_TRUE(tree) << error;
  platform::content::Problems problems;
  // Handing over a list switches the reader from throwing to appending, so the three reads below
  // all run and each returns its fallback.
  const Fields f(*tree, "a.json: clip \"walk\"", &problems);
  EXPECT_EQ(f.number("speed", 1.5f), 1.5f);
  EXPECT_EQ(f.integer("count", 3), 3);
  EXPECT_EQ(f.text("name", "x"), "x");
  ASSERT_EQ(problems.size(), 3u);
  // Finding the prefix with rfind from position 0 can match only at the very start, so this checks
  // that each message opens with the record's name.
  for (const std::string& p : problems) EXPECT_EQ(p.rfind("a.json: clip \"walk\": ", 0), 0u) << p;
  // A fresh list keeps the three problems above out of the count: a record that is not an object
  // is one problem, noted on construction before any field is read.
  platform::content::Problems notAnObject;
  const Fields g(nlohmann::json::array(), "b.json", &notAnObject);
  EXPECT_EQ(notAnObject.size(), 1u);
  EXPECT_FALSE(g.has("x"));
}
