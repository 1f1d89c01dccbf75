// SPDX-License-Identifier: MIT
// The movie player over real frames of a headless engine: the game's two movies decoded and
// counted, their sound tracks started as voices, movies that cannot be played completing at
// once with a log line, a touch ending a skippable movie, and a movie abandoned by its
// routine's owner stopping.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenCover.h"
#include "platform/video/MoviePlayer.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;

const fs::path kMovies = fs::path(DECKGUARD_SOURCE_DIR) / "content" / "movies";

// Plays one movie from Start and notes the real time at which play() completed.
class Watcher final : public Component {
 public:
  std::string movie;
  MovieOptions options;
  double startedAt = -1.0;
  double endedAt = -1.0;
  int frameEnded = -1;

  void Start() override { StartRoutine(watch()); }

 private:
  Routine watch() {
    startedAt = Time::realtimeSinceStartup;
    co_await MoviePlayer::play(movie, options);
    endedAt = Time::realtimeSinceStartup;
    frameEnded = static_cast<int>(Time::frameCount);
  }
};

// An engine with input, the null sound backend and a headless movie player on `folder`;
// it collects the "movie" events.
class MovieEngine : public testing::Test {
 protected:
  explicit MovieEngine(fs::path folder) {
    engine_.addSystem<InputSystem>();
    audio_ = &engine_.addSystem<AudioSystem>(std::make_unique<NullAudioBackend>());
    player_ = &engine_.addSystem<MoviePlayer>(MoviePlayer::Settings{.folder = std::move(folder), .headless = true});
    EventTrace::setSink([this](std::string_view kind, const nlohmann::json& fields) {
      if (kind == "movie") events_.push_back(fields);
    });
  }
  ~MovieEngine() override { EventTrace::setSink(nullptr); }

  Watcher& watch(const std::string& movie, MovieOptions options = {}) {
    auto& w = engine_.scene().createObject("Bootstrap").AddComponent<Watcher>();
    w.movie = movie;
    w.options = options;
    return w;
  }
  // Steps frames until the watcher's play() has completed (at most `limit` seconds).
  void runUntilEnded(const Watcher& w, double limit) {
    while (w.endedAt < 0.0 && Time::realtimeSinceStartup < limit) engine_.step(kFrame);
  }

  Engine engine_;
  AudioSystem* audio_ = nullptr;
  MoviePlayer* player_ = nullptr;
  std::vector<nlohmann::json> events_;
};

class MoviePlayerTest : public MovieEngine {
 protected:
  MoviePlayerTest() : MovieEngine(kMovies) {}
};

// A folder of files that are no movies, and of a real movie cut short.
fs::path brokenFolder() { return fs::temp_directory_path() / ("deckguard-movies-" + std::to_string(::getpid())); }

fs::path brokenMovies() {
  const fs::path dir = brokenFolder();
  fs::create_directories(dir);
  std::mt19937 random(7);
  std::ofstream garbage(dir / "Garbage.mp4", std::ios::binary);
  for (int i = 0; i < 20000; ++i) garbage.put(static_cast<char>(random() & 0xFF));
  std::ofstream(dir / "Empty.mp4", std::ios::binary);
  std::ifstream story(kMovies / "StartStory.mp4", std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(story)), std::istreambuf_iterator<char>());
  std::ofstream(dir / "Cut.mp4", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 3));
  return dir;
}

class BrokenMovieTest : public MovieEngine {
 protected:
  BrokenMovieTest() : MovieEngine(brokenMovies()) {}
  ~BrokenMovieTest() override { fs::remove_all(brokenFolder()); }
};

}  // namespace

TEST_F(MoviePlayerTest, BothMoviesDecodeHeadlessToTheirFrameCountAndLength) {
  struct Case {
    const char* movie;
    int frames;
    double seconds;
  };
  for (const Case& c : {Case{"Logo.mp4", 75, 2.5}, Case{"StartStory.mp4", 480, 16.0}}) {
    SCOPED_TRACE(c.movie);
    events_.clear();
    audio_->nullBackend()->clearPlays();
    Watcher& w = watch(c.movie);
    runUntilEnded(w, Time::realtimeSinceStartup + 60.0);
    ASSERT_GE(w.endedAt, 0.0) << "the movie never ended";
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0]["name"], c.movie);
    EXPECT_EQ(events_[0]["frames"], c.frames);
    EXPECT_NEAR(events_[0]["seconds"].get<double>(), c.seconds, 0.001);
    EXPECT_FALSE(events_[0].contains("skipped"));
    // It lasted its length on the real clock, to the frame.
    EXPECT_NEAR(w.endedAt - w.startedAt, c.seconds, kFrame + 1e-6);
    // Its sound track played once, as one voice of the movie.
    EXPECT_EQ(audio_->nullBackend()->count(c.movie, "Movie"), 1);
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_EQ(ScreenCover::current(), nullptr);
  }
}

