// Callback order and object lifetime rules of the world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace pf {
namespace {

std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public Component {
  PF_COMPONENT(Recorder)
 public:
  std::string id = "r";
  int value = 0;
  static void Describe(TypeBuilder<Recorder>& t) {
    t.Field("id", &Recorder::id).Field("value", &Recorder::value).Op("Ping", &Recorder::Ping);
  }
  void Ping(int v) { Journal().push_back(id + ".Ping(" + std::to_string(v) + ")"); }
  void Awake() override { Journal().push_back(id + ".Awake(" + std::to_string(value) + ")"); }
  void OnEnable() override { Journal().push_back(id + ".OnEnable"); }
  void Start() override { Journal().push_back(id + ".Start"); }
  void Update() override { Journal().push_back(id + ".Update"); }
  void FixedUpdate() override { Journal().push_back(id + ".FixedUpdate"); }
  void OnDisable() override { Journal().push_back(id + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(id + ".OnDestroy"); }
};

// Creates another recorder during its first Update and destroys it in its second.
class Spawner : public Component {
  PF_COMPONENT(Spawner)
 public:
  ObjectHandle child;
  int updates = 0;
  void Update() override {
    ++updates;
    if (updates == 1) {
      child = scene::CreateObject("spawned");
      child->AddComponent<Recorder>()->id = "late";  // Awake ran inside AddComponent with id "r"
    } else if (updates == 2) {
      scene::Destroy(child);
      Journal().push_back(std::string("marked valid=") + (child.valid() ? "1" : "0"));
    }
  }
};

class Linker : public Component {
  PF_COMPONENT(Linker)
 public:
  ObjectHandle inner, outer;
  Ref<Recorder> rec;
  static void Describe(TypeBuilder<Linker>& t) {
    t.Field("inner", &Linker::inner).Field("outer", &Linker::outer).Field("rec", &Linker::rec);
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  test::TestWorld w;
};

TEST_F(LifecycleTest, OrderOfCallbacksOverFirstFrames) {
  w->clock().SetFixedDeltaTime(1.0f / 60.0f);
  ObjectHandle o = w.Create("a");
  auto* r = w.Add<Recorder>(o);
  r->id = "a";
  w.Frame();
  w.Frame();
  // Awake ran inside AddComponent, before the id was set. Physics steps come before the start
  // pass, so a component has its first FixedUpdate in the frame after its Start.
  std::vector<std::string> want = {"r.Awake(0)", "r.OnEnable",    "a.Start",
                                   "a.Update",   "a.FixedUpdate", "a.Update"};
  EXPECT_EQ(Journal(), want);
}

TEST_F(LifecycleTest, ObjectsCreatedAndDestroyedDuringAFrame) {
  w->clock().SetFixedDeltaTime(10.0f);  // no physics steps in this test
  ObjectHandle s = w.Create("spawner");
  auto* sp = w.Add<Spawner>(s);
  w.Frame();  // spawner creates "late": Awake/OnEnable at once, Start in the same frame's pass
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake(0)", "r.OnEnable", "late.Start"}));
  Journal().clear();
  ObjectHandle child = sp->child;
  // The spawner updates first and marks "late": its callbacks stop at once (no Update this
  // frame), and it is freed at the end of the frame.
  w.Frame();
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"marked valid=1", "late.OnDisable", "late.OnDestroy"}));
  EXPECT_FALSE(child.valid());
  Journal().clear();
  w.Frame();
  EXPECT_TRUE(Journal().empty());
}

TEST_F(LifecycleTest, HandlesAfterDestroyAndSlotReuse) {
  ObjectHandle a = w.Create("a");
  auto ref = RefTo(w.Add<Recorder>(a));
  ObjectHandle child = w.Create("child", a);
  EXPECT_TRUE(a.valid() && ref.valid() && child.valid());
  scene::Destroy(a);
  EXPECT_TRUE(a.valid()) << "marked objects exist until the end of the frame";
  EXPECT_TRUE(a->destroyed());
  w.Frame();
  EXPECT_FALSE(a.valid());
  EXPECT_FALSE(ref.valid());
  EXPECT_FALSE(child.valid()) << "children go with their parent";
  ObjectHandle b = w.Create("b");
  EXPECT_EQ(b.index() == a.index() || b.index() == child.index(), true) << "slots are reused";
  EXPECT_FALSE(a.valid()) << "a reused slot has a new generation";
  EXPECT_FALSE(ObjectHandle().valid());
  scene::Destroy(a);  // destroying a stale handle is harmless
  scene::Destroy(b);
  scene::Destroy(b);  // and twice
  w.Frame();
  EXPECT_FALSE(b.valid());
}

// The roots (what searches by path start from) follow every create, re-parent and free, and stay
// in creation order however an object became a root.
TEST_F(LifecycleTest, RootsFollowCreationReparentingAndFreeing) {
  auto names = [] {
    std::string out;
    for (ObjectHandle h : scene::Roots()) out += h->name() + " ";
    return out;
  };
  ObjectHandle a = w.Create("a"), b = w.Create("b"), c = w.Create("c", a);
  EXPECT_EQ(names(), "a b ");
  EXPECT_TRUE(scene::Find("a/c").valid());
  c->SetParent(ObjectHandle());
  EXPECT_EQ(names(), "a b c ");
  EXPECT_FALSE(scene::Find("a/c").valid());
  a->SetParent(b);
  EXPECT_EQ(names(), "b c ");
  EXPECT_TRUE(scene::Find("b/a").valid());
  scene::Destroy(b);
  EXPECT_EQ(names(), "b c ") << "marked objects stay until the end of the frame";
  w.Frame();
  EXPECT_EQ(names(), "c ");
  w.Create("d");
  EXPECT_EQ(names(), "c d ");
  EXPECT_TRUE(scene::Find("d").valid());
}

