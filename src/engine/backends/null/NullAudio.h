#pragma once
// NullAudio: the silent backend. It keeps the audible state of the base class and sends it
// nowhere; tests, headless runs and machines without a sound device use it.
#include "engine/audio/AudioDevice.h"

namespace pf {

class NullAudio final : public AudioDevice {
 public:
  const char* name() const override { return "null"; }
};

}  // namespace pf
