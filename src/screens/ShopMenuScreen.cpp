// SPDX-License-Identifier: MIT
#include "screens/ShopMenuScreen.h"

#include <fmt/format.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "defences/WebShooter.h"
#include "foundation/ContentJson.h"
#include "foundation/ContentRoot.h"
#include "foundation/LoadingManager.h"
#include "foundation/SoundManager.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIRect.h"
#include "player/WeaponCatalog.h"
#include "screens/CaptionLabel.h"
#include "screens/ShipBuilder.h"
#include "shop/Shop.h"
#include "shop/ShopDefences.h"
#include "shop/ShopEssentials.h"
#include "shop/ShopExplosives.h"
#include "shop/ShopSounds.h"
#include "shop/ShopTour.h"
#include "shop/ShopWeapons.h"
#include "shop/ShopWindows.h"
#include "shop/SnappingList.h"

namespace deckguard::screens {

namespace {

using platform::Button;
using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::Label;
using platform::Scene;
using platform::TextAlign;
using platform::UILayout;
using platform::Vec2;

// ---- Layout values (design units, 1920x1080; positions from the parent's centre) ----

constexpr UILayout kFull{.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .sizeDelta = {0.f, 0.f}};
// Mostly opaque dark blue laid over the whole screen behind the info panels and the tour.
constexpr Color kDim{0.02f, 0.05f, 0.1f, 0.62f};
constexpr Color kInk{0.227f, 0.133f, 0.188f, 1.f};
constexpr Color kGold{1.f, 0.824f, 0.247f, 1.f};

// With the origin in the middle of 1920x1080 and y pointing up, this is 100 units in from the left
// edge (-960) and 70 below the top (540).
constexpr Vec2 kHomeAt{-860.f, 470.f};
constexpr Vec2 kRoundButton{120.f, 120.f};
constexpr Vec2 kTitleAt{-420.f, 478.f};
constexpr Vec2 kTitleSize{520.f, 130.f};
// In the order of the counters table in build(), which walks both by the same index.
constexpr std::array<float, 3> kCounterX{300.f, 550.f, 800.f};  // coins, boosts, potions
constexpr float kCounterY = 478.f;
constexpr Vec2 kCounterSize{240.f, 80.f};
constexpr float kTabY = 340.f;
// The tabs stand 370 apart and are 340 wide, which leaves gaps of 30. The order is that of
// ShopWindows' tabs and of the words for them.
constexpr std::array<float, 4> kTabX{-555.f, -185.f, 185.f, 555.f};
constexpr Vec2 kTabSize{340.f, 110.f};

constexpr float kListY = 75.f;
constexpr Vec2 kListSize{1840.f, 350.f};
constexpr Vec2 kEntrySize{380.f, 320.f};
constexpr Vec2 kPictureSize{300.f, 220.f};
// Larger than an entry by 25 on each side, so the frame shows all round the current one.
constexpr Vec2 kFocusSize{430.f, 370.f};
// The arrows reach from 200 to 300 on either side of the centre, just beyond the current entry's
// edge at 190.
constexpr float kArrowX = 250.f;
constexpr Vec2 kArrowSize{100.f, 100.f};

constexpr float kCardY = -240.f;
constexpr Vec2 kCardSize{1760.f, 240.f};
constexpr Vec2 kCardButton{270.f, 116.f};
// The places are 290 apart for buttons 270 wide, leaving gaps of 20. The last one ends at 715 +
// 135 = 850, inside the card's edge at 880.
constexpr float kUpgradeX = 135.f;  // the card's three button places
constexpr float kRefillX = 425.f;
constexpr float kEquipX = 715.f;
constexpr Vec2 kWideButton{540.f, 116.f};
// The wide button runs from 310 to 850, so it lies over the refill and equip places and ends flush
// with the equip button. It can therefore not be shown together with those two.
constexpr float kWideX = 580.f;

constexpr float kSlotsY = -445.f;
constexpr float kFirstSlotX = -540.f;
// Slot n stands at -540 + 180 * (n - 1): slot 1 at -540, slot 4 at 0. With slots 150 wide the gaps
// are 30.
constexpr float kSlotStep = 180.f;
constexpr Vec2 kSlotSize{150.f, 150.f};
constexpr Vec2 kMapAt{740.f, -445.f};

constexpr int kDescriptionLines = 4;

// ---- Words (content/texts/shop.json; a missing or broken file keeps these) ----

struct Words {
  std::string title = "SHOP";
  std::array<std::string, 4> tabs{"Weapons", "Explosives", "Defence", "Essentials"};
  // Words with {} are formats. A translated text has to keep its placeholders, here the amount of
  // ammunition.
  std::string buy = "BUY", upgrade = "UPGRADE", ammo = "AMMO +{}", biggerClip = "BIGGER CLIP", equip = "EQUIP";
  std::string maxLevel = "MAX LEVEL", full = "FULL", maxClip = "MAX CLIP", mounted = "MOUNTED";
  std::string comingSoon = "COMING SOON", notForSale = "Auto Unlock After Level 2";
  // Takes two values, the level reached and the top level, in that order.
  std::string level = "Level {} / {}", unlocksAfter = "Unlocks after", unlocksAt = "Unlocks at";
  std::string arena = "Arena {}", unlockLevel = "Level {}", equipped = "EQUIPPED", play = "PLAY";
  std::string unlockTitle = "New {} Unlocked", info = "ABOUT", close = "OK";
  std::string potions = "REVIVE POTIONS", boosts = "BOOSTS";
  std::vector<std::string> potionsText, boostsText;
  std::string welcome = "Welcome to the shop!", greatStart = "Great Start!", warrior = "All Hail the Warrior!";
  std::string monsters = "Now let's show those Monsters who you are.";
  std::array<std::string, ShopTour::kSteps> hints{};
};

// Starts from the built-in words and replaces them key by key from the file. Trouble with the file
// is logged and the Words are returned regardless, so the shop opens without its text file. A new
// text needs a default in Words, its key in the onlyKnown() list and a read below.
Words readWords() {
  Words w;
  const auto file = contentRoot() / "texts" / "shop.json";
  std::string error;
  const auto json = content::readJsonFile(file, error);
  try {
    // Turns an unreadable file into the same exception a bad entry raises, so one handler reports
    // both.
    if (!json) throw content::ContentError{error};
    const content::Fields f(*json, file.string());
    f.onlyKnown({"comment",     "title",        "tabs",      "buy",      "upgrade",     "ammo",       "biggerClip",
                 "equip",       "maxLevel",     "full",      "maxClip",  "mounted",     "comingSoon", "notForSale",
                 "level",       "unlocksAfter", "unlocksAt", "arena",    "unlockLevel", "equipped",   "play",
                 "unlockTitle", "info",         "close",     "potions",  "potionsText", "boosts",     "boostsText",
                 "welcome",     "greatStart",   "warrior",   "monsters", "hints"});
    // Reads a list of strings. A count of 0 accepts any length, as for the lines of the Essentials
    // boxes; any other count must match exactly.
    auto texts = [&](std::string_view key, std::size_t count) {
      std::vector<std::string> out;
      const nlohmann::json& a = f.array(key);
      if (count != 0 && a.size() != count) f.fail(key, fmt::format("must hold {} texts", count));
      for (const auto& v : a) {
        if (!v.is_string()) f.fail(key, "must hold texts");
        out.push_back(v.get<std::string>());
      }
      return out;
    };
    w.title = f.text("title");
    const auto tabs = texts("tabs", 4);
    // The target array has a fixed size and std::copy does not check it; the exact count demanded
    // above is what keeps a fifth tab from being written past the end. The hints below rely on the
    // same check.
    std::copy(tabs.begin(), tabs.end(), w.tabs.begin());
    w.buy = f.text("buy");
    w.upgrade = f.text("upgrade");
    w.ammo = f.text("ammo");
    w.biggerClip = f.text("biggerClip");
    w.equip = f.text("equip");
    w.maxLevel = f.text("maxLevel");
    w.full = f.text("full");
    w.maxClip = f.text("maxClip");
    w.mounted = f.text("mounted");
    w.comingSoon = f.text("comingSoon");
    w.notForSale = f.text("notForSale");
    w.level = f.text("level");
    w.unlocksAfter = f.text("unlocksAfter");
    w.unlocksAt = f.text("unlocksAt");
    w.arena = f.text("arena");
    w.unlockLevel = f.text("unlockLevel");
    w.equipped = f.text("equipped");
    w.play = f.text("play");
    w.unlockTitle = f.text("unlockTitle");
    w.info = f.text("info");
    w.close = f.text("close");
    w.potions = f.text("potions");
    w.potionsText = texts("potionsText", 0);
    w.boosts = f.text("boosts");
    w.boostsText = texts("boostsText", 0);
    w.welcome = f.text("welcome");
    w.greatStart = f.text("greatStart");
    w.warrior = f.text("warrior");
    w.monsters = f.text("monsters");
    const auto hints = texts("hints", ShopTour::kSteps);
    std::copy(hints.begin(), hints.end(), w.hints.begin());
  } catch (const content::ContentError& e) {
    platform::Log::error("the shop keeps its built-in words: {}", e.message);
  }
  return w;
}

// ---- Small builders ----

Image& image(Scene& scene, GameObject& parent, const char* name, const UILayout& layout, std::string_view sprite) {
  // With an empty sprite name the image is left without a picture; the slot icons, the info
  // panel's icon and the announcement's picture are made that way and filled in later.
  auto& i = platform::uiObject(scene, parent, name, layout).AddComponent<Image>();
  if (!sprite.empty()) i.setSprite(sprite);
  return i;
}

Label& text(Scene& scene, GameObject& parent, const char* name, const UILayout& layout, std::string words, float size,
            TextAlign align = TextAlign::Center) {
  Label& l = captionLabel(scene, parent, name, layout, std::move(words), size);
  l.alignment = align;
  return l;
}

// A button with its look, bound to a handler of the shop.
Button& button(Scene& scene, GameObject& parent, const char* name, const UILayout& layout, std::string_view sprite,
               std::string handler, std::function<void()> action) {
  GameObject& o = platform::uiObject(scene, parent, name, layout);
  o.AddComponent<Image>().setSprite(sprite);
  auto& b = o.AddComponent<Button>();
  // The pressed look where the art has one ("ui/button_green_pressed"); a darker tint otherwise.
  const std::string pressed = std::string(sprite) + "_pressed";
  // With an art folder set, the pressed sprite is requested only if its file exists: "ui/shop/tab"
  // looks for "ui/shop/tab_pressed.svg". With no folder set there is nothing to check against, so
  // the library is asked directly.
  if (platform::SpriteLibrary::artRoot().empty() ||
      std::filesystem::exists(platform::SpriteLibrary::artRoot() / (pressed + ".svg")))
    b.pressedSprite = platform::SpriteLibrary::find(pressed);
  // The handler's name is stored beside the action, and presentCopy() later reads it back to give
  // a copy the same name.
  b.bind(std::move(handler), std::move(action));
  return b;
}

// The name of a card button's caption.
constexpr const char* kCaption = "Caption";

// A card button with a caption above a coin and a price; returns the price label.
Label& priceButton(Scene& scene, GameObject& parent, const char* name, float x, std::string_view sprite,
                   const std::string& caption, std::string handler, std::function<void()> action) {
  // The caption fills the upper half; coin and price share the line below, the coin at -52 and the
  // number at 26. The price label is a direct child of the button, and callers rely on that: they
  // call parent() on the returned label to reach the button.
  Button& b = button(scene, parent, name, {.anchoredPosition = {x, 0.f}, .sizeDelta = kCardButton}, sprite,
                     std::move(handler), std::move(action));
  text(scene, b.gameObject(), kCaption, {.anchoredPosition = {0.f, 24.f}, .sizeDelta = {250.f, 44.f}}, caption, 30.f);
  image(scene, b.gameObject(), "Coin", {.anchoredPosition = {-52.f, -24.f}, .sizeDelta = {44.f, 44.f}},
        "ui/icons/coin");
  return text(scene, b.gameObject(), "Price", {.anchoredPosition = {26.f, -24.f}, .sizeDelta = {130.f, 44.f}}, "0",
              38.f);
}

// A card button with one line (the max marks, Equip).
GameObject& plainButton(Scene& scene, GameObject& parent, const char* name, float x, std::string_view sprite,
                        const std::string& caption, std::string handler, std::function<void()> action) {
  // Has the size and height of a price button, so a "max" mark can stand in exactly the same place
  // as the button it replaces.
  Button& b = button(scene, parent, name, {.anchoredPosition = {x, 0.f}, .sizeDelta = kCardButton}, sprite,
                     std::move(handler), std::move(action));
  text(scene, b.gameObject(), kCaption, {.sizeDelta = {250.f, 60.f}}, caption, 38.f);
  return b.gameObject();
}

// A copy of `original` built on `holder` at the original's place on the screen: the same
// pictures and words, and a press on it presses the original.
GameObject* presentCopy(Scene& scene, GameObject& holder, GameObject& original) {
  const auto* rect = original.GetComponent<platform::UIRect>();
  // Without a UI rect there is no place on the screen to copy, so the caller gets null.
  if (rect == nullptr) return nullptr;
  const platform::Rect r = rect->worldRect();
  // Both anchors sit on the holder's lower-left corner, so the original's world rectangle can be
  // used as the position directly. Centre and size are enough for the outermost object; its own
  // anchors and pivot would refer to a different parent.
  GameObject& copy = platform::uiObject(
      scene, holder, original.name() + "_Presented",
      {.anchorMin = {0.f, 0.f}, .anchorMax = {0.f, 0.f}, .anchoredPosition = r.center(), .sizeDelta = r.size()});
  // A std::function because the lambda has to call itself for the children. It captures itself by
  // reference, which holds since it is used only before presentCopy() returns. The copy is a
  // snapshot: later changes to the original's pictures or words do not reach it.
  std::function<void(const GameObject&, GameObject&)> graphics = [&](const GameObject& from, GameObject& to) {
    if (const auto* i = from.GetComponent<Image>()) {
      auto& c = to.AddComponent<Image>();
      c.sprite = i->sprite;
      c.color = i->color;
      c.type = i->type;
      c.fillAmount = i->fillAmount;
      c.preserveAspect = i->preserveAspect;
    }
    if (const auto* l = from.GetComponent<Label>()) {
      auto& c = to.AddComponent<Label>();
      c.setText(l->text());
      c.fontSize = l->fontSize;
      c.alignment = l->alignment;
      c.color = l->color;
      c.outlineWidth = l->outlineWidth;
      c.outlineColor = l->outlineColor;
    }
    for (const platform::Transform* t : from.transform().children()) {
      const GameObject& child = t->gameObject();
      const auto* childRect = child.GetComponent<platform::UIRect>();
      // A hidden child is left out with everything below it, so the copy shows what the original
      // shows at this moment. Children without a UI rect are left out in the same way.
      if (!child.activeSelf() || childRect == nullptr) continue;
      // Children keep their anchors, pivot and offsets. Since the outer copy has the original's
      // size, these work out to the same places.
      GameObject& made = platform::uiObject(scene, to, child.name(),
                                            {.anchorMin = childRect->anchorMin,
                                             .anchorMax = childRect->anchorMax,
                                             .pivot = childRect->pivot,
                                             .anchoredPosition = childRect->anchoredPosition(),
                                             .sizeDelta = childRect->sizeDelta});
      graphics(child, made);
    }
  };
  graphics(original, copy);
  // Just the outermost object gets a working button; buttons nested inside the original are copied
  // as pictures.
  if (auto* source = original.GetComponent<Button>()) {
    auto& b = copy.AddComponent<Button>();
    b.pressedSprite = source->pressedSprite;
    // A Ref, not a plain pointer: the original may be destroyed while the copy is still on the
    // screen, and a press then does nothing.
    platform::Ref<Button> target(source);
    b.bind(source->handlerName, [target] {
      if (Button* t = target.get()) t->click();
    });
  }
  return &copy;
}

// ---- One catalogue window ----

struct WindowParts {
  GameObject* window = nullptr;
  SnappingList* list = nullptr;
  // Has to be set before buildList(), buildCard() and buildSlots() run, because they write what
  // they make straight into the view's card, lists and slot row.
  ShopCatalogWindow* view = nullptr;
  GameObject* upgradeButton = nullptr;
  // Stays null for the Defences window, which has no refill.
  GameObject* buyAmmoButton = nullptr;
  GameObject* equipButton = nullptr;
};

struct CatalogueHandlers {
  std::string buy, upgrade, refill, info, infoClose;
  // Each action is bound together with its name from the line above. onInfo serves two places: the
  // card's info button and a tap on the entry that is already current.
  std::function<void()> onBuy, onUpgrade, onRefill, onInfo, onInfoClose, onEquip;
  // Receives the number of the close control, which for weapons is one less than the slot's
  // number; see buildSlots().
  std::function<void(int)> onCloseSlot;
};

void buildList(Scene& scene, GameObject& window, WindowParts& parts, const ShopCatalog& catalog, ShopCategory category,
               ShopWindows& windows, const CatalogueHandlers& h) {
  const auto& items = catalog.items(category);
  const std::string prefix{rulesOf(category).windowName};
  // The frame round the current entry (MapBg), behind the list.
  Image& focus = image(scene, window, "MapBg", {.anchoredPosition = {0.f, kListY}, .sizeDelta = kFocusSize},
                       "ui/shop/focus_simple");
  parts.view->card.mapBg = &focus;
  parts.view->card.mapHighlightBg = platform::SpriteLibrary::find("ui/shop/focus_highlight");
  parts.view->card.mapSimpleBg = platform::SpriteLibrary::find("ui/shop/focus_simple");

  GameObject& viewport =
      platform::uiObject(scene, window, "List", {.anchoredPosition = {0.f, kListY}, .sizeDelta = kListSize});
  viewport.AddComponent<Image>().color = Color::clear();  // takes drags between the entries
  viewport.AddComponent<platform::RectMask>();
  const float step = static_cast<float>(SnappingList::kEntrySpacing);
  // The pivot is the content's left end and it starts at the viewport's centre. Entry i is placed
  // step * i from that end, so entry 0 begins in the middle of the list, and entry 2 gets there
  // when the content has moved left by two steps.
  GameObject& content =
      platform::uiObject(scene, viewport, "Content",
                         {.pivot = {0.f, 0.5f}, .sizeDelta = {step * static_cast<float>(items.size()), kEntrySize.y}});
  // A child of the viewport and not of the content, so it keeps its place while the entries slide
  // past.
  GameObject& center = platform::uiObject(scene, viewport, "Center", {.sizeDelta = {10.f, 10.f}});

  auto& list = window.AddComponent<SnappingList>();
  // The cast goes by number, so SnappingList::WindowType and ShopCategory have to list the windows
  // in the same order.
  list.window = static_cast<SnappingList::WindowType>(static_cast<int>(category));
  list.mainScrollPanel = content.GetComponent<platform::UIRect>();
  list.centerOfScrollingPanel = &center;
  list.windows = &windows;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ShopItem& it = items[i];
    const std::string name = fmt::format("{}_Entry{}", prefix, it.id);
    Button& entry = button(scene, content, name.c_str(),
                           {.anchorMin = {0.f, 0.5f},
                            .anchorMax = {0.f, 0.5f},
                            .anchoredPosition = {step * static_cast<float>(i), 0.f},
                            .sizeDelta = kEntrySize},
                           "ui/shop/entry", ShopMenuScreen::kEntryHandler, {});
    // The list works with positions from 0, while the object's name carries the item's id.
    const int index = static_cast<int>(i);
    SnappingList* l = &list;
    std::function<void()> info = h.onInfo;
    // The list is captured as a pointer, and the index and the info action by value, since the
    // entry is pressed long after this loop. A tap on the current entry opens its info; a tap on
    // another, or any tap while tempScroll is set, glides to the tapped entry instead.
    entry.addListener([l, index, info] {
      shopsounds::button();
      if (l->minItemNum == index && !l->tempScroll) {
        if (info) info();  // the current one: its info panel
      } else {
        l->GlideTo(index);
      }
    });
    // Starts with the locked picture; the view gets both looks below and can swap them by index.
    Image& picture = image(scene, entry.gameObject(), "Picture",
                           {.anchoredPosition = {0.f, 22.f}, .sizeDelta = kPictureSize}, it.lockedPicture);
    picture.preserveAspect = true;
    // The picture covers much of the entry; if it took the pointer, presses on it would not be
    // aimed at the button's own image.
    picture.raycastTarget = false;
    text(scene, entry.gameObject(), "Name", {.anchoredPosition = {0.f, -118.f}, .sizeDelta = {350.f, 50.f}}, it.name,
         34.f);
    // These five lists run in parallel: position i stands for the same item in each. An entry that
    // is skipped or added has to be so in all five.
    list.totalItems.push_back(&entry.gameObject());
    list.entryButtons.push_back(&entry);
    parts.view->entryImages.push_back(&picture);
    parts.view->ownedLook.push_back(platform::SpriteLibrary::find(it.picture));
    parts.view->lockedLook.push_back(platform::SpriteLibrary::find(it.lockedPicture));
  }
  auto& scroll = viewport.AddComponent<platform::ScrollView>();
  scroll.content = content.GetComponent<platform::UIRect>();
  scroll.vertical = false;
  // No drift after a drag: the list is told when the drag ends and moves to an entry itself.
  scroll.inertia = false;
  // The first and the last entry must be able to reach the middle, which leaves half the viewport
  // empty; a movement held to the content's edges would not allow that.
  scroll.movement = platform::ScrollView::Movement::Unrestricted;
  scroll.onBeginDrag.emplace_back([l = &list] { l->StartDragging(); });
  scroll.onEndDrag.emplace_back([l = &list] { l->EndDragging(); });

