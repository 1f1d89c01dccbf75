// SPDX-License-Identifier: MIT
#include "platform/window/FrameThrottle.h"

#include <SDL2/SDL_opengl.h>

namespace platform {

// Looks up the GL fence functions once, then uses them to hold the caller until the previous frame
// is drawn. A null fenceSync_ is the off switch: previous_ then stays null and the destructor has
// nothing to delete.
FrameThrottle::FrameThrottle(SDL_Renderer& renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(&renderer, &info) != 0 || info.name == nullptr || SDL_strcmp(info.name, "opengl") != 0) {
    return;
  }
  // Sync objects are GL_ARB_sync (core since GL 3.2, whose drivers list the extension too).
  if (SDL_GL_GetCurrentContext() == nullptr || SDL_GL_ExtensionSupported("GL_ARB_sync") != SDL_TRUE) return;
  fenceSync_ = reinterpret_cast<FenceSync>(SDL_GL_GetProcAddress("glFenceSync"));
  clientWaitSync_ = reinterpret_cast<ClientWaitSync>(SDL_GL_GetProcAddress("glClientWaitSync"));
  deleteSync_ = reinterpret_cast<DeleteSync>(SDL_GL_GetProcAddress("glDeleteSync"));
  // One missing function turns the whole throttle off, since active() and framePresented() test
  // fenceSync_ alone.
  if (fenceSync_ == nullptr || clientWaitSync_ == nullptr || deleteSync_ == nullptr) {
    fenceSync_ = nullptr;
  }
}

FrameThrottle::~FrameThrottle() {
  if (previous_ != nullptr) deleteSync_(previous_);
}

void FrameThrottle::framePresented() {
  if (fenceSync_ == nullptr) return;
  if (previous_ != nullptr) {
    // The flush bit makes sure the fence reaches the GPU, or the wait could last until its
    // timeout.
    clientWaitSync_(previous_, GL_SYNC_FLUSH_COMMANDS_BIT, kMaxWaitNs);
    deleteSync_(previous_);
  }
  previous_ = fenceSync_(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace platform
