/*
 * Builds the lit shader variants and the sky shader as GLSL ES 3.00 in a hidden window with an
 * OpenGL ES 3.0 context, then tears both down. Without video, a window, a context or the GL
 * functions the answer is kNoContext, which says nothing about the shaders. One program that does
 * not build makes the answer kFailed, and the rest are still tried.
 */
#include "engine/backends/sdl/GlesCheck.h"

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

#include "engine/backends/gl/GlFunctions.h"
#include "engine/backends/gl/Shaders.h"
#include "engine/backends/sdl/VideoSystem.h"
#include "platform/Log.h"

namespace pf::render {

GlesCheck CompileShadersAsGles3(std::string& error) {
  if (!StartVideo(error)) return GlesCheck::kNoContext;
  // SDL's GL attributes are global, so settings left by an earlier window would otherwise shape
  // this context. They are reset again at the end for the next window.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window =
      SDL_CreateWindow("gles check", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  GlesCheck result = GlesCheck::kNoContext;
  if (context && gl::LoadGlFunctions(SDL_GL_GetProcAddress)) {
    // Every form of the lit shader the renderer can ask for, and the sky.
    std::vector<std::array<std::string, 3>> programs;
    for (const LitVariant& v : AllLitVariants())
      programs.push_back({"lit " + std::to_string(v.Index()), kLitVertex, LitFragmentBody(v)});
    programs.push_back({"sky", kSkyVertex, kSkyFragment});
    result = GlesCheck::kCompiled;
    // Marks the end of the log so far, so that error takes in only lines written during these
    // builds.
    size_t logged = log::Captured().size();
    for (const auto& p : programs) {
      uint32_t id = BuildProgram(GlslDialect::kEs300, p[0], p[1], p[2]);
      if (id) {
        gl::DeleteProgram(id);
        continue;
      }
      result = GlesCheck::kFailed;
      const auto& lines = log::Captured();
      for (size_t i = logged; i < lines.size(); ++i) error += lines[i].text + "\n";
    }
  } else {
    error = SDL_GetError();
  }
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  SDL_GL_ResetAttributes();
  return result;
}

}  // namespace pf::render
