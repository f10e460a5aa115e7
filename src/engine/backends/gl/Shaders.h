#pragma once
// The renderer's shaders. Their bodies keep to what GLSL 3.30 core and GLSL ES 3.00 share; the
// version line is chosen when they are compiled, so a phone build reuses them unchanged.
#include <cstdint>
#include <string>
#include <string_view>

namespace pf::render {

enum class GlslDialect { kDesktop330, kEs300 };

// The source handed to the compiler: the dialect's version line, then the body.
std::string WithVersionLine(GlslDialect dialect, std::string_view body);

// Compiles and links a program with attributes 0 position, 1 normal, 2 uv; 0 (logged once with
// the compiler's message) when that fails.
uint32_t BuildProgram(GlslDialect dialect, std::string_view name, std::string_view vertexBody,
                      std::string_view fragmentBody);

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace pf::render
