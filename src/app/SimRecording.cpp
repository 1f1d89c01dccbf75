// SPDX-License-Identifier: MIT
#include "app/SimRecording.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

// Feeds raw RGBA frames through a pipe to an ffmpeg child process and reports how that went.
// open() has to come first, since it makes the window the frames are read from; afterFrame()
// starts the child with the first captured frame, whose size the command line needs; finish()
// closes the pipe and collects the exit status. The first problem is kept in failure_, which stops
// further captures and becomes the message of finish().
extern char** environ;

namespace deckguard::app {

namespace {
constexpr int kRecordWidth = 1280;
constexpr int kRecordHeight = 720;

bool endsWith(const std::string& text, const std::string& suffix) {
  // The size test comes first because the unsigned subtraction would wrap on a text shorter than
  // the suffix.
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The encoder's arguments after its input, chosen by the output's extension.
std::vector<std::string> outputArguments(const std::string& file) {
  if (endsWith(file, ".gif")) {
    // Half size keeps a 12 s capture small enough for a README; one palette for the whole
    // capture, dithered, reads better than the default.
    return {"-vf",
            "scale=640:-2:flags=lanczos,split[a][b];[a]palettegen=stats_mode=diff[p];"
            "[b][p]paletteuse=dither=bayer:bayer_scale=4",
            "-loop", "0"};
  }
  if (endsWith(file, ".mp4")) return {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-crf", "26"};
  // Only .webm is left here, as open() refuses other extensions. For VP9 a bit rate of 0 makes
  // -crf a constant-quality setting.
  return {"-c:v", "libvpx-vp9", "-b:v", "0", "-crf", "36", "-pix_fmt", "yuv420p"};
}
}  // namespace

bool SimRecording::open(platform::Engine& engine, std::string& error) {
  if (!wanted()) return true;
  if (!endsWith(options_.file, ".gif") && !endsWith(options_.file, ".webm") && !endsWith(options_.file, ".mp4")) {
    error = fmt::format("{}: the file must end in .gif, .webm or .mp4", options_.file);
    return false;
  }
  if (!window_.open(engine, "deckguard sim", kRecordWidth, kRecordHeight, error)) return false;
  nextCapture_ = options_.from;
  return true;
}

// Covers a run that ends without finish(); after finish() both handles are -1 and this does
// nothing.
SimRecording::~SimRecording() { stopEncoder(); }

bool SimRecording::startEncoder(int width, int height) {
  int fds[2];
  // Close-on-exec keeps the write end out of ffmpeg. If the child held a copy, its input would
  // never end and stopEncoder() would wait for ever. The copy that dup2 makes on stdin does not
  // carry the flag.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    failure_ = fmt::format("cannot make a pipe for ffmpeg: {}", std::strerror(errno));
    return false;
  }
  std::vector<std::string> args = {"ffmpeg",   "-loglevel",
                                   "error",    "-y",
                                   "-f",       "rawvideo",
                                   "-pix_fmt", "rgba",
                                   "-s",       fmt::format("{}x{}", width, height),
                                   "-r",       std::to_string(options_.fps),
                                   "-i",       "-"};
  for (auto& a : outputArguments(options_.file)) args.push_back(std::move(a));
  args.push_back(options_.file);
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  // argv points into the strings of `args`, which must not change or go away before the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  const int rc = posix_spawnp(&encoder_, "ffmpeg", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  // posix_spawnp returns the error number itself, so the message uses rc and not errno.
  if (rc != 0) {
    ::close(fds[1]);
    // The pid is unspecified after a failed spawn; -1 keeps stopEncoder() from waiting on it.
    encoder_ = -1;
    failure_ = fmt::format("cannot start ffmpeg (Debian's ffmpeg package): {}", std::strerror(rc));
    return false;
  }
  pipe_ = fds[1];
  return true;
}

void SimRecording::afterFrame() {
  if (!wanted() || !failure_.empty() || window_.system() == nullptr) return;
  const double now = platform::Time::realtimeSinceStartup;
  // The tolerance absorbs rounding in the summed frame times. The end is exclusive: from 2 with
  // length 12 captures from 2 up to, but not at, 14.
  if (now + 1e-9 < nextCapture_ || now >= options_.from + options_.length) return;
  // Steps from the planned time, not from `now`, so small delays do not add up: at 30 fps and 60
  // game frames a second, every second frame is taken.
  nextCapture_ += 1.0 / options_.fps;
  int width = 0, height = 0;
  if (!window_.system()->readFrame(frame_, width, height)) {
    failure_ = "a frame could not be read";
    return;
  }
  if (encoder_ < 0 && !startEncoder(width, height)) return;
  // A broken pipe (ffmpeg gave up) is an error here, not a signal that ends the game.
  ::signal(SIGPIPE, SIG_IGN);
  const std::uint8_t* data = frame_.data();
  std::size_t left = frame_.size();
  while (left > 0) {
    // A pipe may accept part of a frame, so the loop goes on from where the write stopped.
    const ssize_t n = ::write(pipe_, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure_ = fmt::format("ffmpeg stopped taking frames: {}", std::strerror(errno));
      return;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  ++framesWritten_;
}

void SimRecording::stopEncoder() {
  // Closing comes before the wait: the end of input is what tells ffmpeg to complete the file and
  // exit.
  if (pipe_ >= 0) ::close(pipe_);
  pipe_ = -1;
  if (encoder_ < 0) return;
  int status = 0;
  while (::waitpid(encoder_, &status, 0) < 0 && errno == EINTR) {
  }
  encoder_ = -1;
  // An earlier failure is kept, as it is nearer the cause than the exit status.
  if (failure_.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
    failure_ = "ffmpeg could not encode the capture";
  }
}

bool SimRecording::finish(std::string& error) {
  if (!wanted()) return true;
  stopEncoder();
  if (failure_.empty() && framesWritten_ == 0) failure_ = "the run ended before the capture began";
  if (!failure_.empty()) {
    error = fmt::format("--record {}: {}", options_.file, failure_);
    return false;
  }
  platform::Log::info("recorded {}: {} frames", options_.file, framesWritten_);
  return true;
}

}  // namespace deckguard::app
