// SPDX-License-Identifier: MIT
#include "screens/ControlNames.h"

#include <fmt/format.h>

#include "foundation/ContentRoot.h"
#include "platform/content/ContentFile.h"

namespace deckguard::screens {

namespace {

// The texts of the list `key`; false with `error` set when it is missing or holds anything
// but non-empty texts.
bool readNames(const nlohmann::json& doc, std::string_view key, const std::filesystem::path& file,
               ControlNames::Names& out, std::string& error) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_array()) {
    error = fmt::format("{}: \"{}\" must be a list of names", file.string(), key);
    return false;
  }
  // Names go into `out` as they are read, so a failure part-way leaves the earlier ones there;
  // load drops both sets in that case. The index in the message counts from zero: ["ReviveOK", ""]
  // under "handlers" is reported as "handlers"[1].
  for (std::size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& name = (*it)[i];
    if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
      error = fmt::format("{}: \"{}\"[{}] must be a non-empty text", file.string(), key, i);
      return false;
    }
    // The set merges a repeated name silently; a duplicate is no error.
    out.insert(name.get<std::string>());
  }
  return true;
}

}  // namespace

std::optional<ControlNames> ControlNames::load(const std::filesystem::path& file, std::string& error) {
  const auto doc = platform::content::readJsonFile(file, error);
  if (!doc) return std::nullopt;
  if (!doc->is_object()) {
    error = file.string() + ": must be an object with \"handlers\" and \"controls\"";
    return std::nullopt;
  }
  Names handlers;
  Names controls;
  // The first bad list ends the check, so when both are wrong `error` describes only "handlers".
  if (!readNames(*doc, "handlers", file, handlers, error) || !readNames(*doc, "controls", file, controls, error)) {
    return std::nullopt;
  }
  return ControlNames(std::move(handlers), std::move(controls));
}

std::filesystem::path ControlNames::shippedFile() { return contentRoot() / "layouts" / "controls.json"; }

nlohmann::ordered_json ControlNames::toJson(const std::string& comment) const {
  // The ordered type keeps keys in insertion order, which puts the comment first and "handlers"
  // ahead of "controls". The sets iterate in sorted order, so equal names give the same lists on
  // each write. load ignores the "comment" key.
  nlohmann::ordered_json doc;
  doc["comment"] = comment;
  doc["handlers"] = handlers_;
  doc["controls"] = controls_;
  return doc;
}

}  // namespace deckguard::screens
