// SPDX-License-Identifier: MIT
// The device services of the desktop build, on SDL: the screen saver is switched off for the
// process, web pages open in the desktop's browser (SDL_OpenURL), and quitting posts the
// same quit event that closing the window does, so the game loop ends after the frame.
#pragma once

#include "platform/services/Device.h"

namespace platform {

class DesktopDevice final : public Device {
 protected:
  void onKeepScreenOn() override;
  bool onOpenUrl(const std::string& url) override;
  void onQuit() override;
};

}  // namespace platform
