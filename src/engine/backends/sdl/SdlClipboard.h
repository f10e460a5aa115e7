#pragma once
// The desktop's clipboard through SDL (its video subsystem must be up: the window opens it).
#include <memory>

#include "engine/clipboard/ClipboardDevice.h"

namespace pf::desktop {

std::unique_ptr<ClipboardDevice> CreateSdlClipboard();

}  // namespace pf::desktop
