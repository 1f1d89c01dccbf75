// SPDX-License-Identifier: MIT
#include "platform/video/MoviePlayback.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"

namespace platform {

namespace {

// A frame is due once the clock has reached its time; the margin absorbs rounding, so a
// frame at 1/30 s is due in the second frame of a 1/60 s run.
constexpr double kDueMargin = 1e-6;

}  // namespace

std::unique_ptr<MoviePlayback> MoviePlayback::open(const Setup& setup, std::string& error) {
  auto video = MovieDecoder::open(setup.file, MovieDecoder::Track::Video, error, !setup.keepPictures);
  if (!video) return nullptr;
  return std::make_unique<MoviePlayback>(Private{}, setup, std::move(video));
}

MoviePlayback::MoviePlayback(Private /*key*/, const Setup& setup, std::unique_ptr<MovieDecoder> video)
    : setup_(setup), info_(video->info()), video_(std::move(video)) {
  if (setup_.keepPictures) {
    for (MovieFrame& slot : slots_) slot.allocate(info_.width, info_.height);
  }
  free_.fill(true);
  picture_.aspect = info_.aspect;
  worker_ = std::thread([this] { decodeAll(); });
}

MoviePlayback::~MoviePlayback() {
  joinWorker();
  if (auto* audio = AudioSystem::current()) {
    if (voice_ != kNoVoice) audio->backend().stop(voice_);
    if (clip_) audio->backend().forget(*clip_);
  }
}

void MoviePlayback::decodeAll() {
  // The sound track first, whole: it plays as one clip from the moment the clock starts.
  std::vector<float> sound;
  std::string soundProblem;
  if (info_.hasAudio) {
    if (auto audio = MovieDecoder::open(setup_.file, MovieDecoder::Track::Audio, soundProblem)) {
      audio->readAllAudio(AudioClip::kSampleRate, sound, soundProblem);
    }
  }
  {
    const std::lock_guard lock(mutex_);
    sound_ = std::move(sound);
    if (!soundProblem.empty()) workerProblems_ = "sound track: " + soundProblem;
    soundReady_ = true;
  }
  changed_.notify_all();

  std::string problem;
  for (;;) {
    int slot = -1;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopWorker_ || std::find(free_.begin(), free_.end(), true) != free_.end(); });
      if (stopWorker_) return;
      slot = static_cast<int>(std::find(free_.begin(), free_.end(), true) - free_.begin());
      free_[static_cast<std::size_t>(slot)] = false;
    }
    // The slot is neither on show nor ready, so only this thread touches it now.
    MovieFrame& frame = slots_[static_cast<std::size_t>(slot)];
    double time = 0.0;
    const bool got = video_->nextFrame(time, setup_.keepPictures ? &frame : nullptr, problem);
    {
      const std::lock_guard lock(mutex_);
      if (!got) {
        free_[static_cast<std::size_t>(slot)] = true;
        endOfVideo_ = true;
        if (!problem.empty()) workerProblems_ += (workerProblems_.empty() ? "" : "; ") + ("pictures: " + problem);
      } else {
        frame.time = time;
        ready_[static_cast<std::size_t>((readyFirst_ + readyCount_) % kSlots)] = slot;
        ++readyCount_;
        videoEnd_ = std::max(videoEnd_, time + info_.frameDuration);
      }
    }
    changed_.notify_all();
    if (!got) return;
  }
}

void MoviePlayback::startClock(double now) {
  started_ = true;
  startTime_ = now;
  std::vector<float> sound;
  {
    const std::lock_guard lock(mutex_);
    sound = std::move(sound_);
  }
  AudioSystem* audio = AudioSystem::current();
  if (sound.empty() || audio == nullptr) return;
  clip_ = std::make_unique<AudioClip>(setup_.name, std::move(sound));
  voice_ = audio->backend().start(
      {.clip = clip_.get(), .gain = setup_.volume, .loop = false, .source = "Movie", .volume = setup_.volume});
}

void MoviePlayback::update(double now) {
  if (finished_) return;
  if (!started_) {
    std::unique_lock lock(mutex_);
    const auto ready = [this] { return soundReady_ && (readyCount_ > 0 || endOfVideo_); };
    if (!setup_.keepPictures) {
      changed_.wait(lock, ready);
    } else if (!ready()) {
      return;  // the screen stays black until the first picture is there
    }
    lock.unlock();
    startClock(now);
  }

  const double clock = now - startTime_;
  bool newPicture = false;
  bool ended = false;
  double end = 0.0;
  {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (readyCount_ == 0) {
        // Headless: wait for the next frame so that the count depends on the clock alone.
        if (endOfVideo_ || setup_.keepPictures) break;
        changed_.wait(lock, [this] { return readyCount_ > 0 || endOfVideo_; });
        continue;
      }
      const int slot = ready_[static_cast<std::size_t>(readyFirst_)];
      if (slots_[static_cast<std::size_t>(slot)].time > clock + kDueMargin) break;
      readyFirst_ = (readyFirst_ + 1) % kSlots;
      --readyCount_;
      ++frames_;
      if (setup_.keepPictures) {
        if (shown_ >= 0) free_[static_cast<std::size_t>(shown_)] = true;
        shown_ = slot;
        newPicture = true;
      } else {
        free_[static_cast<std::size_t>(slot)] = true;
      }
      changed_.notify_all();
    }
    if (endOfVideo_ && readyCount_ == 0) {
      // A movie lasts as long as its pictures (a sound track's encoder padding does not make
      // it longer); one without pictures as long as its sound.
      end = videoEnd_ > 0.0 ? videoEnd_ : (clip_ ? clip_->length() : 0.0);
      ended = clock + kDueMargin >= end;
    }
  }
  if (newPicture) {
    const MovieFrame& frame = slots_[static_cast<std::size_t>(shown_)];
    picture_.width = frame.width;
    picture_.height = frame.height;
    for (std::size_t p = 0; p < 3; ++p) {
      picture_.planes[p] = frame.planes[p].data();
      picture_.pitches[p] = frame.pitches[p];
    }
    picture_.version = ScreenCover::nextVersion();
  }
  if (ended) finish(end);
}

void MoviePlayback::stop(double now) {
  if (finished_) return;
  finish(started_ ? std::max(0.0, now - startTime_) : 0.0);
}

void MoviePlayback::finish(double seconds) {
  finished_ = true;
  seconds_ = seconds;
  joinWorker();
  problems_ = workerProblems_;
  if (auto* audio = AudioSystem::current(); audio != nullptr && voice_ != kNoVoice) audio->backend().stop(voice_);
  voice_ = kNoVoice;
}

void MoviePlayback::joinWorker() {
  {
    const std::lock_guard lock(mutex_);
    stopWorker_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

}  // namespace platform