  SnappingList* l = &list;
  Button& previous = button(scene, window, fmt::format("{}_Previous", prefix).c_str(),
                            {.anchoredPosition = {-kArrowX, kListY}, .sizeDelta = kArrowSize}, "ui/button_round_blue",
                            ShopMenuScreen::kPreviousHandler, [l] {
                              shopsounds::button();
                              l->GlideTo(l->minItemNum - 1);
                            });
  image(scene, previous.gameObject(), "Arrow", {.sizeDelta = {64.f, 64.f}}, "ui/shop/arrow_left").raycastTarget = false;
  Button& next = button(scene, window, fmt::format("{}_Next", prefix).c_str(),
                        {.anchoredPosition = {kArrowX, kListY}, .sizeDelta = kArrowSize}, "ui/button_round_blue",
                        ShopMenuScreen::kNextHandler, [l] {
                          shopsounds::button();
                          l->GlideTo(l->minItemNum + 1);
                        });
  image(scene, next.gameObject(), "Arrow", {.sizeDelta = {64.f, 64.f}}, "ui/icons/arrow_right").raycastTarget = false;
  // At the list's ends the arrow that leads nowhere takes the grey look.
  for (Button* arrow : {&previous, &next})
    arrow->disabledSprite = platform::SpriteLibrary::find("ui/button_round_disabled");
  list.previousButton = &previous;
  list.nextButton = &next;
  parts.list = &list;
}

void buildCard(Scene& scene, GameObject& window, WindowParts& parts, ShopCategory category, const Words& w,
               ShopWindows& windows, const CatalogueHandlers& h) {
  // Builds the controls for all states of the card at once: locked, owned, too few coins and fully
  // upgraded. Several lie on the same spot and none is hidden here, so the card has to choose what
  // shows before the player sees it. Controls a category lacks are not made, and this function
  // leaves their fields as they were.
  ShopItemCard& card = parts.view->card;
  GameObject& root =
      platform::uiObject(scene, window, "Card", {.anchoredPosition = {0.f, kCardY}, .sizeDelta = kCardSize});
  // Both backgrounds fill the card, one for an owned item and one for a locked one. They come
  // first so that the rest is drawn over them.
  card.unlockGrungeBg = &image(scene, root, "UnlockGrungeBg", kFull, "ui/shop/card").gameObject();
  card.lockGrungeBg = &image(scene, root, "LockGrungBg", kFull, "ui/shop/card_locked").gameObject();
  card.lockImage =
      &image(scene, root, "LockImage", {.anchoredPosition = {-800.f, 55.f}, .sizeDelta = {72.f, 72.f}}, "ui/icons/lock")
           .gameObject();
  card.itemNameText =
      &text(scene, root, "ItemNameText", {.anchoredPosition = {-470.f, 55.f}, .sizeDelta = {560.f, 70.f}}, "", 52.f,
            TextAlign::Left);
  ShopWindows* wins = &windows;
  Button& info = button(scene, root, "InfoButton", {.anchoredPosition = {-130.f, 55.f}, .sizeDelta = {90.f, 90.f}},
                        "ui/button_round_blue", "ItemsButtonFn", h.onInfo);
  image(scene, info.gameObject(), "Icon", {.sizeDelta = {64.f, 64.f}}, "ui/shop/info").raycastTarget = false;

  // Level: the words and one bar per number of levels.
  card.levelText = &text(scene, root, "LevelText", {.anchoredPosition = {-570.f, -12.f}, .sizeDelta = {380.f, 50.f}},
                         "", 34.f, TextAlign::Left);
  // Defences differ in how many levels they have, so their card carries a bar each for 3, 4 and 5
  // levels on the same spot. The other categories need one bar for kTopLevel; the zeros are
  // skipped in the loop and leave their places in levelBars unset.
  const std::array<int, 3> levels =
      category == ShopCategory::Defences ? std::array<int, 3>{3, 4, 5} : std::array<int, 3>{kTopLevel, 0, 0};
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i] == 0) continue;
    const std::string bgName = category == ShopCategory::Defences ? fmt::format("UpgradeBgImageFor{}", levels[i])
                                                                  : std::string("UpgradeBgImage");
    Image& bg = image(scene, root, bgName.c_str(), {.anchoredPosition = {-530.f, -72.f}, .sizeDelta = {520.f, 48.f}},
                      fmt::format("ui/shop/level_bar_{}", levels[i]));
    // The fill is 504 by 32 in a bar of 520 by 48 and starts 8 units in, which leaves a rim of 8
    // all round. Its left pivot keeps that edge in place.
    Image& fill = image(scene, bg.gameObject(), "UpgradeFillImage",
                        {.anchorMin = {0.f, 0.5f},
                         .anchorMax = {0.f, 0.5f},
                         .pivot = {0.f, 0.5f},
                         .anchoredPosition = {8.f, 0.f},
                         .sizeDelta = {504.f, 32.f}},
                        "ui/shop/level_fill");
    // The level shows through fillAmount, from 0 to 1, and the rect keeps its size. The notches
    // are made after the fill so that they are drawn over it and divide it into levels.
    fill.type = Image::Type::Filled;
    fill.fillAmount = 0.f;
    image(scene, bg.gameObject(), "Notches", kFull, fmt::format("ui/shop/level_notches_{}", levels[i]));
    card.levelBars[i] = {.levels = levels[i], .background = &bg.gameObject(), .fill = &fill};
  }

  // The count of shots or charges.
  if (category != ShopCategory::Defences) {
    Image& bg = image(scene, root, "AmmoCountBg", {.anchoredPosition = {-95.f, -62.f}, .sizeDelta = {230.f, 76.f}},
                      "ui/shop/counter");
    card.ammoCountBg = &bg.gameObject();
    Image& icon = image(scene, bg.gameObject(), "Icon", {.anchoredPosition = {-70.f, 0.f}, .sizeDelta = {58.f, 58.f}},
                        category == ShopCategory::Weapons ? "fx/pellet" : "explosives/dynamite");
    icon.preserveAspect = true;
    card.ammoCountText = &text(scene, bg.gameObject(), "AmmoCountText",
                               {.anchoredPosition = {25.f, 0.f}, .sizeDelta = {140.f, 56.f}}, "0", 40.f);
  }

  // The locked card: how it unlocks, and the buy control or "coming soon".
  GameObject& desc = platform::uiObject(scene, root, "ObjectUnlockDescription",
                                        {.anchoredPosition = {-530.f, -45.f}, .sizeDelta = {620.f, 60.f}});
  // The prefix is aligned right and ends at -75, and the next label begins at -65, so the three
  // labels read as one line even though their texts change separately.
  text(scene, desc, "Prefix", {.anchoredPosition = {-195.f, 0.f}, .sizeDelta = {240.f, 50.f}},
       category == ShopCategory::Defences ? w.unlocksAt : w.unlocksAfter, 32.f, TextAlign::Right);
  card.unlockStageNoText =
      &text(scene, desc, "UnlockStageNoText", {.anchoredPosition = {15.f, 0.f}, .sizeDelta = {160.f, 50.f}}, "", 34.f);
  card.unlockStageNoText->color = kGold;
  card.unlockLevelNoStage = &text(scene, desc, "UnlockLevelNoStage",
                                  {.anchoredPosition = {185.f, 0.f}, .sizeDelta = {170.f, 50.f}}, "", 34.f);
  card.unlockLevelNoStage->color = kGold;
  card.objectUnlockDescription = &desc;

  // One button with two faces: caption, coin and price, or the "not for sale" line laid across the
  // same area. The card keeps a handle to each piece, so it can show one face and hide the other.
  Button& buy =
      button(scene, root,
             category == ShopCategory::Weapons      ? "BuyWeaponButton"
             : category == ShopCategory::Explosives ? "BuyExplosiveButton"
                                                    : "BuyDefenceButton",
             {.anchoredPosition = {kWideX, 0.f}, .sizeDelta = kWideButton}, "ui/button_green", h.buy, h.onBuy);
  buy.disabledSprite = platform::SpriteLibrary::find("ui/button_disabled");
  card.buyButton = &buy.gameObject();
  card.buyControl = &buy;
  card.buyCaption = &text(scene, buy.gameObject(), "Caption",
                          {.anchoredPosition = {-140.f, 4.f}, .sizeDelta = {180.f, 60.f}}, w.buy, 46.f)
                         .gameObject();
  card.buyCoin = &image(scene, buy.gameObject(), "Coin", {.anchoredPosition = {-10.f, 4.f}, .sizeDelta = {56.f, 56.f}},
                        "ui/icons/coin")
                      .gameObject();
  card.buyText = &text(scene, buy.gameObject(), "BuyText",
                       {.anchoredPosition = {120.f, 4.f}, .sizeDelta = {200.f, 60.f}}, "0", 46.f);
  card.notForSaleLabel = &text(scene, buy.gameObject(), "NotForSale",
                               {.anchoredPosition = {0.f, 4.f}, .sizeDelta = {500.f, 60.f}}, w.notForSale, 34.f)
                              .gameObject();
  card.comingSoonButton = &plainButton(scene, root, "CommingSoonButton", kWideX, "ui/button_disabled", w.comingSoon,
                                       "PlayErrorSound", [wins] { wins->PlayErrorSound(); });
  // plainButton() makes the usual 270-unit button. It is widened here to the buy button's size, as
  // it takes the same place, and its caption is widened with it.
  card.comingSoonButton->GetComponent<platform::UIRect>()->sizeDelta = kWideButton;
  card.comingSoonButton->find(kCaption)->GetComponent<platform::UIRect>()->sizeDelta = {500.f, 60.f};

  // The owned card: upgrade, refill, equip.
  auto error = [wins] { wins->PlayErrorSound(); };
  // The upgrade place has three buttons on top of each other: this one, its grey twin for too few
  // coins and the "max" mark. Pressing either of the last two just plays the error sound. The twin
  // has its own price label, so a new price has to be written to both.
  Label& up =
      priceButton(scene, root, "UpgradeButton", kUpgradeX, "ui/button_green", w.upgrade, h.upgrade, h.onUpgrade);
  card.upgradeButton = up.gameObject().parent();
  card.upgradeText = &up;
  // Kept apart from the card as well, because the tour points at this button.
  parts.upgradeButton = card.upgradeButton;
  Label& upShort = priceButton(scene, root, "NoEnoughCoinsUpgradeButton", kUpgradeX, "ui/button_disabled", w.upgrade,
                               "PlayErrorSound", error);
  card.noEnoughCoinsUpgradeButton = upShort.gameObject().parent();
  card.noEnoughCoinsUpgradeText = &upShort;
  card.maxUpgradeButton = &plainButton(scene, root, "MaxUpgradeButton", kUpgradeX, "ui/button_disabled", w.maxLevel,
                                       "PlayErrorSound", error);

  if (category != ShopCategory::Defences) {
    // The words come from content at run time, so fmt cannot check them when compiling, hence
    // fmt::runtime. The card receives the format itself below, together with both captions, to
    // write the real amount.
    const std::string ammoCaption = fmt::format(fmt::runtime(w.ammo), "");
    Label& ammo =
        priceButton(scene, root, "BuyAmmoButton", kRefillX, "ui/button_orange", ammoCaption, h.refill, h.onRefill);
    card.buyAmmoButton = ammo.gameObject().parent();
    card.buyAmmoText = &ammo;
    parts.buyAmmoButton = card.buyAmmoButton;
    Label& ammoShort = priceButton(scene, root, "NoEnoughCoinsAmmoButton", kRefillX, "ui/button_disabled", ammoCaption,
                                   "PlayErrorSound", error);
    card.noEnoughCoinsAmmoButton = ammoShort.gameObject().parent();
    card.noEnoughCoinsAmmoText = &ammoShort;
    for (Label* price : {&ammo, &ammoShort}) {
      GameObject* b = price->gameObject().parent();
      // Place 0 is the caption of the working button, place 1 that of its grey twin.
      card.ammoCaptions[price == &ammo ? 0 : 1] = b->find(kCaption)->GetComponent<Label>();
    }
    card.ammoFormat = w.ammo;
    card.maxAmmoButton =
        &plainButton(scene, root, "MaxAmmoButton", kRefillX, "ui/button_disabled", w.full, "PlayErrorSound", error);
  }
  if (category == ShopCategory::Weapons) {
    // The bigger clip shares the refill place and also the refill action, so both buttons end in
    // the same onRefill call and the weapons window has to tell the two cases apart.
    Label& clip =
        priceButton(scene, root, "BiggerClipButton", kRefillX, "ui/button_orange", w.biggerClip, h.refill, h.onRefill);
    card.biggerClipButton = clip.gameObject().parent();
    card.biggerClipText = &clip;
    Label& clipShort = priceButton(scene, root, "NoEnoughCoinsBiggerClipButton", kRefillX, "ui/button_disabled",
                                   w.biggerClip, "PlayErrorSound", error);
    card.noEnoughCoinsBiggerClipButton = clipShort.gameObject().parent();
    card.noEnoughCoinsBiggerClipText = &clipShort;
    card.maxClipButton =
        &plainButton(scene, root, "MaxClipButton", kRefillX, "ui/button_disabled", w.maxClip, "PlayErrorSound", error);
  }
  if (category == ShopCategory::Defences) {
    // A plain image, not a button, so a press on it runs nothing. It uses the refill place, which
    // is free on a defence's card. The tick stands at 425 - 90 = 335, inside its left end, and the
    // caption is moved 30 to the right to make room.
    Image& mounted = image(scene, root, "MountedButton",
                           {.anchoredPosition = {kRefillX, 0.f}, .sizeDelta = kCardButton}, "ui/button_blue");
    text(scene, mounted.gameObject(), "Caption", {.anchoredPosition = {30.f, 0.f}, .sizeDelta = {190.f, 60.f}},
         w.mounted, 32.f);
    card.mountedButton = &mounted.gameObject();
    card.tickImage = &image(scene, root, "TickImage",
                            {.anchoredPosition = {kRefillX - 90.f, 0.f}, .sizeDelta = {64.f, 64.f}}, "ui/shop/tick")
                          .gameObject();
  }
  card.equipButton =
      &plainButton(scene, root, "EquipButton", kEquipX, "ui/button_blue", w.equip, "EquipButtonFn", h.onEquip);
  parts.equipButton = card.equipButton;

  // The card gets the formats rather than finished texts, as the numbers change with the item
  // shown.
  card.levelFormat = w.level;
  card.arenaFormat = w.arena;
  card.unlockLevelFormat = w.unlockLevel;
}

