// The renderer's shaders also compile as GLSL ES 3.00, the dialect of the phone build.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backends/gl/Shaders.h"
#include "engine/backends/sdl/GlesCheck.h"

namespace pf::render {
namespace {

TEST(GlesShaderTest, ShadersCompileInAnEs3Context) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  GlesCheck r = CompileShadersAsGles3(error);
  if (r == GlesCheck::kNoContext) GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << error;
  EXPECT_EQ(r, GlesCheck::kCompiled) << error;
}

TEST(GlesShaderTest, VersionLineIsSwappedAndTheBodyKept) {
  EXPECT_EQ(WithVersionLine(GlslDialect::kEs300, "void main() {}"),
            "#version 300 es\nvoid main() {}");
  EXPECT_EQ(WithVersionLine(GlslDialect::kDesktop330, "x"), "#version 330 core\nx");
}

}  // namespace
}  // namespace pf::render
