// SPDX-License-Identifier: MIT
// Shared pieces of the shop's tests: the game's catalogue (content/shop/), a copy of it with
// a change for a case, and a fresh in-memory saved progress.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "foundation/ContentRoot.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "shop/ShopCatalog.h"

namespace shoptest {

using deckguard::ShopCatalog;
using deckguard::ShopCategory;
using platform::ProgressStore;

inline std::filesystem::path catalogFolder() { return deckguard::contentRoot() / "shop"; }

inline nlohmann::json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

// The game's catalogue; fails the test when it does not load.
inline ShopCatalog gameCatalog() {
  std::string error;
  auto c = ShopCatalog::load(catalogFolder(), {}, error);
  EXPECT_TRUE(c.has_value()) << error;
  return c ? std::move(*c) : ShopCatalog{};
}

// A copy of the game's three files in a folder of the test's own, each passed through `edit`
// (given the file name and its JSON) first.
class CatalogCopy {
 public:
  using Edit = std::function<void(const std::string& file, nlohmann::json& json)>;
  explicit CatalogCopy(const Edit& edit) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() / ("deckguard_shop_" + std::string(info->test_suite_name()) + "_" +
                                                        info->name() + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    for (const char* name : {ShopCatalog::kWeaponsFile, ShopCatalog::kExplosivesFile, ShopCatalog::kDefencesFile}) {
      nlohmann::json json = readJson(catalogFolder() / name);
      edit(name, json);
      std::ofstream(folder_ / name) << json.dump(1);
    }
  }
  ~CatalogCopy() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  CatalogCopy(const CatalogCopy&) = delete;
  CatalogCopy& operator=(const CatalogCopy&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  std::optional<ShopCatalog> load(std::string& error, const ShopCatalog::BattleValues& battle = {}) const {
    return ShopCatalog::load(folder_, battle, error);
  }

 private:
  std::filesystem::path folder_;
};

// A fresh in-memory saved progress for the test's lifetime.
class FreshStore {
 public:
  FreshStore() { ProgressStore::attach(&store); }
  ~FreshStore() { ProgressStore::attach(nullptr); }
  FreshStore(const FreshStore&) = delete;
  FreshStore& operator=(const FreshStore&) = delete;
  platform::KeyValueStore store;
};

}  // namespace shoptest
