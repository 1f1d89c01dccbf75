// SPDX-License-Identifier: MIT
#include "platform/window/DesktopDevice.h"

#include <SDL2/SDL.h>

#include "platform/core/Log.h"

namespace platform {

// Carries out device requests through SDL; a link or quit request that SDL refuses is logged as a
// warning.
void DesktopDevice::onKeepScreenOn() { SDL_DisableScreenSaver(); }

bool DesktopDevice::onOpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::warning("cannot open {}: {}", url, SDL_GetError());
    return false;
  }
  return true;
}

void DesktopDevice::onQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  // Zero means an event filter dropped the event; only a negative result is an error.
  if (SDL_PushEvent(&event) < 0) Log::warning("cannot ask to quit: {}", SDL_GetError());
}

}  // namespace platform