void buildSlots(Scene& scene, GameObject& window, WindowParts& parts, ShopCategory category, const Words& w,
                const CatalogueHandlers& h) {
  ShopSlotRow& row = parts.view->slotRow;
  row.equipSprite = platform::SpriteLibrary::find("ui/shop/slot_filled");
  row.emptySprite = platform::SpriteLibrary::find("ui/shop/slot_empty");
  // In the weapons window slot 1 is special: it always has the filled look at the start and cannot
  // be emptied. The loop below tests this flag together with n == 1.
  row.shotgunSlot = category == ShopCategory::Weapons;
  text(scene, window, "Equipped", {.anchoredPosition = {-775.f, kSlotsY}, .sizeDelta = {300.f, 60.f}}, w.equipped,
       40.f);
  const std::string prefix{rulesOf(category).keyPrefix};
  for (int n = 1; n <= rulesOf(category).slotCount; ++n) {
    GameObject& slot = platform::uiObject(
        scene, window, fmt::format("{}Slot{}", prefix, n),
        {.anchoredPosition = {kFirstSlotX + kSlotStep * static_cast<float>(n - 1), kSlotsY}, .sizeDelta = kSlotSize});
    Image& frame = slot.AddComponent<Image>();
    frame.sprite = row.shotgunSlot && n == 1 ? row.equipSprite : row.emptySprite;
    // The slot's close control (weapon slot 1 has none).
    GameObject* close = nullptr;
    if (!(row.shotgunSlot && n == 1)) {
      // Close controls are numbered without the fixed weapon slot: weapon slot 2 has control 1 and
      // slot 3 has control 2. In the other windows slot and control have the same number.
      const int control = row.shotgunSlot ? n - 1 : n;
      // Copied out of `h`, which belongs to the caller and is gone once the screen is built; a
      // reference captured in the button's action would dangle.
      auto onClose = h.onCloseSlot;
      Button& b = button(scene, slot, fmt::format("{}Slot{}Close", prefix, n).c_str(),
                         {.anchoredPosition = {62.f, 62.f}, .sizeDelta = {60.f, 60.f}}, "ui/shop/close_small",
                         "EquipSlotCloseBtn", [onClose, control] { onClose(control); });
      close = &b.gameObject();
      // Hidden while the slot is empty; the row keeps the control and can show it.
      close->SetActive(false);
    }
    Image& icon = image(scene, slot, fmt::format("EquipSlot{}_Icon", n).c_str(), {.sizeDelta = {128.f, 96.f}}, "");
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    // Fully transparent as long as there is no picture, because an image without a sprite is drawn
    // as a plain rectangle in its colour.
    icon.color = Color::clear();
    // closeControl is null for the fixed weapon slot, so code that shows or hides the controls has
    // to test it.
    row.slots.push_back({.object = &slot, .frame = &frame, .icon = &icon, .closeControl = close});
  }
}

