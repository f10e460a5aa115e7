#pragma once
// Facts about the running application: its product name, version and store package id, as the
// build sets them (tests may change them).
#include <string>

namespace pf {

struct ApplicationFacts {
  std::string productName = "Pinecrest Fox";
  std::string version = "1.0.0";
  std::string identifier = "com.tallowgrove.pinecrestfox";
};

// The current engine's application facts (settable).
ApplicationFacts& Application();

}  // namespace pf
