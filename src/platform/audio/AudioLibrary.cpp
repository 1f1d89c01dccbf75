// SPDX-License-Identifier: MIT
#include "platform/audio/AudioLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/audio/MusicDefinition.h"
#include "platform/audio/MusicStream.h"
#include "platform/audio/SoundDefinition.h"
#include "platform/content/ContentFile.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// Registers sound and music definitions by name and turns them into clips when asked. loadFolder()
// passes each definition file to loadFile(), which parses it and stores functions for its length
// and its content; nothing is rendered yet. find() builds the clip on the first request and keeps
// it in the entry, rendering at once, on a queue or at the first read, depending on two flags in
// the shared Library. A broken definition is registered as silence, so its name still resolves.
constexpr const char* kDefinitionExtension = ".json";
constexpr unsigned kSynthesisThreads = 3;

// Both the length and the samples of the silent clip come from this count, so they agree.
std::size_t silenceCount() { return static_cast<std::size_t>(AudioLibrary::kSilenceSeconds * AudioClip::kSampleRate); }

AudioClip::Content silence() { return {AudioClip::Samples(silenceCount(), 0), nullptr}; }

// One parsed definition seen three ways: render makes a clip's content, sampleCount gives its
// length without rendering, and floats gives the samples before 16-bit conversion, which
// renderFile() returns.
struct ReadDefinition {
  AudioClip::Render render;
  std::function<std::size_t()> sampleCount;
  std::function<std::vector<float>()> floats;
};

std::string textOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DefinitionError("cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Reads and checks a definition; returns how to render it. Throws DefinitionError.
ReadDefinition readDefinition(const std::filesystem::path& file, bool isMusic) {
  std::string error;
  const auto parsed = content::parseJson(textOf(file), "", error);
  if (!parsed) throw DefinitionError(error);
  const nlohmann::json& document = *parsed;
  if (isMusic) {
    // Played from its definition a buffer at a time: no whole piece is rendered.
    auto music = std::make_shared<const MusicDefinition>(MusicDefinition::parse(document));
    // Each lambda shares ownership of the parsed definition, so it lives as long as an entry, a
    // clip or a stream still needs it.
    return {[music] {
              return AudioClip::Content{{}, std::make_shared<const MusicStream>(music)};
            },
            [music] { return music->sampleCount(); }, [music] { return music->render(); }};
  }
  // Synthesised as floats and kept as 16-bit samples: the floats go at once.
  auto sound = std::make_shared<const SoundDefinition>(SoundDefinition::parse(document));
  return {[sound] {
            return AudioClip::Content{AudioClip::toInt16(sound->render()), nullptr};
          },
          [sound] { return sound->sampleCount(); }, [sound] { return sound->render(); }};
}

}  // namespace

AudioLibrary::Library& AudioLibrary::library() {
  static Library l;
  return l;
}

// Registers a file under its stem, so a sound and a piece of music cannot share a name. Returns
// false both when another file or an added clip holds the name and when the definition is broken,
// but only the broken one gets an entry.
bool AudioLibrary::loadFile(const std::filesystem::path& file, bool isMusic) {
  const std::string name = file.stem().string();
  auto& entries = library().entries;
  if (const auto it = entries.find(name); it != entries.end()) {
    // Loading the same folder again (a second engine in one process) changes nothing.
    if (it->second.file == file) return true;
    Log::error("audio: {}: the name \"{}\" is taken by {}; this file is ignored", file.string(), name,
               it->second.file.empty() ? std::string("an added clip") : it->second.file.string());
    return false;
  }
  Entry entry{file, nullptr, nullptr, nullptr};
  bool ok = true;
  try {
    ReadDefinition read = readDefinition(file, isMusic);
    entry.render = std::move(read.render);
    entry.sampleCount = std::move(read.sampleCount);
  } catch (const DefinitionError& e) {
    Log::error("audio: {}: {}; \"{}\" plays silence", file.string(), e.what(), name);
    // The entry is completed with silence rather than dropped, so find() returns a playable clip
    // and the error is logged here, not at each request.
    entry.render = silence;
    entry.sampleCount = silenceCount;
    ok = false;
  }
  entries.emplace(name, std::move(entry));
  return ok;
}

