// SPDX-License-Identifier: MIT
// SDL2_mixer, opened when the first sound device is: a headless run (sim, autoplay, tests on
// the null backend) does not load it and the libraries it brings for the music formats the
// game never plays (FluidSynth with GLib, modplug, Vorbis, Opus, FLAC, mpg123, JACK; some
// 2 MiB of pages touched at every start).
//
// Thread-safe: the first call loads, later ones return the same table, which never changes.
// The library stays loaded for the rest of the process.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace platform {

#define DECKGUARD_MIXER_FUNCTIONS(X) \
  X(Mix_OpenAudioDevice)             \
  X(Mix_CloseAudio)                  \
  X(Mix_QuerySpec)                   \
  X(Mix_AllocateChannels)            \
  X(Mix_SetPostMix)                  \
  X(Mix_HookMusic)                   \
  X(Mix_QuickLoad_RAW)               \
  X(Mix_FreeChunk)                   \
  X(Mix_PlayChannelTimed)            \
  X(Mix_HaltChannel)                 \
  X(Mix_Pause)                       \
  X(Mix_Resume)                      \
  X(Mix_Playing)                     \
  X(Mix_GetChunk)                    \
  X(Mix_Volume)                      \
  X(Mix_MasterVolume)

struct MixerLibrary {
// The member's name cannot be parenthesised: it is a declarator.
#define DECKGUARD_MIXER_POINTER(name) decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  DECKGUARD_MIXER_FUNCTIONS(DECKGUARD_MIXER_POINTER)
#undef DECKGUARD_MIXER_POINTER

  // The loaded table, or nullptr with `error` saying what is missing.
  static const MixerLibrary* get(std::string& error);
};

}  // namespace platform
