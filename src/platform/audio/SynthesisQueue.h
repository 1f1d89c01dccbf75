// SPDX-License-Identifier: MIT
// Synthesises clips on a few worker threads, so building a screen does not wait for its
// music and sounds. Each submitted render becomes a Job; whoever needs the samples first
// takes them: a worker that has finished them, or the caller itself, which renders a job no
// worker has started (and waits for one a worker is rendering). A render must be safe to run
// on another thread (the synthesisers keep their state, their noise included, per call).
//
// The workers start with the first submit, so a process that submits nothing has none. On
// destruction, jobs not started are dropped (taking one of them afterwards renders it on the
// caller's thread) and running ones are waited for.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

class SynthesisQueue {
 public:
  using Render = AudioClip::Render;

  class Job {
   public:
    explicit Job(Render render) : render_(std::move(render)) {}
    // Renders the samples unless that is done or under way (then waits for it).
    void run();
    // The samples, rendered here if no worker has started them. Once only.
    AudioClip::Content take();

   private:
    std::once_flag once_;
    Render render_;
    AudioClip::Content result_;
  };

  explicit SynthesisQueue(unsigned threads) : threadCount_(threads == 0 ? 1 : threads) {}
  ~SynthesisQueue();
  SynthesisQueue(const SynthesisQueue&) = delete;
  SynthesisQueue& operator=(const SynthesisQueue&) = delete;

  std::shared_ptr<Job> submit(Render render);

 private:
  void work();

  unsigned threadCount_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Job>> pending_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace platform
