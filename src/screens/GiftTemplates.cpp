// SPDX-License-Identifier: MIT
#include "screens/GiftTemplates.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "foundation/AllWeapons.h"
#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "foundation/ShapeCue.h"
#include "foundation/TextOutline.h"
#include "gifts/CoinBubble.h"
#include "gifts/CoinGifts.h"
#include "gifts/GiftBoxes.h"
#include "gifts/Gifts.h"
#include "gifts/MysteryGift.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "player/WeaponCatalog.h"
#include "screens/ScreenTexts.h"

namespace deckguard::screens {

using platform::GameObject;
using platform::Scene;
using platform::Vec2;

namespace {

// Gifts float in front of every lane; their flights in front of everything.
constexpr const char* kFieldLayer = "MonsterLayer6";
constexpr const char* kFlightLayer = "FrontMostLayer";
// Each of the three base orders leaves room for its neighbours on the field layer. Bubbles use 880
// to 882, the box 898 to 903 and an item 959 to 963, so an item draws over the box and the box
// over the bubbles. Keep the ranges apart when adding a part.
constexpr int kBoxOrder = 900;
constexpr int kItemOrder = 960;
constexpr int kBubbleOrder = 880;

// The position in this list is the explosive's identity. Slot 0 becomes template
// "GiftItemExplosive1", takes the count under id "1" in gifts.json and is built with kind 1.
// Reordering the list pairs the pictures with other counts, and a new entry also needs a count in
// the file and a slot in the layout.
constexpr std::array<const char*, 10> kExplosiveSprites = {
    "explosives/dynamite", "explosives/molotov",   "explosives/iceberg", "explosives/gasoline",   "explosives/mustard",
    "explosives/anchor",   "explosives/bombastic", "explosives/skull",   "explosives/air_strike", "explosives/chest"};
// Ammunition pickups exist for weapon ids 2 to 8, both ends included. The same two bounds drive
// the box's list, the check of the file and the registration, so the three stay in step.
constexpr int kFirstAmmoWeapon = 2;
constexpr float kCueSize = 0.34f;
constexpr float kOddsTop = 2.3f;  // the box's odds lines, world units above its foot
constexpr float kOddsLine = 0.34f;
constexpr float kOddsFont = 0.3f;  // a pickup's shape badge, world units across
constexpr int kLastWeapon = 8;

constexpr platform::Color kInk{0.227f, 0.133f, 0.188f, 1.f};
constexpr platform::Color kGold{1.f, 0.824f, 0.247f, 1.f};
constexpr platform::Color kWhite{1.f, 1.f, 1.f, 1.f};

// A sprite `size` world units across its larger side.
platform::SpriteRenderer& picture(Scene& scene, GameObject& parent, const char* name, std::string_view sprite,
                                  float size, const char* layer, int order, Vec2 at = {}) {
  GameObject& o = scene.createObject(name, &parent);
  auto& r = o.AddComponent<platform::SpriteRenderer>();
  r.setSprite(sprite);
  r.setSortingLayer(layer);
  r.setSortingOrder(order);
  const Vec2 drawn = r.sprite() != nullptr ? r.sprite()->size : Vec2{};
  const float across = std::max(drawn.x, drawn.y);
  // The scale is uniform, so the sprite keeps its proportions: a 2 by 1 sprite with size 0.8 gets
  // 0.8 / 2 = 0.4 and spans 0.8 by 0.4. A size of 0 leaves the scale alone, for children that
  // sizeUnder fits afterwards. A missing sprite measures 0 and also skips this, which avoids
  // dividing by zero.
  if (size > 0.f && across > 0.f) o.transform().setLocalScale({size / across, size / across, 1.f});
  o.transform().setLocalPosition({at.x, at.y, 0.f});
  return r;
}

// A child drawn `size` world units across under a parent scaled by `parentScale`.
void sizeUnder(platform::SpriteRenderer& r, float size, float parentScale) {
  const Vec2 drawn = r.sprite() != nullptr ? r.sprite()->size : Vec2{};
  const float across = std::max(drawn.x, drawn.y);
  if (across <= 0.f || parentScale <= 0.f) return;
  // The parent's scale multiplies the child's, so it is divided out here. With a parent at 0.4 and
  // a sprite 2 units across, a wanted 1.7 gives 1.7 / 2 / 0.4 = 2.125, and 2 * 2.125 * 0.4 is 1.7
  // again.
  const float k = size / across / parentScale;
  r.gameObject().transform().setLocalScale({k, k, 1.f});
}

// Call this on the object that carries the collider, which is a child and not the template's root
// in the box, the coin gift and the bubble alike.
void giftCollider(GameObject& o, const char* tag) {
  o.setTag(tag);
  o.setLayer(Gifts::kGiftLayer);
}

// The shape badge of a pickup's kind, shown while the option "ShapeCues" is on.
void shapeCue(Scene& scene, GameObject& parent, std::string_view sprite, Vec2 at, int order,
              const char* layer = kFieldLayer) {
  // The badge is sized by its own scale only, so it comes out at kCueSize as long as its parent is
  // unscaled. That is why callers hang it under a root or the "Coin" object and not under a
  // picture.
  auto& cue = picture(scene, parent, "ShapeCue", sprite, kCueSize, layer, order, at);
  cue.gameObject().AddComponent<ShapeCue>();
}

// ---- Mystery items --------------------------------------------------------------------------

// An item: its picture (with a glow behind and, for ammunition, the gun in front) and its
// count.
GameObject& buildItem(Scene& scene, const std::string& name, std::string_view sprite, std::string_view gun,
                      std::int32_t kind, std::int32_t count) {
  // The root stays unscaled. The glow and the gun hang under the scaled picture and must undo its
  // scale, while the count and the badge hang under the root and use plain world units.
  GameObject& root = scene.createObject(name);
  auto& look = picture(scene, root, "Picture", sprite, 0.8f, kFieldLayer, kItemOrder);
  // Reading x alone is enough because picture() scales x and y alike.
  const float s = look.gameObject().transform().localScale().x;
  auto& glow = picture(scene, look.gameObject(), "Glow", "fx/gift/glow", 0.f, kFieldLayer, kItemOrder - 1);
  sizeUnder(glow, 1.7f, s);
  // The glow stands behind the middle of the picture, wherever the picture's pivot is.
  if (const platform::Sprite* p = look.sprite()) {
    // The offset is in the picture's own units, before its scale. For a 2 by 2 sprite with its
    // pivot at the bottom middle (0.5, 0) it is (0, 1), which a picture scale of 0.4 turns into
    // 0.4 world units upwards.
    glow.gameObject().transform().setLocalPosition(
        {(0.5f - p->pivot.x) * p->size.x, (0.5f - p->pivot.y) * p->size.y, 0.f});
  }
  if (!gun.empty()) {
    // The gun spans most of the crate, in front of its middle.
    auto& g = picture(scene, look.gameObject(), "Gun", gun, 0.f, kFieldLayer, kItemOrder + 1);
    sizeUnder(g, 0.75f, s);
    // Dividing by the picture's scale makes the lift 0.3 world units whatever the sprite's size:
    // at 0.4 the local offset is 0.75, and 0.75 * 0.4 = 0.3. The test keeps a zero scale out of
    // the division.
    if (s > 0.f) g.gameObject().transform().setLocalPosition({0.f, 0.3f / s, 0.f});
  }
  GameObject& countObject = scene.createObject("Count", &root);
  countObject.transform().setLocalPosition({0.f, -0.55f, 0.f});
  auto& text = countObject.AddComponent<platform::TextRenderer>();
  text.fontSize = 0.46f;
  text.box = {2.f, 0.6f};
  text.color = kind == 0 ? kGold : kWhite;
  text.outlineWidth = kWorldTextOutline;
  text.outlineColor = kInk;
  text.setSortingLayer(kFieldLayer);
  text.sortingOrder = kItemOrder + 2;
  // Third: the kind's shape (option "ShapeCues"), at the picture's upper right.
  shapeCue(scene, root, kind == 0 ? "fx/cue_coin" : (gun.empty() ? "fx/cue_explosive" : "fx/cue_ammo"), {0.42f, 0.3f},
           kItemOrder + 3);
  auto& gift = root.AddComponent<MysteryGift>();
  // Kind 0 is coins, ammunition passes its weapon id (2 to 8) and explosives pass 1 to 10. The
  // last two ranges overlap, so the number alone does not tell a weapon from an explosive.
  gift.mysteryGift = kind;
  gift.picture = &look;
  gift.countTxt = &text;
  gift.countValue = count;
  return root;
}

// ---- The box --------------------------------------------------------------------------------

GameObject& buildBox(Scene& scene, const std::array<std::string, 3>& oddsWords) {
  GameObject& root = scene.createObject(GiftTemplates::kGiftBox);
  GameObject& box = scene.createObject("Box", &root);
  giftCollider(box, Gifts::kGiftBoxTag);
  auto& hit = box.AddComponent<platform::BoxCollider2D>(Vec2{1.3f, 1.9f});
  hit.setOffset({0.f, 0.8f});
  hit.setIsTrigger(true);
  hit.setEnabled(false);  // the fly-in switches it on (ActivateCollider)
  picture(scene, box, "Balloons", "fx/gift/balloons", 1.05f, kFieldLayer, kBoxOrder - 2, {0.f, 0.9f});
  auto& body = picture(scene, box, "Body", "fx/gift/box", 1.f, kFieldLayer, kBoxOrder);
  // picture() has just fitted the sprite to 1 unit across. Setting the scale back to 1 draws the
  // body at its own size, and the lid gets the same treatment, so the two parts keep the
  // proportions they were drawn in.
  body.gameObject().transform().setLocalScale({1.f, 1.f, 1.f});
  auto& lid = picture(scene, box, "Lid", "fx/gift/lid", 1.f, kFieldLayer, kBoxOrder + 1, {0.f, 0.58f});
  lid.gameObject().transform().setLocalScale({1.f, 1.f, 1.f});
  // The anchor is a sibling of "Box", not a child, so moving, scaling or hiding "Box" does not
  // carry over to what hangs under the anchor.
  GameObject& anchor = scene.createObject("GiftAnchor", &root);
  anchor.transform().setLocalPosition({0.f, 0.45f, 0.f});

  auto& manager = root.AddComponent<GiftBoxes>();
  manager.mysteryGiftParent = &anchor;
  manager.boxCollider = &hit;
  // The manager gets template names, not objects, so every name listed here has to be registered
  // by registerWith. List positions are not ids: ammunition entry 0 is weapon 2, and explosive
  // entry 0 is "GiftItemExplosive1".
  manager.coinItems = {GiftTemplates::coinItem()};
  for (int id = kFirstAmmoWeapon; id <= kLastWeapon; ++id)
    manager.ammunitionItems.push_back(GiftTemplates::ammunitionItem(id));
  for (int k = 0; k < static_cast<int>(kExplosiveSprites.size()); ++k) {
    manager.explosiveItems.push_back(GiftTemplates::explosiveItem(k));
  }
  // The odds (option "ShowOdds"): three lines above the balloons.
  for (std::size_t i = 0; i < manager.oddsLines.size(); ++i) {
    GameObject& line = scene.createObject("Odds", &root);
    // The lines run downwards from the top in steps of 0.34: the first at 2.3, the second at 1.96,
    // the third at 1.62.
    line.transform().setLocalPosition({0.f, kOddsTop - kOddsLine * static_cast<float>(i), 0.f});
    auto& text = line.AddComponent<platform::TextRenderer>();
    text.fontSize = kOddsFont;
    text.box = {2.4f, kOddsLine};
    text.color = kWhite;
    text.outlineWidth = kWorldTextOutline;
    text.outlineColor = kInk;
    text.setSortingLayer(kFieldLayer);
    text.sortingOrder = kBoxOrder + 3;
    // The lines start hidden and are handed to the manager by pointer, so they show nothing until
    // something activates them.
    line.SetActive(false);
    manager.oddsLines[i] = &text;
  }
  manager.oddsWords = oddsWords;
  root.AddComponent<platform::Animator>().setController("gift_box");
  return root;
}

// ---- Coins and bubbles ----------------------------------------------------------------------

GameObject& buildCoinGift(Scene& scene) {
  GameObject& root = scene.createObject(GiftTemplates::kCoinGift);
  picture(scene, root, "Picture", "fx/coin", 0.55f, kFlightLayer, 10, {0.f, 0.3f});
  // The layer has to be passed here: the default is the field layer, which would part the badge
  // from its coin on the flight layer. Order 11 puts it just in front of the picture's 10.
  shapeCue(scene, root, "fx/cue_coin", {0.3f, 0.55f}, 11, kFlightLayer);
  // Where the coin comes to lie after its hop (its animation).
  GameObject& hit = scene.createObject("Hit", &root);
  hit.transform().setLocalPosition({0.35f, 0.5f, 0.f});
  giftCollider(hit, Gifts::kCoinGiftTag);
  hit.AddComponent<platform::CircleCollider2D>(0.5f).setIsTrigger(true);
  root.AddComponent<CoinGifts>();
  root.AddComponent<platform::Animator>().setController("coin_gift");
  return root;
}

// The bubble's skin (881) lies over the coin (880), and the badge (882) over both so that the skin
// does not cover it. CoinBubble sits on the "Coin" child and is given the name of the flying
// coin's template, which must therefore be registered too.
GameObject& buildBubble(Scene& scene) {
  GameObject& root = scene.createObject(GiftTemplates::kBubbleCoin);
  GameObject& coin = scene.createObject("Coin", &root);
  coin.AddComponent<CoinBubble>().coinToFly = GiftTemplates::kFlyingCoin;
  picture(scene, coin, "Picture", "fx/coin", 0.6f, kFieldLayer, kBubbleOrder);
  shapeCue(scene, coin, "fx/cue_coin", {0.42f, 0.42f}, kBubbleOrder + 2);
  picture(scene, root, "Bubble", "fx/bubble", 1.05f, kFieldLayer, kBubbleOrder + 1);
  GameObject& hit = scene.createObject("Hit", &root);
  giftCollider(hit, Gifts::kBubbleCoinTag);
  hit.AddComponent<platform::CircleCollider2D>(0.6f).setIsTrigger(true);
  root.AddComponent<platform::Animator>().setController("coin_bubble");
  return root;
}

// This is a bare picture with no collider, animator or script, so whatever creates it has to move
// and remove it. Order 20 keeps it in front of a coin gift on the same layer.
GameObject& buildFlyingCoin(Scene& scene) {
  GameObject& root = scene.createObject(GiftTemplates::kFlyingCoin);
  picture(scene, root, "Picture", "fx/coin", 0.6f, kFlightLayer, 20);
  return root;
}

// The order of the tests matters: the elements are looked at only once the value is known to be an
// array of exactly two. A failure leaves by exception, so the return line sees two numbers.
Vec2 readPoint(const content::Fields& f, const nlohmann::json& v, std::string_view key) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) f.fail(key, "must hold [x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

std::int32_t positive(const content::Fields& f, const nlohmann::json& v, std::string_view key) {
  if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 100000) {
    f.fail(key, "must hold whole numbers from 0 to 100000");
  }
  return v.get<std::int32_t>();
}

}  // namespace