TEST_F(MoviePlayerTest, TheScreenIsCoveredWhileAMoviePlaysAndTheGameClockDoesNotSlowIt) {
  Time::timeScale = 0.f;  // a paused game clock: movies run on real time
  Watcher& w = watch("Logo.mp4");
  engine_.step(kFrame);
  EXPECT_TRUE(player_->isPlaying());
  EXPECT_EQ(player_->playing(), "Logo.mp4");
  EXPECT_NE(ScreenCover::current(), nullptr);
  runUntilEnded(w, 10.0);
  Time::timeScale = 1.f;
  EXPECT_NEAR(w.endedAt - w.startedAt, 2.5, 3 * kFrame);
  EXPECT_EQ(ScreenCover::current(), nullptr);
}

TEST_F(MoviePlayerTest, ATouchEndsOnlyASkippableMovie) {
  struct Case {
    bool skippable;
    bool endsEarly;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.skippable ? "skippable" : "not skippable");
    events_.clear();
    Watcher& w = watch("StartStory.mp4", {.skippable = c.skippable});
    const double touchAt = Time::realtimeSinceStartup + 3.0;
    while (Time::realtimeSinceStartup < touchAt) engine_.step(kFrame);
    Input::feedPointerDown({960.f, 540.f});
    engine_.step(kFrame);
    Input::feedPointerUp({960.f, 540.f});
    runUntilEnded(w, Time::realtimeSinceStartup + 30.0);
    ASSERT_EQ(events_.size(), 1u);
    if (c.endsEarly) {
      EXPECT_NEAR(w.endedAt - w.startedAt, 3.0, 3 * kFrame);
      EXPECT_EQ(events_[0]["skipped"], true);
      // Three seconds of a 30 frames-per-second movie were shown.
      EXPECT_NEAR(events_[0]["frames"].get<int>(), 90, 2);
      EXPECT_NEAR(events_[0]["seconds"].get<double>(), 3.0, 3 * kFrame);
      EXPECT_TRUE(audio_->nullBackend()->activeVoices() == 0) << "the sound track ends with the movie";
    } else {
      EXPECT_NEAR(w.endedAt - w.startedAt, 16.0, kFrame + 1e-6);
      EXPECT_EQ(events_[0]["frames"], 480);
    }
  }
}

TEST_F(BrokenMovieTest, AMovieThatCannotBePlayedCompletesAtOnceWithALogLine) {
  struct Case {
    const char* movie;
    const char* why;
  };
  for (const Case& c : {Case{"Missing.mp4", "no such file"}, Case{"Garbage.mp4", "not a movie"},
                        Case{"Empty.mp4", "not a movie"}, Case{"../movies/Logo.mp4", "not a plain file name"}}) {
    SCOPED_TRACE(c.movie);
    events_.clear();
    LogCapture log;
    Watcher& w = watch(c.movie);
    engine_.step(kFrame);  // Start runs the routine, which goes on in the same frame
    EXPECT_GE(w.endedAt, 0.0);
    EXPECT_EQ(w.endedAt, w.startedAt);
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_EQ(ScreenCover::current(), nullptr);
    EXPECT_EQ(log.count(std::string("movie: cannot play \"") + c.movie + "\": " + c.why), 1) << log.text();
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0]["frames"], 0);
    EXPECT_TRUE(events_[0].contains("error"));
  }
}

TEST_F(BrokenMovieTest, AMovieCutShortPlaysWhatItHoldsAndEnds) {
  LogCapture log;
  Watcher& w = watch("Cut.mp4");
  runUntilEnded(w, 30.0);
  ASSERT_GE(w.endedAt, 0.0);
  ASSERT_EQ(events_.size(), 1u);
  const int frames = events_[0]["frames"];
  EXPECT_GT(frames, 0);
  EXPECT_LT(frames, 480);
  EXPECT_LT(w.endedAt - w.startedAt, 16.0);
}

TEST_F(MoviePlayerTest, AMovieEndsWhenTheRoutineWaitingForItIsAbandoned) {
  Watcher& w = watch("StartStory.mp4", {.skippable = true});
  engine_.run(1.0, kFrame);
  ASSERT_TRUE(player_->isPlaying());
  Destroy(w.gameObject());
  engine_.step(kFrame);
  engine_.step(kFrame);
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_EQ(ScreenCover::current(), nullptr);
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_NEAR(events_[0]["seconds"].get<double>(), 1.0, 3 * kFrame);
}

TEST_F(MoviePlayerTest, AMovieStartedOverAnotherEndsThePreviousOne) {
  Watcher& first = watch("StartStory.mp4");
  engine_.run(0.5, kFrame);
  Watcher& second = watch("Logo.mp4");
  runUntilEnded(second, Time::realtimeSinceStartup + 10.0);
  EXPECT_GE(first.endedAt, 0.0);
  EXPECT_LT(first.endedAt, first.startedAt + 1.0);
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[0]["name"], "StartStory.mp4");
  EXPECT_EQ(events_[1]["name"], "Logo.mp4");
  EXPECT_EQ(events_[1]["frames"], 75);
}
