// SPDX-License-Identifier: MIT
// Looks, without opening anything, for a place sound could go: a PulseAudio or PipeWire
// server's socket, or an ALSA playback device. Asking SDL to open its own choice of driver
// on a machine with neither costs about 100 ms (ALSA opens, fails, and SDL waits for its
// device thread) before the dummy driver is tried; with this probe the game goes to the
// dummy driver at once. A driver named in SDL_AUDIODRIVER is always tried as asked.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

class AudioOutputProbe {
 public:
  struct Places {
    std::filesystem::path devSnd;      // /dev/snd
    std::filesystem::path runtimeDir;  // $XDG_RUNTIME_DIR, empty when unset
    std::string pulseServer;           // $PULSE_SERVER
    std::string driverAsked;           // $SDL_AUDIODRIVER
  };

  // The places of this process's environment.
  static Places ofThisProcess();
  // Whether SDL's own choice of driver may find an output there.
  static bool outputLikely(const Places& places);
};

}  // namespace platform
