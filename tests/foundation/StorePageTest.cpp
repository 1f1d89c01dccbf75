// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "foundation/StorePage.h"

namespace fs = std::filesystem;
using deckguard::StorePage;

TEST(StorePage, TheAddressIsTheStorePageWithTheIdentifierAndNothingElse) {
  struct Case {
    const char* json;
    const char* address;  // "" when the setting is refused
    const char* fault;    // the field the error names
  };
  const Case cases[] = {
      {R"({"storeAddress": "https://store.example/details", "applicationId": "io.game_1"})",
       "https://store.example/details?id=io.game_1", ""},
      {R"({"storeAddress": "http://store.example/details", "applicationId": "io.game"})", "", "storeAddress"},
      {R"({"storeAddress": "https://store.example/details?x=1", "applicationId": "io.game"})", "", "storeAddress"},
      {R"({"storeAddress": "https://store.example/a b", "applicationId": "io.game"})", "", "storeAddress"},
      {R"({"storeAddress": "https://store.example/details", "applicationId": "io.game&x=1"})", "", "applicationId"},
      {R"({"storeAddress": "https://store.example/details", "applicationId": ""})", "", "applicationId"},
      {R"({"storeAddress": "https://store.example/details"})", "", "applicationId"},
      {R"({"storeAddress": 5, "applicationId": "io.game"})", "", "storeAddress"},
      {R"([1, 2])", "", "must be an object"},
  };
  // The process id keeps test processes that run at the same time from overwriting each other's
  // file.
  const fs::path file = fs::temp_directory_path() / ("deckguard-store-page-" + std::to_string(::getpid()) + ".json");
  for (const Case& c : cases) {
    // The unnamed stream closes at the end of this statement, so the text is on file before
    // address() reads it; opening also truncates, so nothing of a longer earlier case remains.
    std::ofstream(file) << c.json;
    std::string error;
    const auto address = StorePage::address(file, error);
    if (*c.address != '\0') {
      // ASSERT leaves the test here when there is no value, so the next line never dereferences an
      // empty result.
      ASSERT_TRUE(address) << c.json << ": " << error;
      EXPECT_EQ(*address, c.address);
    } else {
      EXPECT_FALSE(address) << c.json;
      // The array case has no field to blame, so its fault is a piece of the message instead.
      EXPECT_NE(error.find(c.fault), std::string::npos) << error;
      EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
  }
  fs::remove(file);
}

TEST(StorePage, TheShippedSettingReads) {
  std::string error;
  // Only the presence of an address is checked, so the setting can change to another valid one
  // without touching this test.
  EXPECT_TRUE(StorePage::address(fs::path(DECKGUARD_SOURCE_DIR) / "content" / "settings" / "store_page.json", error))
      << error;
}
