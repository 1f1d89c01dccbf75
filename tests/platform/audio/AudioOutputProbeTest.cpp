// SPDX-License-Identifier: MIT
// The probe that spares SDL's failing driver round trip: a table of machines, each with
// what it has, and whether SDL's own choice of driver is worth trying.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioOutputProbe.h"
#include "support/TempFolder.h"

using platform::AudioOutputProbe;

namespace {

struct Machine {
  const char* what;
  std::vector<std::string> files;  // relative to the fake root: dev/snd/..., run/...
  bool runtimeDir;
  std::string pulseServer;
  std::string driverAsked;
  bool likely;
};

// Each case gets its own fresh folder from mkdtemp: the cases run as parallel processes, and
// anything derived from addresses can repeat between them (the sanitizer's heap is laid out
// the same in every process), so one case's clean-up would delete another's files.
class AudioOutputProbeTest : public testing::TestWithParam<Machine> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    std::filesystem::create_directories(root_ / "dev" / "snd");
    std::filesystem::create_directories(root_ / "run");
  }
  testing_support::TempFolder folder_{"probe"};
  std::filesystem::path root_ = folder_.path();
};

}  // namespace

TEST_P(AudioOutputProbeTest, TriesSdlsChoiceOnlyWhereSoundCanGo) {
  const Machine& m = GetParam();
  for (const std::string& f : m.files) {
    std::filesystem::create_directories((root_ / f).parent_path());
    std::ofstream(root_ / f).put('x');
  }
  const AudioOutputProbe::Places places{root_ / "dev" / "snd", m.runtimeDir ? root_ / "run" : std::filesystem::path(),
                                        m.pulseServer, m.driverAsked};
  EXPECT_EQ(AudioOutputProbe::outputLikely(places), m.likely) << m.what;
}

INSTANTIATE_TEST_SUITE_P(
    Machines, AudioOutputProbeTest,
    testing::Values(Machine{"nothing at all", {}, true, "", "", false},
                    Machine{"only a capture device and the control node",
                            {"dev/snd/pcmC0D0c", "dev/snd/controlC0"},
                            true,
                            "",
                            "",
                            false},
                    Machine{"an ALSA playback device", {"dev/snd/pcmC0D0p"}, false, "", "", true},
                    Machine{"a PulseAudio socket", {"run/pulse/native"}, true, "", "", true},
                    Machine{"a PipeWire socket", {"run/pipewire-0"}, true, "", "", true},
                    Machine{"a socket, but no runtime folder set", {"run/pipewire-0"}, false, "", "", false},
                    Machine{"a remote PulseAudio server", {}, true, "tcp:host", "", true},
                    Machine{"a driver named by the player", {}, true, "", "dummy", true}));
