// SPDX-License-Identifier: MIT
// One decoded movie picture in planar 4:2:0 (Y, then U and V at half width and height,
// rounded up), with its time. Allocated once for the movie's size and then reused for frame
// after frame, so decoding allocates no picture memory per frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

struct MovieFrame {
  int width = 0;  // pixels
  int height = 0;
  std::array<std::vector<std::uint8_t>, 3> planes;  // Y, U, V
  std::array<int, 3> pitches{};                     // bytes per row of each plane
  double time = 0.0;                                // seconds from the movie's start at which it is shown

  void allocate(int pictureWidth, int pictureHeight) {
    width = pictureWidth;
    height = pictureHeight;
    const int chromaWidth = (pictureWidth + 1) / 2;
    const int chromaHeight = (pictureHeight + 1) / 2;
    pitches = {pictureWidth, chromaWidth, chromaWidth};
    planes[0].assign(static_cast<std::size_t>(pictureWidth) * static_cast<std::size_t>(pictureHeight), 16);
    planes[1].assign(static_cast<std::size_t>(chromaWidth) * static_cast<std::size_t>(chromaHeight), 128);
    planes[2].assign(static_cast<std::size_t>(chromaWidth) * static_cast<std::size_t>(chromaHeight), 128);
  }
};

}  // namespace platform
