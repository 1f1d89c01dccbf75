// SPDX-License-Identifier: MIT
// The audio module's engine system: owns the backend that plays voices and moves it on at
// the start of every frame (phase 1) by the real frame time, since sound does not slow down
// with the game clock. One AudioSystem exists at a time; AudioSources reach it through
// current(), so a source never holds a pointer to a system that is gone. A system on the
// null backend turns on the AudioLibrary's synthesis on demand; one on a device turns it off.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/EngineSystem.h"

namespace platform {

class NullAudioBackend;

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The live system, or nullptr.
  static AudioSystem* current();

  // Headless runs get the null backend. Otherwise the sound device with SDL's choice of
  // driver; when that fails (no sound card: SDL picks ALSA and cannot open it) SDL's
  // "dummy" driver; when that fails too, the null backend. Each fallback is logged. When
  // AudioOutputProbe finds no server and no playback device, SDL's choice is not tried.
  static std::unique_ptr<AudioBackend> openBackend(bool headless);
  // Tries SDL2_mixer with each driver in turn ("" = SDL's choice), then the null backend.
  static std::unique_ptr<AudioBackend> openDevice(const std::vector<std::string>& drivers);

  AudioBackend& backend() { return *backend_; }
  // The backend when it is the null one (headless runs and tests), else nullptr.
  NullAudioBackend* nullBackend();
  // Applies AudioListener's volume and mute to the backend.
  void applyListener();

  void beginFrame() override;

 private:
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace platform
