// SPDX-License-Identifier: MIT
// Keeps the OpenGL driver at most one frame behind the game. A software OpenGL (Mesa's
// llvmpipe) bins every frame into a scene of its own and rasterises it later on its threads;
// where the buffer swap does not wait for the picture (SDL's offscreen driver draws into a
// pbuffer, whose swap is a no-op) nothing stops the game from queueing frames faster than they
// are rasterised, and each queued scene holds its commands and vertices (tens of MiB on a busy
// machine). A window on a real display already waits at the swap.
//
// After each present the throttle waits until the frame presented before it has been drawn
// (a GL fence), then fences the one just presented: the game computes frame N+1 while frame N
// rasterises, as a double-buffered display would let it. It does nothing on a renderer without
// OpenGL sync objects (the software renderer, OpenGL ES 2, a GL without GL_ARB_sync).
//
// Owned by the WindowSystem; made and used on the thread that owns the renderer's GL context,
// destroyed before the renderer.
#pragma once

#include <SDL2/SDL.h>

namespace platform {

class FrameThrottle {
 public:
  // The longest wait for the previous frame, in nanoseconds; a driver that takes longer is
  // not waited for further (the frame goes on unthrottled).
  static constexpr Uint64 kMaxWaitNs = 1'000'000'000;

  explicit FrameThrottle(SDL_Renderer& renderer);
  ~FrameThrottle();
  FrameThrottle(const FrameThrottle&) = delete;
  FrameThrottle& operator=(const FrameThrottle&) = delete;

  // Right after SDL_RenderPresent: waits for the frame before this one, then fences this one.
  void framePresented();
  // True when the renderer has GL fences to wait on.
  bool active() const { return fenceSync_ != nullptr; }

 private:
  struct Sync;  // GLsync, kept opaque so this header does not pull in the GL headers
  using FenceSync = Sync* (*)(unsigned condition, unsigned flags);
  using ClientWaitSync = unsigned (*)(Sync* sync, unsigned flags, Uint64 timeout);
  using DeleteSync = void (*)(Sync* sync);

  FenceSync fenceSync_ = nullptr;
  ClientWaitSync clientWaitSync_ = nullptr;
  DeleteSync deleteSync_ = nullptr;
  Sync* previous_ = nullptr;  // the fence after the last frame presented
};

}  // namespace platform
