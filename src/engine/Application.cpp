// The running application's facts, held by the current engine.
#include "platform/Application.h"

#include "engine/Engine.h"

namespace pf {

ApplicationFacts& Application() {
  return Engine::Get().application();
}

}  // namespace pf
