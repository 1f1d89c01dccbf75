// SPDX-License-Identifier: MIT
// Reads one movie file with FFmpeg's libraries (libavformat, libavcodec, libswscale,
// libswresample): either its video track, frame by frame as 4:2:0 pictures, or its whole
// sound track at once as mono samples. A player opens one decoder per track, so the two
// tracks are read independently.
//
// Ownership: not thread-safe; one thread at a time uses a decoder (it may be opened on one
// thread and handed to another). FFmpeg's own log is silenced: every failure comes back as
// an error text for the caller to report.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/video/MovieFrame.h"

namespace platform {

struct MovieInfo {
  int width = 0;  // pixels of the video track
  int height = 0;
  float aspect = 0.f;          // shown width / height (the pixels' own aspect applied)
  double frameDuration = 0.0;  // seconds per frame, from the track's average rate
  double duration = 0.0;       // the container's estimate of the length in seconds (0: unknown)
  bool hasAudio = false;
};

class MovieDecoder {
 public:
  enum class Track { Video, Audio };

  // Opens `file` and the decoder for `track`; nullptr with `error` set when the file cannot
  // be read, is not a movie, or has no such track (a movie must have a video track).
  // `countOnly` (headless runs) still decodes every frame but skips the work that only
  // makes its pixels (the inverse transform and the deblocking filter).
  static std::unique_ptr<MovieDecoder> open(const std::filesystem::path& file, Track track, std::string& error,
                                            bool countOnly = false);
  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  const MovieInfo& info() const;

  // Video: decodes the next frame and sets `time` (seconds from the movie's start); when
  // `picture` is given (allocated at info()'s size) its pixels are written there. False at
  // the end of the track, with `error` set when damaged data ended it early.
  bool nextFrame(double& time, MovieFrame* picture, std::string& error);

  // Audio: the whole sound track, mixed to mono, as floats at `sampleRate` Hz, appended to
  // `samples`. False with `error` set when damaged data ended it early (what was decoded
  // up to there is kept).
  bool readAllAudio(int sampleRate, std::vector<float>& samples, std::string& error);

  struct Impl;
  explicit MovieDecoder(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
