// SPDX-License-Identifier: MIT
// One levelled logger for the whole process. Lines go to stderr and to every attached
// sink; tests attach a LogCapture to assert on lines such as "#_BUG_#".
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void write(LogLevel level, std::string_view line);
  template <class... Args>
  static void info(fmt::format_string<Args...> f, Args&&... args) {
    write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void debug(fmt::format_string<Args...> f, Args&&... args) {
    if (minimumLevel() <= LogLevel::Debug || hasSinks())
      write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void warning(fmt::format_string<Args...> f, Args&&... args) {
    write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void error(fmt::format_string<Args...> f, Args&&... args) {
    write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  // Lines below this level are not printed to stderr (sinks still see them).
  static void setMinimumLevel(LogLevel level);
  static LogLevel minimumLevel();
  static bool hasSinks();
  // Returns an id for removeSink.
  static int addSink(Sink sink);
  static void removeSink(int id);
};

// Collects every line logged while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view needle) const;
  int count(std::string_view needle) const;
  // Every captured line, one per line, for failure messages.
  std::string text() const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  int id_;
};

const char* toString(LogLevel level);

}  // namespace platform
