// SPDX-License-Identifier: MIT
#include "app/CampaignRow.h"

#include <fmt/format.h>

#include <charconv>
#include <sstream>
#include <system_error>

namespace deckguard::app {

namespace {

constexpr std::string_view kHeader =
    "level,try,won,game_seconds,ship_health_full,ship_health,coins,coins_held,spent,shots,revives,bought";
constexpr std::size_t kFields = 12;

template <class T>
bool number(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

std::vector<std::string_view> split(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    out.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

}  // namespace

float CampaignRow::shipHealthPercent() const {
  return shipHealthFull > 0.f ? 100.f * shipHealth / shipHealthFull : 0.f;
}

std::string CampaignRow::csvHeader() { return std::string(kHeader); }

std::string CampaignRow::csvRow() const {
  return fmt::format("{},{},{},{:.2f},{:.0f},{:.0f},{},{},{},{},{},{}", level, attempt, won ? 1 : 0, gameSeconds,
                     shipHealthFull, shipHealth, coins, coinsHeld, spent, shots, revives, bought);
}

bool CampaignRow::parseCsv(std::string_view text, std::vector<CampaignRow>& rows, std::string& error) {
  std::istringstream in{std::string(text)};
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineNumber == 1) {
      if (line != kHeader) {
        error = "line 1 is not the header \"" + std::string(kHeader) + "\"";
        return false;
      }
      continue;
    }
    if (line.empty()) continue;
    const auto f = split(line);
    CampaignRow r;
    int won = 0;
    // Health and seconds are written with fixed decimals; parse them as doubles.
    double start = 0.0;
    double left = 0.0;
    const bool ok = f.size() == kFields && number(f[0], r.level) && number(f[1], r.attempt) && number(f[2], won) &&
                    number(f[3], r.gameSeconds) && number(f[4], start) && number(f[5], left) && number(f[6], r.coins) &&
                    number(f[7], r.coinsHeld) && number(f[8], r.spent) && number(f[9], r.shots) &&
                    number(f[10], r.revives) && (won == 0 || won == 1);
    if (!ok) {
      error = fmt::format("line {} is not a row of {} fields: \"{}\"", lineNumber, kFields, line);
      return false;
    }
    r.won = won == 1;
    r.shipHealthFull = static_cast<float>(start);
    r.shipHealth = static_cast<float>(left);
    r.bought = std::string(f[11]);
    rows.push_back(std::move(r));
  }
  if (lineNumber == 0) {
    error = "the file is empty";
    return false;
  }
  return true;
}

}  // namespace deckguard::app
