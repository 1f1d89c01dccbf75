// SPDX-License-Identifier: MIT
#include "screens/FirstPlayBuilder.h"

#include <fmt/format.h>
#include <algorithm>
#include <string>

#include "battle/WaveSpawner.h"
#include "context/CoinCounter.h"
#include "explosives/ExplosiveKinds.h"
#include "explosives/PowerupButton.h"
#include "explosives/PowerupController.h"
#include "foundation/Services.h"
#include "gifts/GiftBoxes.h"
#include "gifts/Gifts.h"
#include "monsters/MonsterIntro.h"
#include "panels/BattlePanels.h"
#include "platform/animation/Animator.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"
#include "player/Boost.h"
#include "player/PlayerBuilder.h"
#include "presentation/PopupAnimation.h"
#include "presentation/TutorialManager.h"
#include "screens/GiftTemplates.h"
#include "screens/MonsterIntroBuilder.h"
#include "screens/TutorialBuilder.h"
#include "screens/UiKit.h"

namespace deckguard::screens {

using platform::GameObject;
using platform::Ref;
using platform::Scene;
using platform::Vec2;
using namespace kit;

namespace {

// Creates the boost, the monster introductions, the tutorials and the gifts component, and ties
// them to battle parts made elsewhere. createGifts fills a Gifts component from the gift layout;
// build later receives that component with the other parts in FirstPlayInputs, where a null
// pointer means the part is absent and its links are skipped or left empty. What must run after
// building is stored as lambdas that hold Refs and test them before use. The tutorial comes last,
// because it takes its hint points from the gifts, the explosive slots and the boost button.
constexpr platform::Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr platform::UILayout kBoostButton{
    .anchorMin = {1.f, 0.f}, .anchorMax = {1.f, 0.f}, .anchoredPosition = {-110.f, 100.f}, .sizeDelta = {150.f, 150.f}};
constexpr Vec2 kBadgeAt{52.f, 52.f};
constexpr Vec2 kBadgeSize{64.f, 64.f};
constexpr Vec2 kCountdownAt{0.f, 130.f};
constexpr Vec2 kCountdownSize{120.f, 120.f};
// The middle of a gift box above its resting point (world units).
constexpr Vec2 kBoxMiddle{0.f, 0.75f};

// Besides building the button, this hands the boost its two labels, prestoCountTxt for the stock
// and counterText for the countdown. Without a HUD canvas it is not called and both fields stay as
// Boost made them.
GameObject& buildBoostButton(Scene& scene, GameObject& hudCanvas, Boost& boost) {
  GameObject& o = platform::uiObject(scene, hudCanvas, "Boost", kBoostButton);
  o.AddComponent<platform::Image>().setSprite("ui/button_round_green");
  auto& button = o.AddComponent<platform::Button>();
  button.pressedSprite = platform::SpriteLibrary::find("ui/button_round_blue_pressed");
  // The boost sits on its own scene object while the button hangs under the HUD canvas, so the
  // handler holds a Ref and tests it instead of relying on a captured reference.
  const Ref<Boost> target(boost);
  button.bind("TurnonPresto", [target] {
    if (target) target->TurnonPresto();
  });
  picture(scene, o, "Icon", "ui/icons/boost", centred({}, {96.f, 96.f}));
  GameObject& badge = platform::uiObject(scene, o, "Stock", centred(kBadgeAt, kBadgeSize));
  picture(scene, badge, "Back", "ui/boost_badge", centred({}, kBadgeSize));
  boost.prestoCountTxt = &words(scene, badge, "Count", "0", centred({0.f, 2.f}, kBadgeSize), 36.f, kWhite);
  // The countdown: its badge and its seconds on one object, shown and hidden together.
  GameObject& countdown = platform::uiObject(scene, o, "Countdown", centred(kCountdownAt, kCountdownSize));
  auto& back = countdown.AddComponent<platform::Image>();
  back.setSprite("ui/boost_badge");
  back.raycastTarget = false;
  auto& seconds = countdown.AddComponent<platform::Label>();
  seconds.setText("40");
  seconds.fontSize = 62.f;
  seconds.color = kWhite;
  seconds.outlineWidth = kOutline;
  seconds.outlineColor = kInk;
  seconds.raycastTarget = false;
  boost.counterText = &seconds;
  return o;
}

}  // namespace

Gifts& FirstPlayBuilder::createGifts(Scene& scene) {
  GameObject& o = scene.createObject("Gifts");
  auto& gifts = o.AddComponent<Gifts>();
  std::string error;
  const auto layout = GiftTemplates::readLayout(error);
  // The component already exists here, so the caller gets a valid Gifts even when the layout
  // cannot be read; it then has no spawning points from this method.
  if (!layout) {
    platform::Log::error("the battle's gifts keep their built-in values: {}", error);
    return gifts;
  }
  gifts.coinGenerationPercent = layout->coinGenerationProbability;
  gifts.coinRewardedAmount = layout->coinRewardedAmount;
  gifts.bubbleCoinReward = layout->bubbleCoinReward;
  gifts.coinGiftProbability = layout->coinGiftProbability;
  gifts.giftBoxPlace = {layout->boxAt.x, layout->boxAt.y, 0.f};
  // The points are children of the Gifts object and are named from 1: entry 0 of the layout
  // becomes BubblePoint1. spawningPoints keeps the layout's order.
  for (std::size_t i = 0; i < layout->bubblePoints.size(); ++i) {
    GameObject& p = scene.createObject(fmt::format("BubblePoint{}", i + 1), &o);
    p.transform().setPosition({layout->bubblePoints[i].x, layout->bubblePoints[i].y, 0.f});
    gifts.spawningPoints.push_back(&p.transform());
  }
  return gifts;
}

FirstPlayParts FirstPlayBuilder::build(Scene& scene, const FirstPlayInputs& in) {
  FirstPlayParts parts;
  // A Ref is made from a pointer only after the null test; an absent part gives an empty Ref, so
  // the lambdas below need a single check.
  const Ref<BattlePanels> panels = in.panels != nullptr ? Ref<BattlePanels>(*in.panels) : Ref<BattlePanels>();
  const Ref<WaveSpawner> spawner = in.spawner != nullptr ? Ref<WaveSpawner>(*in.spawner) : Ref<WaveSpawner>();

  // The HUD's pop (the coin bar and the buttons that receive gifts).
  parts.popup = &scene.createObject("PopupAnimation").AddComponent<PopupAnimation>();
  if (in.coins != nullptr) in.coins->coinBar = in.coinBar;

  // The boost and its button.
  auto& boost = scene.createObject("Boost").AddComponent<Boost>();
  parts.boost = &boost;
  // The animator is reached through the player's figure. With no player or no figure, the boost
  // still exists and playerAnimator is left alone.
  if (in.player != nullptr && in.player->figure != nullptr) {
    boost.playerAnimator = in.player->figure->GetComponent<platform::Animator>();
  }
  // The boost must exist before its button, which writes the labels into it. A null result means
  // there is no HUD canvas, and the boost hint further down is then not set.
  GameObject* boostButton = in.hudCanvas != nullptr ? &buildBoostButton(scene, *in.hudCanvas, boost) : nullptr;

  // The monster introductions.
  MonsterIntro& intro = MonsterIntroBuilder::build(scene);
  parts.intro = &intro;
  // The three links are asked while the battle runs, so they read the current state and not the
  // state at building. Missing panels answer false and a missing spawner answers 0 to both counts.
  intro.links.objectivesShown = [panels] {
    return panels && panels->objectivePanel != nullptr && panels->objectivePanel->activeSelf();
  };
  intro.links.totalDeadMonsters = [spawner] { return spawner ? spawner->totalDeadMonsters : 0; };
  intro.links.numberOfAllMonsters = [spawner] { return spawner ? spawner->numberOfAllMonsters : 0; };

  // The battle tutorials, with the points their hints look at.
  const Ref<Gifts> gifts = in.gifts != nullptr ? Ref<Gifts>(*in.gifts) : Ref<Gifts>();
  TutorialSetup setup;
  // Answers with a screen point, or with nothing while there is no gift box or it is inactive. The
  // box collider's transform is preferred over the object's own. The offset is in world units, so
  // it is added before the conversion: a box at (2, 1) is looked at through (2, 1.75).
  setup.giftBox = [gifts]() -> std::optional<Vec2> {
    if (!gifts || !gifts->lastGiftBox || !gifts->lastGiftBox->activeInHierarchy()) return std::nullopt;
    const GameObject& box = *gifts->lastGiftBox;
    const auto* boxes = box.GetComponent<GiftBoxes>();
    const platform::Transform& t =
        boxes != nullptr && boxes->boxCollider != nullptr ? boxes->boxCollider->transform() : box.transform();
    return TutorialBuilder::toScreen(t.position().xy() + kBoxMiddle);
  };
  if (in.powerups != nullptr) {
    const Ref<PowerupController> slots(*in.powerups);
    // The button is looked up again on every call, and a hidden one gives no point. Its rectangle
    // is a UI placement already, so it does not go through toScreen as the gift box's world
    // position does.
    setup.dynamiteButton = [slots]() -> std::optional<Vec2> {
      PowerupButton* button = slots ? slots->buttonFor(deckguard::ExplosiveId::Dynamite) : nullptr;
      if (button == nullptr || !button->gameObject().activeInHierarchy()) return std::nullopt;
      return platform::UIRect::placementOf(button->gameObject()).rect().center();
    };
    // The gifts' tap handler gives the gun back after an explosive button's press.
    in.powerups->fieldTapGivesGunBack = false;
  }
  if (boostButton != nullptr) {
    const Ref<GameObject> buttonRef(*boostButton);
    setup.boostButton = [buttonRef]() -> std::optional<Vec2> {
      if (!buttonRef) return std::nullopt;
      return platform::UIRect::placementOf(*buttonRef).rect().center();
    };
  }
  // The setup has to be complete by now; a hint whose owner is missing keeps its empty function.
  TutorialManager& tutorial = TutorialBuilder::build(scene, setup);
  parts.tutorial = &tutorial;
  tutorial.releaseSpawner = [spawner] {
    if (spawner) spawner->readyToSpawn = true;
  };
  // The gifts were created in the earlier step, before there was a tutorial, so their link to it
  // can first be made here.
  if (in.gifts != nullptr) in.gifts->tutorial = &tutorial;
  return parts;
}

}  // namespace deckguard::screens
