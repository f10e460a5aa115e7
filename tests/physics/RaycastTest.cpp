// Ray casts: all hits against nearest, layer masks, tags, shapes, scaled and moved colliders.
#include <algorithm>
#include <cmath>
#include <set>

#include "physics/PhysicsFixture.h"

namespace pf::test {
namespace {

const int kGameMask = physics::AllLayersExcept({2, 4, 26, 27, 29});

// Boxes on the +z axis, one unit deep, one per layer, tagged by layer.
class RayLineTest : public PhysicsTest {
 protected:
  void SetUp() override {
    const int layers[] = {2, 0, 4, 26, 5, 27, 29, 31};
    for (int i = 0; i < 8; ++i) {
      int layer = layers[i];
      Box("L" + std::to_string(layer), {.position = {0, 0, 10.0f + 5 * i},
                                        .layer = layer,
                                        .tag = "tag" + std::to_string(layer)});
    }
  }
  static std::set<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::set<std::string> out;
    for (const auto& h : hits) out.insert(h.collider->object().name());
    return out;
  }
};

TEST_F(RayLineTest, AllHitsAgainstNearestUnderMasks) {
  auto all = physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, physics::kAllLayers);
  EXPECT_EQ(Names(all),
            (std::set<std::string>{"L0", "L2", "L4", "L5", "L26", "L27", "L29", "L31"}));
  auto game = physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, kGameMask);
  EXPECT_EQ(Names(game), (std::set<std::string>{"L0", "L5", "L31"}));

  RaycastHit nearest;
  ASSERT_TRUE(physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, physics::kAllLayers, &nearest));
  EXPECT_EQ(nearest.collider->object().name(), "L2");
  ASSERT_TRUE(physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, kGameMask, &nearest));
  EXPECT_EQ(nearest.collider->object().name(), "L0");
  EXPECT_EQ(nearest.gameObject, nearest.collider->gameObject());
  EXPECT_NEAR(nearest.distance, 14.5f, 1e-3f);
  EXPECT_NEAR(nearest.point.z, 14.5f, 1e-3f);
  EXPECT_NEAR(nearest.normal.z, -1.0f, 1e-4f);

  // Only layer 31 is left past 40 units; the nearest of a masked cast agrees with all hits.
  auto far = physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, physics::LayerBit(31));
  ASSERT_EQ(far.size(), 1u);
  EXPECT_EQ(far[0].collider->tag(), "tag31");
  EXPECT_EQ(far[0].collider->layer(), 31);
  EXPECT_NEAR(far[0].distance, 44.5f, 1e-3f);
  // Nearest of every hit equals the single nearest cast.
  auto best = std::min_element(game.begin(), game.end(),
                               [](auto& a, auto& b) { return a.distance < b.distance; });
  EXPECT_EQ(best->collider, nearest.collider);
}

TEST_F(RayLineTest, LengthDirectionAndBadInput) {
  EXPECT_TRUE(physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 9.4f).empty());
  EXPECT_EQ(physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 9.6f).size(), 1u);
  // A direction's length does not matter.
  EXPECT_EQ(physics::RaycastAll({0, 0, 0}, {0, 0, 50}, 20).size(), 3u);
  EXPECT_TRUE(physics::RaycastAll({0, 0, 0}, {0, 0, -1}, 100).empty());
  EXPECT_FALSE(physics::Raycast({0, 0, 0}, {0, 0, 0}, 100));
  EXPECT_FALSE(physics::Raycast({0, 0, 0}, {0, 0, 1}, 0));
  EXPECT_FALSE(physics::Raycast({0, 0, 0}, {0, 0, 1}, -5));
  EXPECT_FALSE(physics::Raycast({NAN, 0, 0}, {0, 0, 1}, 100));
  EXPECT_EQ(physics::RaycastAll({0, 0, 0}, {0, 0, 1}, physics::kInfinity).size(), 8u);
}

