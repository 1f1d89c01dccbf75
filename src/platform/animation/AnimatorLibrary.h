// SPDX-License-Identifier: MIT
// The game's animation state machines by name: "snail" is content/animations/snail.json.
// Each is read on first request and kept for the whole process, so Animators hold plain
// `const AnimatorController*`. A file that is missing or broken logs its errors once (each
// naming the file and the state or transition) and reads as nullptr from then on.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorController.h"

namespace platform {

class AnimatorLibrary {
 public:
  // The folder controllers are read from; "content/animations" until set.
  static void setFolder(const std::filesystem::path& folder);
  static const std::filesystem::path& folder();

  // The controller with that name, or nullptr (errors logged on the first request).
  static const AnimatorController* find(std::string_view name);

  // Forgets every controller. Only for tests and tools: Animators still playing one of them
  // would be left with a dangling controller.
  static void clear();

 private:
  struct Library {
    std::filesystem::path folder = "content/animations";
    std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> byName;  // nullptr: failed
  };
  static Library& library();
};

}  // namespace platform
