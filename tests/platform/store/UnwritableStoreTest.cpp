// SPDX-License-Identifier: MIT
// A save that cannot be written is not a damaged one: a full disk, a read-only folder, a log
// file that cannot be opened or a second copy of the game keep the file exactly as it is.
// The saved progress is read where it can be, the game runs in memory, and a later flush
// saves once the file can be written again, but never over progress this session did not
// start from.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/ReadOnlyFolder.h"
#include "platform/store/ScratchMounts.h"
#include "platform/store/StoreFile.h"
#include "platform/store/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadOnlyFolder;
using testing::ScratchMounts;
using testing::TempDir;

// A store in `dir` holding saved progress, closed cleanly so the file alone holds it all.
void saveProgress(const fs::path& dir) {
  StoreFile file(dir);
  ASSERT_TRUE(file.isDurable()) << file.problem();
  file.progress().SetInt("Coins", 7);
  file.settings().SetString("_timer", "Standby");
  ASSERT_TRUE(file.progress().Flush());
  ASSERT_TRUE(file.settings().Flush());
}

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool anyMovedAside(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
  }
  return false;
}

// What every unwritable store must do while it cannot write: keep the file as it was, run
// in memory, say so, and fail its flushes with the changes kept.
void expectRunsInMemory(StoreFile& store, const LogCapture& log) {
  EXPECT_FALSE(store.isDurable());
  EXPECT_FALSE(store.movedAside().has_value());
  EXPECT_FALSE(store.problem().empty());
  EXPECT_TRUE(log.contains("kept in memory")) << log.text();
  store.progress().SetInt("Coins", 8);
  EXPECT_FALSE(store.progress().Flush());
  EXPECT_EQ(store.progress().failedFlushes(), 1);
  EXPECT_EQ(store.progress().dirtyCount(), 1u);
  EXPECT_EQ(store.progress().GetInt("Coins"), 8);
}

// Once the obstacle is gone, the next flush saves the changes kept in memory.
void expectSavesOnceWritable(StoreFile& store, const fs::path& dir) {
  EXPECT_TRUE(store.progress().Flush());
  EXPECT_TRUE(store.isDurable());
  EXPECT_EQ(store.progress().dirtyCount(), 0u);
  StoreFile reopened(dir, StoreFile::Access::ReadOnly);
  EXPECT_EQ(reopened.progress().GetInt("Coins"), 8);
}

struct Obstacle {
  const char* name;
  std::function<void(const fs::path& dir)> put;
  std::function<void(const fs::path& dir)> take;
  bool progressReadable;
};

void PrintTo(const Obstacle& obstacle, std::ostream* out) { *out << obstacle.name; }

class StoreFileObstacle : public ::testing::TestWithParam<Obstacle> {};

