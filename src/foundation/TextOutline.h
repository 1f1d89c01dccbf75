// SPDX-License-Identifier: MIT
// The game's one outline weight for outlined words, so that every caption, count and banner
// reads with the same dark rim: canvas units for UI labels (1920 x 1080 design), and the same
// width in world units for text drawn on the field (108 canvas units to a world unit at the
// design size). The window rasterises it at the output's pixel size with the glyphs.
#pragma once

namespace deckguard {

inline constexpr float kTextOutline = 3.f;                        // canvas units
inline constexpr float kWorldTextOutline = kTextOutline / 108.f;  // world units

}  // namespace deckguard