int AudioLibrary::loadFolder(const std::filesystem::path& contentRoot) {
  int found = 0;
  // Sounds go first, so a sound wins over a piece of music with the same name.
  for (const auto& [folder, isMusic] : {std::pair{"sounds", false}, std::pair{"music", true}}) {
    std::error_code ec;
    const std::filesystem::path dir = contentRoot / folder;
    if (!std::filesystem::is_directory(dir, ec)) {
      Log::warning("audio: no folder {}", dir.string());
      continue;
    }
    // Sorted, so which of two equal names wins does not depend on the file system.
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
      if (e.is_regular_file() && e.path().extension() == kDefinitionExtension) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      loadFile(file, isMusic);
      // Counts the files tried, including those loadFile() refused or replaced with silence.
      ++found;
    }
  }
  return found;
}

const AudioClip* AudioLibrary::find(std::string_view name) {
  auto& l = library();
  const auto it = l.entries.find(name);
  if (it == l.entries.end()) {
    // emplace() reports whether the name is new to the set, so an unknown name is warned about
    // once even if it is requested every frame.
    if (l.warned.emplace(name).second) Log::warning("audio: no clip named \"{}\"", name);
    return nullptr;
  }
  Entry& e = it->second;
  if (!e.clip) {
    // On demand takes precedence when both flags are set. The flags matter only while the entry
    // has no clip, so changing them later leaves existing clips as they are.
    if (l.onDemand && e.sampleCount) {
      e.clip = std::make_unique<AudioClip>(it->first, e.sampleCount(), e.render);
    } else if (l.background && e.sampleCount) {
      if (!l.queue) l.queue = std::make_unique<SynthesisQueue>(kSynthesisThreads);
      // The job is submitted now, not at the first read. The clip's render function holds the job
      // and collects its result through take() when the samples are first needed.
      std::shared_ptr<SynthesisQueue::Job> job = l.queue->submit(e.render);
      e.clip = std::make_unique<AudioClip>(it->first, e.sampleCount(), [job] { return job->take(); });
    } else {
      e.clip = std::make_unique<AudioClip>(it->first, e.sampleCount(), e.render);
      (void)e.clip->samples();  // made now
    }
  }
  return e.clip.get();
}

// Reads the file afresh without touching the entries; a broken definition throws DefinitionError
// to the caller here instead of becoming silence.
std::vector<float> AudioLibrary::renderFile(const std::filesystem::path& file, bool isMusic) {
  return readDefinition(file, isMusic).floats();
}

const AudioClip* AudioLibrary::add(std::string name, const std::vector<float>& samples) {
  auto& entries = library().entries;
  // The first holder of a name keeps it: the given samples are dropped and the existing clip is
  // returned, built now if need be.
  if (const auto it = entries.find(name); it != entries.end()) return find(name);
  auto clip = std::make_unique<AudioClip>(name, samples);
  const AudioClip* result = clip.get();
  entries.emplace(std::move(name), Entry{{}, nullptr, nullptr, std::move(clip)});
  return result;
}

std::vector<std::string> AudioLibrary::names() {
  std::vector<std::string> out;
  for (const auto& [name, entry] : library().entries) out.push_back(name);
  return out;
}

void AudioLibrary::synthesiseAll() {
  // find() adds no entries, so the loop stays valid, and it returns a clip for every registered
  // name.
  for (const auto& [name, entry] : library().entries) (void)find(name)->samples();  // makes them
}

void AudioLibrary::setSynthesisOnDemand(bool onDemand) { library().onDemand = onDemand; }

void AudioLibrary::setSynthesisInBackground(bool background) { library().background = background; }

bool AudioLibrary::synthesisOnDemand() { return library().onDemand; }

// Destroys the clips, so pointers obtained from find() or add() dangle afterwards. The two
// synthesis flags and the queue are kept, and unknown names will be warned about again.
void AudioLibrary::clear() {
  library().entries.clear();
  library().warned.clear();
}

}  // namespace platform