void buildInfoPanel(Scene& scene, GameObject& overlay, ShopCatalogWindow& view, std::string_view prefix, const Words& w,
                    const std::string& closeHandler, std::function<void()> onClose) {
  // Placed on the overlay canvas and not in its window, so it lies above the tabs and the card. It
  // does not go away with the window's active flag; it has its own.
  GameObject& panel = platform::uiObject(scene, overlay, fmt::format("{}_ItemInfoPanel", prefix), kFull);
  panel.AddComponent<platform::Panel>();
  GameObject& bg = platform::uiObject(scene, panel, "PanelBg", kFull);
  bg.AddComponent<Image>().color = kDim;
  GameObject& box = platform::uiObject(scene, panel, "Box", {.sizeDelta = {1000.f, 640.f}});
  box.AddComponent<Image>().setSprite("ui/shop/info_panel");
  GameObject& ribbon =
      platform::uiObject(scene, box, "Header", {.anchoredPosition = {0.f, 305.f}, .sizeDelta = {640.f, 150.f}});
  ribbon.AddComponent<Image>().setSprite("ui/panel_header");
  view.info.itemNameInfoPanelText = &text(scene, ribbon, "ItemNameInfoPanelText",
                                          {.anchoredPosition = {0.f, 10.f}, .sizeDelta = {500.f, 80.f}}, "", 50.f);
  Image& icon = image(scene, box, "ItemIcon", {.anchoredPosition = {0.f, 110.f}, .sizeDelta = kPictureSize}, "");
  icon.preserveAspect = true;
  view.info.itemIcon = &icon;
  // The lines are 44 apart, centred at -40, -84, -128 and -172. The last one ends at -194, just
  // above the close button's top edge at -210, so a fifth line would run into it.
  for (int i = 0; i < kDescriptionLines; ++i) {
    Label& line =
        text(scene, box, fmt::format("ItemDescriptionText{}", i + 1).c_str(),
             {.anchoredPosition = {0.f, -40.f - 44.f * static_cast<float>(i)}, .sizeDelta = {880.f, 44.f}}, "", 32.f);
    line.outlineWidth = 0.f;
    line.color = kInk;
    view.info.itemDescriptionText.push_back(&line);
  }
  GameObject* panelObject = &panel;
  Button& close = button(scene, box, "Close", {.anchoredPosition = {0.f, -262.f}, .sizeDelta = {260.f, 104.f}},
                         "ui/button_green", closeHandler, std::move(onClose));
  // Hiding the panel is added beside the window's own close action, so it happens whatever that
  // action does.
  close.addListener([panelObject] { panelObject->SetActive(false); });
  text(scene, close.gameObject(), "Caption", {.sizeDelta = {240.f, 70.f}}, w.close, 44.f);
  view.info.itemInfoPanel = &panel;
  view.info.panelBg = &bg;
  // Hidden once it is complete; the view holds the panel and opens it.
  panel.SetActive(false);
}

