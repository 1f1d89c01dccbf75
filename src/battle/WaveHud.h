// SPDX-License-Identifier: MIT
// The wave cues of the battle's HUD: the wave bar's segment marks (one between every two
// waves) and its label ("Wave 2/3"), a "Wave N" banner at each wave's start, and the boss cue
// when a boss comes onto the field: a "BOSS!" banner, the roar and the boss music, which goes
// back to the battle music when the last boss has left the field.
//
// It only shows what the wave spawner decides: it reads the spawner's waves and the live
// monster list of the battle context every frame and never changes them.
//
// A monster's introduction covers the sky where the banner stands, and a tutorial spotlight
// (the gift box's, the dynamite's, the boost's hint) dims it under its caption: while one of
// them is up the banner hides, and once they have gone it plays again from its start.
//
// Hooks: Awake finds the battle context; Start (after every part woke, so the spawner has
// chosen its waves) lays the marks on the bar; Update follows the waves and the bosses and
// animates the banner on game time, so that a pause holds it; OnDestroy clears the boss music
// flag of the sound service.
//
// Ownership: the pointers name parts of the HUD canvas (laid out by screens/GameScreen from
// content/layouts/hud.json); the marks are children of `marks`, made here. Sizes in canvas
// units, times in seconds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {
class AudioClip;
class Label;
}  // namespace platform

namespace deckguard {

class BattleContext;

class WaveHud : public platform::Component {
 public:
  // The wave bar's rectangle: the marks are laid across it.
  platform::GameObject* marks = nullptr;
  platform::Vec2 markSize{6.f, 30.f};
  platform::Color markColor{0.227f, 0.133f, 0.188f, 0.85f};
  platform::Label* waveLabel = nullptr;  // "Wave 2/3"
  // The banner: its root is shown while it plays; the label takes its words.
  platform::GameObject* banner = nullptr;
  platform::Label* bannerText = nullptr;
  platform::Color waveColor{1.f, 0.953f, 0.863f, 1.f};
  platform::Color bossColor{1.f, 0.36f, 0.26f, 1.f};
  float bannerSeconds = 1.8f;  // shown, then gone
  float popSeconds = 0.25f;    // the swell at its start
  float fadeSeconds = 0.4f;    // the fade at its end
  // The words; "{n}" is the wave's number and "{of}" the number of waves.
  std::string waveWords = "Wave {n}";
  std::string waveOfWords = "Wave {n}/{of}";
  std::string bossWords = "BOSS!";
  const platform::AudioClip* roar = nullptr;
  float roarVolume = 1.f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // `words` with "{n}" and "{of}" replaced.
  static std::string fill(std::string_view words, int n, int of);

  // What the HUD shows now (tests): a banner is shown while it is on the screen or waits
  // behind a monster's panel or a hint; visible only in the first case.
  bool bannerShown() const;
  bool bannerVisible() const;
  int shownWave() const { return shownWave_; }
  bool bossCueGiven() const { return bossOnField_; }

 private:
  void layMarks(int waves);
  void showBanner(const std::string& words, platform::Color color);
  void animateBanner();
  void followBosses();
  void holdBehindPanel();
  bool skyCovered() const;

  platform::Ref<BattleContext> battle_;
  int shownWave_ = 0;             // the wave (1-based) whose banner came last; 0 before the first
  int labelled_ = -1;             // the wave the label shows, -1 before the first frame
  bool bossOnField_ = false;      // a boss is alive and its cue was given
  bool bossBannerWaits_ = false;  // the boss banner follows the wave banner that shows
  bool bannerHeld_ = false;       // the banner waits, hidden, behind a monster's panel or a hint
  float bannerAge_ = 0.f;         // seconds the banner has shown
  platform::Color bannerColor_{};
};

}  // namespace deckguard