std::string GiftTemplates::ammunitionItem(int weaponId) { return fmt::format("GiftItemAmmo{}", weaponId); }
// The argument counts from 0 but the name counts from 1, so 0 gives "GiftItemExplosive1" and 9
// gives "GiftItemExplosive10". Ammunition names carry the weapon id unchanged.
std::string GiftTemplates::explosiveItem(int kind) { return fmt::format("GiftItemExplosive{}", kind + 1); }

// Reads and checks the whole of gifts.json before anything is returned: the caller gets a complete
// layout, or nothing with the reason in `error`. The first failed check ends the reading.
std::optional<GiftLayout> GiftTemplates::readLayout(std::string& error) {
  const auto file = contentRoot() / "gifts.json";
  const auto json = content::readJsonFile(file, error);
  if (!json) return std::nullopt;
  try {
    const content::Fields f(*json, file.string());
    // Any key read further down has to stand in this list as well, spelled exactly the same.
    f.onlyKnown({"comment", "coinGenerationProbabilty", "coinRewardedAmount", "bubbleCoinReward", "coinGiftProbability",
                 "boxAt", "bubblePoints", "coinItem", "ammunitionItems", "explosiveItems"});
    GiftLayout l;
    const auto percent = [&f](std::string_view key, std::int32_t fallback) {
      const std::int32_t v = f.integer(key, fallback);
      if (v < 0 || v > 100) f.fail(key, "must be a percent from 0 to 100");
      return v;
    };
    // The layout's own initial value serves as the fallback, so the defaults for both percentages
    // live in GiftLayout. The fallback goes through the same range check as a value from the file.
    l.coinGenerationProbability = percent("coinGenerationProbabilty", l.coinGenerationProbability);
    l.coinGiftProbability = percent("coinGiftProbability", l.coinGiftProbability);
    // An absent key counts as 10. A key that is present but null is not replaced by the default
    // and fails in positive().
    l.coinRewardedAmount = positive(f, json->value("coinRewardedAmount", nlohmann::json(10)), "coinRewardedAmount");
    l.bubbleCoinReward = positive(f, json->value("bubbleCoinReward", nlohmann::json(10)), "bubbleCoinReward");
    l.coinItem = positive(f, json->value("coinItem", nlohmann::json(10)), "coinItem");
    // The box's place has no default. Testing first gives a readable message, where at() on an
    // absent key would throw an exception that the handler below does not catch.
    if (!f.has("boxAt")) f.fail("boxAt", "is missing");
    l.boxAt = readPoint(f, json->at("boxAt"), "boxAt");
    for (const auto& p : f.array("bubblePoints")) l.bubblePoints.push_back(readPoint(f, p, "bubblePoints"));
    if (l.bubblePoints.empty()) f.fail("bubblePoints", "needs at least one point");
    const auto table = [&](std::string_view key, int first, int last, auto& out, int offset) {
      if (!f.has(key) || !json->at(std::string(key)).is_object()) f.fail(key, "must be an object of counts by id");
      for (const auto& [id, count] : json->at(std::string(key)).items()) {
        int n = 0;
        try {
          // stoi throws on text such as "abc" and on numbers too large for an int, but it accepts
          // "3x" and "03" as 3. The comparison with to_string(n) below turns those away, so two
          // spellings cannot fill the same slot.
          n = std::stoi(id);
        } catch (...) {
          f.fail(key, fmt::format("\"{}\" is no id", id));
        }
        if (n < first || n > last || std::to_string(n) != id)
          f.fail(key, fmt::format("\"{}\" is no id from {} to {}", id, first, last));
        // The range check above must come first, because n is used as an index here. With offset
        // 1, explosive id "3" lands in slot 2; with offset 0, weapon id "3" lands in slot 3.
        out[static_cast<std::size_t>(n - offset)] = positive(f, count, key);
      }
      for (int n = first; n <= last; ++n) {
        // positive() lets a count of 0 through, and this pass refuses it, so every id from first
        // to last ends up with at least 1.
        if (out[static_cast<std::size_t>(n - offset)] == 0) f.fail(key, fmt::format("has no count for {}", n));
      }
    };
    table("ammunitionItems", kFirstAmmoWeapon, kLastWeapon, l.ammunitionItems, 0);
    table("explosiveItems", 1, static_cast<int>(kExplosiveSprites.size()), l.explosiveItems, 1);
    return l;
  } catch (const content::ContentError& e) {
    // Only ContentError becomes a message. Exceptions of the JSON library would pass through,
    // which is why the readers above test types before they convert.
    error = e.message;
    return std::nullopt;
  }
}

