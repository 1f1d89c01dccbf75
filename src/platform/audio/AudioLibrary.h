// SPDX-License-Identifier: MIT
// Every clip of the game by name: content/sounds/<name>.json (sound effects) and
// content/music/<name>.json (music) share one set of names. loadFolder reads and checks
// every definition at once, so a broken file is reported at start-up; a clip is
// synthesised on the main thread the first time it is asked for (into 16-bit samples), then kept for the whole
// process, so components hold plain `const AudioClip*`. With synthesis on demand (headless
// runs: the null backend reads no samples) a clip asked for knows its length at once and is
// synthesised only when its samples are first read. With synthesis in the background (a
// sound device) a clip asked for knows its length at once and is synthesised on a worker
// thread (SynthesisQueue); a read of its samples before the worker is done waits for it, or
// renders it at once if no worker has started it.
//
// A definition that cannot be read is logged with its file and field, and its clip is
// silence of kSilenceSeconds: the game runs on without that sound.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthesisQueue.h"

namespace platform {

class AudioLibrary {
 public:
  static constexpr float kSilenceSeconds = 0.1f;

  // Registers every definition under `contentRoot`/sounds and `contentRoot`/music; returns
  // how many were found. A name already registered keeps its first definition (logged).
  static int loadFolder(const std::filesystem::path& contentRoot);
  // Registers one definition file; `isMusic` picks the music format. False when the file
  // could not be read or parsed (its clip is then silence).
  static bool loadFile(const std::filesystem::path& file, bool isMusic);
  // The clip with that name, synthesised on first use; nullptr (warned once) when unknown.
  static const AudioClip* find(std::string_view name);
  // Registers a ready clip (a test fixture or generated sound); an existing name is kept.
  static const AudioClip* add(std::string name, const std::vector<float>& samples);
  // The samples of one definition file as the synthesiser makes them, floats before they
  // become 16-bit ones (content checks). Throws DefinitionError.
  static std::vector<float> renderFile(const std::filesystem::path& file, bool isMusic);
  // Every registered name, sorted.
  static std::vector<std::string> names();
  // Synthesises every clip not made yet (load screens, benchmarks).
  static void synthesiseAll();
  // Whether clips asked for from now on wait for their samples to be read (off by default).
  static void setSynthesisOnDemand(bool onDemand);
  static bool synthesisOnDemand();
  // Whether clips asked for from now on (and not on demand) are synthesised on worker threads.
  static void setSynthesisInBackground(bool background);
  // Forgets everything (tests). Clips handed out before become dangling.
  static void clear();

 private:
  struct Entry {
    std::filesystem::path file;  // empty for added clips
    AudioClip::Render render;
    std::function<std::size_t()> sampleCount;  // empty for added clips
    std::unique_ptr<AudioClip> clip;
  };
  struct Library {
    std::map<std::string, Entry, std::less<>> entries;
    std::set<std::string, std::less<>> warned;
    bool onDemand = false;
    bool background = false;
    // Declared last, so it is gone (its workers joined) before the clips.
    std::unique_ptr<SynthesisQueue> queue;
  };
  static Library& library();
};

}  // namespace platform
