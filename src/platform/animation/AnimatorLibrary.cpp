// SPDX-License-Identifier: MIT
#include "platform/animation/AnimatorLibrary.h"

#include "platform/core/Log.h"

namespace platform {

// Loads animation controllers by name on first request and keeps each outcome, success or failure,
// in one function-local static that the other methods reach through library().
AnimatorLibrary::Library& AnimatorLibrary::library() {
  static Library l;
  return l;
}

void AnimatorLibrary::setFolder(const std::filesystem::path& folder) { library().folder = folder; }

const std::filesystem::path& AnimatorLibrary::folder() { return library().folder; }

const AnimatorController* AnimatorLibrary::find(std::string_view name) {
  Library& l = library();
  if (const auto it = l.byName.find(name); it != l.byName.end()) return it->second.get();
  auto result = AnimatorController::load(l.folder / (std::string(name) + ".json"));
  for (const std::string& line : result.errors) Log::error("{}", line);
  const AnimatorController* c = result.controller.get();
  // A failed load stores a null pointer, so later requests find the entry and return nullptr
  // without reading the file or logging again.
  l.byName.emplace(std::string(name), std::move(result.controller));
  return c;
}

void AnimatorLibrary::clear() { library().byName.clear(); }

}  // namespace platform
