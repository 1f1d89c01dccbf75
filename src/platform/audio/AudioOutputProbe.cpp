// SPDX-License-Identifier: MIT
#include "platform/audio/AudioOutputProbe.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace platform {

namespace {
// Collects the places where a sound output would show itself and judges them from the cheapest
// sign, a non-empty setting, to a scan of the device folder. The judgement depends only on the
// Places passed in and on the file system.
std::string fromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// The error_code overload keeps a failed lookup from throwing; it counts as absent.
bool present(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::exists(p, ec);
}
}  // namespace

AudioOutputProbe::Places AudioOutputProbe::ofThisProcess() {
  return {"/dev/snd", fromEnvironment("XDG_RUNTIME_DIR"), fromEnvironment("PULSE_SERVER"),
          fromEnvironment("SDL_AUDIODRIVER")};
}

bool AudioOutputProbe::outputLikely(const Places& places) {
  if (!places.driverAsked.empty() || !places.pulseServer.empty()) return true;
  if (!places.runtimeDir.empty() &&
      (present(places.runtimeDir / "pulse" / "native") || present(places.runtimeDir / "pipewire-0"))) {
    return true;
  }
  // ALSA playback devices are named pcmC<card>D<device>p.
  std::error_code ec;
  // If the folder is missing or unreadable, ec is set and the loop runs zero times instead of
  // throwing.
  for (const auto& e : std::filesystem::directory_iterator(places.devSnd, ec)) {
    const std::string name = e.path().filename().string();
    // pcmC0D0p matches; the capture device pcmC0D0c does not.
    if (name.starts_with("pcmC") && name.ends_with("p")) return true;
  }
  return false;
}

}  // namespace platform
