/*
 * Defines the function pointers as null and fills them in by expanding the one list twice, so
 * definitions and lookups cannot drift apart.
 */
#include "engine/backends/gl/GlFunctions.h"

#include <string>

#include "platform/Log.h"

namespace pf::gl {

#define PF_GL_DEFINE(type, name) type name = nullptr;
PF_GL_FUNCTIONS(PF_GL_DEFINE)
#undef PF_GL_DEFINE

bool LoadGlFunctions(ProcAddressLoader load) {
  // A missing entry only clears this flag, so a single run logs all the missing names.
  bool ok = true;
#define PF_GL_LOAD(type, name)                                         \
  name = reinterpret_cast<type>(load("gl" #name));                     \
  if (!name) {                                                         \
    log::Error(std::string("OpenGL entry point missing: gl") + #name); \
    ok = false;                                                        \
  }
  PF_GL_FUNCTIONS(PF_GL_LOAD)
#undef PF_GL_LOAD
  return ok;
}

}  // namespace pf::gl
