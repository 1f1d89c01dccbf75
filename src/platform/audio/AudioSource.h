// SPDX-License-Identifier: MIT
// A component that plays clips from its object: one main clip (Play, looped or not) and any
// number of overlapping one-shots (PlayOneShot). Volume and mute apply at once to everything
// the source is playing; a muted source goes on playing silently, so unmuting resumes the
// music where it is. Sound runs on real time: it does not stop with the game clock.
//
// Hooks: OnEnable plays the clip when `playOnAwake` is set; OnDisable (also on destroy)
// stops everything the source plays. A source that is disabled or on an inactive object
// ignores Play and PlayOneShot. Without an AudioSystem every call does nothing.
#pragma once

#include <array>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

namespace platform {

class AudioClip;

class AudioSource final : public Component {
 public:
  // Creation parameters, as a layout sets them.
  struct Settings {
    const AudioClip* clip = nullptr;
    float volume = 1.f;  // 0..1
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
  };
  // At most this many one-shots of one source sound together; a further one ends the oldest.
  static constexpr std::size_t kMaxOneShots = 8;

  AudioSource() = default;
  explicit AudioSource(const Settings& settings);

  const AudioClip* clip() const { return clip_; }
  // The clip of the next Play(); what plays now goes on.
  void setClip(const AudioClip* clip) { clip_ = clip; }
  float volume() const { return volume_; }
  void setVolume(float volume);
  // Takes effect at the next Play().
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void setMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }

  // Starts `clip` from its beginning (ending the previous main clip) and lifts a pause.
  void Play();
  // Ends the main clip and every one-shot.
  void Stop();
  // Holds, then goes on with, everything the source plays.
  void Pause();
  void UnPause();
  // Plays `clip` once beside whatever plays, at `volume` × volumeScale, even while the
  // source is paused. A null clip does nothing.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1.f);
  // True while the main clip sounds: started by Play, not stopped, not paused, not at its
  // end. One-shots do not count.
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct OneShot {
    VoiceId voice = kNoVoice;
    float scale = 1.f;
  };
  bool canPlay(const char* call) const;
  float gain(float scale) const;
  void applyGains();

  const AudioClip* clip_ = nullptr;
  float volume_ = 1.f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = false;
  bool paused_ = false;
  VoiceId main_ = kNoVoice;
  std::array<OneShot, kMaxOneShots> oneShots_{};
  std::size_t oneShotCount_ = 0;
};

}  // namespace platform