// The layout is read before the first registration, so a bad gifts.json registers no template at
// all. The builders run later, when a template is created, so they capture what they need by value
// and never refer to this function's locals.
bool GiftTemplates::registerWith(platform::Engine& engine, std::string& error) {
  const auto layout = readLayout(error);
  if (!layout) return false;
  engine.registerTemplate(kCoinGift, [](Scene& scene) -> GameObject& { return buildCoinGift(scene); });
  engine.registerTemplate(kBubbleCoin, [](Scene& scene) -> GameObject& { return buildBubble(scene); });
  engine.registerTemplate(kFlyingCoin, [](Scene& scene) -> GameObject& { return buildFlyingCoin(scene); });
  const ScreenTexts texts(contentRoot() / "texts" / "options.json");
  // The order of the words is the order of the box's lines: coins, ammunition, explosives. The
  // second argument is the fallback text.
  const std::array<std::string, 3> oddsWords{texts.text("oddsCoins", "Coins"), texts.text("oddsAmmunition", "Ammo"),
                                             texts.text("oddsExplosive", "Explosive")};
  engine.registerTemplate(kGiftBox, [oddsWords](Scene& scene) -> GameObject& { return buildBox(scene, oddsWords); });
  const std::int32_t coins = layout->coinItem;
  engine.registerTemplate(coinItem(), [coins](Scene& scene) -> GameObject& {
    return buildItem(scene, coinItem(), "fx/gift/coins", {}, 0, coins);
  });
  const WeaponCatalog* catalog = WeaponCatalog::get();
  for (int id = kFirstAmmoWeapon; id <= kLastWeapon; ++id) {
    // Without a catalogue the gun's name stays empty, and buildItem then adds no "Gun" child. The
    // name is held as a string of its own, so the builder does not reach into the catalogue later.
    const std::string gun = catalog != nullptr ? catalog->weapon(static_cast<AllWeapons>(id)).gun : std::string{};
    const std::int32_t count = layout->ammunitionItems[static_cast<std::size_t>(id)];
    engine.registerTemplate(ammunitionItem(id), [id, gun, count](Scene& scene) -> GameObject& {
      return buildItem(scene, ammunitionItem(id), "fx/gift/ammo", gun, id, count);
    });
  }
  for (int k = 0; k < static_cast<int>(kExplosiveSprites.size()); ++k) {
    const std::int32_t count = layout->explosiveItems[static_cast<std::size_t>(k)];
    engine.registerTemplate(explosiveItem(k), [k, count](Scene& scene) -> GameObject& {
      // For k = 0 this builds "GiftItemExplosive1" from the first sprite and the first count with
      // kind 1; only the name and the kind are shifted by one.
      return buildItem(scene, explosiveItem(k), kExplosiveSprites[static_cast<std::size_t>(k)], {}, k + 1, count);
    });
  }
  return true;
}

}  // namespace deckguard::screens