// A static registration that outlives its world (as in tests that each build one) must not find an
// object or a component of another type in the next world's same slot.
TEST(WorldHandles, HandlesOfAnEarlierWorldResolveToNothing) {
  Ref<Recorder> staleRef;
  ObjectHandle staleObject;
  {
    test::TestWorld first;
    staleObject = first.Create("a");
    staleRef = RefTo(first.Add<Recorder>(staleObject));
    ASSERT_TRUE(staleRef.valid());
  }
  test::TestWorld second;
  ObjectHandle b = second.Create("b");
  second.Add<Linker>(b);
  ASSERT_EQ(staleObject.index(), b.index()) << "the new world reuses the same first slot";
  EXPECT_FALSE(staleObject.valid());
  EXPECT_FALSE(staleRef.valid());
  EXPECT_EQ(staleRef.get(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
  ObjectHandle a = w.Create("a");
  scene::Destroy(a, 1.0f);
  w->clock().SetTimeScale(0.0f);
  w.Seconds(5.0);
  EXPECT_TRUE(a.valid()) << "no game time passes at time scale 0";
  w->clock().SetTimeScale(0.5f);
  w.Seconds(1.9);
  EXPECT_TRUE(a.valid());
  w.Seconds(0.2);
  EXPECT_FALSE(a.valid());
}

TEST_F(LifecycleTest, ActivationDrivesEnableDisableAndFirstAwake) {
  ObjectHandle parent = w.Create("p");
  parent->SetActive(false);
  ObjectHandle c = w.Create("c", parent);
  auto* r = w.Add<Recorder>(c);
  r->id = "c";
  EXPECT_TRUE(Journal().empty()) << "no Awake while inactive in the hierarchy";
  parent->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"c.Awake(0)", "c.OnEnable"}));
  Journal().clear();
  parent->SetActive(false);
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_TRUE(c->activeSelf());
  w.Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"c.OnDisable"}))
      << "inactive: no Start, no Update";
  Journal().clear();
  parent->SetActive(true);
  w.Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"c.OnEnable", "c.Start", "c.Update"}));
  Journal().clear();
  r->SetEnabled(false);
  w.Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(LifecycleTest, BuildSetsEveryFieldBeforeAwake) {
  w->BeginBuild();
  ObjectHandle o = w.Create("built");
  auto* r = w.Add<Recorder>(o);
  r->value = 42;
  EXPECT_TRUE(Journal().empty());
  w->EndBuild();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake(42)", "r.OnEnable"}));
}

TEST_F(LifecycleTest, InstantiateCopiesTreeFieldsAndRemapsInnerReferences) {
  ObjectHandle outside = w.Create("outside");
  ObjectHandle tmpl = w.Create("tmpl");
  tmpl->SetLocalPosition({1, 2, 3});
  ObjectHandle child = w.Create("child", tmpl);
  auto* rec = w.Add<Recorder>(child);
  rec->value = 7;
  auto* link = w.Add<Linker>(tmpl);
  link->inner = child;
  link->outer = outside;
  link->rec = RefTo(rec);
  Journal().clear();

  ObjectHandle copy = scene::Instantiate(tmpl, {10, 0, 0}, Quat::Euler(0, 90, 0));
  ASSERT_TRUE(copy.valid());
  EXPECT_EQ(copy->name(), "tmpl(Clone)");
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake(7)", "r.OnEnable"}))
      << "field values are copied before the copy's Awake";
  auto* copiedLink = copy->GetComponent<Linker>();
  ASSERT_NE(copiedLink, nullptr);
  ObjectHandle copiedChild = copy->Find("child");
  EXPECT_EQ(copiedLink->inner, copiedChild) << "references inside the tree follow the copy";
  EXPECT_EQ(copiedLink->outer, outside) << "references outside the tree stay";
  EXPECT_EQ(copiedLink->rec.get(), copiedChild->GetComponent<Recorder>());
  EXPECT_NEAR(copy->position().x, 10, 1e-5);
  EXPECT_NEAR(copy->eulerAngles().y, 90, 1e-3);
}

TEST_F(LifecycleTest, MessagesGoUpTheHierarchyToMatchingOperations) {
  ObjectHandle root = w.Create("root");
  ObjectHandle mid = w.Create("mid", root);
  ObjectHandle leaf = w.Create("leaf", mid);
  w.Add<Recorder>(root)->id = "root";
  w.Add<Recorder>(leaf)->id = "leaf";
  Journal().clear();
  EXPECT_EQ(leaf->SendMessageUpwards("Ping", 3), 2);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"leaf.Ping(3)", "root.Ping(3)"}));
  EXPECT_EQ(leaf->SendMessageUpwards("NoSuchOperation"), 0) << "no receiver is fine";
  EXPECT_EQ(mid->SendMessageUpwards("Ping", 2.9f), 1) << "float argument converts to int";
}

}  // namespace
}  // namespace pf
