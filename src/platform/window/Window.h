// SPDX-License-Identifier: MIT
// The desktop window and its SDL_Renderer: resizable, high-DPI aware, vsync'd, OpenGL by
// default with the software renderer as the fallback, draw calls batched.
//
// Two coordinate systems meet here: window points (SDL's mouse and touch events) and output
// pixels (what the renderer draws); on a high-DPI screen there are more pixels than points.
// Each has its own Letterbox around the 16:9 design space.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

struct WindowOptions {
  std::string title = "Deckguard";
  int width = 1280;  // window points
  int height = 720;
  bool hidden = false;      // never shown (screenshots, tests)
  bool offscreen = false;   // use SDL's offscreen video driver unless SDL_VIDEODRIVER names one
  bool fullscreen = false;  // desktop-sized fullscreen
  bool resizable = true;
  bool vsync = true;
  // An SDL render driver name ("opengl", "opengles2", "software"); empty is OpenGL. Any
  // driver that cannot start falls back to software.
  std::string renderDriver;
};

class Window {
 public:
  // Opens a window with its renderer, or returns nullptr with `error` set (no video driver,
  // no renderer at all).
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window& sdlWindow() const { return *window_; }
  SDL_Renderer& renderer() const { return *renderer_; }
  // The renderer's SDL name ("opengl", "software", ...).
  const std::string& rendererName() const { return rendererName_; }
  bool vsync() const { return vsync_; }
  // The display's refresh rate in Hz (60 when it does not say).
  int refreshRate() const;

  // The design area in output pixels (for drawing) and in window points (for events).
  Letterbox pixelLetterbox() const;
  Letterbox pointLetterbox() const;
  // A window point (SDL event coordinates) to design units.
  Vec2 pointToDesign(Vec2 point) const { return pointLetterbox().toDesign(point); }

  bool isFullscreen() const;
  void toggleFullscreen();

  // Only open() makes windows; the key keeps the constructor out of other hands.
  class Key {
    friend class Window;
    Key() = default;
  };
  explicit Window(Key /*key*/) {}

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string rendererName_;
  bool vsync_ = false;
  bool videoInitialised_ = false;
};

}  // namespace platform
