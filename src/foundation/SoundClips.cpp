// SPDX-License-Identifier: MIT
#include "foundation/SoundClips.h"

#include <nlohmann/json.hpp>

#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/Log.h"

namespace deckguard {

namespace {

// Resolves an owner and field to audio clips through a JSON table loaded on the first look-up.
// Both public look-ups go through entry, which finds the value, then check its shape themselves: a
// string for one clip, an array for several. Problems are logged and give nullptr or an empty
// list.
struct Table {
  std::string file;
  nlohmann::json json = nlohmann::json::object();
};

const Table& table() {
  // The static is initialised once, so a failed load is not retried: the table stays an empty
  // object and each later look-up logs its own miss.
  static const Table t = [] {
    Table result;
    result.file = (contentRoot() / "layouts" / "sound_clips.json").string();
    std::string error;
    if (auto json = content::readJsonFile(result.file, error); json && json->is_object()) {
      result.json = std::move(*json);
    } else {
      // An empty error text means the file was read but its top level is not an object.
      platform::Log::error("{}", error.empty() ? result.file + ": must be an object" : error);
    }
    return result;
  }();
  return t;
}

// The returned pointer refers into the static table, so it stays valid between calls.
const nlohmann::json* entry(std::string_view owner, std::string_view field) {
  const Table& t = table();
  const auto section = t.json.find(owner);
  if (section != t.json.end() && section->is_object()) {
    const auto it = section->find(field);
    if (it != section->end()) return &*it;
  }
  platform::Log::error("{}: {}: no clip for \"{}\"", t.file, owner, field);
  return nullptr;
}

}  // namespace

const platform::AudioClip* SoundClips::find(std::string_view owner, std::string_view field) {
  const nlohmann::json* e = entry(owner, field);
  if (e == nullptr) return nullptr;
  if (!e->is_string()) {
    platform::Log::error("{}: {}: \"{}\" must name one clip", table().file, owner, field);
    return nullptr;
  }
  return platform::AudioLibrary::find(e->get<std::string>());
}

std::vector<const platform::AudioClip*> SoundClips::list(std::string_view owner, std::string_view field) {
  std::vector<const platform::AudioClip*> clips;
  const nlohmann::json* e = entry(owner, field);
  if (e == nullptr) return clips;
  if (!e->is_array()) {
    platform::Log::error("{}: {}: \"{}\" must be a list of clips", table().file, owner, field);
    return clips;
  }
  for (const auto& name : *e) {
    // Items that are not strings are skipped without a log, so the list can be shorter than the
    // array.
    if (name.is_string()) clips.push_back(platform::AudioLibrary::find(name.get<std::string>()));
  }
  return clips;
}

}  // namespace deckguard
