// SPDX-License-Identifier: MIT
// Lays out the battle's panels on the battle screen: the objectives panel, the pause panel
// with its sound settings, the revive panel with its potion countdown, and the result panel
// with its presentation, its tally bars and their timeline (content/animations/
// result_panel.json), the burst (content/particles/victory_burst.json), the double-coin
// button and the ways out. Every button is bound to the handler name of its operation
// ("ReviveOK", "NextButton", ...), so scripts and the window press the same controls. The
// words come from content/texts/battle_panels.json.
//
// Call both inside the Game screen's builder (a Scene::BuildScope), after the screen's
// BattlePanels, CoinCounter and WaveSpawner objects exist:
//
//   GameObject& panelsCanvas = scene.createObject("Panels_Canvas");
//   panelsCanvas.AddComponent<platform::Canvas>().sortingOrder = <above the HUD's>;
//   buildBattlePanels(scene, panelsCanvas);
//   buildPauseButton(scene, *hud.canvas);
//   buildLevelLabels(scene, *hud.canvas);
//
// The panels' canvas must not be the HUD canvas: the victory sequence hides the HUD, and the
// result panel must stay visible. The pause button and the level labels belong on the HUD for that same reason.
#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace deckguard {
class BattlePanels;
class ObjectivesPanel;
class ResultSequence;
}  // namespace deckguard

namespace deckguard::screens {

// What was built, for the caller and for tests.
struct BuiltBattlePanels {
  BattlePanels* manager = nullptr;
  ObjectivesPanel* objectives = nullptr;
  ResultSequence* presentation = nullptr;
  platform::GameObject* resultPanel = nullptr;
  platform::GameObject* tally = nullptr;  // the animated bars (TallyEvents, Animator)
};

// Builds the panels under `canvas` and wires them into the screen's BattlePanels (the
// object named "BattlePanels"; made here when the screen has none).
BuiltBattlePanels buildBattlePanels(platform::Scene& scene, platform::GameObject& canvas);
// The HUD's pause button, bound to "PauseGame".
platform::GameObject& buildPauseButton(platform::Scene& scene, platform::GameObject& hudCanvas);
// The HUD's arena and level labels (BattlePanels::stageNumber, currentLevel), filled when
// the panels start.
platform::GameObject& buildLevelLabels(platform::Scene& scene, platform::GameObject& hudCanvas);

}  // namespace deckguard::screens
