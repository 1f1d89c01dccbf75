// SPDX-License-Identifier: MIT
// The synthesis queue: workers render what they reach, a caller renders a job no worker has
// started instead of waiting behind the others, and a job a worker is rendering is waited for.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/audio/SynthesisQueue.h"

using namespace platform;

TEST(SynthesisQueue, TheFirstToNeedAJobRendersItAndEveryJobRendersOnce) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> renders{0};
  std::atomic<bool> busy{false};
  std::thread::id blockedOn, waitingOn;
  SynthesisQueue queue(1);
  // The one worker is held inside the first job.
  auto blocked = queue.submit([&] {
    blockedOn = std::this_thread::get_id();
    busy = true;
    released.wait();
    ++renders;
    return AudioClip::Content{AudioClip::Samples(3, 5), nullptr};
  });
  auto waiting = queue.submit([&] {
    waitingOn = std::this_thread::get_id();
    ++renders;
    return AudioClip::Content{AudioClip::Samples(2, 2), nullptr};
  });
  while (!busy) std::this_thread::yield();

  // The worker is busy: the second job is rendered here, at once.
  EXPECT_EQ(waiting->take().samples, AudioClip::Samples(2, 2));
  EXPECT_EQ(waitingOn, std::this_thread::get_id());
  // The first is under way on the worker: taking it waits for the worker's result.
  std::future<AudioClip::Samples> first = std::async(std::launch::async, [&] { return blocked->take().samples; });
  EXPECT_EQ(first.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  release.set_value();
  EXPECT_EQ(first.get(), AudioClip::Samples(3, 5));
  EXPECT_NE(blockedOn, std::this_thread::get_id());
  EXPECT_EQ(renders.load(), 2);
}

TEST(SynthesisQueue, JobsNotStartedWhenItGoesAreRenderedByTheirTaker) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> busy{false};
  std::shared_ptr<SynthesisQueue::Job> left;
  {
    SynthesisQueue queue(1);
    auto blocked = queue.submit([&] {
      busy = true;
      released.wait();
      return AudioClip::Content{};
    });
    left = queue.submit([] { return AudioClip::Content{AudioClip::Samples(4, 1), nullptr}; });
    while (!busy) std::this_thread::yield();
    release.set_value();
  }  // the running job is waited for; the pending one is dropped
  EXPECT_EQ(left->take().samples, AudioClip::Samples(4, 1));
}
