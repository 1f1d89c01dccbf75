// SPDX-License-Identifier: MIT
// Where voices are actually played: SDL2_mixer on a device, or the null backend that only
// records. AudioSources talk to the backend of the current AudioSystem; all calls come
// from the main thread.
//
// A voice is one playing of one clip. Its gain is final (source volume, mute and one-shot
// scale already applied); the master gain multiplies every voice.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

class AudioClip;

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

struct VoiceStart {
  const AudioClip* clip = nullptr;
  float gain = 1.f;  // 0..1, what is heard
  bool loop = false;
  std::string_view source;  // the playing object's name, for records and traces
  float volume = 1.f;       // the volume asked for (before mute), for records and traces
  bool muted = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // "sdl-mixer (pulseaudio)", "null" and the like, for the log.
  virtual std::string_view name() const = 0;
  // Starts a voice at the clip's beginning; kNoVoice when it cannot be played.
  virtual VoiceId start(const VoiceStart& voice) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void setPaused(VoiceId voice, bool paused) = 0;
  virtual void setGain(VoiceId voice, float gain) = 0;
  // True from start until the voice is stopped or its (unlooped) clip has ended; a paused
  // voice is still active.
  virtual bool isActive(VoiceId voice) const = 0;
  virtual void setMasterGain(float gain) = 0;
  // The clip is about to be freed: stop its voices and drop whatever was kept for it (a
  // movie's sound track is a clip that lives only while the movie plays).
  virtual void forget(const AudioClip& /*clip*/) {}
  // Called at the start of every frame with the real time since the last one.
  virtual void advance(double /*seconds*/) {}
};

}  // namespace platform
