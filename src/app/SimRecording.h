// SPDX-License-Identifier: MIT
// `sim --record FILE`: a gameplay capture made from the game's own frames. A hidden window
// (like --screenshot's) draws the frames whose real time falls inside [from, from + length), at
// `fps` frames a second of real time, and pipes them raw to the ffmpeg command line, which
// encodes them by the file's extension: .gif (a palette made from the capture), .webm (VP9) or
// .mp4 (H.264). ffmpeg runs as a child process with an argument list (no shell), so the file
// name is never interpreted.
//
// Ownership: the window belongs to the engine it was opened on; this object owns the ffmpeg
// child and its pipe, and must go before the engine.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/HiddenWindow.h"
#include "app/SimOptions.h"
#include "platform/core/Engine.h"

namespace deckguard::app {

class SimRecording {
 public:
  explicit SimRecording(RecordingOptions options) : options_(std::move(options)) {}
  ~SimRecording();
  SimRecording(const SimRecording&) = delete;
  SimRecording& operator=(const SimRecording&) = delete;

  // Adds the window to `engine` when a recording is wanted; false (with `error`) when no
  // window can open.
  bool open(platform::Engine& engine, std::string& error);
  // After each frame: captures it when its time has come, starting ffmpeg with the first one.
  void afterFrame();
  // Ends the capture and waits for ffmpeg; false (with `error`) when the file was not made.
  bool finish(std::string& error);

 private:
  bool wanted() const { return !options_.file.empty(); }
  bool startEncoder(int width, int height);
  void stopEncoder();

  RecordingOptions options_;
  HiddenWindow window_;
  std::vector<std::uint8_t> frame_;
  double nextCapture_ = 0.0;
  int framesWritten_ = 0;
  pid_t encoder_ = -1;
  int pipe_ = -1;
  std::string failure_;
};

}  // namespace deckguard::app
