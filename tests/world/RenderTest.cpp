// Lights, renderers and the material library, as data.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Render.h"

namespace pf {
namespace {

// Builds renderers, lights and lines as a scene load would and checks the data they end up with,
// without drawing anything. Between BeginBuild and EndBuild the fields are filled in first; Awake
// then resolves the names in them, replacing unknown ones with a default and logging that. The
// same setters can be called later, and a refused call must leave the earlier value in place.
TEST(Render, LibraryMaterialsApplyInAwakeAndOnRequest) {
  test::TestWorld w;
  render::DefineMaterial(Material{"TestChalk", {0.1f, 0.1f, 0.1f, 1}, "chalk", {0, 0, 0, 1}});
  w->BeginBuild();
  ObjectHandle o = w.Create("board");
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = "cylinder";
  r->material = "TestChalk";
  w->EndBuild();
  EXPECT_EQ(r->GetMaterial(),
            (Material{"TestChalk", {0.1f, 0.1f, 0.1f, 1}, "chalk", {0, 0, 0, 1}}));
  EXPECT_EQ(r->mesh, "cylinder");

  // A material built in code needs no library entry and no name.
  Material glow{"", {1, 0, 0, 1}, "", {0.5f, 0.5f, 0, 1}};
  r->SetMaterial(glow);
  EXPECT_EQ(r->GetMaterial(), glow);
  EXPECT_FALSE(r->SetMaterial(std::string_view("NoSuchMaterial")));
  EXPECT_EQ(r->GetMaterial(), glow) << "an unknown material leaves the look alone";
  EXPECT_TRUE(log::Contains("MeshRenderer: unknown material 'NoSuchMaterial' on board"));
}

TEST(Render, UnknownNamesFallBackAndAreLogged) {
  test::TestWorld w;
  w->BeginBuild();
  ObjectHandle o = w.Create("thing");
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = "teapot";
  auto* spot = o->AddComponent<Light>();
  // A type set in code before Awake has to survive it, while the second light, whose type is never
  // set, comes out directional.
  spot->SetLightType(LightType::kPoint);
  ObjectHandle lamp = w.Create("lamp");
  auto* odd = lamp->AddComponent<Light>();
  w->EndBuild();
  EXPECT_EQ(r->mesh, "cube");
  EXPECT_TRUE(log::Contains("MeshRenderer: unknown mesh 'teapot' on thing, using cube"));
  EXPECT_EQ(spot->lightType(), LightType::kPoint);
  EXPECT_EQ(odd->lightType(), LightType::kDirectional);
  EXPECT_EQ(o->GetComponent<Renderer>(), r) << "the bullet switches any renderer on";
}

TEST(Render, LightTypeFromSceneTextInAnyCase) {
  test::TestWorld w;
  const TypeInfo& info = TypeOf<Light>();
  // The type is written through the component's field description, the way scene text reaches it,
  // and not through SetLightType.
  const FieldInfo* type = info.FindField("type");
  ASSERT_NE(type, nullptr);
  struct Row {
    const char* text;
    LightType expect;
    bool logged;
  };
  for (Row row : {Row{"spot", LightType::kSpot, false}, Row{"POINT", LightType::kPoint, false},
                  Row{"laser", LightType::kDirectional, true}}) {
    // Each row starts with an empty log; otherwise a line from an earlier row could answer for
    // this one.
    log::ClearCaptured();
    w->BeginBuild();
    ObjectHandle o = w.Create("light");
    auto* l = o->AddComponent<Light>();
    *static_cast<std::string*>(type->address(*l)) = row.text;
    w->EndBuild();
    EXPECT_EQ(l->lightType(), row.expect) << row.text;
    EXPECT_EQ(log::Contains("Light: unknown type '" + std::string(row.text) +
                            "' on light, using Directional"),
              row.logged);
  }
}

TEST(Render, LinePointsInsideTheCountOnly) {
  test::TestWorld w;
  auto* line = w.Create("laser 2")->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(0, {1, 2, 3});
  line->SetPosition(1, {4, 5, 6});
  // Valid indices run from 0 to count - 1, so with two points index 2 is refused and logged, and
  // the line does not grow.
  line->SetPosition(2, {7, 8, 9});
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->positions[1], (Vec3{4, 5, 6}));
  EXPECT_TRUE(log::Contains("LineRenderer: no point 2 on laser 2"));
}

}  // namespace
}  // namespace pf
