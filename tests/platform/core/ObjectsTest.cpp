// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace platform;
using testing_support::countOf;
using testing_support::indexOf;
using testing_support::Journal;
using testing_support::Recorder;

namespace {
constexpr double kFrame = 1.0 / 60.0;
}

// Covers lookup by slash-separated path and by tag, then the way a child's world values are built
// from its parent's.
TEST(Objects, HierarchyFindsByPathAndTagAndComposesTransforms) {
  Engine engine;
  Scene& scene = engine.scene();
  GameObject& root = scene.createObject("Root");
  GameObject& child = scene.createObject("Child", &root);
  GameObject& leaf = scene.createObject("Leaf", &child);
  leaf.setTag("Monster");

  EXPECT_EQ(scene.find("Root/Child/Leaf"), &leaf);
  EXPECT_EQ(scene.find("Root/Nope"), nullptr);
  EXPECT_EQ(scene.FindWithTag("Monster"), &leaf);
  EXPECT_EQ(leaf.parent(), &child);
  EXPECT_EQ(root.transform().childCount(), 1);

  root.transform().setPosition({2.f, 1.f});
  root.transform().setLocalScale({2.f, 2.f, 1.f});
  root.transform().setEulerZ(90.f);
  child.transform().setLocalPosition({1.f, 0.f});
  const Vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 2.f, 1e-5f);  // (1,0) scaled by 2 and turned 90° is (0,2), plus (2,1)
  EXPECT_NEAR(p.y, 3.f, 1e-5f);
  // The child has no turn of its own, so all 90 degrees come from the root.
  EXPECT_NEAR(child.transform().eulerZ(), 90.f, 1e-4f);

  // Re-parenting keeps the world position by default.
  child.transform().SetParent(nullptr);
  EXPECT_NEAR(child.transform().position().x, 2.f, 1e-5f);
  EXPECT_NEAR(child.transform().position().y, 3.f, 1e-5f);
  // The child leaves its old parent's list within SetParent, without waiting for a frame.
  EXPECT_EQ(root.transform().childCount(), 0);
}

TEST(Objects, KeptWorldValuesFollowEveryChangeUpTheChain) {
  // World values are kept between changes; each way of changing a transform or one of its
  // parents must reach the values read below it, and they must equal a fresh walk of the chain.
  Engine engine;
  Scene& scene = engine.scene();
  GameObject& root = scene.createObject("Root");
  GameObject& mid = scene.createObject("Mid", &root);
  GameObject& leaf = scene.createObject("Leaf", &mid);
  GameObject& other = scene.createObject("Other");
  leaf.transform().setLocalPosition({1.f, 0.f, 0.f});
  // Works out the leaf's world values from local ones and compares them with what the leaf
  // reports. Reading them also fills the kept values, so every change that follows meets values
  // that are already stored and must be renewed.
  const auto expectFresh = [&](const char* after) {
    const Transform& t = leaf.transform();
    const Vec3 walked = mid.transform().transformPoint(t.localPosition());
    // The comparison is exact, so the kept value has to come from the same arithmetic as the walk,
    // not just land close to it.
    EXPECT_EQ(t.position(), walked) << after;
    Vec3 scale = t.localScale();
    Quat rotation = t.localRotation();
    for (const Transform* p = t.parent(); p != nullptr; p = p->parent()) {
      scale = Vec3::scale(p->localScale(), scale);
      // The parent's turn goes on the left because the walk climbs from the leaf towards the root,
      // and the order matters when rotations are multiplied.
      rotation = p->localRotation() * rotation;
    }
    EXPECT_EQ(t.lossyScale(), scale) << after;
    EXPECT_EQ(t.rotation(), rotation) << after;
  };
  expectFresh("nothing");
  root.transform().setLocalPosition({2.f, 3.f, 0.f});
  expectFresh("the root moved");
  mid.transform().setLocalEulerZ(90.f);
  expectFresh("the middle turned");
  root.transform().setLocalScale({2.f, 0.5f, 1.f});
  expectFresh("the root scaled");
  mid.transform().setPosition({-1.f, 4.f, 0.f});
  expectFresh("the middle was placed in the world");
  root.transform().setRotation(Quat::fromZ(30.f));
  expectFresh("the root was turned in the world");
  other.transform().setLocalPosition({10.f, 0.f, 0.f});
  // Passing false keeps the local values, so the leaf's world position jumps with the new parent
  // instead of staying put.
  mid.transform().SetParent(&other.transform(), false);
  expectFresh("the middle moved under another parent");
  other.transform().setLocalPosition({-5.f, 1.f, 0.f});
  expectFresh("the new parent moved");
  // The root is no longer above the leaf, so this move must not show in its world values.
  root.transform().setLocalPosition({7.f, 7.f, 0.f});
  expectFresh("the old parent moved");
}

