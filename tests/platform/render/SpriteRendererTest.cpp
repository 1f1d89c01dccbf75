// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"

using namespace platform;

namespace {
// Checks how sprite and text renderers turn their settings and their object's transform into draw
// items. An enabled renderer on an active object is listed in the RenderRegistry, and collect()
// asks the listed ones to fill a DrawList. Collecting replaces what the list held, so the tests
// use one list again and again and count its items after each change. The registry keeps renderers
// in the order of enabling, which the last test checks through many removals and returns.
constexpr float kEps = 1e-4f;
}

TEST(SpriteRenderer, SubmitsItsSpriteAtTheWorldTransform) {
  Engine engine;
  // The sprite must be in the library before setSprite() names it, because an unknown name leaves
  // the renderer without a sprite.
  const Sprite* box = SpriteLibrary::add("test/renderer/box", {2.f, 1.f}, {0.25f, 0.f});
  GameObject& parent = engine.scene().createObject("Rig");
  parent.transform().setPosition({1.f, 2.f});
  parent.transform().setEulerZ(30.f);
  // The scale sits on the parent, so the item's size and mirroring have to come from the whole
  // chain: 2 * 2 = 4 wide and 1 * 1.5 = 1.5 high.
  parent.transform().setLocalScale({2.f, -1.5f, 1.f});
  GameObject& part = engine.scene().createObject("Arm", &parent);
  part.transform().setLocalPosition({0.5f, 0.f});
  auto& r = part.AddComponent<SpriteRenderer>();
  r.setSprite("test/renderer/box");
  r.setSortingLayer("MonsterLayer2");
  r.setSortingOrder(7);
  r.setColor({1.f, 0.5f, 0.25f, 0.8f});
  r.flipX = true;

  DrawList list;
  RenderRegistry::collect(list);
  ASSERT_EQ(list.items().size(), 1u);
  const DrawItem& item = list.items()[0];
  EXPECT_EQ(item.kind, DrawKind::Sprite);
  EXPECT_EQ(item.space, DrawSpace::World);
  EXPECT_EQ(item.sprite, box);
  // Taken from the transform itself, so this checks that the renderer passes the position on, not
  // the transform's arithmetic.
  const Vec3 world = part.transform().position();
  EXPECT_NEAR(item.position.x, world.x, kEps);
  EXPECT_NEAR(item.position.y, world.y, kEps);
  // The mirrored y scale must not leak into the angle; the item carries it in flipY.
  EXPECT_NEAR(item.angle, 30.f, kEps);
  // Sprite size times the lossy scale; the negative y scale mirrors instead.
  EXPECT_NEAR(item.size.x, 4.f, kEps);
  EXPECT_NEAR(item.size.y, 1.5f, kEps);
  // The two flips have different sources: x from the renderer's own flag, y from the parent's
  // negative scale.
  EXPECT_TRUE(item.flipX);
  EXPECT_TRUE(item.flipY);
  EXPECT_EQ(item.pivot, (Vec2{0.25f, 0.f}));
  // The layer is a fixed index here, so a layer put in before MonsterLayer2 changes this number.
  EXPECT_EQ(item.layer, 3);
  EXPECT_EQ(r.sortingLayerName(), "MonsterLayer2");
  EXPECT_EQ(item.order, 7);
  EXPECT_EQ(item.tint, (Color{1.f, 0.5f, 0.25f, 0.8f}));

  // A pivot override wins over the sprite's; flipping a mirrored axis restores it.
  r.pivot = Vec2{1.f, 1.f};
  r.flipY = true;
  RenderRegistry::collect(list);
  ASSERT_EQ(list.items().size(), 1u);
  EXPECT_EQ(list.items()[0].pivot, (Vec2{1.f, 1.f}));
  EXPECT_FALSE(list.items()[0].flipY);
}

TEST(SpriteRenderer, DrawsOnlyWhileEnabledActiveAliveAndWithASprite) {
  Engine engine;
  SpriteLibrary::add("test/renderer/dot", {1.f, 1.f});
  GameObject& o = engine.scene().createObject("Dot");
  auto& r = o.AddComponent<SpriteRenderer>();
  DrawList list;
  // Collects afresh and counts, so an item from an earlier call can't hide that the renderer has
  // stopped drawing.
  const auto drawn = [&list] {
    RenderRegistry::collect(list);
    return list.items().size();
  };

  EXPECT_EQ(drawn(), 0u) << "no sprite yet";
  r.setSprite("test/renderer/dot");
  EXPECT_EQ(drawn(), 1u);
  o.SetActive(false);
  EXPECT_EQ(drawn(), 0u);
  o.SetActive(true);
  EXPECT_EQ(drawn(), 1u);
  r.setEnabled(false);
  EXPECT_EQ(drawn(), 0u);
  r.setEnabled(true);
  EXPECT_EQ(drawn(), 1u);

  LogCapture log;
  // An unknown name clears the sprite; the old one doesn't stay on screen.
  r.setSprite("test/renderer/missing");
  EXPECT_EQ(r.sprite(), nullptr);
  EXPECT_EQ(drawn(), 0u);
  r.setSprite("test/renderer/dot");

  Destroy(o);
  EXPECT_EQ(drawn(), 1u) << "a destroyed object answers until the end of the frame";
  // One step ends the frame and completes the destruction. After it the registry is asked, but o
  // and r are not touched.
  engine.step(1.0 / 60.0);
  EXPECT_EQ(drawn(), 0u);
}

