// SPDX-License-Identifier: MIT
// One movie while it plays: a worker thread decodes its sound track (all at once, into one
// clip) and then its pictures, a few frames ahead, into a small ring of frames allocated
// once; the main thread moves the movie's clock on by real time each frame, shows the
// latest frame that is due and starts the sound track as a voice of the current
// AudioSystem when the clock starts.
//
// The clock starts once the sound track is decoded and the first picture is ready, so the
// movie's beginning is never skipped. With `keepPictures` off (headless runs) the frames are
// only counted, and the main thread waits for the worker whenever the next frame is not
// decoded yet, so the count at any moment depends only on the clock: a headless run is
// repeatable. With pictures, the main thread never waits: a frame decoded late is shown
// late (or passed over), the clock and the sound go on.
//
// Ownership: owned by the MoviePlayer; main thread only, but for the worker it starts and
// joins itself. The picture it hands out stays valid until the next update() or its end.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/ScreenCover.h"
#include "platform/video/MovieDecoder.h"
#include "platform/video/MovieFrame.h"

namespace platform {

class MoviePlayback {
 public:
  struct Setup {
    std::filesystem::path file;
    std::string name;    // for the sound's voice and the log
    float volume = 1.f;  // of the sound track, 0..1
    bool keepPictures = true;
  };

  // Opens the movie's video track at once (so a movie that cannot be read fails here) and
  // starts the worker; nullptr with `error` set when it cannot be opened.
  static std::unique_ptr<MoviePlayback> open(const Setup& setup, std::string& error);
  ~MoviePlayback();
  MoviePlayback(const MoviePlayback&) = delete;
  MoviePlayback& operator=(const MoviePlayback&) = delete;

  // Main thread, once per frame, with the real time in seconds (any steady clock).
  void update(double now);
  // Ends the movie where it is (a touch, or the caller gave up on it).
  void stop(double now);
  bool finished() const { return finished_; }
  bool started() const { return started_; }

  // Frames whose time came while the movie played (shown or passed over).
  int frames() const { return frames_; }
  // Seconds played: the movie's length (the end of its last picture) when it ran to its
  // end, else its clock when stopped. The sound track stops with the pictures.
  double seconds() const { return seconds_; }
  // Problems met while decoding (damaged data, no usable sound); empty when none. Read once
  // the movie has finished.
  const std::string& problems() const { return problems_; }
  const MovieInfo& info() const { return info_; }
  // The frame on show (width 0 until the first one is due).
  const CoverPicture& picture() const { return picture_; }

  struct Private {};
  MoviePlayback(Private /*key*/, const Setup& setup, std::unique_ptr<MovieDecoder> video);

 private:
  static constexpr int kSlots = 4;  // the frame on show and up to three decoded ahead

  void decodeAll();  // the worker
  void startClock(double now);
  void finish(double seconds);
  void joinWorker();

  Setup setup_;
  MovieInfo info_;
  std::unique_ptr<MovieDecoder> video_;  // the worker's while it runs

  // Shared with the worker, under mutex_.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::array<MovieFrame, kSlots> slots_;
  std::array<int, kSlots> ready_{};  // decoded slots in time order: a ring of slot indices
  int readyFirst_ = 0;
  int readyCount_ = 0;
  std::array<bool, kSlots> free_{};
  bool soundReady_ = false;
  bool endOfVideo_ = false;
  bool stopWorker_ = false;
  double videoEnd_ = 0.0;  // the end of the last frame decoded
  std::vector<float> sound_;
  std::string workerProblems_;

  std::thread worker_;
  int shown_ = -1;  // the slot on show (main thread)
  CoverPicture picture_;
  std::unique_ptr<AudioClip> clip_;
  VoiceId voice_ = kNoVoice;
  bool started_ = false;
  bool finished_ = false;
  double startTime_ = 0.0;
  int frames_ = 0;
  double seconds_ = 0.0;
  std::string problems_;
};

}  // namespace platform
