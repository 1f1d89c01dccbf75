// SPDX-License-Identifier: MIT
// Every content file of the game, broken on purpose in two ways (a number no double holds,
// 1e400; and a value of the wrong type), is read by the game's own loaders in a process of its
// own: the process must end normally (no abort, no crash) and some error must name the file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProgressStore.h"
#include "screens/ContentCheck.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = DECKGUARD_SOURCE_CONTENT;

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A copy of the content folder made of links to the real one, in which one file at a time is
// replaced by a broken one and put back. Only the folders on the way to that file are real.
class Mirror {
 public:
  explicit Mirror(const std::string& tag)
      : root_(fs::temp_directory_path() / ("deckguard-broken-content-" + std::to_string(::getpid()) + "-" + tag)) {
    fs::remove_all(root_);
    fs::create_directories(root_);
    linkEntriesOf(kContent, root_);
  }
  ~Mirror() { fs::remove_all(root_); }
  Mirror(const Mirror&) = delete;
  Mirror& operator=(const Mirror&) = delete;

  const fs::path& root() const { return root_; }
  void replace(const fs::path& relative, const std::string& text) {
    fs::path at = root_;
    fs::path from = kContent;
    for (auto part = relative.begin(); std::next(part) != relative.end(); ++part) {
      at /= *part;
      from /= *part;
      if (fs::is_symlink(at)) {
        fs::remove(at);
        fs::create_directory(at);
        linkEntriesOf(from, at);
      }
    }
    fs::remove(root_ / relative);
    std::ofstream(root_ / relative, std::ios::binary) << text;
  }
  void restore(const fs::path& relative) {
    const fs::path top = *relative.begin();
    fs::remove_all(root_ / top);
    fs::create_symlink(kContent / top, root_ / top);
  }

 private:
  static void linkEntriesOf(const fs::path& from, const fs::path& to) {
    for (const auto& e : fs::directory_iterator(from)) fs::create_symlink(e.path(), to / e.path().filename());
  }

  fs::path root_;
};

// The text with its first number (outside strings) written as 1e400; "" when it has none.
std::string withOverflowingNumber(const std::string& text) {
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
      continue;
    }
    if ((c >= '0' && c <= '9') || (c == '-' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9')) {
      std::size_t end = i + 1;
      while (end < text.size() && std::string_view("0123456789.eE+-").find(text[end]) != std::string_view::npos) ++end;
      return text.substr(0, i) + "1e400" + text.substr(end);
    }
  }
  return {};
}

// The tree with its first text value that is not a comment turned into a number (or, without
// texts, its first number turned into a text); "" when it has neither.
std::string withWrongType(const std::string& text) {
  nlohmann::json tree = nlohmann::json::parse(text, nullptr, false, true);
  if (tree.is_discarded()) return {};
  bool done = false;
  const auto visit = [&done](auto& self, nlohmann::json& node, bool wantText) -> void {
    if (done) return;
    if (node.is_object()) {
      for (auto& [key, value] : node.items()) {
        if (key == "comment" || key == "note") continue;
        self(self, value, wantText);
        if (done) return;
      }
    } else if (node.is_array()) {
      for (auto& value : node) {
        self(self, value, wantText);
        if (done) return;
      }
    } else if (wantText && node.is_string()) {
      node = 12345;
      done = true;
    } else if (!wantText && node.is_number()) {
      node = "twelve";
      done = true;
    }
  };
  visit(visit, tree, true);
  if (!done) visit(visit, tree, false);
  return done ? tree.dump(1) : std::string{};
}

struct Outcome {
  bool exitedNormally = false;
  std::string status;
  std::vector<std::string> problems;
};

// A content check running in a child process on `root`; it ends early once an error names
// `wanted` (when given). What it found comes back through a pipe.
class Child {
 public:
  Child(const fs::path& root, std::string wanted) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      ::setenv("DECKGUARD_CONTENT", root.c_str(), 1);
      platform::Log::setMinimumLevel(platform::LogLevel::Error);
      std::string out;
      {
        platform::KeyValueStore store;
        platform::ProgressStore::attach(&store);
        platform::Engine engine;
        const auto enough = [&wanted](const std::vector<std::string>& problems) {
          return !wanted.empty() && std::any_of(problems.begin(), problems.end(), [&](const std::string& line) {
            return line.find(wanted) != std::string::npos;
          });
        };
        for (const std::string& line : deckguard::screens::ContentCheck::run(engine, enough)) out += line + '\n';
        platform::ProgressStore::attach(nullptr);
      }
      for (std::size_t done = 0; done < out.size();) {
        const ssize_t n = ::write(fds[1], out.data() + done, out.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    pipe_ = fds[0];
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  Outcome wait() {
    Outcome o;
    if (pid_ <= 0) return o;
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipe_, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(pipe_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    o.exitedNormally = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    o.status = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                   : "exit " + std::to_string(WEXITSTATUS(status));
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) o.problems.push_back(line);
    return o;
  }

 private:
  pid_t pid_ = -1;
  int pipe_ = -1;
};

Outcome checkInChild(const fs::path& root, std::string wanted = {}) { return Child(root, std::move(wanted)).wait(); }

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "  " + l + "\n";
  return out;
}

}  // namespace

