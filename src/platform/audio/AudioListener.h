// SPDX-License-Identifier: MIT
// The process-wide volume and mute over every sound, applied at once to the live audio
// system and kept for any system created later.
#pragma once

namespace platform {

class AudioListener {
 public:
  static float volume();
  // 0..1; values outside are clamped.
  static void setVolume(float volume);
  static bool mute();
  static void setMute(bool mute);
};

}  // namespace platform
