// SPDX-License-Identifier: MIT
// The game's page in the platform's app store, opened by the rate-us buttons of the main menu
// and the level map. Its address comes from content/settings/store_page.json: the store's
// details page ("storeAddress", an https address without a query) and the application's
// identifier ("applicationId", the value of the query key id). Both are checked before
// anything is opened: the identifier may hold only letters, digits, dots and underscores, so
// the setting can never add to the address.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace deckguard {

class StorePage {
 public:
  // The page's address from the setting file, or nothing with `error` naming the file and
  // the field at fault.
  static std::optional<std::string> address(const std::filesystem::path& settingFile, std::string& error);
  // Opens the page through the device (content/settings/store_page.json); a broken setting
  // is logged and opens nothing.
  static void open();
};

}  // namespace deckguard