void buildEssentials(Scene& scene, GameObject& window, const Words& w) {
  auto& essentials = window.AddComponent<ShopEssentials>();
  struct Box {
    float x;
    const std::string* title;
    const char* icon;
    const std::vector<std::string>* lines;
    // Points at the Label pointer inside ShopEssentials, so the loop can fill potionsCount or
    // boostsCount without knowing which one it has.
    platform::Label** count;
  };
  for (const Box& b : {Box{-420.f, &w.potions, "ui/shop/potion_big", &w.potionsText, &essentials.potionsCount},
                       Box{420.f, &w.boosts, "ui/shop/boost_big", &w.boostsText, &essentials.boostsCount}}) {
    // The sign of x tells the two boxes apart: -420 is Potions, 420 is Boosts.
    GameObject& box = platform::uiObject(scene, window, b.x < 0.f ? "Potions" : "Boosts",
                                         {.anchoredPosition = {b.x, -60.f}, .sizeDelta = {760.f, 470.f}});
    box.AddComponent<Image>().setSprite("ui/shop/essential");
    GameObject& ribbon =
        platform::uiObject(scene, box, "Header", {.anchoredPosition = {0.f, 225.f}, .sizeDelta = {560.f, 130.f}});
    ribbon.AddComponent<Image>().setSprite("ui/panel_header");
    text(scene, ribbon, "Title", {.anchoredPosition = {0.f, 10.f}, .sizeDelta = {440.f, 70.f}}, *b.title, 40.f);
    image(scene, box, "Icon", {.anchoredPosition = {-150.f, 75.f}, .sizeDelta = {170.f, 170.f}}, b.icon);
    *b.count = &text(scene, box, "Count", {.anchoredPosition = {120.f, 75.f}, .sizeDelta = {260.f, 120.f}}, "x0", 90.f);
    // The number of lines is up to the text file. The box ends 235 below its centre and line i
    // stands at -45 - 38 * i, so five lines fit: the fifth is centred at -197 and ends at -217.
    for (std::size_t i = 0; i < b.lines->size(); ++i) {
      Label& line = text(scene, box, "Line",
                         {.anchoredPosition = {0.f, -45.f - 38.f * static_cast<float>(i)}, .sizeDelta = {700.f, 40.f}},
                         (*b.lines)[i], 30.f);
      line.outlineWidth = 0.f;
      line.color = kInk;
    }
  }
}

