// SPDX-License-Identifier: MIT
// The battle HUD's places and looks, as content/layouts/hud.json gives them, and its words
// (content/texts/hud.json). A missing or broken file is reported with its name and field, and
// the HUD is laid out from the built-in values below, which match the shipped file.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/ui/UIRect.h"

namespace deckguard::screens {

struct HudLayout {
  struct WaveBar {
    platform::UILayout place{.anchorMin = {0.5f, 1.f},
                             .anchorMax = {0.5f, 1.f},
                             .anchoredPosition = {0.f, -62.f},
                             .sizeDelta = {600.f, 48.f}};
    std::string frame = "ui/bar_frame";
    std::string fill = "ui/bar_fill_gold";
    platform::Vec2 markSize{6.f, 30.f};
    platform::Color markColor{0.227f, 0.133f, 0.188f, 0.82f};
    float labelFont = 30.f;
  } waveBar;
  struct Labels {
    platform::UILayout place{.anchorMin = {0.5f, 1.f},
                             .anchorMax = {0.5f, 1.f},
                             .anchoredPosition = {0.f, -130.f},
                             .sizeDelta = {600.f, 50.f}};
    float font = 34.f;
  } levelLabels;
  platform::UILayout pause{.anchorMin = {1.f, 1.f},
                           .anchorMax = {1.f, 1.f},
                           .anchoredPosition = {-430.f, -70.f},
                           .sizeDelta = {110.f, 110.f}};
  // The speed button, there only with the player's option "SpeedButton": under the pause button.
  platform::UILayout speed{.anchorMin = {1.f, 1.f}, .anchorMax = {1.f, 1.f}, .anchoredPosition = {-430.f, -195.f},
                           .sizeDelta = {110.f, 110.f}};
  struct Coins {
    platform::UILayout place{.anchorMin = {1.f, 1.f},
                             .anchorMax = {1.f, 1.f},
                             .anchoredPosition = {-200.f, -70.f},
                             .sizeDelta = {300.f, 84.f}};
    std::string plate = "ui/bar_frame";
    std::string icon = "ui/icons/coin";
    platform::Vec2 iconSize{84.f, 84.f};
    float font = 46.f;
  } coins;
  struct Banner {
    platform::Vec2 at{0.f, 250.f};  // from the screen's centre
    platform::Vec2 size{1100.f, 170.f};
    float font = 110.f;
    float seconds = 1.8f;
    platform::Color waveColor{1.f, 0.953f, 0.863f, 1.f};
    platform::Color bossColor{1.f, 0.36f, 0.26f, 1.f};
  } banner;
  struct Words {
    std::string wave = "Wave {n}";
    std::string waveOf = "Wave {n}/{of}";
    std::string boss = "BOSS!";
  } words;

  // Read once per process; later calls return the same values.
  static const HudLayout& get();
};

}  // namespace deckguard::screens
