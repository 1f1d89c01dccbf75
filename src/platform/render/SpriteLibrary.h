// SPDX-License-Identifier: MIT
// Every sprite of content/art, by name ("monsters/snail/body" for
// content/art/monsters/snail/body.svg). Sprites are created once and live for the whole
// process, so components keep plain `const Sprite*`. Headless runs read each SVG's size
// without rasterising it; the window's renderer rasterises and packs them into atlases.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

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
  // Reads the size and pivot of every SVG under `artRoot`; returns how many were found.
  static int loadFolder(const std::filesystem::path& artRoot);
  static const std::deque<Sprite>& all();
  static const std::filesystem::path& artRoot();

 private:
  struct Library {
    std::deque<Sprite> sprites;  // a deque keeps addresses stable as it grows
    std::unordered_map<std::string, const Sprite*> byName;
    std::filesystem::path root;
  };
  static Library& library();
};

}  // namespace platform
