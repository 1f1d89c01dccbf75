// SPDX-License-Identifier: MIT
// The frame throttle: fences on OpenGL with sync objects, nothing elsewhere.
#include <gtest/gtest.h>

#include <SDL2/SDL_opengl.h>

#include <string>

#include "WindowTestSupport.h"
#include "platform/window/FrameThrottle.h"

using namespace platform;
using testing_support::colourOf;
using testing_support::pixelAt;
using testing_support::testWindowOptions;

namespace {

// Presents `frames` frames, each a different colour, through the throttle.
void presentFrames(SDL_Renderer& renderer, FrameThrottle& throttle, int frames) {
  for (int i = 0; i < frames; ++i) {
    SDL_SetRenderDrawColor(&renderer, i % 2 == 0 ? 255 : 0, 0, i % 2 == 0 ? 0 : 255, 255);
    SDL_RenderClear(&renderer);
    SDL_RenderPresent(&renderer);
    throttle.framePresented();
  }
}

}  // namespace

TEST(FrameThrottle, FencesOpenGLFramesAndLeavesTheSoftwareRendererAlone) {
  std::string why;
  auto gl = Window::open(testWindowOptions(64, 36, "opengl"), why);
  if (!gl) GTEST_SKIP() << "no window can open here: " << why;
  if (gl->rendererName() == "opengl") {
    FrameThrottle throttle(gl->renderer());
    const bool sync = SDL_GL_ExtensionSupported("GL_ARB_sync") == SDL_TRUE;
    EXPECT_EQ(throttle.active(), sync) << "OpenGL with sync objects is throttled";
    presentFrames(gl->renderer(), throttle, 8);
    const auto getError = reinterpret_cast<GLenum (*)()>(SDL_GL_GetProcAddress("glGetError"));
    ASSERT_NE(getError, nullptr);
    EXPECT_EQ(getError(), static_cast<GLenum>(GL_NO_ERROR));
    // The drawing goes on as before: a frame drawn after the throttled ones reads back.
    SDL_SetRenderDrawColor(&gl->renderer(), 0, 255, 0, 255);
    SDL_RenderClear(&gl->renderer());
    EXPECT_EQ(colourOf(pixelAt(gl->renderer(), 10, 10)), 'g');
  }

  auto software = Window::open(testWindowOptions(64, 36, "software"), why);
  ASSERT_TRUE(software) << why;
  FrameThrottle none(software->renderer());
  EXPECT_FALSE(none.active());
  presentFrames(software->renderer(), none, 2);
}
