// SPDX-License-Identifier: MIT
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"

namespace platform {

namespace {
// Keeps one volume and one mute flag in a function-local static and passes each change on to the
// current audio system. With no live system a change is only stored. Muting leaves the volume as
// it was.
struct ListenerState {
  float volume = 1.f;
  bool mute = false;
};
ListenerState& state() {
  static ListenerState s;
  return s;
}
void apply() {
  if (AudioSystem* system = AudioSystem::current()) system->applyListener();
}
}  // namespace

float AudioListener::volume() { return state().volume; }

void AudioListener::setVolume(float volume) {
  state().volume = std::clamp(volume, 0.f, 1.f);
  apply();
}

bool AudioListener::mute() { return state().mute; }

void AudioListener::setMute(bool mute) {
  state().mute = mute;
  apply();
}

}  // namespace platform
