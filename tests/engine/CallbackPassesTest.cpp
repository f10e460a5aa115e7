// Each pass of the frame visits only the components whose class overrides its callback: the
// class's type table records which callbacks those are, inherited overrides included.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/Component.h"
#include "platform/Scene.h"

namespace pf {
namespace {

class Idle : public Component {
  PF_COMPONENT(Idle)
 public:
  static void Describe(TypeBuilder<Idle>&) {}
};

class Ticking : public Component {
  PF_COMPONENT(Ticking)
 public:
  int updates = 0, lateUpdates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  static void Describe(TypeBuilder<Ticking>&) {}
};

// Overrides nothing itself; its base's callbacks still run.
class TickingChild : public Ticking {
  PF_COMPONENT(TickingChild)
 public:
  static void Describe(TypeBuilder<TickingChild>&) {}
};

// First made after the searches for its base have been answered.
class TickingLater : public Ticking {
  PF_COMPONENT(TickingLater)
 public:
  static void Describe(TypeBuilder<TickingLater>&) {}
};

class Drawing : public Component {
  PF_COMPONENT(Drawing)
 public:
  int guiEvents = 0, fixedSteps = 0;
  void OnGUI(GuiEvent&) override { ++guiEvents; }
  void FixedUpdate() override { ++fixedSteps; }
  static void Describe(TypeBuilder<Drawing>&) {}
};

TEST(CallbackPassesTest, TheTypeTableRecordsTheOverriddenCallbacks) {
  EXPECT_EQ(TypeOf<Idle>().callbacks, 0);
  EXPECT_EQ(TypeOf<Ticking>().callbacks, kCallsUpdate | kCallsLateUpdate);
  EXPECT_EQ(TypeOf<TickingChild>().callbacks, kCallsUpdate | kCallsLateUpdate);
  EXPECT_EQ(TypeOf<Drawing>().callbacks, kCallsOnGUI | kCallsFixedUpdate);
}

TEST(CallbackPassesTest, EveryOverriddenCallbackStillRunsAmongIdleComponents) {
  test::TestWorld w;
  ObjectHandle o = w.Create("o");
  for (int i = 0; i < 100; ++i) o->AddComponent<Idle>();
  auto* child = o->AddComponent<TickingChild>();
  auto* drawing = o->AddComponent<Drawing>();
  w->clock().SetFixedDeltaTime(1.0f / 60);
  w.Frames(10);
  EXPECT_EQ(child->updates, 10);
  EXPECT_EQ(child->lateUpdates, 10);
  EXPECT_EQ(drawing->guiEvents, 20) << "a layout and a repaint event each frame";
  EXPECT_GE(drawing->fixedSteps, 9);
}

// A search by class visits only that class's components, and still answers as a scan of the whole
// scene would: a base class finds its derived classes too, in the order the components joined;
// inactive and destroyed ones are left out unless asked for.
TEST(CallbackPassesTest, SearchesByClassKeepJoinOrderAcrossDerivedClasses) {
  test::TestWorld w;
  ObjectHandle a = w.Create("a"), b = w.Create("b"), c = w.Create("c"), d = w.Create("d");
  a->AddComponent<Idle>();
  auto* first = b->AddComponent<TickingChild>();
  auto* second = a->AddComponent<Ticking>();
  auto* third = c->AddComponent<TickingChild>();
  auto* hidden = d->AddComponent<Ticking>();
  d->SetActive(false);
  EXPECT_EQ(scene::FindObjectsOfType<Ticking>(), (std::vector<Ticking*>{first, second, third}));
  EXPECT_EQ(scene::FindObjectsOfType<Ticking>(true),
            (std::vector<Ticking*>{first, second, third, hidden}));
  EXPECT_EQ(scene::FindObjectsOfType<TickingChild>(), (std::vector<TickingChild*>{first, third}));
  EXPECT_EQ(scene::FindObjectOfType<Ticking>(), first);
  EXPECT_EQ(scene::FindObjectOfType<Drawing>(), nullptr);

  scene::Destroy(b);
  EXPECT_EQ(scene::FindObjectOfType<Ticking>(), second) << "destroyed: gone at once";
  w.Frame();
  EXPECT_EQ(scene::FindObjectsOfType<Ticking>(), (std::vector<Ticking*>{second, third}));
  // Joined later, listed last; a class whose components are all gone is found again once one joins.
  scene::Destroy(c);
  w.Frame();
  EXPECT_EQ(scene::FindObjectsOfType<TickingChild>(), std::vector<TickingChild*>{});
  auto* late = w.Create("e")->AddComponent<TickingChild>();
  EXPECT_EQ(scene::FindObjectsOfType<Ticking>(), (std::vector<Ticking*>{second, late}));
}

// The world remembers which classes answer a search by class: a class met when it had no
// component left, and a class first made after the question, are still asked about later.
TEST(CallbackPassesTest, SearchesByClassRememberAnswersYetSeeClassesAddedOrRefilledLater) {
  test::TestWorld w;
  scene::Destroy(w.Create("gone")->AddComponent<TickingChild>()->object().handle());
  w.Create("idle")->AddComponent<Idle>();
  w.Frame();
  EXPECT_EQ(scene::FindObjectsOfType<Ticking>(), std::vector<Ticking*>{})
      << "the child class's list is empty when first asked about";
  EXPECT_EQ(scene::FindObjectsOfType<Ticking>(), std::vector<Ticking*>{})
      << "asked again with no component joined since";
  auto* refilled = w.Create("a")->AddComponent<TickingChild>();
  auto* base = w.Create("b")->AddComponent<Ticking>();
  EXPECT_EQ(scene::FindObjectsOfType<Ticking>(), (std::vector<Ticking*>{refilled, base}));
  auto* later = w.Create("c")->AddComponent<TickingLater>();
  EXPECT_EQ(scene::FindObjectsOfType<Ticking>(), (std::vector<Ticking*>{refilled, base, later}));
  EXPECT_EQ(scene::FindObjectsOfType<TickingLater>(), std::vector<TickingLater*>{later});
  EXPECT_EQ(scene::FindObjectOfType<Idle>()->object().name(), "idle")
      << "a class answered no for one question is asked again for another";
  EXPECT_EQ(scene::FindObjectOfType<Drawing>(), nullptr);
}

// Classes first made while a search by class is walking (sixteen, so the class table grows).
#define PF_EXTRA_CLASS(N)                           \
  class Extra##N : public Component {               \
    PF_COMPONENT(Extra##N)                          \
   public:                                          \
    static void Describe(TypeBuilder<Extra##N>&) {} \
  };
PF_EXTRA_CLASS(0)
PF_EXTRA_CLASS(1)
PF_EXTRA_CLASS(2)
PF_EXTRA_CLASS(3)
PF_EXTRA_CLASS(4)
PF_EXTRA_CLASS(5)
PF_EXTRA_CLASS(6)
PF_EXTRA_CLASS(7)
PF_EXTRA_CLASS(8)
PF_EXTRA_CLASS(9)
PF_EXTRA_CLASS(10)
PF_EXTRA_CLASS(11)
PF_EXTRA_CLASS(12)
PF_EXTRA_CLASS(13)
PF_EXTRA_CLASS(14)
PF_EXTRA_CLASS(15)
#undef PF_EXTRA_CLASS

template <class... T>
void AddEach(ObjectHandle o) {
  (o->AddComponent<T>(), ...);
}

// A search's callback may add components of classes the world has not seen: the walk goes on
// over the components it started with (and the address sanitizer sees no freed list read).
TEST(CallbackPassesTest, SearchByClassSurvivesNewClassesAddedByItsCallback) {
  test::TestWorld w;
  std::vector<Ticking*> ticking;
  for (const char* name : {"a", "b", "c"})
    ticking.push_back(w.Create(name)->AddComponent<Ticking>());
  std::vector<Component*> seen;
  scene::ForEachComponentOfClass(
      scene::IsOfClass<Ticking>,
      [&](Component& c) {
        if (seen.empty())
          AddEach<Extra0, Extra1, Extra2, Extra3, Extra4, Extra5, Extra6, Extra7, Extra8, Extra9,
                  Extra10, Extra11, Extra12, Extra13, Extra14, Extra15>(w.Create("more"));
        seen.push_back(&c);
        return true;
      },
      false, &scene::kClassKey<Ticking>);
  EXPECT_EQ(seen, (std::vector<Component*>{ticking[0], ticking[1], ticking[2]}));
  EXPECT_NE(scene::FindObjectOfType<Extra15>(), nullptr);
}

}  // namespace
}  // namespace pf