// Switching an object off hides it from the tag search only; code that holds its path can still
// reach it to switch it on again.
TEST(Objects, InactiveObjectsAreNotFoundByTagButAreByPath) {
  Engine engine;
  GameObject& o = engine.scene().createObject("Hidden");
  o.setTag("Wave");
  o.SetActive(false);
  EXPECT_EQ(engine.scene().FindWithTag("Wave"), nullptr);
  EXPECT_EQ(engine.scene().find("Hidden"), &o);
}

TEST(Objects, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesRefs) {
  Journal j;  // outlives the engine, whose teardown still calls hooks
  Engine engine;
  GameObject& parent = engine.scene().createObject("P");
  GameObject& kid = engine.scene().createObject("K", &parent);
  parent.AddComponent<Recorder>(j, "p");
  auto& kr = kid.AddComponent<Recorder>(j, "k");
  Ref<GameObject> parentRef(parent);
  Ref<Recorder> kidRef(kr);

  // Calls Destroy from inside an Update, so that the rest of that frame can be checked with the
  // target already marked.
  struct Killer : Component {
    GameObject* target = nullptr;
    bool answered = false;
    void Update() override {
      if (!target) return;
      Destroy(*target);
      // Still answers for the rest of the frame.
      answered = target->name() == "P" && target->destroyPending();
      // Cleared so that later frames do not touch an object that has gone by then.
      target = nullptr;
    }
  };
  auto& killer = engine.scene().createObject("killer").AddComponent<Killer>();
  // The target is still null in this frame; it only lets the components start, so that the kill
  // happens in an ordinary frame.
  engine.step(kFrame);
  killer.target = &parent;
  engine.step(kFrame);

  EXPECT_TRUE(killer.answered);
  EXPECT_FALSE(parentRef);
  // Only the parent was destroyed, yet the child's component went with it and its reference
  // emptied too.
  EXPECT_FALSE(kidRef);
  EXPECT_EQ(countOf(j, "p.OnDestroy"), 1);
  EXPECT_EQ(countOf(j, "k.OnDestroy"), 1);
  // The child is disabled once, not a second time for its parent.
  EXPECT_EQ(countOf(j, "k.OnDisable"), 1);
  // The frame in which Destroy was called still ran LateUpdate on the doomed objects.
  EXPECT_LT(indexOf(j, "p.LateUpdate"), indexOf(j, "p.OnDestroy"));
  EXPECT_EQ(engine.scene().find("P"), nullptr);
  // Only the killer is left.
  EXPECT_EQ(engine.scene().objectCount(), 1u);
}

TEST(Objects, RefsStayDeadWhenTheirSlotIsReused) {
  Engine engine;
  Ref<GameObject> old(engine.scene().createObject("a"));
  // The object is destroyed and the frame run to its end before the next one is made, so its slot
  // is free to be taken again.
  Destroy(*old);
  engine.step(kFrame);
  GameObject& fresh = engine.scene().createObject("b");
  EXPECT_FALSE(old);
  EXPECT_TRUE(Ref<GameObject>(fresh));
  // A dead reference must not equal one to the new object, even if both name the same slot;
  // otherwise old holders would act on a stranger.
  EXPECT_FALSE(old == Ref<GameObject>(fresh));
}

TEST(Objects, DestroyingAComponentLeavesItsObject) {
  Journal j;  // outlives the engine, whose teardown still calls hooks
  Engine engine;
  GameObject& o = engine.scene().createObject("o");
  auto& r = o.AddComponent<Recorder>(j, "r");
  Destroy(r);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);  // pending components are not found
  engine.step(kFrame);
  EXPECT_EQ(countOf(j, "r.OnDestroy"), 1);
  // After the frame the component is out of the object's list, while the object itself can still
  // be found.
  EXPECT_TRUE(o.components().empty());
  EXPECT_EQ(engine.scene().find("o"), &o);
}

