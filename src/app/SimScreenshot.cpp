// SPDX-License-Identifier: MIT
#include "app/SimScreenshot.h"

#include <fmt/format.h>

#include "foundation/ContentRoot.h"
#include "platform/core/Time.h"

namespace deckguard::app {

namespace {
constexpr int kShotWidth = 1920;
constexpr int kShotHeight = 1080;
constexpr double kTimeSlack = 1e-9;
}  // namespace

bool SimScreenshot::open(platform::Engine& engine, std::string& error) {
  if (!wanted()) return true;
  auto window = platform::Window::open({.title = "deckguard sim",
                                        .width = kShotWidth,
                                        .height = kShotHeight,
                                        .hidden = true,
                                        .offscreen = true,
                                        .resizable = false,
                                        .vsync = false},
                                       error);
  if (!window) return false;
  window_ = &engine.addSystem<platform::WindowSystem>(std::move(window), platform::WindowSystem::Drawing::OnRequest);
  fonts_ = std::make_unique<platform::FontCache>(contentRoot() / platform::FontCache::kDefaultFont);
  text_ = std::make_unique<platform::TextCache>(*fonts_);
  window_->setTextRasterizer(text_.get());
  return true;
}

SimScreenshot::~SimScreenshot() {
  if (window_ != nullptr) window_->setTextRasterizer(nullptr);
}

void SimScreenshot::afterFrame() {
  const double now = realTime_ ? platform::Time::realtimeSinceStartup : platform::Time::time;
  if (!wanted() || taken_ || failed_ || now + kTimeSlack < at_) return;
  taken_ = platform::saveScreenshot(file_);
  failed_ = !taken_;
}

bool SimScreenshot::succeeded(std::string& error) const {
  if (!wanted() || taken_) return true;
  error = failed_ ? fmt::format("--screenshot {}: the frame could not be written", file_)
                  : fmt::format("--screenshot {}: the run ended before {} time {:g}", file_,
                                realTime_ ? "real" : "game", at_);
  return false;
}

}  // namespace deckguard::app
