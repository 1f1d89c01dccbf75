// SPDX-License-Identifier: MIT
#include "screens/ScreenTexts.h"

#include "foundation/ContentJson.h"
#include "platform/core/Log.h"

namespace deckguard::screens {

// Leaves `json_` as an object in either case, so the lookups need no check of their own for a file
// that failed to load.
ScreenTexts::ScreenTexts(std::filesystem::path file) : file_(std::move(file)) {
  std::string error;
  if (auto json = content::readJsonFile(file_, error); json && json->is_object()) {
    json_ = std::move(*json);
  } else {
    // An empty `error` here means the file was parsed but its top level is not an object, so that
    // message is put together on the spot.
    platform::Log::error("{}; the screen shows its built-in words",
                         error.empty() ? file_.string() + ": not an object" : error);
    json_ = nlohmann::json::object();
  }
}

void ScreenTexts::complain(std::string_view key, std::string_view problem) const {
  platform::Log::error("{}: \"{}\" {}", file_.string(), key, problem);
}

// An entry that is an empty text counts as present and is returned as it is; the fallback is not
// used for it.
std::string ScreenTexts::text(std::string_view key, std::string_view fallback) const {
  const auto it = json_.find(key);
  if (it == json_.end()) {
    complain(key, "is missing");
    return std::string(fallback);
  }
  if (!it->is_string()) {
    complain(key, "must be a text");
    return std::string(fallback);
  }
  return it->get<std::string>();
}

// Takes no fallback: an empty result tells the caller to use its own lines. One entry that is not
// a text drops the whole list, so a partly read one is never shown.
std::vector<std::string> ScreenTexts::lines(std::string_view key) const {
  std::vector<std::string> out;
  const auto it = json_.find(key);
  if (it == json_.end() || !it->is_array()) {
    complain(key, "must be a list of texts");
    return out;
  }
  for (const auto& line : *it) {
    if (!line.is_string()) {
      complain(key, "must hold texts only");
      return {};
    }
    out.push_back(line.get<std::string>());
  }
  return out;
}

}  // namespace deckguard::screens
