// Generated meshes: each named shape has the documented size, closed winding that faces outwards
// (the renderer culls on it) and unit normals.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backends/gl/MeshBuilder.h"
#include "platform/Render.h"

namespace pf::render {
namespace {

struct MeshCase {
  const char* name;
  Vec3 min, max;
  bool closed;  // a solid: every face points away from the centre
};

class MeshBuilderTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshBuilderTest, SizeWindingAndNormals) {
  const MeshCase& c = GetParam();
  std::optional<MeshData> m = BuildMesh(c.name);
  ASSERT_TRUE(m);
  ASSERT_FALSE(m->indices.empty());
  ASSERT_EQ(m->indices.size() % 3, 0u);
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const MeshVertex& v : m->vertices) {
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], v.position[i]);
      hi[i] = std::max(hi[i], v.position[i]);
    }
    EXPECT_NEAR(v.normal.Magnitude(), 1.0f, 1e-4f);
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(lo[i], c.min[i], 1e-4f) << c.name << " axis " << i;
    EXPECT_NEAR(hi[i], c.max[i], 1e-4f) << c.name << " axis " << i;
  }
  for (size_t t = 0; t < m->indices.size(); t += 3) {
    const Vec3 a = m->vertices[m->indices[t]].position;
    const Vec3 b = m->vertices[m->indices[t + 1]].position;
    const Vec3 d = m->vertices[m->indices[t + 2]].position;
    Vec3 face = Vec3::Cross(b - a, d - a);
    ASSERT_GT(face.Magnitude(), 0.0f) << c.name << ": degenerate triangle " << t / 3;
    Vec3 n = m->vertices[m->indices[t]].normal;
    EXPECT_GT(Vec3::Dot(face, n), 0.0f) << c.name << ": triangle " << t / 3 << " winds inwards";
    if (c.closed) {
      Vec3 centre = (a + b + d) / 3.0f;
      EXPECT_GT(Vec3::Dot(face, centre), 0.0f) << c.name << ": triangle " << t / 3 << " faces in";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshBuilderTest,
    ::testing::Values(MeshCase{"cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                      MeshCase{"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                      MeshCase{"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                      MeshCase{"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                      MeshCase{"plane", {-5, 0, -5}, {5, 0, 5}, false},
                      MeshCase{"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(MeshBuilderNames, EveryNameARendererMayUseHasAMeshAndOthersNone) {
  for (const std::string& name : MeshNames()) EXPECT_TRUE(BuildMesh(name)) << name;
  EXPECT_FALSE(BuildMesh("teapot"));
  EXPECT_FALSE(BuildMesh(""));
}

TEST(MeshBuilderNames, QuadAndPlaneFaceTheirDocumentedWay) {
  // A quad faces a camera looking along +z; a plane faces up.
  EXPECT_EQ(BuildMesh("quad")->vertices[0].normal, (Vec3{0, 0, -1}));
  EXPECT_EQ(BuildMesh("plane")->vertices[0].normal, (Vec3{0, 1, 0}));
}

}  // namespace
}  // namespace pf::render

namespace pf::render {
namespace {

// The coarser forms of the round shapes: fewer triangles each, and no point of their surface
// deeper inside the round shape than the error they declare (checked at every triangle's centre,
// the point of a flat face that lies deepest).
TEST(MeshBuilderCoarser, EachFormIsSmallerAndWithinItsDeclaredError) {
  for (const char* name : {"sphere", "cylinder", "capsule"}) {
    SCOPED_TRACE(name);
    const std::vector<CoarserMesh> forms = BuildCoarserMeshes(name);
    ASSERT_EQ(forms.size(), 2u);
    size_t triangles = BuildMesh(name)->indices.size();
    float error = 0;
    for (const CoarserMesh& f : forms) {
      EXPECT_LT(f.data.indices.size(), triangles);
      EXPECT_GT(f.error, error);
      triangles = f.data.indices.size();
      error = f.error;
      float deepest = 0;
      for (size_t i = 0; i < f.data.indices.size(); i += 3) {
        Vec3 c = (f.data.vertices[f.data.indices[i]].position +
                  f.data.vertices[f.data.indices[i + 1]].position +
                  f.data.vertices[f.data.indices[i + 2]].position) /
                 3.0f;
        // Distance from the shape's axis (cylinder, capsule middle) or centre (sphere, caps).
        float y = std::string(name) == "sphere"    ? c.y
                  : std::string(name) == "capsule" ? std::max(0.0f, std::fabs(c.y) - 0.5f)
                                                   : 0.0f;
        if (std::string(name) == "cylinder" && std::fabs(c.y) > 0.999f) continue;  // the caps
        float fromAxis = std::sqrt(c.x * c.x + c.z * c.z);
        float r = std::sqrt(fromAxis * fromAxis + y * y);
        deepest = std::max(deepest, 0.5f - r);
      }
      EXPECT_LE(deepest, f.error * 1.01f + 1e-5f);
      EXPECT_GT(deepest, 0.0f);
    }
  }
  EXPECT_TRUE(BuildCoarserMeshes("cube").empty());
  EXPECT_TRUE(BuildCoarserMeshes("teapot").empty());
}

}  // namespace
}  // namespace pf::render