TEST_P(StoreFileObstacle, KeepsTheFileUntouchedRunsInMemoryAndSavesOnceItIsGone) {
  const Obstacle& obstacle = GetParam();
  TempDir dir;
  saveProgress(dir.path());
  const fs::path file = dir / StoreFile::kFileName;
  obstacle.put(dir.path());
  const std::string before = fs::is_regular_file(file) ? contentOf(file) : std::string();

  LogCapture log;
  StoreFile store(dir.path());
  EXPECT_EQ(store.hasReadTheFile(), obstacle.progressReadable);
  EXPECT_EQ(store.progress().GetInt("Coins"), obstacle.progressReadable ? 7 : 0);
  EXPECT_EQ(store.settings().GetString("_timer").has_value(), obstacle.progressReadable);
  expectRunsInMemory(store, log);
  EXPECT_FALSE(anyMovedAside(dir.path()));
  if (!before.empty()) {
    EXPECT_TRUE(contentOf(file) == before) << "the saved file was changed";
  }

  obstacle.take(dir.path());
  expectSavesOnceWritable(store, dir.path());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StoreFileObstacle,
    ::testing::Values(Obstacle{"LogIsADirectory",
                               [](const fs::path& d) { fs::create_directory(d / "progress.db-wal"); },
                               [](const fs::path& d) { fs::remove(d / "progress.db-wal"); }, true},
                      Obstacle{"IndexIsADirectory",
                               [](const fs::path& d) { fs::create_directory(d / "progress.db-shm"); },
                               [](const fs::path& d) { fs::remove(d / "progress.db-shm"); }, true},
                      // The file itself is in the way: nothing can be read, and a retry finds no saved
                      // progress once the directory is gone, so it saves this session's.
                      Obstacle{"FileIsADirectory",
                               [](const fs::path& d) {
                                 fs::remove(d / "progress.db");
                                 fs::create_directories(d / "progress.db" / "inside");
                               },
                               [](const fs::path& d) { fs::remove_all(d / "progress.db"); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// SQLite needs about 32 KB for the log's shared-memory index when it opens a file; with less
// free it reports a disk I/O error, which says nothing against the file.
TEST(StoreFile, ANearlyFullDiskKeepsTheSaveAndSavesOnceThereIsRoom) {
  TempDir dir;
  ScratchMounts mounts;
  std::string why;
  if (!mounts.mountTmpfs(dir.path(), 512 * 1024, why)) GTEST_SKIP() << "needs a small filesystem: " << why;
  const fs::path save = dir / "save";
  saveProgress(save);
  const std::string before = contentOf(save / StoreFile::kFileName);

  // Fill the disk, then leave 16 KB free.
  const fs::path filler = dir / "filler";
  {
    std::ofstream out(filler, std::ios::binary);
    const std::string block(4096, 'x');
    while (out.write(block.data(), block.size())) out.flush();
  }
  fs::resize_file(filler, fs::file_size(filler) - 16 * 1024);
  ASSERT_LT(fs::space(dir.path()).available, 32u * 1024);

  LogCapture log;
  StoreFile store(save);
  EXPECT_TRUE(store.hasReadTheFile());
  EXPECT_EQ(store.progress().GetInt("Coins"), 7);
  expectRunsInMemory(store, log);
  EXPECT_FALSE(anyMovedAside(save));
  EXPECT_TRUE(contentOf(save / StoreFile::kFileName) == before) << "the saved file was changed";

  fs::remove(filler);
  expectSavesOnceWritable(store, save);
}

TEST(StoreFile, AReadOnlyFolderStillReadsTheSavedProgress) {
  TempDir dir;
  saveProgress(dir.path());
  std::vector<fs::path> before;
  for (const auto& entry : fs::directory_iterator(dir.path())) before.push_back(entry.path());
  ReadOnlyFolder readOnly;
  std::string why;
  if (!readOnly.apply(dir.path(), why)) GTEST_SKIP() << "cannot make a folder read-only here: " << why;

  LogCapture log;
  StoreFile store(dir.path());
  EXPECT_TRUE(store.hasReadTheFile());
  EXPECT_EQ(store.progress().GetInt("Coins"), 7);
  EXPECT_EQ(store.settings().GetString("_timer"), std::optional<std::string>("Standby"));
  expectRunsInMemory(store, log);

  readOnly.undo();
  std::vector<fs::path> after;
  for (const auto& entry : fs::directory_iterator(dir.path())) after.push_back(entry.path());
  EXPECT_EQ(after.size(), before.size());
  expectSavesOnceWritable(store, dir.path());
}

// The folder's lock belongs to an open file, so two openers in one process exclude each other
// as two copies of the game do.
TEST(StoreFile, ASecondOpenerOfAFolderInUseReadsButDoesNotWrite) {
  TempDir dir;
  StoreFile first(dir.path());
  first.progress().SetInt("Coins", 10);
  ASSERT_TRUE(first.progress().Flush());

  LogCapture log;
  StoreFile second(dir.path());
  EXPECT_TRUE(second.hasReadTheFile());
  EXPECT_EQ(second.progress().GetInt("Coins"), 10);
  EXPECT_TRUE(log.contains("another copy of the game")) << log.text();
  expectRunsInMemory(second, log);

  first.progress().SetInt("Coins", 20);
  ASSERT_TRUE(first.progress().Flush());
  EXPECT_EQ(StoreFile(dir.path(), StoreFile::Access::ReadOnly).progress().GetInt("Coins"), 20);
}

TEST(StoreFile, ASecondOpenerNeverWritesOverWhatTheFirstSavedAfterIt) {
  TempDir dir;
  auto first = std::make_unique<StoreFile>(dir.path());
  first->progress().SetInt("Coins", 10);
  ASSERT_TRUE(first->progress().Flush());
  StoreFile second(dir.path());
  second.progress().SetInt("Coins", 11);  // 10 + 1 earned on top of what it read
  EXPECT_FALSE(second.progress().Flush());

  first->progress().SetInt("Coins", 30);
  ASSERT_TRUE(first->progress().Flush());
  first.reset();

  LogCapture log;
  EXPECT_FALSE(second.progress().Flush());
  EXPECT_FALSE(second.progress().Flush());
  EXPECT_TRUE(log.contains("did not start from")) << log.text();
  EXPECT_EQ(StoreFile(dir.path(), StoreFile::Access::ReadOnly).progress().GetInt("Coins"), 30);
}

TEST(StoreFile, ASecondOpenerSavesOnceTheFirstLeftWithoutChangingAnything) {
  TempDir dir;
  auto first = std::make_unique<StoreFile>(dir.path());
  first->progress().SetInt("Coins", 10);
  ASSERT_TRUE(first->progress().Flush());
  StoreFile second(dir.path());
  second.progress().SetInt("Coins", 11);
  EXPECT_FALSE(second.progress().Flush());
  first.reset();

  EXPECT_TRUE(second.progress().Flush());
  EXPECT_TRUE(second.isDurable());
  EXPECT_EQ(StoreFile(dir.path(), StoreFile::Access::ReadOnly).progress().GetInt("Coins"), 11);
}

TEST(StoreFile, OpenedToReadItNeverCreatesLocksOrMovesAnything) {
  TempDir dir;
  const fs::path damaged = dir / StoreFile::kFileName;
  std::ofstream(damaged) << "not a database";
  LogCapture log;
  StoreFile reader(dir.path(), StoreFile::Access::ReadOnly);
  EXPECT_FALSE(reader.hasReadTheFile());
  EXPECT_FALSE(reader.movedAside().has_value());
  EXPECT_TRUE(log.contains("cannot read")) << log.text();
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{StoreFile::kFileName});
  EXPECT_EQ(contentOf(damaged), "not a database");

  TempDir empty;
  StoreFile nothing(empty / "absent", StoreFile::Access::ReadOnly);
  EXPECT_TRUE(nothing.hasReadTheFile());  // nothing saved yet is nothing to miss
  EXPECT_FALSE(fs::exists(empty / "absent")) << "a reader made the folder";
}

}  // namespace
}  // namespace platform
