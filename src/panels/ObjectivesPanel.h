// SPDX-License-Identifier: MIT
// The objectives panel at the start of each battle: the arena and level numbers, the
// monster kinds of the level with their counts ("BOSS" for the two walking bosses), and the
// equipped weapons with their ammunition. The battle panels' objectives sequence shows and
// hides it (BattlePanels).
//
// Hooks: Awake plugs it into the battle context (`objectives`), takes the spawner's per-kind
// counts and raises the context's `anyPanel`. Start (the panel's first showing; the spawner has counted
// its monsters by then) plays the slide sound twice, 3 s apart on game time, and fills the
// panel; OnDisable plays the second slide at once when the panel closes before its time.
//
// Ownership: the labels and icons are parts of the panel, laid out by
// screens/BattlePanelsBuilder; `monsterDict` points at the spawner's counts, which live as
// long as the battle screen.
#pragma once

#include <vector>

#include "foundation/Wave.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace platform {
class Label;
}

namespace deckguard {

class BattleContext;

class ObjectivesPanel : public platform::Component {
 public:
  platform::Label* stageNum = nullptr;
  platform::Label* levelNum = nullptr;
  // Monster icons, each named with its kind's two-digit unique id ("08"), and the count
  // label of each (same order).
  std::vector<platform::GameObject*> monstersArray;
  std::vector<platform::Label*> monsterCounts;
  // Weapon icons in weapon-id order (element id - 1), and the ammo label of each.
  std::vector<platform::GameObject*> weaponArray;
  std::vector<platform::Label*> weaponAmmo;
  // The spawner's per-kind counts (WaveSpawner::allMonsterOfWave).
  const MonsterDictionary* monsterDict = nullptr;

  // Layout: the shown icons of each row are spread this far apart, centred on the row's
  // container (canvas units); 0 leaves them where the layout put them.
  float monsterSpacing = 0.f;
  float weaponSpacing = 0.f;
  // Layout: the area the monster icons must stay in (width, height, centred on their
  // container) and the distance between their rows. When one row would not fit they wrap
  // into as many rows, and shrink as little, as keeps them largest.
  platform::Vec2 monsterArea{};
  float monsterRowSpacing = 0.f;

  static constexpr float kSecondSlideSeconds = 3.f;  // game time

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnDisable() override;

  // The objectives panel has closed: the battle is no longer covered.
  void ObjectPanel_Close();

 private:
  platform::Routine slideSounds();
  void playSecondSlide();
  bool secondSlideDue_ = false;  // the first slide played and the second not yet
  void showMonsters();
  void showWeapons();
  platform::Ref<BattleContext> battle_;
};

}  // namespace deckguard
