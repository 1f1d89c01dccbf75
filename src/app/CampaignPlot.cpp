// SPDX-License-Identifier: MIT
#include "app/CampaignPlot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "presentation/ResultSequence.h"

namespace deckguard::app {

namespace {

// The picture's layout, in SVG user units (pixels at 100 %).
constexpr double kWidth = 1200.0;
constexpr double kLeft = 78.0;
constexpr double kRight = 24.0;
constexpr double kTop = 100.0;
constexpr double kPanelHeight = 170.0;
constexpr double kPanelGap = 52.0;
constexpr int kPanels = 4;
constexpr double kHeight = kTop + kPanels * (kPanelHeight + kPanelGap) + 10.0;

constexpr const char* kEarned = "#2e9e4f";
constexpr const char* kSpent = "#e8891c";
constexpr const char* kHeld = "#2f6fd6";
constexpr const char* kOneTry = "#2e9e4f";
constexpr const char* kTwoTries = "#e5b100";
constexpr const char* kTooMany = "#d23c3c";
constexpr const char* kBossShade = "#efe7fb";

constexpr double kMinMinutes = 1.0;  // the band a battle should last in
constexpr double kMaxMinutes = 4.0;
constexpr int kTriesAllowed = 2;

// What the rows say of one level.
struct LevelSummary {
  int tries = 0;
  bool won = false;
  int earned = 0;
  int spent = 0;
  int held = 0;  // after the last visit
  double wonMinutes = 0.0;
  std::vector<double> lostMinutes;
  float healthPercent = 0.f;
};

// A "nice" top for an axis holding `value`: 1, 2 or 5 times a power of ten.
double niceTop(double value) {
  if (value <= 0.0) return 1.0;
  const double p = std::pow(10.0, std::floor(std::log10(value)));
  for (const double m : {1.0, 2.0, 5.0, 10.0}) {
    if (value <= m * p) return m * p;
  }
  return 10.0 * p;
}

std::string escaped(const std::string& text) {
  std::string out;
  for (const char ch : text) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

std::string number(double v) {
  if (std::abs(v) >= 1000.0) return fmt::format("{:g}k", v / 1000.0);
  return fmt::format("{:g}", v);
}

class Canvas {
 public:
  Canvas(int firstLevel, int lastLevel) : first_(firstLevel), last_(lastLevel) {}

  double x(double level) const {
    const double span = std::max(1, last_ - first_ + 1);
    return kLeft + (level - first_ + 0.5) * (kWidth - kLeft - kRight) / span;
  }
  double slot() const { return (kWidth - kLeft - kRight) / std::max(1, last_ - first_ + 1); }
  static double top(int panel) { return kTop + panel * (kPanelHeight + kPanelGap); }
  static double y(int panel, double value, double axisTop) {
    return top(panel) + kPanelHeight * (1.0 - std::clamp(value / axisTop, 0.0, 1.0));
  }

  // The frame, the title, the boss shading and the axes of one panel.
  void panel(int index, const std::string& title, double axisTop, int ticks, const std::string& unit) {
    const double t = top(index);
    out += fmt::format(R"(<text x="{}" y="{}" class="panel">{}</text>)"
                       "\n",
                       kLeft, t - 10.0, title);
    for (int level = first_; level <= last_; ++level) {
      if (!ResultSequence::isBossLevel(level)) continue;
      out += fmt::format(R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{}" fill="{}"/>)"
                         "\n",
                         x(level) - slot() / 2.0, t, slot(), kPanelHeight, kBossShade);
    }
    for (int i = 0; i <= ticks; ++i) {
      const double v = axisTop * i / ticks;
      const double yy = y(index, v, axisTop);
      out += fmt::format(R"(<line x1="{}" y1="{:.1f}" x2="{}" y2="{:.1f}" class="grid"/>)"
                         "\n",
                         kLeft, yy, kWidth - kRight, yy);
      out += fmt::format(R"(<text x="{}" y="{:.1f}" class="tick" text-anchor="end">{}{}</text>)"
                         "\n",
                         kLeft - 6.0, yy + 4.0, number(v), i == ticks ? unit : "");
    }
    const int step = last_ - first_ >= 40 ? 10 : last_ - first_ >= 10 ? 5 : 1;
    for (int level = first_; level <= last_; ++level) {
      if (level != first_ && level % step != 0) continue;
      out += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" class="tick" text-anchor="middle">{}</text>)"
                         "\n",
                         x(level), t + kPanelHeight + 15.0, level);
    }
    out += fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" class="frame"/>)"
                       "\n",
                       kLeft, t, kWidth - kLeft - kRight, kPanelHeight);
  }

