// SPDX-License-Identifier: MIT
// The window draws a covered screen as the movie's picture, as large as it fits with its
// aspect kept, on black; and a movie played with pictures puts its frames on the cover.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "../window/WindowTestSupport.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenCover.h"
#include "platform/video/MoviePlayer.h"
#include "platform/window/WindowRenderer.h"

using namespace platform;
using testing_support::colourOf;
using testing_support::pixelAt;
using testing_support::testWindowOptions;

namespace {

// A 4:2:0 picture of one colour (Y, U, V), `w` x `h` pixels.
struct SolidPicture {
  std::vector<std::uint8_t> y, u, v;
  CoverPicture picture;
  SolidPicture(int w, int h, std::uint8_t luma, std::uint8_t cb, std::uint8_t cr, float aspect)
      : y(static_cast<std::size_t>(w * h), luma),
        u(static_cast<std::size_t>((w + 1) / 2 * ((h + 1) / 2)), cb),
        v(static_cast<std::size_t>((w + 1) / 2 * ((h + 1) / 2)), cr) {
    picture = {.width = w,
               .height = h,
               .aspect = aspect,
               .planes = {y.data(), u.data(), v.data()},
               .pitches = {w, (w + 1) / 2, (w + 1) / 2},
               .version = ScreenCover::nextVersion()};
  }
};

}  // namespace

TEST(MovieCover, APictureFillsTheWindowWithItsAspectKeptOnBlack) {
  std::string why;
  auto window = Window::open(testWindowOptions(640, 360), why);
  if (!window) GTEST_SKIP() << "no window can open here: " << why;
  WindowRenderer renderer(window->renderer());
  SDL_Renderer& r = window->renderer();

  struct Case {
    const char* what;
    float aspect;
    std::vector<std::pair<int, int>> inside, outside;
  };
  // Pure green in YCbCr (BT.601): Y 145, Cb 54, Cr 34.
  const std::vector<Case> cases = {
      {"16:9 fills the 16:9 window", 16.f / 9.f, {{2, 2}, {637, 357}, {320, 180}}, {}},
      {"4:3 gets bars left and right", 4.f / 3.f, {{320, 180}, {90, 180}, {549, 180}}, {{70, 180}, {570, 180}}},
      {"2:1 gets bars above and below", 2.f, {{320, 180}, {320, 30}, {320, 329}}, {{320, 10}, {320, 350}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SolidPicture green(64, 48, 145, 54, 34, c.aspect);
    renderer.drawCover(green.picture);
    for (auto [x, y] : c.inside) EXPECT_EQ(colourOf(pixelAt(r, x, y)), 'g') << "at (" << x << ", " << y << ")";
    for (auto [x, y] : c.outside) EXPECT_EQ(colourOf(pixelAt(r, x, y)), 'k') << "at (" << x << ", " << y << ")";
  }
  // No picture yet: only black.
  renderer.drawCover(CoverPicture{});
  EXPECT_EQ(colourOf(pixelAt(r, 320, 180)), 'k');
}

TEST(MovieCover, AMovieWithPicturesPutsItsFramesOnTheCover) {
  Engine engine;
  engine.addSystem<InputSystem>();
  engine.addSystem<AudioSystem>(std::make_unique<NullAudioBackend>());
  auto& player = engine.addSystem<MoviePlayer>(MoviePlayer::Settings{
      .folder = std::filesystem::path(DECKGUARD_SOURCE_DIR) / "content" / "movies", .headless = false});
  ASSERT_NE(player.start("Logo.mp4", {}), 0u);
  const CoverPicture* cover = ScreenCover::current();
  ASSERT_NE(cover, nullptr);
  // With pictures the player never waits for its decoder, so real time must pass.
  std::uint64_t firstVersion = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (player.isPlaying() && std::chrono::steady_clock::now() < until) {
    engine.step(1.0 / 60.0);
    if (firstVersion == 0 && cover->width > 0) firstVersion = cover->version;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_NE(firstVersion, 0u) << "no frame reached the cover";
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(ScreenCover::current(), nullptr);
}