TEST(BrokenContent, TheShippedContentChecksClean) {
  Mirror mirror("clean");
  const Outcome o = checkInChild(mirror.root());
  ASSERT_TRUE(o.exitedNormally) << o.status;
  EXPECT_TRUE(o.problems.empty()) << joined(o.problems);
}

// The content files in groups of a folder each (the top-level files as one group), so that
// the groups run side by side.
class BrokenFiles : public testing::TestWithParam<std::string> {};

std::vector<std::string> contentGroups() {
  std::vector<std::string> groups{"."};
  for (const auto& e : fs::directory_iterator(kContent)) {
    if (e.is_directory()) groups.push_back(e.path().filename().string());
  }
  std::sort(groups.begin(), groups.end());
  return groups;
}

INSTANTIATE_TEST_SUITE_P(Content, BrokenFiles, testing::ValuesIn(contentGroups()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param == "." ? std::string("TopLevel") : info.param;
                         });

TEST_P(BrokenFiles, EachOneIsACleanErrorNamingIt) {
  const std::string group = GetParam();
  std::vector<fs::path> files;
  const auto take = [&](const fs::directory_entry& e) {
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(fs::relative(e.path(), kContent));
  };
  if (group == ".") {
    for (const auto& e : fs::directory_iterator(kContent)) take(e);
  } else {
    for (const auto& e : fs::recursive_directory_iterator(kContent / group)) take(e);
  }
  std::sort(files.begin(), files.end());
  // Written by tools/artgen for the artists (each gun's muzzle and fore-hand point); the game
  // reads those points from content/weapons.json, never this file.
  std::erase_if(files, [](const fs::path& f) { return f == "art/player/weapons.json"; });
  struct Case {
    fs::path file;
    std::string how;
    std::string broken;
  };
  std::vector<Case> cases;
  for (const fs::path& file : files) {
    const std::string original = readText(kContent / file);
    for (auto [how, broken] : {std::pair<std::string, std::string>{"1e400", withOverflowingNumber(original)},
                               std::pair<std::string, std::string>{"wrong type", withWrongType(original)}}) {
      if (!broken.empty()) cases.push_back({file, how, std::move(broken)});
    }
  }
  // Each case in a mirror of its own, a few at a time.
  const std::size_t kAtOnce = std::clamp<std::size_t>(std::thread::hardware_concurrency() / 4, 2, 4);
  std::vector<std::unique_ptr<Mirror>> mirrors;
  for (std::size_t m = 0; m < kAtOnce; ++m) mirrors.push_back(std::make_unique<Mirror>(group + std::to_string(m)));
  for (std::size_t first = 0; first < cases.size(); first += kAtOnce) {
    const std::size_t end = std::min(cases.size(), first + kAtOnce);
    std::vector<std::unique_ptr<Child>> children;
    for (std::size_t i = first; i < end; ++i) {
      mirrors[i - first]->replace(cases[i].file, cases[i].broken);
      children.push_back(std::make_unique<Child>(mirrors[i - first]->root(), cases[i].file.generic_string()));
    }
    for (std::size_t i = first; i < end; ++i) {
      const Case& c = cases[i];
      SCOPED_TRACE(c.file.string() + ", " + c.how);
      const Outcome o = children[i - first]->wait();
      mirrors[i - first]->restore(c.file);
      EXPECT_TRUE(o.exitedNormally) << o.status;
      const std::string name = c.file.generic_string();
      const bool named = std::any_of(o.problems.begin(), o.problems.end(),
                                     [&](const std::string& line) { return line.find(name) != std::string::npos; });
      EXPECT_TRUE(named) << "no error names " << name << ":\n" << joined(o.problems);
    }
  }
}

// The animations that carry the battle's rules (a monster's death ends with its removal, the
// result panel's tally pays the coins): a broken one keeps the battle screen from opening with
// the file named, instead of a battle that never ends or never pays.
TEST(BrokenContent, ABrokenBattleAnimationKeepsTheBattleClosedNamingTheFile) {
  for (const char* file : {"animations/snail.json", "animations/result_panel.json", "animations/player.json"}) {
    SCOPED_TRACE(file);
    Mirror mirror("battle-animation");
    mirror.replace(file, R"({"parameters": {"Death": "trigger"}, "states": 5})");
    const Outcome o = checkInChild(mirror.root());
    ASSERT_TRUE(o.exitedNormally) << o.status;
    const bool closed = std::any_of(o.problems.begin(), o.problems.end(), [&](const std::string& line) {
      return line.find("the battle screen is not available") != std::string::npos &&
             line.find(file) != std::string::npos;
    });
    EXPECT_TRUE(closed) << joined(o.problems);
  }
}