TEST(SpriteRenderer, UnknownSortingLayerWarnsAndUsesDefault) {
  Engine engine;
  GameObject& o = engine.scene().createObject("Thing");
  auto& r = o.AddComponent<SpriteRenderer>();
  // Starting from another known layer shows that the bad name moves the renderer to Default, and
  // doesn't just leave it where it was.
  r.setSortingLayer("FrontMostLayer");
  LogCapture log;
  r.setSortingLayer("FrontmostLayer");
  EXPECT_EQ(r.sortingLayerName(), "Default");
  EXPECT_TRUE(log.contains("FrontmostLayer"));
}

TEST(TextRenderer, DrawsItsLineAtTheObjectWithTheOutlineBehind) {
  Engine engine;
  GameObject& o = engine.scene().createObject("Coins");
  o.transform().setPosition({3.f, -1.f});
  auto& t = o.AddComponent<TextRenderer>();
  t.setSortingLayer("FrontMostLayer");
  t.sortingOrder = 4;
  t.color = {1.f, 0.8f, 0.f, 1.f};
  t.outlineWidth = 0.03f;

  DrawList list;
  RenderRegistry::collect(list);
  EXPECT_TRUE(list.items().empty());  // nothing to say yet

  t.setText("+20");
  RenderRegistry::collect(list);
  ASSERT_EQ(list.items().size(), 1u) << "the outline is the text item's own";
  // Refers into the list, so it is read before the next collect() refills it.
  const DrawItem& front = list.items().back();
  EXPECT_EQ(front.kind, DrawKind::Text);
  EXPECT_EQ(front.space, DrawSpace::World);
  EXPECT_EQ(front.layer, sortingLayerIndex("FrontMostLayer"));
  EXPECT_EQ(front.order, 4);
  EXPECT_EQ(*front.text, "+20");
  EXPECT_EQ(front.position, (Vec2{3.f, -1.f}));
  EXPECT_EQ(front.tint, t.color);
  EXPECT_FLOAT_EQ(front.outlineWidth, 0.03f);
  EXPECT_EQ(front.outlineColor, t.outlineColor);

  o.SetActive(false);
  RenderRegistry::collect(list);
  EXPECT_TRUE(list.items().empty());
}

TEST(RenderRegistry, KeepsTheEnableOrderThroughManyRemovalsAndReturns) {
  // Removals leave holes that are closed in batches; the order of what is left, and of what
  // comes back, must stay the order of enabling, and nothing removed may still be walked.
  Engine engine;
  SpriteLibrary::add("test/registry/dot", {1.f, 1.f}, {0.5f, 0.5f});
  constexpr int kCount = 300;  // several times the holes kept before a batch closes them
  std::vector<SpriteRenderer*> renderers;
  for (int i = 0; i < kCount; ++i) {
    // Enabled as they are created, so the registry's order starts out equal to the index order.
    auto& r = engine.scene().createObject("Dot").AddComponent<SpriteRenderer>();
    r.setSprite("test/registry/dot");
    renderers.push_back(&r);
  }
  // Off: every renderer whose index is not a multiple of 3; then the multiples of 9 off too
  // and every fifth of the first group back on, at the end of the order.
  for (int i = 0; i < kCount; ++i) {
    if (i % 3 != 0) renderers[static_cast<std::size_t>(i)]->setEnabled(false);
  }
  // Of the 100 multiples of 3 still on, this takes out 34, which leaves 66: 3, 6, 12, 15 and so
  // on.
  for (int i = 0; i < kCount; i += 9) renderers[static_cast<std::size_t>(i)]->setEnabled(false);
  std::vector<const Renderer*> expected;
  for (int i = 0; i < kCount; ++i) {
    if (i % 3 == 0 && i % 9 != 0) expected.push_back(renderers[static_cast<std::size_t>(i)]);
  }
  for (int i = 1; i < kCount; i += 5) {
    // Multiples of 3 are passed over: the ones still on would keep their old place, not move to
    // the end. Of the 60 indices visited 20 are skipped, so 40 renderers come back as 1, 11, 16,
    // 26 and so on.
    if (i % 3 == 0) continue;
    renderers[static_cast<std::size_t>(i)]->setEnabled(true);
    expected.push_back(renderers[static_cast<std::size_t>(i)]);
  }
  // Compares pointers and order, 66 + 40 = 106 entries, so a hole, a duplicate or a renderer back
  // in its old place would show.
  EXPECT_EQ(RenderRegistry::all(), expected);
  DrawList list;
  RenderRegistry::collect(list);
  EXPECT_EQ(list.items().size(), expected.size());
}
