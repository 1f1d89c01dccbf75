// SPDX-License-Identifier: MIT
#include "platform/video/MoviePlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenCover.h"
#include "platform/video/MoviePlayback.h"

namespace platform {

namespace {

// Plays movies one at a time, each known to callers by a ticket number. start() opens a playback
// and hands its picture to ScreenCover, beginFrame() moves it on, and end() uncovers the screen,
// reports the result and clears the state. play() wraps this in a routine that waits until its
// ticket no longer plays. The wait and its guard look the player up again through gCurrent, so
// they can outlive it.
MoviePlayer* gCurrent = nullptr;

// Only a plain file name inside the movie folder can be played: no folders, no way out.
bool isPlainFileName(std::string_view name) {
  // "." and ".." hold no separator, so the loop below would let them through; a NUL would cut the
  // path short once it reached the system.
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

double roundedSeconds(double s) { return std::round(s * 1000.0) / 1000.0; }

// Ends the movie of a routine that is cancelled while it waits (its frame goes away).
struct StopWhenAbandoned {
  std::uint64_t ticket;
  ~StopWhenAbandoned() {
    // This also runs when the wait ends normally; the ticket has stopped playing by then, so
    // nothing happens.
    if (MoviePlayer* player = MoviePlayer::current(); player != nullptr && player->isPlaying(ticket)) {
      player->stop(ticket);
    }
  }
};

}  // namespace

MoviePlayer::MoviePlayer(Settings settings) : settings_(std::move(settings)) {
  if (gCurrent != nullptr) Log::warning("movie: a second movie player replaces the first");
  gCurrent = this;
}

MoviePlayer::~MoviePlayer() {
  // The cover was given a pointer into playback_, so it must let go before the reset.
  if (playback_) ScreenCover::show(nullptr);
  playback_.reset();
  // A newer player may have taken the pointer already; it must not be cleared then.
  if (gCurrent == this) gCurrent = nullptr;
}

MoviePlayer* MoviePlayer::current() { return gCurrent; }

Routine MoviePlayer::play(std::string name, MovieOptions options) {
  MoviePlayer* player = current();
  if (player == nullptr) {
    Log::warning("movie: cannot play \"{}\": there is no movie player", name);
    co_return;
  }
  const std::uint64_t ticket = player->start(name, options);
  if (ticket == 0) co_return;
  const StopWhenAbandoned guard{ticket};
  co_await WaitUntil{[ticket] {
    const MoviePlayer* p = current();
    return p == nullptr || !p->isPlaying(ticket);
  }};
}

std::uint64_t MoviePlayer::start(std::string_view name, const MovieOptions& options) {
  // Runs before the new name is checked, so even a start that fails ends the movie that was
  // playing.
  if (playback_) {
    Log::debug("movie: \"{}\" ends for \"{}\"", name_, name);
    end(false);
  }
  std::string error;
  std::unique_ptr<MoviePlayback> playback;
  if (!isPlainFileName(name)) {
    error = "not a plain file name";
  } else {
    playback = MoviePlayback::open({.file = settings_.folder / std::string(name),
                                    .name = std::string(name),
                                    .volume = std::clamp(options.volume, 0.f, 1.f),
                                    .keepPictures = !settings_.headless},
                                   error);
  }
  if (!playback) {
    Log::warning("movie: cannot play \"{}\": {}", name, error);
    EventTrace::emit("movie", {{"name", name}, {"frames", 0}, {"seconds", 0.0}, {"error", error}});
    return 0;
  }
  playback_ = std::move(playback);
  name_ = std::string(name);
  options_ = options;
  // Counts from 1, which leaves 0 to mean failure, and an old ticket does not match a later movie.
  ticket_ = ++lastTicket_;
  ScreenCover::show(&playback_->picture());
  // The clock starts now when the first picture is ready (always so headless).
  playback_->update(Time::realtimeSinceStartup);
  return ticket_;
}

void MoviePlayer::stop(std::uint64_t ticket) {
  if (playback_ && ticket == ticket_) end(false);
}

bool MoviePlayer::isPlaying(std::uint64_t ticket) const { return playback_ && ticket == ticket_; }
bool MoviePlayer::isPlaying() const { return static_cast<bool>(playback_); }

void MoviePlayer::beginFrame() {
  if (!playback_) return;
  const double now = Time::realtimeSinceStartup;
  playback_->update(now);
  // A movie that reaches its end in the frame of a touch counts as ended, not skipped.
  if (playback_->finished()) {
    end(false);
    return;
  }
  // started() keeps a touch from skipping a movie whose clock has not started yet.
  if (options_.skippable && playback_->started() && Input::pointerDown()) {
    playback_->stop(now);
    end(true);
  }
}

void MoviePlayer::end(bool skipped) {
  // stop() joins the worker and settles frames, seconds and problems, so it has to come before
  // they are read. Callers check playback_ first.
  if (!playback_->finished()) playback_->stop(Time::realtimeSinceStartup);
  ScreenCover::show(nullptr);
  const int frames = playback_->frames();
  const double seconds = roundedSeconds(playback_->seconds());
  if (!playback_->problems().empty()) Log::warning("movie: \"{}\": {}", name_, playback_->problems());
  Log::info("movie: \"{}\" {} after {} frames, {:.2f} s", name_, skipped ? "skipped" : "ended", frames, seconds);
  if (EventTrace::enabled()) {
    nlohmann::json fields = {{"name", name_}, {"frames", frames}, {"seconds", seconds}};
    if (skipped) fields["skipped"] = true;
    EventTrace::emit("movie", fields);
  }
  playback_.reset();
  name_.clear();
  ticket_ = 0;
}

}  // namespace platform
