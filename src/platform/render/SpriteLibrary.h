// SPDX-License-Identifier: MIT
// Every sprite of content/art, by name ("monsters/snail/body" for
// content/art/monsters/snail/body.svg). Sprites are created once and live for the whole
// process, so components keep plain `const Sprite*`. Headless runs read each SVG's size
// without rasterising it; the window's renderer rasterises and packs them into atlases.
//
// An art file's size is its root <svg> element's width and height (or viewBox) in art
// pixels, kPixelsPerUnit to a world unit; its pivot is the optional attribute
// `data-pivot="x y"` on that element (0..1 from the bottom-left, default the centre); smooth
// art may say `data-texel-scale="s"` there, so the atlas rasterises it at s of the output's
// pixels and the GPU scales it up.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/Sprite.h"

namespace platform {

class SpriteLibrary {
 public:
  // Art pixels per world unit at scale 1: an SVG 100 units wide is one world unit wide.
  static constexpr float kPixelsPerUnit = 100.f;

  // The sprite with that name, or nullptr (with a warning logged once per name).
  static const Sprite* find(std::string_view name);
  // Registers a sprite (a test fixture or generated art); replaces nothing already there.
  static const Sprite* add(std::string_view name, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
  // Registers a sprite drawn from SVG text (generated art, tests); its size and pivot come
  // from the text as for a file. Returns the existing sprite if the name is taken, nullptr
  // (with an error logged) if the text is not a usable SVG.
  static const Sprite* addSvg(std::string_view name, std::string svgText);
  // Reads the size and pivot of every SVG under `artRoot`; returns how many were found.
  // A file that cannot be read logs an error naming it and is left out.
  static int loadFolder(const std::filesystem::path& artRoot);
  static const std::deque<Sprite>& all();
  static const std::filesystem::path& artRoot();

  // Where a sprite's picture comes from, for the rasteriser: an SVG file, SVG text, or
  // neither (a sprite made by add() draws as a plain white rectangle, tinted by its user).
  struct Source {
    std::filesystem::path file;
    std::string svgText;
    // Texels per output pixel the atlas may rasterise the picture at (data-texel-scale).
    float texelScale = 1.f;
  };
  static const Source& source(const Sprite& sprite);

 private:
  struct Library {
    std::deque<Sprite> sprites;  // a deque keeps addresses stable as it grows
    std::deque<Source> sources;  // by sprite id
    std::unordered_map<std::string, const Sprite*> byName;
    std::unordered_set<std::string> warnedMissing;
    std::filesystem::path root;
  };
  static Library& library();
  static const Sprite* insert(std::string_view name, Vec2 size, Vec2 pivot, Source source);
};

}  // namespace platform
