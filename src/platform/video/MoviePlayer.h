// SPDX-License-Identifier: MIT
// Full-screen movies: the engine system that plays one movie at a time over the whole
// screen, on black with its aspect kept, its sound through the current AudioSystem, and the
// awaitable that routines wait on until it has ended:
//
//   Routine Bootstrap::Intro() {
//     co_await MoviePlayer::play("Logo.mp4", {.skippable = false});
//     co_await MoviePlayer::play("StartStory.mp4", {.skippable = true});   // a touch ends it
//     ...
//   }
//
// Movies are files in the player's folder (content/movies), named by their file name. A
// movie that cannot be played (no such file, not a movie, a name that is not a plain file
// name) logs one warning and its play() completes at once, in the same frame. Headless runs
// (Settings::headless) decode every frame and count them without showing anything.
//
// Hooks: beginFrame (1), after the InputSystem (add the player after it): moves the movie's
// clock on by real time, ends it on a touch when it is skippable, and ends it when its last
// frame and its sound are over. The awaiting routine resumes in the routine phase of that
// same frame; the screen is covered by the movie (ScreenCover) from play() to its end.
// Sound and clock run on real time: timeScale does not slow a movie.
//
// Events: when a movie ends, {"ev":"movie","name","frames","seconds"} (plus "skipped": true
// when a touch ended it); a movie that cannot be played reports frames 0, seconds 0 and
// "error". Ownership: added to the Engine like every system; one exists at a time
// (current()). A routine cancelled while it waits (its owner destroyed) stops its movie.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/EngineSystem.h"
#include "platform/core/Routine.h"

namespace platform {

class MoviePlayback;

struct MovieOptions {
  bool skippable = false;  // a touch anywhere ends the movie early
  float volume = 1.f;      // of its sound track, 0..1 (the listener's volume applies too)
};

class MoviePlayer final : public EngineSystem {
 public:
  struct Settings {
    std::filesystem::path folder;  // where the movie files are
    bool headless = false;         // decode and count the frames only; nothing is shown
  };

  explicit MoviePlayer(Settings settings);
  ~MoviePlayer() override;
  MoviePlayer(const MoviePlayer&) = delete;
  MoviePlayer& operator=(const MoviePlayer&) = delete;

  // The live player, or nullptr.
  static MoviePlayer* current();

  // Plays the movie `name` (a file name such as "Logo.mp4") and completes when it has
  // ended: run to its end, skipped by a touch, or replaced by another movie. Without a
  // player, or for a movie that cannot be played, completes at once (with a log line).
  static Routine play(std::string name, MovieOptions options = {});

  // The same, without a routine: starts the movie and returns its ticket, or 0 when it
  // cannot be played (logged). A movie already playing ends first.
  std::uint64_t start(std::string_view name, const MovieOptions& options);
  // Ends the movie of `ticket` where it is, if it still plays.
  void stop(std::uint64_t ticket);
  bool isPlaying(std::uint64_t ticket) const;
  bool isPlaying() const;
  // The name of the movie that plays, empty when none.
  const std::string& playing() const { return name_; }

  void beginFrame() override;

 private:
  void end(bool skipped);

  Settings settings_;
  std::unique_ptr<MoviePlayback> playback_;
  std::string name_;
  MovieOptions options_;
  std::uint64_t ticket_ = 0;
  std::uint64_t lastTicket_ = 0;
};

}  // namespace platform
