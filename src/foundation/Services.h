// SPDX-License-Identifier: MIT
// The one place where game code reaches what lives for the whole process: the sound manager,
// the screen loader and what one launch carries from screen to screen (the level chosen for
// the next battle, whether a potion revive has happened). Nothing else in the game is
// process-wide: the parts of one battle reach each other through its battle context
// (context/BattleContext), which goes with the battle screen.
//
//   Services::sound()      the sound manager, or nullptr before the first screen made one
//   Services::loader()     the screen loader, or nullptr likewise
//   Services::bootstrap()  the first screen's bootstrap object (movies, routing, video relay)
//   Services::get().level  the level choice (written by the level buttons, read by the battle)
//   Services::get().timeSource, .reminders  the rewards' time-service client and reminders,
//                          reached through TimeSource::current() and Reminders::current()
//
// The services are a component on a persistent root object ("Services") of the running
// engine's scene, made on first use: they outlive every screen and go with the engine, so a
// test that builds a fresh engine starts with fresh services. The sound manager, the loader
// and the bootstrap object are persistent roots of their own and register here when they wake
// and leave when they go.
//
// Hooks: OnDestroy (the engine going away) forgets the services.
#pragma once

#include "foundation/CurrentLevel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace deckguard {

class Bootstrap;
class LoadingManager;
class Reminders;
class SoundManager;
class TimeSource;

class Services : public platform::Component {
 public:
  // The services of the running engine, made when there are none yet (an engine must exist).
  static Services& get();
  // The services when they exist (nullptr before the first use, and while the engine goes).
  static Services* find();
  // The sound manager and the loader, or nullptr while there is none (no engine, or no screen
  // has made one).
  static SoundManager* sound();
  static LoadingManager* loader();
  static Bootstrap* bootstrap();

  // The level chosen for the next battle.
  CurrentLevel level;
  // A potion revive has happened since the game was launched; never cleared (a revived
  // boss carries its wounds into later battles).
  bool reviveUsed = false;

  // Set by the sound manager and the loader when they wake; empty when they go.
  platform::Ref<SoundManager> soundManager;
  platform::Ref<LoadingManager> loadingManager;
  // Set by the rewards' time source and reminders (a layer above) when they wake.
  platform::Ref<TimeSource> timeSource;
  platform::Ref<Reminders> reminders;
  platform::Ref<Bootstrap> bootstrapObject;

  void OnDestroy() override;

  static constexpr const char* kObjectName = "Services";

 private:
  // The one process-wide handle of the game: the services of the running engine.
  static inline platform::Ref<Services> current_;
};

}  // namespace deckguard