// ---- The tour's overlay ----

struct TourTarget {
  Vec2 pointer;  // where the pointer points from (it points down)
  Vec2 hint;     // the hint's place
};

// One entry per tour step, in the order of the steps, the hints' texts and the targets in build().
// For the first step the pointer stands at (135, -110) and its hint at (135, 0). The tabs have
// their hints below them, since 240 above a tab would be 580, beyond the screen's top edge at 540.
constexpr std::array<TourTarget, ShopTour::kSteps> kTourTargets{{
    {{kUpgradeX, kCardY + 130.f}, {kUpgradeX, kCardY + 240.f}},            // the weapon card's upgrade
    {{kTabX[1], kTabY + 130.f}, {kTabX[1], kTabY - 150.f}},                // the Explosives tab
    {{kRefillX, kCardY + 130.f}, {kRefillX, kCardY + 240.f}},              // the explosive card's ammunition
    {{kTabX[2], kTabY + 130.f}, {kTabX[2], kTabY - 150.f}},                // the Defence tab
    {{kTabX[3], kTabY + 130.f}, {kTabX[3] - 100.f, kTabY - 150.f}},        // the Essentials tab
    {{kEquipX, kCardY + 130.f}, {kEquipX - 160.f, kCardY + 240.f}},        // the machine gun's Equip
    {{kMapAt.x, kMapAt.y + 132.f}, {kMapAt.x - 160.f, kMapAt.y + 240.f}},  // the level-map button
}};

// Makes the dimmed panel, the bubble for the general messages and one full-screen object per step
// with its pointer and hint. Everything starts hidden; ShopTour receives the pieces and decides
// which step shows. The targets are used only to make the presenters.
void buildTour(Scene& scene, GameObject& canvas, ShopTour& tour, const Words& w,
               const std::array<GameObject*, ShopTour::kSteps>& targets) {
  GameObject& panel = platform::uiObject(scene, canvas, "TutorialPanel", kFull);
  GameObject& bg = platform::uiObject(scene, panel, "TutorialBG", kFull);
  bg.AddComponent<Image>().color = kDim;
  GameObject& instruction = platform::uiObject(scene, panel, "DefaultInstruction",
                                               {.anchoredPosition = {0.f, 60.f}, .sizeDelta = {1100.f, 170.f}});
  instruction.AddComponent<Image>().setSprite("ui/shop/bubble");
  tour.instructionText = &text(scene, instruction, "Text", {.sizeDelta = {1040.f, 90.f}}, w.welcome, 44.f);
  tour.instructionText->outlineWidth = 0.f;
  tour.instructionText->color = kInk;
  instruction.SetActive(false);
  for (int i = 0; i < ShopTour::kSteps; ++i) {
    GameObject& step = platform::uiObject(scene, panel, fmt::format("Tutorial{}", i), kFull);
    const TourTarget& t = kTourTargets[static_cast<std::size_t>(i)];
    // Pointer and hint let presses through, so they cannot cover the control they point at.
    image(scene, step, "Pointer", {.anchoredPosition = t.pointer, .sizeDelta = {110.f, 130.f}}, "ui/shop/pointer")
        .raycastTarget = false;
    text(scene, step, "Hint", {.anchoredPosition = t.hint, .sizeDelta = {620.f, 70.f}},
         w.hints[static_cast<std::size_t>(i)], 46.f)
        .raycastTarget = false;
    step.SetActive(false);
    tour.tutorials[static_cast<std::size_t>(i)] = &step;
    // A step without a target gets no presenter, which leaves its place in tour.presenters unset.
    if (GameObject* target = targets[static_cast<std::size_t>(i)]) {
      platform::Ref<GameObject> original(target);
      Scene* s = &scene;
      // The copy is made when the tour calls the presenter, not now, so it shows the control's
      // pictures and prices of that moment. The result is null if the original has been destroyed
      // by then.
      tour.presenters[static_cast<std::size_t>(i)] = [s, original](GameObject& holder) -> GameObject* {
        GameObject* o = original.get();
        return o != nullptr ? presentCopy(*s, holder, *o) : nullptr;
      };
    }
  }
  tour.tutorialPanel = &panel;
  tour.tutorialBG = &bg;
  tour.defaultInstruction = &instruction;
  // The bubble's texts are handed over as strings, because one label shows them in turn.
  tour.welcomeText = w.welcome;
  tour.greatStartText = w.greatStart;
  tour.warriorText = w.warrior;
  tour.monstersText = w.monsters;
  panel.SetActive(false);
}

// ---- The announcement ----

void buildUnlockPanel(Scene& scene, GameObject& overlay, ShopWindows& windows, const Words& w) {
  // Built once and reused for each unlocked item: title, name and picture are left empty here, and
  // ShopWindows holds the labels and the image to fill them.
  GameObject& root = platform::uiObject(scene, overlay, "ItemUnlockPanel", kFull);
  root.AddComponent<platform::Panel>();
  root.AddComponent<Image>().color = Color{0.02f, 0.05f, 0.1f, 0.45f};
  image(scene, root, "Rays", {.anchoredPosition = {0.f, 40.f}, .sizeDelta = {1150.f, 1150.f}}, "ui/shop/rays")
      .raycastTarget = false;
  GameObject& panel = platform::uiObject(scene, root, "Panel", {.sizeDelta = {900.f, 640.f}});
  Image& panelImage = panel.AddComponent<Image>();
  panelImage.setSprite("ui/panel");
  GameObject& title =
      platform::uiObject(scene, panel, "Title", {.anchoredPosition = {0.f, 300.f}, .sizeDelta = {720.f, 150.f}});
  title.AddComponent<Image>().setSprite("ui/panel_header");
  windows.itemUnlockTitle =
      &text(scene, title, "Caption", {.anchoredPosition = {0.f, 10.f}, .sizeDelta = {600.f, 80.f}}, "", 44.f);
  windows.itemUnlockName =
      &text(scene, panel, "Name", {.anchoredPosition = {0.f, -190.f}, .sizeDelta = {800.f, 90.f}}, "", 64.f);
  windows.itemUnlockName->color = kGold;
  // A child of the root and not of the panel, so the two can move apart. It is made after the
  // panel and is therefore drawn over it.
  Image& picture = image(scene, root, "iUP", {.anchoredPosition = {0.f, 30.f}, .sizeDelta = {420.f, 308.f}}, "");
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  windows.itemUnlockPanel = &root;
  windows.itemUnlockPanelImage = &panelImage;
  windows.iUP = &picture.gameObject();
  windows.iUPImage = &picture;
  windows.unlockTitleFormat = w.unlockTitle;
  auto& animator = root.AddComponent<platform::Animator>();
  // A missing controller is reported, and the screen is still built.
  if (!animator.setController("shop_unlock")) platform::Log::error("the shop's announcement has no animation");
  auto& events = platform::AnimationEventReceiver::of(root);
  ShopWindows* wins = &windows;
  // The names have to match the events in the animation exactly. They are how the animation, once
  // it has played that far, hands control back to ShopWindows.
  events.bind("CloseUnlockItemPanel", [wins] { wins->CloseUnlockItemPanel(); });
  events.bind("CloseItem", [wins] { wins->CloseItem(); });
  root.SetActive(false);
}

// ---- The screen ----