  void bar(int panel, double level, double width, double value, double axisTop, const char* colour) {
    const double yy = y(panel, value, axisTop);
    out += fmt::format(R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="{}"/>)"
                       "\n",
                       x(level) - width / 2.0, yy, width, top(panel) + kPanelHeight - yy, colour);
  }

  void legend(int panel, double at, const char* colour, const std::string& text) {
    const double t = top(panel) - 21.0;
    out += fmt::format(R"(<rect x="{:.0f}" y="{:.0f}" width="12" height="12" fill="{}"/>)"
                       R"(<text x="{:.0f}" y="{:.0f}" class="legend">{}</text>)"
                       "\n",
                       at, t, colour, at + 17.0, t + 11.0, text);
  }

  std::string out;

 private:
  int first_;
  int last_;
};

}  // namespace

std::string CampaignPlot::svg(const std::vector<CampaignRow>& rows, const std::string& title) {
  std::map<int, LevelSummary> levels;
  for (const CampaignRow& r : rows) {
    LevelSummary& s = levels[r.level];
    ++s.tries;
    s.earned += r.coins;
    s.spent += r.spent;
    s.held = r.coinsHeld - r.spent;
    if (r.won) {
      s.won = true;
      s.wonMinutes = r.gameSeconds / 60.0;
      s.healthPercent = r.shipHealthPercent();
    } else {
      s.lostMinutes.push_back(r.gameSeconds / 60.0);
    }
  }
  const int first = levels.empty() ? 1 : levels.begin()->first;
  const int last = levels.empty() ? 1 : levels.rbegin()->first;
  Canvas c(first, last);

  std::string& o = c.out;
  o += fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)"
                   "\n",
                   kWidth, kHeight);
  o += "<style>text{font-family:DejaVu Sans,Arial,sans-serif;fill:#222}"
       ".title{font-size:20px;font-weight:bold}.summary{font-size:13px;fill:#444}"
       ".panel{font-size:15px;font-weight:bold}.tick{font-size:11px;fill:#555}.legend{font-size:12px}"
       ".grid{stroke:#ddd;stroke-width:1}.frame{fill:none;stroke:#888;stroke-width:1}</style>\n";
  o += fmt::format(R"(<rect width="{}" height="{}" fill="#fff"/>)"
                   "\n",
                   kWidth, kHeight);
  o += fmt::format(R"(<text x="{}" y="28" class="title">{}</text>)"
                   "\n",
                   kLeft, escaped(title));

  int oneTry = 0;
  int twoTries = 0;
  int notWon = 0;
  double shortest = 1e9;
  double longest = 0.0;
  for (const auto& [level, s] : levels) {
    if (!s.won) {
      ++notWon;
    } else {
      (s.tries == 1 ? oneTry : s.tries <= kTriesAllowed ? twoTries : notWon) += 1;
      shortest = std::min(shortest, s.wonMinutes);
      longest = std::max(longest, s.wonMinutes);
    }
  }
  if (levels.empty()) {
    o += fmt::format(R"(<text x="{}" y="50" class="summary">no battles</text>)"
                     "\n</svg>\n",
                     kLeft);
    return o;
  }
  o += fmt::format(R"(<text x="{}" y="50" class="summary">levels {}-{}: {} won at the first try, {} at the second, )"
                   R"({} took more or were not won; winning battles lasted {:.1f}-{:.1f} game minutes. )"
                   R"(Shaded: boss levels.</text>)"
                   "\n",
                   kLeft, first, last, oneTry, twoTries, notWon, shortest > longest ? 0.0 : shortest, longest);

  // 1. Coins.
  double coinsTop = 0.0;
  for (const auto& [level, s] : levels)
    coinsTop = std::max({coinsTop, double(s.earned), double(s.spent), double(s.held)});
  coinsTop = niceTop(coinsTop);
  c.panel(0, "Coins per level", coinsTop, 4, "");
  c.legend(0, 450.0, kEarned, "paid by the battles");
  c.legend(0, 610.0, kSpent, "spent in the shop after them");
  c.legend(0, 830.0, kHeld, "held after the shop");
  const double half = c.slot() * 0.4;
  for (const auto& [level, s] : levels) {
    c.bar(0, level - 0.22, half, s.earned, coinsTop, kEarned);
    c.bar(0, level + 0.22, half, s.spent, coinsTop, kSpent);
  }
  std::string held;
  for (const auto& [level, s] : levels) {
    held += fmt::format("{}{:.1f},{:.1f}", held.empty() ? "" : " ", c.x(level), Canvas::y(0, s.held, coinsTop));
  }
  o += fmt::format(R"(<polyline points="{}" fill="none" stroke="{}" stroke-width="2"/>)"
                   "\n",
                   held, kHeld);

  // 2. Tries.
  int maxTries = kTriesAllowed + 1;
  for (const auto& [level, s] : levels) maxTries = std::max(maxTries, s.tries);
  c.panel(1, "Tries to win", maxTries, maxTries, "");
  c.legend(1, 450.0, kOneTry, "first try");
  c.legend(1, 550.0, kTwoTries, "second try");
  c.legend(1, 660.0, kTooMany, "more, or not won (X)");
  for (const auto& [level, s] : levels) {
    const char* colour = !s.won || s.tries > kTriesAllowed ? kTooMany : s.tries == 2 ? kTwoTries : kOneTry;
    c.bar(1, level, c.slot() * 0.7, s.tries, maxTries, colour);
    if (!s.won) {
      o += fmt::format(
          R"(<text x="{:.1f}" y="{:.1f}" class="tick" text-anchor="middle" style="fill:{};font-weight:bold">X</text>)"
          "\n",
          c.x(level), Canvas::y(1, s.tries, maxTries) - 3.0, kTooMany);
    }
  }
  const double limit = Canvas::y(1, kTriesAllowed, maxTries);
  o += fmt::format(R"(<line x1="{}" y1="{:.1f}" x2="{}" y2="{:.1f}" stroke="{}" stroke-dasharray="6 4"/>)"
                   "\n",
                   kLeft, limit, kWidth - kRight, limit, kTooMany);

  // 3. Length.
  double minutesTop = kMaxMinutes + 1.0;
  for (const auto& [level, s] : levels) {
    minutesTop = std::max(minutesTop, s.wonMinutes);
    for (const double m : s.lostMinutes) minutesTop = std::max(minutesTop, m);
  }
  minutesTop = std::ceil(minutesTop);
  c.panel(2, "Battle length (game minutes)", minutesTop, static_cast<int>(minutesTop), " min");
  const double bandTop = Canvas::y(2, kMaxMinutes, minutesTop);
  const double bandBottom = Canvas::y(2, kMinMinutes, minutesTop);
  o += fmt::format(R"(<rect x="{}" y="{:.1f}" width="{}" height="{:.1f}" fill="#2e9e4f" fill-opacity="0.12"/>)"
                   "\n",
                   kLeft, bandTop, kWidth - kLeft - kRight, bandBottom - bandTop);
  c.legend(2, 450.0, kEarned, "winning battle");
  c.legend(2, 580.0, kTooMany, "lost battle");
  c.legend(2, 690.0, "#cfe9d6", "the 1-4 minute band");
  for (const auto& [level, s] : levels) {
    for (const double m : s.lostMinutes) {
      o += fmt::format(R"(<circle cx="{:.1f}" cy="{:.1f}" r="4" fill="none" stroke="{}" stroke-width="1.5"/>)"
                       "\n",
                       c.x(level), Canvas::y(2, m, minutesTop), kTooMany);
    }
    if (s.won) {
      o += fmt::format(R"(<circle cx="{:.1f}" cy="{:.1f}" r="4" fill="{}"/>)"
                       "\n",
                       c.x(level), Canvas::y(2, s.wonMinutes, minutesTop), kEarned);
    }
  }

  // 4. Health.
  c.panel(3, "Ship health left after the winning battle (%)", 100.0, 4, "");
  for (const auto& [level, s] : levels) {
    if (!s.won) continue;
    const char* colour = s.healthPercent >= 50.f ? kOneTry : s.healthPercent >= 20.f ? kTwoTries : kTooMany;
    c.bar(3, level, c.slot() * 0.7, s.healthPercent, 100.0, colour);
  }
  o += "</svg>\n";
  return o;
}

}  // namespace deckguard::app
