#include "engine/backends/gl/Shaders.h"

#include <string>

#include "engine/backends/gl/GlFunctions.h"
#include "platform/Log.h"

namespace pf::render {

std::string WithVersionLine(GlslDialect dialect, std::string_view body) {
  std::string out = dialect == GlslDialect::kEs300 ? "#version 300 es\n" : "#version 330 core\n";
  out += body;
  return out;
}

namespace {

uint32_t Compile(GLenum stage, const std::string& source, std::string_view name) {
  GLuint s = gl::CreateShader(stage);
  const char* text = source.c_str();
  gl::ShaderSource(s, 1, &text, nullptr);
  gl::CompileShader(s);
  GLint ok = 0;
  gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[1024] = {};
    gl::GetShaderInfoLog(s, sizeof info, nullptr, info);
    log::Error("Shader compile failed: " + std::string(name) + ": " + info);
    gl::DeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

uint32_t BuildProgram(GlslDialect dialect, std::string_view name, std::string_view vertexBody,
                      std::string_view fragmentBody) {
  GLuint vs = Compile(GL_VERTEX_SHADER, WithVersionLine(dialect, vertexBody), name);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, WithVersionLine(dialect, fragmentBody), name);
  if (!vs || !fs) {
    if (vs) gl::DeleteShader(vs);
    if (fs) gl::DeleteShader(fs);
    return 0;
  }
  GLuint p = gl::CreateProgram();
  gl::AttachShader(p, vs);
  gl::AttachShader(p, fs);
  gl::LinkProgram(p);
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[1024] = {};
    gl::GetProgramInfoLog(p, sizeof info, nullptr, info);
    log::Error("Shader link failed: " + std::string(name) + ": " + info);
    gl::DeleteProgram(p);
    return 0;
  }
  return p;
}

std::vector<LitVariant> AllLitVariants() {
  std::vector<LitVariant> out;
  for (bool textured : {false, true}) out.push_back({0, 0, textured, true});
  for (int d = 0; d <= LitVariant::kMaxLights; ++d)
    for (int p = 0; d + p <= LitVariant::kMaxLights; ++p)
      for (bool textured : {false, true}) out.push_back({d, p, textured, false});
  return out;
}

std::string LitFragmentBody(const LitVariant& v) {
  std::string out;
  out += "#define TEXTURED " + std::to_string(v.textured ? 1 : 0) + "\n";
  out += "#define UNLIT " + std::to_string(v.unlit ? 1 : 0) + "\n";
  out += "#define DIRECTIONAL_LIGHTS " + std::to_string(v.unlit ? 0 : v.directional) + "\n";
  out += "#define POINT_LIGHTS " + std::to_string(v.unlit ? 0 : v.point) + "\n";
  out += kLitFragment;
  return out;
}

// Up to four lights per draw; spot lights are treated as point lights, which reads well enough
// for street lamps at this size.
// Drawn instanced: each mesh's transforms, colour and emission come with its instance.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat4 iNormal;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec3 iEmission;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
flat out vec3 vEmission;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = (iNormal * vec4(aNormal, 0.0)).xyz;
  vUv = aUv;
  vColor = iColor;
  vEmission = iEmission;
  gl_Position = uViewProjection * world;
}
)";

// Compiled once per LitVariant (LitFragmentBody puts the selecting lines first); on its own it is
// the fullest form: textured, lit by four point lights.
const char* const kLitFragment = R"(
#ifndef TEXTURED
#define TEXTURED 1
#define UNLIT 0
#define DIRECTIONAL_LIGHTS 0
#define POINT_LIGHTS 4
#endif
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec3 vEmission;
uniform sampler2D uTexture;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform vec4 uFog;          // rgb colour, a density
uniform vec4 uLightPos[4];  // xyz direction to the light (directional) or its position (point)
uniform vec4 uLightColor[4]; // rgb colour times intensity, a range
out vec4 fragColor;
void main() {
#if TEXTURED
  vec4 base = vColor * texture(uTexture, vUv);
#else
  vec4 base = vColor;
#endif
#if UNLIT
  vec3 lit = base.rgb;
#else
  vec3 n = normalize(vNormal);
  // Sky above, ground bounce below: flat faces facing away from the sun still read.
  vec3 light = uAmbient * (0.75 + 0.25 * n.y);
  for (int i = 0; i < DIRECTIONAL_LIGHTS; ++i)
    light += uLightColor[i].rgb * max(dot(n, uLightPos[i].xyz), 0.0);
  for (int i = DIRECTIONAL_LIGHTS; i < DIRECTIONAL_LIGHTS + POINT_LIGHTS; ++i) {
    vec3 toLight = uLightPos[i].xyz - vWorld;
    float d = length(toLight);
    toLight /= max(d, 0.0001);
    float r = max(uLightColor[i].a, 0.001);
    float fall = clamp(1.0 - d / r, 0.0, 1.0);
    fall *= fall;
    light += uLightColor[i].rgb * max(dot(n, toLight), 0.0) * fall;
  }
  vec3 lit = base.rgb * light;
#endif
  lit += vEmission;
  float dist = length(vWorld - uEye);
  float fog = 1.0 - exp(-uFog.a * dist);
  fragColor = vec4(mix(lit, uFog.rgb, clamp(fog, 0.0, 1.0)), base.a);
}
)";

// A full-screen triangle that shades the sky from the camera's background colour at the horizon to
// a deeper tone overhead, using each pixel's view ray. It lies at the far end of the depth range
// and is drawn after the opaque meshes with the depth test on, so it shades only the pixels they
// left uncovered.
const char* const kSkyVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform vec3 uRight;    // camera right times half the view width at distance 1
uniform vec3 uUp;       // camera up times half the view height at distance 1
uniform vec3 uForward;
out vec3 vRay;
void main() {
  vRay = uForward + aPosition.x * uRight + aPosition.y * uUp;
  gl_Position = vec4(aPosition.xy, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
precision highp float;
in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
  float y = normalize(vRay).y;
  vec3 c = y >= 0.0 ? mix(uHorizon, uZenith, pow(clamp(y, 0.0, 1.0), 0.6))
                    : mix(uHorizon, uGround, clamp(-y * 4.0, 0.0, 1.0));
  fragColor = vec4(c, 1.0);
}
)";

}  // namespace pf::render