const Words& words() {
  // Read at the first opening of the shop and kept for the process, so opening it again does not
  // touch the file.
  static const Words w = readWords();
  return w;
}

}  // namespace

// Collects the numbers the shop shows from the code and content that the battle uses, so the two
// cannot drift apart.
ShopCatalog::BattleValues ShopMenuScreen::battleValues() {
  ShopCatalog::BattleValues v;
  // Without a weapon catalogue the damages keep the values BattleValues starts with.
  if (const WeaponCatalog* weapons = WeaponCatalog::get()) {
    // Ids count from 1 to kWeaponCount and serve as the index too, so place 0 of the array is not
    // written.
    for (int id = 1; id <= kWeaponCount; ++id)
      v.weaponDefaultDamage[static_cast<std::size_t>(id)] = weapons->weapon(static_cast<AllWeapons>(id)).defaultDamage;
  }
  const DefenceLayout& ship = defenceLayout();
  // The cast drops any fraction; the default bonus of 150 comes through unchanged.
  v.lifebuoyBonus = static_cast<int>(ship.lifebuoyBonus);
  // The same list that registerShipTemplates() walks, so the shop's number of levels matches the
  // number of bomb templates.
  v.bombShooterLevels = static_cast<int>(ship.bombs.size());
  v.webShooterLevels = WebShooter::kReachLevels;
  return v;
}

const ShopCatalog* ShopMenuScreen::catalog(std::string& error) {
  // Content, read once and never changed.
  struct Loaded {
    std::optional<ShopCatalog> catalog;
    std::string error;
  };
  // The result is kept whether or not it worked: after a failure each later call reports the same
  // error without reading again. `error` is written only on failure. The returned pointer leads
  // into this static object and stays valid for the process.
  static const Loaded loaded = [] {
    Loaded l;
    l.catalog = ShopCatalog::load(contentRoot() / "shop", battleValues(), l.error);
    return l;
  }();
  if (!loaded.catalog) error = loaded.error;
  return loaded.catalog ? &*loaded.catalog : nullptr;
}

// On failure the screen is not registered and `error` holds the reason. The registered function
// captures the catalogue's pointer, which is sound because catalog() keeps the object for the
// process; the function itself runs when the engine opens the screen.
bool ShopMenuScreen::registerWith(platform::Engine& engine, std::string& error) {
  const ShopCatalog* c = catalog(error);
  if (c == nullptr) return false;
  engine.registerScreen(kName, [c](Scene& scene) { build(scene, *c); });
  return true;
}

