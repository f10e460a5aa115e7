#pragma once
// Compiles the renderer's shaders in an OpenGL ES 3.0 context, so the phone build's dialect is
// checked on the desktop. Opens and closes its own hidden window.
#include <string>

namespace pf::render {

enum class GlesCheck { kCompiled, kFailed, kNoContext };

// kNoContext when no ES 3.0 context can be made here; kFailed with the compiler's log in `error`.
GlesCheck CompileShadersAsGles3(std::string& error);

}  // namespace pf::render
