// SPDX-License-Identifier: MIT
// Kills a child that flushes continuously at random moments, again and again, and checks
// after each kill that the store opens cleanly and holds every flush the child reported as
// completed. DECKGUARD_CRASH_TRIALS sets the number of kills (200 by default).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "platform/store/StoreFile.h"
#include "platform/store/TempDir.h"

namespace platform {
namespace {

int trialCount() {
  const char* env = std::getenv("DECKGUARD_CRASH_TRIALS");
  return env ? std::max(1, std::atoi(env)) : 200;
}

struct Child {
  pid_t pid = -1;
  FILE* out = nullptr;
};

Child startChild(const std::string& dir) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execl(STORE_CRASH_CHILD, STORE_CRASH_CHILD, dir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  return {pid, fdopen(fds[0], "r")};
}

TEST(StoreCrashSafety, KilledWhileFlushingLosesNoCompletedFlush) {
  testing::TempDir dir;
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayUs(0, 30000);
  int lastReported = 0;
  int killsDuringFlushing = 0;
  const int trials = trialCount();
  for (int trial = 0; trial < trials; ++trial) {
    Child child = startChild(dir.path().string());
    ASSERT_GT(child.pid, 0);
    // Wait for the first completed flush of this run, so every kill lands while flushing.
    int reported = 0;
    ASSERT_EQ(std::fscanf(child.out, "%d", &reported), 1) << "trial " << trial << ": the child did not start";
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial << ": the child ended by itself";
    // Everything it printed before it died had completed.
    for (int n; std::fscanf(child.out, "%d", &n) == 1;) reported = n;
    std::fclose(child.out);
    ASSERT_GE(reported, lastReported);
    lastReported = reported;
    ++killsDuringFlushing;

    StoreFile reopened(dir.path());
    ASSERT_TRUE(reopened.isDurable()) << "trial " << trial;
    ASSERT_FALSE(reopened.movedAside().has_value()) << "trial " << trial << ": the store was damaged";
    const int counter = reopened.progress().GetInt("Counter");
    // At most one flush was in flight when the kill came: it may or may not have landed.
    ASSERT_GE(counter, reported) << "trial " << trial << ": a completed flush was lost";
    ASSERT_LE(counter, reported + 1) << "trial " << trial;
    ASSERT_EQ(reopened.progress().values().size(), 301u) << "trial " << trial;
    lastReported = counter;
  }
  EXPECT_EQ(killsDuringFlushing, trials);
}

}  // namespace
}  // namespace platform