// Builds the whole shop in one pass and wires it by pointers: managers first, then header and
// tabs, the windows, the announcement and last the tour. The order matters, since each step uses
// objects of the earlier ones: makeWindow() fills in the tabs, and the tour needs the buttons
// inside the windows. Three canvases set the depth: the shop itself, the overlay at 10 and the
// tour at 20.
void ShopMenuScreen::build(Scene& scene, const ShopCatalog& catalog) {
  const Words& w = words();
  SoundManager::create(scene);
  LoadingManager::create(scene);
  Scene::BuildScope scope(scene);
  scene.createObject("Main Camera").AddComponent<platform::Camera>();

  // The screen's managers, on one object that stays active.
  GameObject& managers = scene.createObject("ShopManagers");
  Shop& shop = managers.AddComponent<Shop>();
  shop.catalog = &catalog;
  ShopWindows& windows = managers.AddComponent<ShopWindows>();
  ShopTour& tour = managers.AddComponent<ShopTour>();
  // Windows and tour know each other, so both must exist before either pointer is set.
  windows.shop = &shop;
  windows.tour = &tour;
  tour.windows = &windows;
  tour.catalog = &catalog;

  GameObject& canvas = scene.createObject("Shop_Canvas");
  canvas.AddComponent<platform::Canvas>();
  image(scene, canvas, "Backdrop", kFull, "ui/shop/backdrop");

  // Header: home, title, counters.
  ShopWindows* wins = &windows;
  Shop* shopPtr = &shop;
  Button& home = button(scene, canvas, "Home", {.anchoredPosition = kHomeAt, .sizeDelta = kRoundButton},
                        "ui/button_round_blue", "MainMenuButtonFn", [wins] { wins->MainMenuButtonFn(); });
  // Leaving takes two calls: the bound action goes to the windows, and this listener tells the
  // Shop. The level-map button below does the same.
  home.addListener([shopPtr] { shopPtr->ShopExitButton(); });
  image(scene, home.gameObject(), "Icon", {.sizeDelta = {76.f, 76.f}}, "ui/icons/home").raycastTarget = false;
  GameObject& title =
      platform::uiObject(scene, canvas, "Title", {.anchoredPosition = kTitleAt, .sizeDelta = kTitleSize});
  title.AddComponent<Image>().setSprite("ui/panel_header");
  text(scene, title, "Caption", {.anchoredPosition = {0.f, 10.f}, .sizeDelta = {420.f, 80.f}}, w.title, 64.f);
  // Coins, boosts, potions: the same order as kCounterX, and the three assignments after the loop
  // pick the labels by these positions.
  const std::array<std::pair<const char*, const char*>, 3> counters{{{"TotalCoinsText", "ui/icons/coin"},
                                                                     {"TotalBoostText", "ui/icons/boost"},
                                                                     {"TotalPotionsText", "ui/icons/potion"}}};
  std::array<Label*, 3> counterLabels{};
  for (std::size_t i = 0; i < counters.size(); ++i) {
    Image& frame = image(scene, canvas, "Counter",
                         {.anchoredPosition = {kCounterX[i], kCounterY}, .sizeDelta = kCounterSize}, "ui/shop/counter");
    image(scene, frame.gameObject(), "Icon", {.anchoredPosition = {-88.f, 0.f}, .sizeDelta = {70.f, 70.f}},
          counters[i].second);
    counterLabels[i] = &text(scene, frame.gameObject(), counters[i].first,
                             {.anchoredPosition = {22.f, 0.f}, .sizeDelta = {160.f, 60.f}}, "0", 40.f);
  }
  shop.totalCoinsText = counterLabels[0];
  shop.totalBoostText = counterLabels[1];
  shop.totalPotionsText = counterLabels[2];

  // Tabs.
  for (std::size_t i = 0; i < windows.tabs.size(); ++i) {
    ShopWindows::Tab& t = windows.tabs[i];
    // Copied into a string of its own because the tab's action captures it by value and passes it
    // to WindowSelection(), which selects by name.
    const std::string name{t.name};
    Button& b = button(scene, canvas, name.c_str(), {.anchoredPosition = {kTabX[i], kTabY}, .sizeDelta = kTabSize},
                       "ui/shop/tab", "WindowSelection", [wins, name] { wins->WindowSelection(name); });
    text(scene, b.gameObject(), "Caption", {.anchoredPosition = {0.f, -4.f}, .sizeDelta = {310.f, 70.f}}, w.tabs[i],
         42.f);
    // The tab keeps its image and both looks, so selecting it is a matter of swapping the sprite.
    // The tour also reaches the tab's object through this image.
    t.image = b.gameObject().GetComponent<Image>();
    t.selectedSprite = platform::SpriteLibrary::find("ui/shop/tab_selected");
    t.simpleSprite = platform::SpriteLibrary::find("ui/shop/tab");
  }

  // The overlay canvas for the info panels and the announcement, above the windows.
  GameObject& overlay = scene.createObject("Shop_Overlay");
  overlay.AddComponent<platform::Canvas>().sortingOrder = 10;

  // The three catalogue windows.
  std::array<WindowParts, 3> parts{};
  // The steps depend on each other. The view is stored in the parts first, because the builders
  // write into it, and the list can be given to the view and the tab only after buildList() has
  // made it. The category's number picks both the place in `parts` and the tab, so categories and
  // tabs have to stay in the same order.
  auto makeWindow = [&](ShopCategory category, ShopCatalogWindow& view, GameObject& window,
                        const CatalogueHandlers& h) {
    WindowParts& p = parts[static_cast<std::size_t>(category)];
    p.window = &window;
    p.view = &view;
    view.shop = &shop;
    view.windows = &windows;
    view.tour = &tour;
    buildList(scene, window, p, catalog, category, windows, h);
    buildCard(scene, window, p, category, w, windows, h);
    buildSlots(scene, window, p, category, w, h);
    view.list = p.list;
    buildInfoPanel(scene, overlay, view, rulesOf(category).windowName, w, h.infoClose, h.onInfoClose);
    ShopWindows::Tab& t = windows.tabs[static_cast<std::size_t>(category)];
    t.window = &window;
    t.list = p.list;
  };
  {
    GameObject& window = platform::uiObject(scene, canvas, "WeaponsWindow", kFull);
    // The window's logic sits on the window object itself. The handlers below capture `m` by
    // reference, which binds them to the component and not to this local name, so they remain good
    // after the block ends for as long as the window exists.
    ShopWeapons& m = window.AddComponent<ShopWeapons>();
    windows.weapons = &m;
    makeWindow(ShopCategory::Weapons, m.view, window,
               {.buy = "BuyWeaponButtonFn",
                .upgrade = "UpgradeButtonOnEachWeapon",
                .refill = "BuyAmmoButtonOnEachWeapon",
                .info = "ItemsButtonFn",
                .infoClose = "ItemCloseBtn",
                .onBuy = [&m] { m.BuyWeaponButtonFn(); },
                .onUpgrade = [&m] { m.UpgradeButtonOnEachWeapon(); },
                .onRefill = [&m] { m.BuyAmmoButtonOnEachWeapon(); },
                .onInfo = [&m] { m.ItemsButtonFn(); },
                .onInfoClose = [&m] { m.ItemCloseBtn(); },
                .onEquip = [&m] { m.EquipButtonFn(); },
                .onCloseSlot = [&m](int n) { m.EquipSlotCloseBtn(n); }});
    // Only possible after makeWindow(), which sets view.list. The list calls this so that the card
    // follows the current entry.
    m.view.list->refreshCard = [&m] { m.ManageInfo(); };
    // Each window is hidden once built; selecting a tab shows the right one.
    window.SetActive(false);
  }
  {
    GameObject& window = platform::uiObject(scene, canvas, "ExplosivesWindow", kFull);
    ShopExplosives& m = window.AddComponent<ShopExplosives>();
    windows.explosives = &m;
    makeWindow(ShopCategory::Explosives, m.view, window,
               {.buy = "BuyExplosiveButtonFn",
                .upgrade = "UpgradeButtonOnEachExplosive",
                .refill = "BuyAmmoButtonOnEachExplosives",
                .info = "ItemsButtonFn",
                .infoClose = "ItemsCloseBtn",
                .onBuy = [&m] { m.BuyExplosiveButtonFn(); },
                .onUpgrade = [&m] { m.UpgradeButtonOnEachExplosive(); },
                .onRefill = [&m] { m.BuyAmmoButtonOnEachExplosives(); },
                .onInfo = [&m] { m.ItemsButtonFn(); },
                .onInfoClose = [&m] { m.ItemsCloseBtn(); },
                .onEquip = [&m] { m.EquipButtonFn(); },
                .onCloseSlot = [&m](int n) { m.EquipSlotCloseBtn(n); }});
    m.view.list->refreshCard = [&m] { m.ManageInfo(); };
    window.SetActive(false);
  }
  {
    GameObject& window = platform::uiObject(scene, canvas, "DefenceWindow", kFull);
    ShopDefences& m = window.AddComponent<ShopDefences>();
    windows.defences = &m;
    // The refill name and action are left empty. buildCard() makes no refill button for this
    // category, so the empty function is not bound to anything.
    makeWindow(ShopCategory::Defences, m.view, window,
               {.buy = "BuyDefenceButtonFn",
                .upgrade = "UpgradeButtonOnEachDefence",
                .refill = "",
                .info = "ItemsButtonFn",
                .infoClose = "ItemCloseBtn",
                .onBuy = [&m] { m.BuyDefenceButtonFn(); },
                .onUpgrade = [&m] { m.UpgradeButtonOnEachDefence(); },
                .onRefill = {},
                .onInfo = [&m] { m.ItemsButtonFn(); },
                .onInfoClose = [&m] { m.ItemCloseBtn(); },
                .onEquip = [&m] { m.EquipButtonFn(); },
                .onCloseSlot = [&m](int n) { m.EquipSlotCloseBtn(n); }});
    m.view.list->refreshCard = [&m] { m.ManageInfo(); };
    // The upgrade hint: the bomb shooter's next upgrade at a tap.
    GameObject& hint =
        platform::uiObject(scene, window, "DefenceTutPanel",
                           {.anchoredPosition = {kUpgradeX, kCardY + 122.f}, .sizeDelta = {360.f, 70.f}});
    // Two buttons on the same spot, one for each of the first two upgrades, with a price label
    // each. Both run the ordinary upgrade action. They and the panel round them start hidden, so
    // the panel and one of the buttons have to be switched on for the hint to show.
    for (int level = 1; level <= 2; ++level) {
      Button& b = button(scene, hint, level == 1 ? "DefenceTutFirstUpgradeBtn" : "DefenceTutSecUpgradeBtn",
                         {.sizeDelta = {360.f, 70.f}}, "ui/button_orange", "UpgradeButtonOnEachDefence",
                         [&m] { m.UpgradeButtonOnEachDefence(); });
      text(scene, b.gameObject(), "Caption", {.anchoredPosition = {-60.f, 2.f}, .sizeDelta = {200.f, 50.f}}, w.upgrade,
           28.f);
      Label& price = text(scene, b.gameObject(), "Price",
                          {.anchoredPosition = {105.f, 2.f}, .sizeDelta = {100.f, 50.f}}, "0", 30.f);
      image(scene, b.gameObject(), "Coin", {.anchoredPosition = {45.f, 2.f}, .sizeDelta = {36.f, 36.f}},
            "ui/icons/coin");
      (level == 1 ? m.defenceTutFirstUpgradeBtn : m.defenceTutSecondUpgradeBtn) = &b.gameObject();
      (level == 1 ? m.defenceTutFirstPrice : m.defenceTutSecondPrice) = &price;
      b.gameObject().SetActive(false);
    }
    hint.SetActive(false);
    m.defenceTutPanel = &hint;
    window.SetActive(false);
  }
  {
    GameObject& window = platform::uiObject(scene, canvas, "EssentialsWindow", kFull);
    buildEssentials(scene, window, w);
    // The Essentials tab has no items to scroll, so it is given a window but no list. It is wired
    // here because makeWindow() handles just the three catalogue categories.
    windows.tabs[3].window = &window;
    window.SetActive(false);
  }

  // Leaving for the level map, with the tour's pulse.
  Button& map = button(scene, canvas, "LevelMapButton", {.anchoredPosition = kMapAt, .sizeDelta = {320.f, 132.f}},
                       "ui/button_orange", "GotoLevelSelection", [wins] { wins->GotoLevelSelection(); });
  map.addListener([shopPtr] { shopPtr->ShopExitButton(); });
  image(scene, map.gameObject(), "Icon", {.anchoredPosition = {-90.f, 4.f}, .sizeDelta = {84.f, 84.f}}, "ui/icons/map")
      .raycastTarget = false;
  text(scene, map.gameObject(), "Caption", {.anchoredPosition = {40.f, 4.f}, .sizeDelta = {200.f, 80.f}}, w.play, 52.f);
  auto& mapAnimator = map.gameObject().AddComponent<platform::Animator>();
  // Set only when the controller loads; otherwise the field is left alone and the button simply
  // does not pulse.
  if (mapAnimator.setController("shop_map_button")) windows.mapButtonAnim = &mapAnimator;

  // Made after the info panels on the same canvas, so the announcement is drawn over any of them.
  buildUnlockPanel(scene, overlay, windows, w);

  GameObject& tourCanvas = scene.createObject("Shop_Tour");
  tourCanvas.AddComponent<platform::Canvas>().sortingOrder = 20;
  // One target per tour step: the weapon's upgrade, a tab, the explosive's ammunition, two more
  // tabs, the weapon's Equip and the map button. The map button holds the place of the three tab
  // steps until the loop below puts the tabs in.
  const std::array<GameObject*, ShopTour::kSteps> targets{
      parts[0].upgradeButton, &map.gameObject(),    parts[1].buyAmmoButton, &map.gameObject(),
      &map.gameObject(),      parts[0].equipButton, &map.gameObject()};
  std::array<GameObject*, ShopTour::kSteps> presented = targets;
  // The tab steps present their tabs.
  for (std::size_t i = 0; i < windows.tabs.size(); ++i) {
    // A tab without an image gives null, and buildTour() then makes no presenter for that step.
    // The first tab has no step of its own, so i == 0 changes nothing.
    GameObject* tabObject = windows.tabs[i].image != nullptr ? &windows.tabs[i].image->gameObject() : nullptr;
    if (i == 1) presented[ShopTour::ExplosivesTabStep] = tabObject;
    if (i == 2) presented[ShopTour::DefenceTabStep] = tabObject;
    if (i == 3) presented[ShopTour::EssentialsTabStep] = tabObject;
  }
  // Called last, when the buttons it is to present exist.
  buildTour(scene, tourCanvas, tour, w, presented);
}

}  // namespace deckguard::screens
