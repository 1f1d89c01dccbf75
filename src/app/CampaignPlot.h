// SPDX-License-Identifier: MIT
// The picture of an autoplay campaign: one SVG with four panels over the levels, read at a
// glance: the coins (paid by each level's battles, spent in the shop after them, held once the
// shop is left), the tries each level took (green one, amber two, red more or never won), each
// battle's length in game minutes against the 1-4 minute band, and the ship's health left
// after the winning battle. Boss levels are shaded in every panel.
#pragma once

#include <string>
#include <vector>

#include "app/CampaignRow.h"

namespace deckguard::app {

class CampaignPlot {
 public:
  // `title` heads the picture (the policy and the seed, say). No rows make a picture that says
  // so.
  static std::string svg(const std::vector<CampaignRow>& rows, const std::string& title);
};

}  // namespace deckguard::app
