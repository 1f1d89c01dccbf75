// SPDX-License-Identifier: MIT
// Lays out the battle's two talking screens on their own canvas above the hints: the
// new-monster panel (a portrait of every kind, its name, the speech bubble the description is
// typed into) and the player's dialogue (the player's portrait and a bubble for a line of
// theirs), with the MonsterIntro that runs them. Words come from
// content/texts/monster_intro.json, the portraits from content/art/ui/portraits.
// A tap anywhere on a screen closes it (HideThis, HidePlayer).
#pragma once

namespace platform {
class Scene;
}

namespace deckguard {
class MonsterIntro;
}

namespace deckguard::screens {

class MonsterIntroBuilder {
 public:
  static constexpr int kCanvasOrder = 8;

  static MonsterIntro& build(platform::Scene& scene);
};

}  // namespace deckguard::screens
