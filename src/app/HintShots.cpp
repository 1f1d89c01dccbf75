// SPDX-License-Identifier: MIT
#include "app/HintShots.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

#include "foundation/ContentRoot.h"
#include "platform/core/Time.h"

namespace deckguard::app {

namespace {
constexpr int kShotWidth = 1920;
constexpr int kShotHeight = 1080;
}  // namespace

bool HintShots::open(platform::Engine& engine, std::string& error) {
  if (folder_.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    error = fmt::format("cannot make {}: {}", folder_, ec.message());
    return false;
  }
  auto window = platform::Window::open({.title = "deckguard autoplay",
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

HintShots::~HintShots() {
  if (window_ != nullptr) window_->setTextRasterizer(nullptr);
}

void HintShots::hintShown(std::string_view name) {
  if (window_ == nullptr) return;
  pending_.push_back({std::string(name)});
}

void HintShots::afterFrame(double dt) {
  if (window_ == nullptr || pending_.empty()) return;
  Pending& p = pending_.front();
  if (shown_ && !shown_(p.name)) {
    // Answered before its moment came: no picture.
    pending_.erase(pending_.begin());
    return;
  }
  if (!covered_ || !covered_()) p.clear += dt;
  if (p.clear < kSettle) return;
  const std::string file =
      (std::filesystem::path(folder_) / fmt::format("{:02}_{}.png", written_.size() + 1, p.name)).string();
  pending_.erase(pending_.begin());
  if (window_->saveScreenshot(file)) {
    written_.push_back(file);
  } else {
    failed_ = true;
  }
}

}  // namespace deckguard::app
