// SPDX-License-Identifier: MIT
#include "platform/audio/SynthesisQueue.h"

namespace platform {

// Renders sounds on worker threads that the first submit() starts; a once-flag in each job lets
// whichever comes first, a worker or take(), do the rendering while the other waits or finds it
// done.
void SynthesisQueue::Job::run() {
  std::call_once(once_, [this] {
    result_ = render_();
    render_ = nullptr;
  });
}

AudioClip::Content SynthesisQueue::Job::take() {
  run();
  return std::move(result_);
}

SynthesisQueue::~SynthesisQueue() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    // Jobs not yet begun are dropped from the queue, but a caller still holding one can take() it.
    pending_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

std::shared_ptr<SynthesisQueue::Job> SynthesisQueue::submit(Render render) {
  auto job = std::make_shared<Job>(std::move(render));
  {
    const std::lock_guard lock(mutex_);
    pending_.push_back(job);
    if (threads_.empty()) {
      for (unsigned i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { work(); });
    }
  }
  wake_.notify_one();
  return job;
}

void SynthesisQueue::work() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
      if (stopping_) return;
      job = std::move(pending_.front());
      pending_.pop_front();
    }
    job->run();
  }
}

}  // namespace platform
