#include "engine/ComponentRegistry.h"

namespace pf {

void RegisterAudioComponents(ComponentRegistry& r) { (void)r; }

}  // namespace pf
