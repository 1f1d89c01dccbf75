// SPDX-License-Identifier: MIT
#include "rewards/RewardContent.h"

#include <fmt/format.h>

#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"

namespace deckguard {

using content::ContentError;
using content::Fields;

namespace {

// Turns the JSON reward tables into typed values, checking fields, ranges and counts on the way.
// Each public reader hands load a lambda; the lambda builds its table through the small helpers,
// which report a bad value by throwing ContentError. load catches that, puts the message in the
// caller's error string and returns nothing, so a table comes back complete or not at all. The
// path text passed down as where grows with each level, so a message can name the exact record.
constexpr int kMaxAmount = 1000000;

// The final dereference of type relies on fail not returning for an unknown name. Amounts of 0 are
// refused, so a slice or day that gives nothing can't be written.
Reward readReward(const nlohmann::json& json, const std::string& where) {
  const Fields f(json, where);
  f.onlyKnown({"type", "amount"});
  const std::string name = f.text("type");
  const auto type = Reward::fromName(name);
  if (!type) f.fail("type", fmt::format("is \"{}\"; it must be Coin, Dynamite, Presto or Reviver", name));
  const int amount = f.integer("amount");
  if (amount < 1 || amount > kMaxAmount) f.fail("amount", fmt::format("must be 1 to {}", kMaxAmount));
  return {*type, amount};
}

// Parts left out count as 0, but larger units don't absorb an overflow: 90 minutes must be written
// as 1 hour and 30 minutes, since minutes above 59 are refused.
Duration readDuration(const nlohmann::json& json, const std::string& where) {
  const Fields f(json, where);
  f.onlyKnown({"hours", "minutes", "seconds"});
  Duration d{f.integer("hours", 0), f.integer("minutes", 0), f.integer("seconds", 0)};
  if (d.hours < 0 || d.hours > 999) f.fail("hours", "must be 0 to 999");
  if (d.minutes < 0 || d.minutes > 59) f.fail("minutes", "must be 0 to 59");
  if (d.seconds < 0 || d.seconds > 59) f.fail("seconds", "must be 0 to 59");
  if (d.hours == 0 && d.minutes == 0 && d.seconds == 0) throw ContentError{where + ": must last at least a second"};
  return d;
}

// A count of 0 means that any length will do, including an empty list; callers that need entries
// check for that themselves.
const nlohmann::json& listOf(const Fields& f, std::string_view key, std::size_t count) {
  const nlohmann::json& list = f.array(key);
  if (count != 0 && list.size() != count) f.fail(key, fmt::format("must hold {} entries, not {}", count, list.size()));
  return list;
}

// Reads `file` with `read`, turning every content error into `error`.
template <class T, class Read>
std::optional<T> load(const std::filesystem::path& file, std::string& error, Read read) {
  const auto json = content::readJsonFile(file, error);
  if (!json) return std::nullopt;
  try {
    // Only ContentError is turned into a message here; any other exception, such as one from the
    // JSON library, passes through to the caller.
    return read(*json, file.string());
  } catch (const ContentError& e) {
    error = e.message;
    return std::nullopt;
  }
}

}  // namespace

std::filesystem::path RewardContent::file(std::string_view name) { return contentRoot() / "rewards" / name; }

std::optional<RewardContent::CalendarTable> RewardContent::calendar(const std::filesystem::path& file,
                                                                    std::string& error) {
  return load<CalendarTable>(file, error, [](const nlohmann::json& json, const std::string& where) {
    const Fields f(json, where);
    f.onlyKnown({"comment", "weeks"});
    // The exact count is settled here, so indexing weeks by the table's size stays in range.
    const nlohmann::json& weeks = listOf(f, "weeks", DailyCalendar::kWeeks);
    CalendarTable table{};
    for (std::size_t w = 0; w < table.size(); ++w) {
      const std::string weekWhere = fmt::format("{}: week {}", where, w + 1);
      // The inner lists have no field name for listOf to look up, so they are checked by hand,
      // type before size. Messages count from 1: w = 1 and d = 2 is reported as week 2, day 3.
      if (!weeks[w].is_array() || weeks[w].size() != DailyCalendar::kDaysPerWeek) {
        throw ContentError{fmt::format("{}: must be a list of {} rewards", weekWhere, DailyCalendar::kDaysPerWeek)};
      }
      for (std::size_t d = 0; d < table[w].size(); ++d) {
        table[w][d] = readReward(weeks[w][d], fmt::format("{}, day {}", weekWhere, d + 1));
      }
    }
    return table;
  });
}

std::optional<RewardContent::WheelTable> RewardContent::wheel(const std::filesystem::path& file, std::string& error) {
  return load<WheelTable>(file, error, [](const nlohmann::json& json, const std::string& where) {
    const Fields f(json, where);
    f.onlyKnown({"comment", "cooldown", "slices"});
    WheelTable table;
    // Checked before json.at, which throws the library's own exception for a missing key, and load
    // doesn't catch that one.
    if (!f.has("cooldown")) f.fail("cooldown", "is missing");
    table.cooldown = readDuration(json.at("cooldown"), where + ": cooldown");
    const nlohmann::json& slices = listOf(f, "slices", LuckWheel::kSlices);
    for (std::size_t i = 0; i < table.slices.size(); ++i) {
      table.slices[i] = readReward(slices[i], fmt::format("{}: slice {}", where, i + 1));
    }
    return table;
  });
}

std::optional<RewardContent::DailyTimerTable> RewardContent::dailyTimer(const std::filesystem::path& file,
                                                                        std::string& error) {
  return load<DailyTimerTable>(file, error, [](const nlohmann::json& json, const std::string& where) {
    const Fields f(json, where);
    f.onlyKnown({"comment", "wait", "rewardToEarn"});
    if (!f.has("wait")) f.fail("wait", "is missing");
    // rewardToEarn may be left out and is then 0, unlike wait, which is required.
    return DailyTimerTable{readDuration(json.at("wait"), where + ": wait"), f.integer("rewardToEarn", 0)};
  });
}

std::optional<std::vector<BonusItem>> RewardContent::bonusArrow(const std::filesystem::path& file, std::string& error) {
  return load<std::vector<BonusItem>>(file, error, [](const nlohmann::json& json, const std::string& where) {
    const Fields f(json, where);
    f.onlyKnown({"comment", "items"});
    const nlohmann::json& list = listOf(f, "items", 0);
    if (list.empty()) f.fail("items", "must not be empty");
    std::vector<BonusItem> items;
    float sum = 0.f;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Fields item(list[i], fmt::format("{}: item {}", where, i + 1));
      item.onlyKnown({"id", "percent", "angle"});
      // The default of -1 marks a missing percent, so that a written 0 stays valid; a missing
      // angle is simply 0.
      BonusItem b{item.integer("id"), item.number("percent", -1.f), item.number("angle", 0.f)};
      if (b.probabilityPercent < 0.f) item.fail("percent", "must be given, 0 or more");
      sum += b.probabilityPercent;
      items.push_back(b);
    }
    // The small slack allows for float rounding in the sum. Totals below 100 pass: 40 and 30 are
    // accepted, 60 and 50 are refused.
    if (sum > 100.0001f) f.fail("items", fmt::format("weigh {} percent together; at most 100", sum));
    return items;
  });
}

std::optional<std::vector<ReminderText>> RewardContent::reminders(const std::filesystem::path& file,
                                                                  std::string& error) {
  return load<std::vector<ReminderText>>(file, error, [](const nlohmann::json& json, const std::string& where) {
    const Fields f(json, where);
    f.onlyKnown({"comment", "reminders"});
    const nlohmann::json& list = listOf(f, "reminders", 0);
    // An empty list is accepted here; Reminders::schedule then skips the notification.
    std::vector<ReminderText> rows;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Fields row(list[i], fmt::format("{}: reminder {}", where, i + 1));
      row.onlyKnown({"intervalMs", "title", "text"});
      const int interval = row.integer("intervalMs");
      // 60000 itself passes, 59999 doesn't. The value is held in an int, which at 32 bits allows
      // about 24.8 days.
      if (interval < 60000) row.fail("intervalMs", "must be at least a minute (60000)");
      rows.push_back({interval, row.text("title"), row.text("text")});
    }
    return rows;
  });
}

}  // namespace deckguard
