// SPDX-License-Identifier: MIT
// The engine system that owns the window. At phase (9) of each frame it collects every
// registered Renderer (RenderRegistry), draws the sorted list through Camera::main() and the
// letterbox, and presents (the FrameThrottle keeps OpenGL one frame behind at most); while a ScreenCover is shown (a
// movie) it draws that instead. Between frames, the loop (runWindowed) hands it SDL's events: the mouse and the first
// finger down are Input's primary pointer, further fingers count as touches, all in design units; Escape and a phone's
// back key are the back key; F11 toggles fullscreen; closing the window asks to quit.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/DrawList.h"
#include "platform/window/FrameThrottle.h"
#include "platform/window/Window.h"
#include "platform/window/WindowRenderer.h"

namespace platform {

class WindowSystem final : public EngineSystem {
 public:
  enum class Drawing {
    EachFrame,  // draw and present every frame (play)
    OnRequest,  // draw only for saveScreenshot (headless runs with a screenshot)
  };

  explicit WindowSystem(std::unique_ptr<Window> window, Drawing drawing = Drawing::EachFrame);

  // (9) collects, draws and presents the frame.
  void render() override;

  // Translates one SDL event into input, fullscreen changes or a quit request.
  void handleEvent(const SDL_Event& event);
  bool quitRequested() const { return quitRequested_; }
  // The window was minimised (true) or restored (false) since the last call; nothing when
  // neither happened.
  std::optional<bool> takePauseChange() { return std::exchange(pauseChange_, std::nullopt); }
  // The window lost (false) or got back (true) the keyboard focus since the last call, as it
  // stands after the last of the events; nothing when it did not change.
  std::optional<bool> takeFocusChange() { return std::exchange(focusChange_, std::nullopt); }
  void requestQuit() { quitRequested_ = true; }

  // Draws the current state of the scene (as the last frame showed it) and writes it as a
  // PNG at the output's pixel size. False, with an error logged, when it cannot.
  bool saveScreenshot(const std::string& path);
  // Draws the current state of the scene like saveScreenshot and copies it into `rgba` (4 bytes
  // a pixel, rows top to bottom, the vector resized once and reused). False when it cannot.
  bool readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);

  void setTextRasterizer(TextRasterizer* text) { renderer_.setTextRasterizer(text); }
  Window& window() { return *window_; }
  WindowRenderer& renderer() { return renderer_; }
  // The list drawn by the last frame (or screenshot), sorted.
  const DrawList& drawList() const { return list_; }

 private:
  void drawFrame();

  std::unique_ptr<Window> window_;
  WindowRenderer renderer_;  // declared after the window: its textures go first
  FrameThrottle throttle_;   // its fence goes before the renderer's GL context
  Drawing drawing_;
  DrawList list_;
  // Fingers on the screen by Input finger id; the first one down is the primary pointer.
  static constexpr std::size_t kMaxFingers = 10;
  struct Finger {
    SDL_FingerID id = 0;
    bool down = false;
  };
  std::array<Finger, kMaxFingers> fingers_{};
  bool quitRequested_ = false;
  std::optional<bool> pauseChange_;
  std::optional<bool> focusChange_;
  bool focused_ = true;
  bool minimized_ = false;
  int screenLoads_ = 0;  // the engine's count at the last frame drawn
};

// Writes a PNG of the current frame of the running engine's WindowSystem. False (with an
// error logged) when the engine has no window.
bool saveScreenshot(const std::string& path);

}  // namespace platform
