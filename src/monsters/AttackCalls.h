// SPDX-License-Identifier: MIT
// The calls that the monsters' attacks make into the battle around them, through its battle
// context: the ship, the sound manager and the field's spit points. Each answers as if the part
// were absent when it is not on the screen (no ship: nothing to hurt; no spit points: no target).
#pragma once

#include <cstddef>

namespace platform {
class AudioClip;
class GameObject;
}  // namespace platform

namespace deckguard {
class BattleContext;
}

namespace deckguard::attacks {

// The ship stands and still has health.
bool shipAlive(const BattleContext& battle);
void damageShip(BattleContext& battle, float amount);
// A one-shot on the battle's effects source, through the sound manager.
void playEffect(const platform::AudioClip* clip, float volume);
// The field's spit point `index`, or nullptr when there is none.
platform::GameObject* spitPoint(const BattleContext& battle, std::size_t index);
// Any spit point, drawn uniformly, or nullptr when there is none.
platform::GameObject* randomSpitPoint(const BattleContext& battle);

}  // namespace deckguard::attacks
