#pragma once
// The renderer's shaders. Their bodies keep to what GLSL 3.30 core and GLSL ES 3.00 share; the
// version line is chosen when they are compiled, so a phone build reuses them unchanged.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pf::render {

enum class GlslDialect { kDesktop330, kEs300 };

// The source handed to the compiler: the dialect's version line, then the body.
std::string WithVersionLine(GlslDialect dialect, std::string_view body);

// Compiles and links a program with attributes 0 position, 1 normal, 2 uv (the lit program also
// reads per instance 3-6 model matrix, 7-10 normal matrix, 11 colour, 12 emission); 0 (logged once
// with the compiler's message) when that fails.
uint32_t BuildProgram(GlslDialect dialect, std::string_view name, std::string_view vertexBody,
                      std::string_view fragmentBody);

// One compiled form of the lit shader: how many directional and point lights it adds (at most
// four in all, directional ones first), whether it samples a texture and whether it lights at all.
// Each form does only its own work: the software rasteriser runs both sides of a branch, so one
// shader deciding these per pixel paid for all of them everywhere.
struct LitVariant {
  static constexpr int kMaxLights = 4;
  int directional = 0;
  int point = 0;
  bool textured = false;
  bool unlit = false;

  // A dense number below kCount; an unlit variant ignores the light counts.
  constexpr int Index() const {
    if (unlit) return textured ? 1 : 0;
    return 2 + (directional * (kMaxLights + 1) + point) * 2 + (textured ? 1 : 0);
  }
  static constexpr int kCount = 2 + (kMaxLights + 1) * (kMaxLights + 1) * 2;
  bool operator==(const LitVariant&) const = default;
};

// Every variant the renderer may ask for, once each (unlit ones without light counts).
std::vector<LitVariant> AllLitVariants();

// The lit fragment shader's body for `v`: the lines that select it, then kLitFragment.
std::string LitFragmentBody(const LitVariant& v);

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace pf::render