TEST_F(RayLineTest, HitsCarryTagAndLayerAsTheyChange) {
  ObjectHandle l0 = scene::Find("L0");
  l0->SetTag("board10");
  l0->SetLayer(4);
  w.Frame();
  auto game = physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, kGameMask);
  EXPECT_EQ(Names(game), (std::set<std::string>{"L5", "L31"}));
  l0->SetLayer(3);
  w.Frame();
  std::vector<std::string> boards;
  for (const auto& h : physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, kGameMask))
    if (h.collider->CompareTag("board10")) boards.push_back(h.collider->object().name());
  EXPECT_EQ(boards, std::vector<std::string>{"L0"});
}

struct ShapeCase {
  const char* name;
  void (*build)(ObjectHandle);
  Vec3 scale;
  float expectedDistance;  // cast straight down from y = 10 at x = z = 0
};

class ShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, DownwardCastMeetsTheScaledSurface) {
  const ShapeCase& c = GetParam();
  ObjectHandle o = Object(c.name, {.scale = c.scale});
  c.build(o);
  RaycastHit hit;
  ASSERT_TRUE(physics::Raycast({0, 10, 0}, {0, -1, 0}, 50, physics::kAllLayers, &hit));
  EXPECT_NEAR(hit.distance, c.expectedDistance, 0.02f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_EQ(hit.gameObject, o);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShapeTest,
    ::testing::Values(
        ShapeCase{"box_center",
                  [](ObjectHandle o) {
                    auto* b = o->AddComponent<BoxCollider>();
                    b->size = {2, 4, 2};
                    b->center = {0, 1, 0};
                  },
                  {1, 1, 1},
                  7.0f},
        ShapeCase{
            "box_scaled", [](ObjectHandle o) { o->AddComponent<BoxCollider>(); }, {1, 6, 1}, 7.0f},
        ShapeCase{"sphere_scaled",
                  [](ObjectHandle o) { o->AddComponent<SphereCollider>(); },
                  {4, 1, 1},
                  8.0f},
        ShapeCase{"capsule_upright",
                  [](ObjectHandle o) { o->AddComponent<CapsuleCollider>(); },
                  {1, 1, 1},
                  9.0f},
        ShapeCase{"capsule_along_x",
                  [](ObjectHandle o) { o->AddComponent<CapsuleCollider>()->direction = 0; },
                  {1, 1, 1},
                  9.5f},
        ShapeCase{"mesh_plane",
                  [](ObjectHandle o) { o->AddComponent<MeshCollider>()->mesh = "Plane"; },
                  {1, 1, 1},
                  10.0f},
        ShapeCase{
            "mesh_triangles",
            [](ObjectHandle o) {
              o->AddComponent<MeshCollider>()->triangles = {{-1, 2, -1}, {-1, 2, 1}, {1, 2, 0}};
            },
            {3, 1, 3},
            8.0f},
        ShapeCase{"controller",
                  [](ObjectHandle o) { o->AddComponent<CharacterController>(); },
                  {1, 1, 1},
                  9.0f}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(PhysicsTest, CollidersFollowTheirObjectsHierarchy) {
  ObjectHandle parent = Object("Parent", {.position = {0, 0, 20}, .scale = {2, 2, 2}});
  ObjectHandle zone = Box("Zone", {.position = {0, 0, 1}, .tag = "heart7", .parent = parent});
  RaycastHit hit;
  ASSERT_TRUE(physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, physics::kAllLayers, &hit));
  EXPECT_EQ(hit.gameObject, zone);
  EXPECT_NEAR(hit.distance, 21.0f, 1e-3f);  // 20 + 2 * (1 - 0.5)

  parent->SetPosition({0, 0, 40});
  parent->SetEulerAngles({0, 90, 0});                        // the child now sits at x = +2
  EXPECT_TRUE(physics::Raycast({0, 0, 0}, {0, 0, 1}, 100));  // seen once the frame moves on
  w.Frame();
  EXPECT_FALSE(physics::Raycast({0, 0, 0}, {0, 0, 1}, 100));
  ASSERT_TRUE(physics::Raycast({2, 0, 0}, {0, 0, 1}, 100, physics::kAllLayers, &hit));
  EXPECT_NEAR(hit.distance, 39.0f, 1e-3f);
  // Within a frame, an explicit sync makes the move visible at once.
  parent->SetPosition({0, 0, 60});
  physics::SyncTransforms();
  ASSERT_TRUE(physics::Raycast({2, 0, 0}, {0, 0, 1}, 100, physics::kAllLayers, &hit));
  EXPECT_NEAR(hit.distance, 59.0f, 1e-3f);
}

TEST_F(PhysicsTest, TriggersAreHitAndSwitchedCollidersAreNot) {
  ObjectHandle o = Box("Trigger", {.position = {0, 0, 5}});
  auto* box = o->GetComponent<BoxCollider>();
  box->isTrigger = true;
  w.Frame();
  EXPECT_TRUE(physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
  box->SetEnabled(false);
  EXPECT_FALSE(physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
  box->SetEnabled(true);
  EXPECT_TRUE(physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
}

TEST_F(PhysicsTest, OneHitPerColliderOfABody) {
  // Two colliders on one body: each is named on its own hit.
  ObjectHandle o = Object("Body", {.position = {0, 0, 10}});
  o->AddComponent<Rigidbody>()->useGravity = false;
  auto* front = o->AddComponent<BoxCollider>();
  front->center = {0, 0, -2};
  auto* back = o->AddComponent<SphereCollider>();
  back->center = {0, 0, 2};
  auto hits = physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_EQ(hits.size(), 2u);
  std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
  EXPECT_EQ(hits[0].collider, front);
  EXPECT_NEAR(hits[0].distance, 7.5f, 1e-3f);
  EXPECT_EQ(hits[1].collider, back);
  EXPECT_NEAR(hits[1].distance, 11.5f, 1e-3f);
  // A mesh reports each triangle it crosses; the cast keeps one hit for the collider.
  ObjectHandle cube = Object("Cube", {.position = {0, 0, 30}});
  cube->AddComponent<MeshCollider>()->mesh = "Cube";
  auto cubeHits = physics::RaycastAll({0, 0, 25}, {0, 0, 1}, 10);
  ASSERT_EQ(cubeHits.size(), 1u);
  EXPECT_NEAR(cubeHits[0].distance, 4.5f, 1e-3f);
}

// A sync updates only what changed: every way an object's world pose can change reaches its
// colliders and those below it, however long they stood still before, and a fixed shape that has
// slept since it was placed still stops a body.
TEST_F(PhysicsTest, EveryKindOfMoveReachesTheCollidersBelowIt) {
  ObjectHandle top = Object("Top", {.position = {0, 0, 20}});
  ObjectHandle middle = Object("Middle", {.parent = top});
  ObjectHandle zone = Box("Zone", {.parent = middle});
  ObjectHandle other = Object("Other", {.position = {5, 0, 0}});
  w.Frames(30);
  auto distance = [](Vec3 from) {
    RaycastHit hit;
    return physics::Raycast(from, {0, 0, 1}, 100, physics::kAllLayers, &hit) ? hit.distance : -1.0f;
  };
  EXPECT_NEAR(distance({0, 0, 0}), 19.5f, 1e-3f);

  top->SetLocalScale({4, 4, 4});  // the grandparent's scale grows the box
  w.Frame();
  EXPECT_NEAR(distance({0, 0, 0}), 18.0f, 1e-3f);

  zone->SetParent(other, false);  // taken out of the scaled tree, placed in Other's space
  w.Frame();
  EXPECT_LT(distance({0, 0, 0}), 0.0f);
  EXPECT_NEAR(distance({5, 0, -10}), 9.5f, 1e-3f);

  other->Rotate({0, 180, 0}, false);  // a local turn of the new parent
  other->SetPosition({5, 0, 30});
  w.Frame();
  EXPECT_NEAR(distance({5, 0, 0}), 29.5f, 1e-3f);

  ObjectHandle ground = Ground();
  w.Frames(60);
  ObjectHandle ball = Object("Ball", {.position = {0, 3, 0}});
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>();
  w.Seconds(3);
  EXPECT_NEAR(ball->position().y, 0.5f, 0.05f) << "rests on the ground";
  ground->SetPosition({0, -2.5f, 0});  // moved away under it: it falls to the new height
  w.Seconds(3);
  EXPECT_NEAR(ball->position().y, -1.5f, 0.05f);
}

// An all-hits cast along a line cast before may take each shape's hits from that earlier cast: what
// comes back must be what a fresh test finds, whatever moved, turned, grew or was switched off in
// between (the same frame, the next one, or later).
TEST_F(PhysicsTest, AllHitsAlongARepeatedLineFollowEveryChange) {
  ObjectHandle near = Box("Near", {.position = {0, 0, 10}});
  ObjectHandle far = Box("Far", {.position = {0, 0, 20}}, {4, 4, 1});
  ObjectHandle cube = Object("Cube", {.position = {0, 0, 30}});
  cube->AddComponent<MeshCollider>()->mesh = "Cube";
  ObjectHandle body = Object("Body", {.position = {0, 0, 40}});
  body->AddComponent<Rigidbody>()->isKinematic = true;
  body->AddComponent<SphereCollider>();
  using Seen = std::vector<std::pair<std::string, float>>;
  auto expect = [](const Seen& want, const char* when) {
    SCOPED_TRACE(when);
    auto hits = physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    ASSERT_EQ(hits.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(hits[i].gameObject->name(), want[i].first);
      EXPECT_NEAR(hits[i].distance, want[i].second, 2e-3f) << want[i].first;
    }
  };
  const Seen all{{"Near", 9.5f}, {"Far", 19.5f}, {"Cube", 29.5f}, {"Body", 39.5f}};
  expect(all, "first cast");
  expect(all, "again in the same frame");
  w.Frame();
  expect(all, "again in the next frame");

  near->SetPosition({0, 0, 5});
  w.Frame();
  expect({{"Near", 4.5f}, {"Far", 19.5f}, {"Cube", 29.5f}, {"Body", 39.5f}},
         "moved along the line");
  near->SetPosition({3, 0, 5});
  physics::SyncTransforms();
  expect({{"Far", 19.5f}, {"Cube", 29.5f}, {"Body", 39.5f}}, "moved off the line, same frame");
  near->SetPosition({0, 0, 10});
  w.Frames(3);
  expect(all, "back where it was, frames later");

  far->SetEulerAngles({0, 90, 0});  // its 4-unit side now lies along the line
  w.Frame();
  expect({{"Near", 9.5f}, {"Far", 18.0f}, {"Cube", 29.5f}, {"Body", 39.5f}}, "turned");
  near->SetLocalScale({1, 1, 4});
  w.Frame();
  expect({{"Near", 8.0f}, {"Far", 18.0f}, {"Cube", 29.5f}, {"Body", 39.5f}}, "grown");
  far->GetComponent<BoxCollider>()->SetEnabled(false);
  w.Frame();
  expect({{"Near", 8.0f}, {"Cube", 29.5f}, {"Body", 39.5f}}, "switched off");
  far->GetComponent<BoxCollider>()->SetEnabled(true);
  w.Frame();
  expect({{"Near", 8.0f}, {"Far", 18.0f}, {"Cube", 29.5f}, {"Body", 39.5f}}, "switched on");
  cube->SetPosition({0, 0, 35});
  body->SetPosition({0, 0, 50});
  w.Frame();
  expect({{"Near", 8.0f}, {"Far", 18.0f}, {"Cube", 34.5f}, {"Body", 49.5f}}, "mesh and body moved");
}

}  // namespace
}  // namespace pf::test
