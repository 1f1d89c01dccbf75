// SPDX-License-Identifier: MIT
// A component that writes every hook call into a shared journal, for order checks.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace testing_support {

using Journal = std::vector<std::string>;

// Entries read label, dot, hook, such as "c.Update", so several recorders can share one journal
// and still be told apart. A subclass that overrides a hook must call the version here to keep its
// entry.
class Recorder : public platform::Component {
 public:
  Recorder(Journal& j, std::string label) : journal_(j), label_(std::move(label)) {}
  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void FixedUpdate() override { note("FixedUpdate"); }
  void Update() override { note("Update"); }
  void LateUpdate() override { note("LateUpdate"); }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }
  // One hook reports both directions, so the flag picks the word written.
  void OnApplicationPause(bool paused) override { note(paused ? "Pause" : "Resume"); }
  void OnApplicationFocus(bool focused) override { note(focused ? "Focus" : "Blur"); }
  void OnApplicationQuit() override { note("Quit"); }

  void note(const std::string& what) { journal_.push_back(label_ + "." + what); }

 private:
  // Held by reference and written to even during teardown, so the journal must be declared before
  // the engine and outlive it.
  Journal& journal_;
  std::string label_;
};

// Counts whole entries only; "k.On" does not match "k.OnDestroy".
inline int countOf(const Journal& j, const std::string& entry) {
  int n = 0;
  for (const auto& e : j) n += e == entry ? 1 : 0;
  return n;
}

// Gives the first match, or -1 when there is none, which is lower than every real position.
inline std::ptrdiff_t indexOf(const Journal& j, const std::string& entry) {
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (j[i] == entry) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

}  // namespace testing_support
