// SPDX-License-Identifier: MIT
#include "platform/core/Log.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {
// Keeps one logger state for the process and passes each line to stderr, if its level reaches the
// minimum, then to the sinks whatever the level. LogCapture is itself a sink, held by the id it
// got at construction.
struct LogState {
  LogLevel minimum = LogLevel::Info;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
};
LogState& state() {
  // Built on first use, so static initialisers elsewhere can already log.
  static LogState s;
  return s;
}
}  // namespace

const char* toString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::write(LogLevel level, std::string_view line) {
  auto& s = state();
  if (level >= s.minimum) {
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", toString(level), static_cast<int>(line.size()), line.data());
  }
  // A sink may add or remove sinks while being called: by index, never through iterators.
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (std::size_t i = 0; i < s.sinks.size(); ++i) s.sinks[i].second(level, line);
}

void Log::setMinimumLevel(LogLevel level) { state().minimum = level; }
LogLevel Log::minimumLevel() { return state().minimum; }
bool Log::hasSinks() { return !state().sinks.empty(); }

int Log::addSink(Sink sink) {
  auto& s = state();
  s.sinks.emplace_back(s.nextId, std::move(sink));
  // Ids only count up, so removing a sink leaves the other ids valid.
  return s.nextId++;
}

void Log::removeSink(int id) {
  auto& sinks = state().sinks;
  std::erase_if(sinks, [id](const auto& p) { return p.first == id; });
}

// The sink keeps this object's address, so the object must stay in place until the destructor
// removes it.
LogCapture::LogCapture() : id_(Log::addSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); })) {}

LogCapture::~LogCapture() { Log::removeSink(id_); }

bool LogCapture::contains(std::string_view needle) const { return count(needle) > 0; }

int LogCapture::count(std::string_view needle) const {
  int n = 0;
  // Counts lines, not occurrences: a line holding the needle twice adds 1.
  for (const auto& l : lines_) n += l.find(needle) != std::string::npos ? 1 : 0;
  return n;
}

std::string LogCapture::text() const {
  std::string all;
  for (const auto& l : lines_) all.append(l).push_back('\n');
  return all;
}

}  // namespace platform
