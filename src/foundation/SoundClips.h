// SPDX-License-Identifier: MIT
// Which clip each sound field plays, from content/layouts/sound_clips.json: a section per
// owner ("SoundManager", "BattleState", "LoadingManager") mapping a field's name to a clip
// name of the AudioLibrary (or a list of names for a field that holds several clips).
// The file is read once; a missing section or field is logged with the file's name and the
// field reads as no clip, so the game runs on without that sound.
#pragma once

#include <string_view>
#include <vector>

namespace platform {
class AudioClip;
}

namespace deckguard {

class SoundClips {
 public:
  static const platform::AudioClip* find(std::string_view owner, std::string_view field);
  static std::vector<const platform::AudioClip*> list(std::string_view owner, std::string_view field);
};

}  // namespace deckguard
