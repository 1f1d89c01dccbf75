// SPDX-License-Identifier: MIT
#include "foundation/StorePage.h"

#include <algorithm>
#include <cctype>

#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "platform/core/Log.h"
#include "platform/services/Device.h"

namespace deckguard {

namespace {

// Builds the store page's address from a setting file and opens it on the device. The reading and
// checking happen in address, which joins the two values only after both have passed; a failure
// comes back as an empty optional with its text in the error argument. The device receives an
// address only when that optional holds one.
constexpr std::string_view kSecureScheme = "https://";

// The cast matters: isalnum is undefined for a negative char, which bytes above 127 can be.
bool identifierCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_'; }

bool addressCharacter(char c) {
  // An address without query, fragment, spaces or quotes: the identifier is its only query.
  return std::isgraph(static_cast<unsigned char>(c)) != 0 && c != '?' && c != '#' && c != '"' && c != '\'' &&
         c != '<' && c != '>' && c != '\\';
}

}  // namespace

std::optional<std::string> StorePage::address(const std::filesystem::path& settingFile, std::string& error) {
  const auto json = content::readJsonFile(settingFile, error);
  if (!json) return std::nullopt;
  try {
    const content::Fields f(*json, settingFile.string());
    f.onlyKnown({"comment", "storeAddress", "applicationId"});
    const std::string store = f.text("storeAddress");
    const std::string id = f.text("applicationId");
    // The length test refuses the scheme standing alone, which would pass the prefix test.
    if (!store.starts_with(kSecureScheme) || store.size() == kSecureScheme.size() ||
        !std::ranges::all_of(store, addressCharacter)) {
      f.fail("storeAddress", "must be an https address without a query");
    }
    if (id.empty() || !std::ranges::all_of(id, identifierCharacter)) {
      f.fail("applicationId", "may hold only letters, digits, dots and underscores");
    }
    // The address holds no '?' of its own, so the query starts here: identifier a.b_1 ends it with
    // ?id=a.b_1 and needs no escaping.
    return store + "?id=" + id;
  } catch (const content::ContentError& e) {
    error = e.message;
    return std::nullopt;
  }
}

void StorePage::open() {
  std::string error;
  const auto url = address(contentRoot() / "settings" / "store_page.json", error);
  if (!url) {
    platform::Log::error("the store page cannot be opened: {}", error);
    return;
  }
  platform::Device::current().openUrl(*url);
}

}  // namespace deckguard
