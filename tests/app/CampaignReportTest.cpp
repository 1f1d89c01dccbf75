// SPDX-License-Identifier: MIT
// The campaign's rows and picture: a row survives its CSV line, a damaged CSV names its line,
// the picture draws one mark per level in each panel with the tries and the lost battles
// told apart, and the parallel runs' file names carry their seed.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/AutoplayRunner.h"
#include "app/CampaignPlot.h"
#include "app/CampaignRow.h"

using deckguard::app::CampaignPlot;
using deckguard::app::CampaignRow;

namespace {

CampaignRow row(int level, int attempt, bool won, double seconds, float health, int coins, int spent = 0) {
  CampaignRow r;
  r.level = level;
  r.attempt = attempt;
  r.won = won;
  r.gameSeconds = seconds;
  r.shipHealthFull = 100.f;
  r.shipHealth = health;
  r.coins = coins;
  r.coinsHeld = 1000 + coins;
  r.spent = spent;
  r.shots = 40;
  r.revives = 0;
  return r;
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

}  // namespace

TEST(CampaignRow, ARowSurvivesItsCsvLine) {
  CampaignRow r = row(7, 2, true, 123.456, 37.f, 412, 300);
  r.bought = "weapon1:upgrade explosive1:refill";
  std::vector<CampaignRow> rows;
  std::string error;
  ASSERT_TRUE(CampaignRow::parseCsv(CampaignRow::csvHeader() + "\n" + r.csvRow() + "\n", rows, error)) << error;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].level, 7);
  EXPECT_EQ(rows[0].attempt, 2);
  EXPECT_TRUE(rows[0].won);
  EXPECT_NEAR(rows[0].gameSeconds, 123.46, 1e-9) << "seconds are kept to the hundredth";
  EXPECT_EQ(rows[0].coinsHeld, 1412);
  EXPECT_EQ(rows[0].spent, 300);
  EXPECT_EQ(rows[0].bought, r.bought);
  EXPECT_FLOAT_EQ(rows[0].shipHealthPercent(), 37.f);
}

TEST(CampaignRow, ADamagedCsvNamesItsLine) {
  const std::string good = row(1, 1, true, 60.0, 100.f, 200).csvRow();
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  const std::vector<Case> cases{
      {"empty", "", "empty"},
      {"another header", "level,won\n1,1\n", "line 1"},
      {"a short row", CampaignRow::csvHeader() + "\n" + good + "\n1,1,2\n", "line 3"},
      {"a word for a number", CampaignRow::csvHeader() + "\nx" + good + "\n", "line 2"},
      {"won neither 0 nor 1", CampaignRow::csvHeader() + "\n1,1,2" + good.substr(5) + "\n", "line 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CampaignRow> rows;
    std::string error;
    EXPECT_FALSE(CampaignRow::parseCsv(c.text, rows, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(CampaignPlot, DrawsEveryLevelInEveryPanelAndTellsTriesApart) {
  // Level 1 at the first try, level 2 at the second (one lost battle), level 3 never won.
  const std::vector<CampaignRow> rows{
      row(1, 1, true, 75.0, 100.f, 300, 250), row(2, 1, false, 50.0, 0.f, 120, 0),
      row(2, 2, true, 130.0, 40.f, 280, 200), row(3, 1, false, 90.0, 0.f, 100, 0),
      row(3, 2, false, 95.0, 0.f, 100, 0),    row(3, 3, false, 99.0, 0.f, 100, 0),
  };
  const std::string svg = CampaignPlot::svg(rows, "policy <cheapest> & seed 1");
  EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  EXPECT_NE(svg.find("policy &lt;cheapest&gt; &amp; seed 1"), std::string::npos) << "the title is escaped";
  EXPECT_EQ(svg.find("<cheapest>"), std::string::npos);
  EXPECT_NE(svg.find("1 won at the first try, 1 at the second, 1 took more or were not won"), std::string::npos);
  // The tries: the X over the level never won.
  EXPECT_EQ(count(svg, ">X</text>"), 1u);
  // Length: a dot for each of the two won battles, a ring for each of the four lost ones.
  EXPECT_EQ(count(svg, "r=\"4\" fill=\"#2e9e4f\"/>"), 2u);
  EXPECT_EQ(count(svg, "r=\"4\" fill=\"none\" stroke=\"#d23c3c\""), 4u);
}

TEST(CampaignPlot, NoRowsSaySo) {
  const std::string svg = CampaignPlot::svg({}, "nothing");
  EXPECT_NE(svg.find("no battles"), std::string::npos);
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

TEST(AutoplayJobs, EachSeedWritesItsOwnFiles) {
  using deckguard::app::withSeed;
  EXPECT_EQ(withSeed("runs/campaign.csv", 7), "runs/campaign-seed7.csv");
  EXPECT_EQ(withSeed("plot.svg", 12), "plot-seed12.svg");
  EXPECT_EQ(withSeed("rows", 3), "rows-seed3");
  EXPECT_EQ(withSeed("", 3), "");
}
