// SPDX-License-Identifier: MIT
#include "screens/HudLayout.h"

#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "platform/core/Log.h"

namespace deckguard::screens {

namespace {

using content::Fields;
using platform::Vec2;

// A missing key keeps the fallback, while a present one must be an array of exactly two numbers:
// [6, 30] passes, [6] and ["6", 30] go to fail(). The reads at the end rely on fail() not
// returning.
Vec2 pair(const Fields& f, std::string_view key, Vec2 fallback) {
  const nlohmann::json* v = f.find(key);
  if (v == nullptr) return fallback;
  if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
    f.fail(key, "must be [x, y]");
  }
  return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

// Starts from the fallback, which also comes back when the key is absent. Text that parseHtml
// refuses is reported under its key and does not quietly become the fallback.
platform::Color colour(const Fields& f, std::string_view key, platform::Color fallback) {
  const auto text = f.optionalText(key);
  if (!text) return fallback;
  platform::Color c = fallback;
  if (!platform::Color::parseHtml(text->c_str(), c))
    f.fail(key, "must be an HTML colour (\"#RRGGBB\" or \"#RRGGBBAA\")");
  return c;
}

// A place on the screen: "anchor" (both anchors at one point), "at" and "size".
platform::UILayout place(const Fields& f, platform::UILayout fallback) {
  // One point serves as both anchors, so a place read here has a fixed size and never stretches
  // with its parent. The fallback's anchorMax is ignored; members not set here, such as the pivot,
  // pass through unchanged.
  const Vec2 anchor = pair(f, "anchor", fallback.anchorMin);
  fallback.anchorMin = anchor;
  fallback.anchorMax = anchor;
  fallback.anchoredPosition = pair(f, "at", fallback.anchoredPosition);
  fallback.sizeDelta = pair(f, "size", fallback.sizeDelta);
  return fallback;
}

// Gives a missing section as an empty object, so its reads return their fallbacks and no caller
// needs a test. The object is static and so outlives the Fields made from it. The name, such as
// "hud.json: waveBar", tells which section an error is in.
Fields part(const nlohmann::json& top, const std::string& file, std::string_view key) {
  static const nlohmann::json kEmpty = nlohmann::json::object();
  const auto it = top.find(std::string(key));
  return Fields(it != top.end() ? *it : kEmpty, file + ": " + std::string(key));
}

// All or nothing: the values go into a separate HudLayout that replaces `l` at the very end. A bad
// field in the last section therefore leaves none of the earlier sections applied.
void readLayout(HudLayout& l) {
  const auto file = contentRoot() / "layouts" / "hud.json";
  std::string error;
  const auto json = content::readJsonFile(file, error);
  if (!json) {
    platform::Log::error("{}; the HUD keeps its built-in layout", error);
    return;
  }
  // Holds the built-in values, which each read below passes as its own fallback.
  HudLayout read;
  try {
    const std::string name = file.string();
    const Fields top(*json, name);
    top.onlyKnown({"comment", "waveBar", "levelLabels", "pause", "speed", "coins", "banner"});
    const Fields bar = part(*json, name, "waveBar");
    bar.onlyKnown({"anchor", "at", "size", "frame", "fill", "markSize", "markColor", "labelFont"});
    read.waveBar.place = place(bar, read.waveBar.place);
    read.waveBar.frame = bar.text("frame", read.waveBar.frame);
    read.waveBar.fill = bar.text("fill", read.waveBar.fill);
    read.waveBar.markSize = pair(bar, "markSize", read.waveBar.markSize);
    read.waveBar.markColor = colour(bar, "markColor", read.waveBar.markColor);
    read.waveBar.labelFont = bar.number("labelFont", read.waveBar.labelFont, 1.f, 400.f);
    const Fields labels = part(*json, name, "levelLabels");
    labels.onlyKnown({"anchor", "at", "size", "font"});
    read.levelLabels.place = place(labels, read.levelLabels.place);
    read.levelLabels.font = labels.number("font", read.levelLabels.font, 1.f, 400.f);
    const Fields pause = part(*json, name, "pause");
    pause.onlyKnown({"anchor", "at", "size"});
    read.pause = place(pause, read.pause);
    const Fields speed = part(*json, name, "speed");
    speed.onlyKnown({"anchor", "at", "size"});
    read.speed = place(speed, read.speed);
    const Fields coins = part(*json, name, "coins");
    coins.onlyKnown({"anchor", "at", "size", "plate", "icon", "iconSize", "font"});
    read.coins.place = place(coins, read.coins.place);
    read.coins.plate = coins.text("plate", read.coins.plate);
    read.coins.icon = coins.text("icon", read.coins.icon);
    read.coins.iconSize = pair(coins, "iconSize", read.coins.iconSize);
    read.coins.font = coins.number("font", read.coins.font, 1.f, 400.f);
    const Fields banner = part(*json, name, "banner");
    // Unlike the sections above it takes no "anchor", because the banner stores a plain point and
    // size and not a UILayout.
    banner.onlyKnown({"at", "size", "font", "seconds", "waveColor", "bossColor"});
    read.banner.at = pair(banner, "at", read.banner.at);
    read.banner.size = pair(banner, "size", read.banner.size);
    read.banner.font = banner.number("font", read.banner.font, 1.f, 400.f);
    read.banner.seconds = banner.number("seconds", read.banner.seconds, 0.1f, 10.f);
    read.banner.waveColor = colour(banner, "waveColor", read.banner.waveColor);
    read.banner.bossColor = colour(banner, "bossColor", read.banner.bossColor);
  } catch (const content::ContentError& e) {
    platform::Log::error("{}; the HUD keeps its built-in layout", e.message);
    return;
  }
  // `read` still has the built-in words, so the ones already in `l` must be carried over before
  // the whole struct is assigned.
  read.words = l.words;
  l = read;
}

// Works on a copy like readLayout, so one bad word leaves all three as they were.
void readWords(HudLayout::Words& w) {
  const auto file = contentRoot() / "texts" / "hud.json";
  std::string error;
  const auto json = content::readJsonFile(file, error);
  if (!json) {
    platform::Log::error("{}; the HUD uses its built-in words", error);
    return;
  }
  try {
    const Fields f(*json, file.string());
    f.onlyKnown({"comment", "wave", "waveOf", "boss"});
    HudLayout::Words read;
    read.wave = f.text("wave", read.wave);
    read.waveOf = f.text("waveOf", read.waveOf);
    read.boss = f.text("boss", read.boss);
    w = read;
  } catch (const content::ContentError& e) {
    platform::Log::error("{}; the HUD uses its built-in words", e.message);
  }
}

}  // namespace

const HudLayout& HudLayout::get() {
  // Read once per process, on the first battle; the content does not change while the game runs.
  static const HudLayout layout = [] {
    // The two files fail separately: with a broken layout file the words read here survive, and
    // the other way round.
    HudLayout l;
    readWords(l.words);
    readLayout(l);
    return l;
  }();
  return layout;
}

}  // namespace deckguard::screens
