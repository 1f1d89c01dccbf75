// SPDX-License-Identifier: MIT
// A picture that covers the whole screen instead of the scene while it is shown: the
// current frame of a full-screen movie. The window draws it on black, as large as the window
// allows with its aspect kept; headless runs have nothing to draw, but can ask whether the
// scene is covered.
//
// Ownership: the picture and its planes belong to whoever called show() and must stay valid
// (and unchanged unless `version` changes) until show() is called again. Main thread only.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// Planar 4:2:0 pixels: full-size luma, then the two chroma planes at half width and height
// (rounded up).
struct CoverPicture {
  int width = 0;  // pixels; 0 while no picture is ready (the screen is black)
  int height = 0;
  float aspect = 16.f / 9.f;  // shown width / height (differs from width / height for non-square pixels)
  std::array<const std::uint8_t*, 3> planes{};  // Y, U, V
  std::array<int, 3> pitches{};                 // bytes per row of each plane
  std::uint64_t version = 0;                    // from ScreenCover::nextVersion() whenever the pixels change
};

class ScreenCover {
 public:
  // Covers the screen with `picture`; nullptr shows the scene again.
  static void show(const CoverPicture* picture) { slot() = picture; }
  static const CoverPicture* current() { return slot(); }
  // A version number no picture of this process had before, so a window never mistakes a
  // new picture for the one it uploaded last.
  static std::uint64_t nextVersion() {
    static std::uint64_t last = 0;
    return ++last;
  }

 private:
  static const CoverPicture*& slot() {
    static const CoverPicture* picture = nullptr;
    return picture;
  }
};

}  // namespace platform