TEST(Objects, DeactivationDisablesTheSubtreeAndFirstActivationAwakens) {
  Journal j;  // outlives the engine, whose teardown still calls hooks
  Engine engine;
  GameObject& root = engine.scene().createObject("root");
  GameObject& kid = engine.scene().createObject("kid", &root);
  kid.AddComponent<Recorder>(j, "kid");
  root.SetActive(false);
  EXPECT_FALSE(kid.activeInHierarchy());
  // The kid's own switch is still on; it is inactive only through its parent, which is why it
  // comes back without being switched on itself.
  EXPECT_TRUE(kid.activeSelf());
  EXPECT_EQ(countOf(j, "kid.OnDisable"), 1);

  // A component added to an inactive object waits for activation to wake up.
  GameObject& sleeper = engine.scene().createObject("sleeper", &root);
  sleeper.AddComponent<Recorder>(j, "sleeper");
  engine.step(kFrame);
  EXPECT_EQ(countOf(j, "sleeper.Awake"), 0);
  EXPECT_EQ(countOf(j, "kid.Update"), 0);

  root.SetActive(true);
  // The wake-up happens inside SetActive: both hooks have run before the next step.
  EXPECT_EQ(countOf(j, "sleeper.Awake"), 1);
  EXPECT_EQ(countOf(j, "sleeper.OnEnable"), 1);
  // The first OnEnable came when the component was added, the second from this activation. Awake
  // belongs to the first activation only.
  EXPECT_EQ(countOf(j, "kid.OnEnable"), 2);
  engine.step(kFrame);
  // The step taken while the root was inactive gave no Update, so this is the first.
  EXPECT_EQ(countOf(j, "kid.Update"), 1);
}

TEST(Objects, DisabledComponentGetsNoUpdatesButItsObjectStaysActive) {
  Journal j;  // outlives the engine, whose teardown still calls hooks
  Engine engine;
  GameObject& o = engine.scene().createObject("o");
  auto& r = o.AddComponent<Recorder>(j, "r");
  engine.step(kFrame);
  r.setEnabled(false);
  engine.step(kFrame);
  // Only the step before disabling counts. OnDisable and OnEnable follow setEnabled at once, with
  // no step in between.
  EXPECT_EQ(countOf(j, "r.Update"), 1);
  EXPECT_EQ(countOf(j, "r.OnDisable"), 1);
  r.setEnabled(true);
  EXPECT_EQ(countOf(j, "r.OnEnable"), 2);
}

TEST(Templates, InstantiateBuildsTheWholeTreeBeforeAwake) {
  Engine engine;
  struct Finder : Component {
    bool sawChild = false;
    // The template adds this component before it makes the gun, so the gun is found only if Awake
    // is held back until the template's function has returned.
    void Awake() override { sawChild = gameObject().find("Gun") != nullptr; }
  };
  engine.registerTemplate("Soldier", [](Scene& s) -> GameObject& {
    GameObject& root = s.createObject("Soldier");
    root.AddComponent<Finder>();
    s.createObject("Gun", &root);
    return root;
  });
  GameObject& parent = engine.scene().createObject("Field");
  // The parent stands away from the origin so that world and local positions differ: at world (1,
  // 2) the soldier is at local (-9, 2).
  parent.transform().setPosition({10.f, 0.f});
  GameObject& a = Instantiate("Soldier", {1.f, 2.f}, Quat::fromZ(30.f), &parent);
  EXPECT_TRUE(a.GetComponent<Finder>()->sawChild);
  EXPECT_EQ(a.parent(), &parent);
  EXPECT_NEAR(a.transform().position().x, 1.f, 1e-5f);  // world position as given
  EXPECT_NEAR(a.transform().eulerZ(), 30.f, 1e-4f);
  EXPECT_EQ(a.templateName(), "Soldier");

  // Instantiating from an existing object gives a separate one that carries the same template
  // name.
  GameObject& twin = engine.Instantiate(a, {3.f, 0.f}, Quat{});
  EXPECT_EQ(twin.templateName(), "Soldier");
  EXPECT_NE(&twin, &a);
}

TEST(Templates, UnknownNameLogsAndReturnsAnEmptyObject) {
  Engine engine;
  // The capture has to exist before the call, as it holds only lines logged during its life.
  LogCapture log;
  GameObject& o = Instantiate("NoSuchThing");
  EXPECT_EQ(o.name(), "NoSuchThing");
  EXPECT_TRUE(log.contains("no template named \"NoSuchThing\""));
}
