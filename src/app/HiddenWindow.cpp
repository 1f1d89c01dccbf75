// SPDX-License-Identifier: MIT
#include "app/HiddenWindow.h"

#include <utility>

#include "foundation/ContentRoot.h"

namespace deckguard::app {

bool HiddenWindow::open(platform::Engine& engine, const char* title, int width, int height, std::string& error) {
  auto window = platform::Window::open({.title = title,
                                        .width = width,
                                        .height = height,
                                        .hidden = true,
                                        .offscreen = true,
                                        .resizable = false,
                                        .vsync = false},
                                       error);
  // Nothing is set before this point, so after a failure `system()` still returns nullptr.
  if (!window) return false;
  system_ = &engine.addSystem<platform::WindowSystem>(std::move(window), platform::WindowSystem::Drawing::OnRequest);
  fonts_ = std::make_unique<platform::FontCache>(contentRoot() / platform::FontCache::kDefaultFont);
  // The text cache is built on the fonts, so they must exist first. Members are destroyed in
  // reverse order, which takes the cache down before them.
  text_ = std::make_unique<platform::TextCache>(*fonts_);
  system_->setTextRasterizer(text_.get());
  return true;
}

HiddenWindow::~HiddenWindow() {
  // The engine's window system holds a plain pointer to `text_`, so it is cleared before the
  // members go.
  if (system_ != nullptr) system_->setTextRasterizer(nullptr);
}

}  // namespace deckguard::app
