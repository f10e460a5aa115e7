#pragma once
// ShotReport: what the level reads of the shot bullet time followed last: whether it scored, the
// tag of the zone it hit and that zone's parent (the board the level end hides). The bullet-time
// preset records it; the score keeper and the level manager read it through this interface, so
// the level does not depend on the weapon, which builds on the level.
// Invariants: Last() is the report of the component registered last (its Start), or null once
// that component is gone; nothing else clears it.
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace pf {

class ShotReport {
 public:
  virtual bool scoredHit() const = 0;
  virtual const std::string& zoneTag() const = 0;
  virtual ObjectHandle zoneParent() const = 0;

  static const ShotReport* Last() { return dynamic_cast<const ShotReport*>(last_.getBase()); }
  // The component must implement this interface.
  static void Register(const Component& reporter) { last_ = RefTo(&reporter); }

 protected:
  ~ShotReport() = default;

 private:
  static inline Ref<Component> last_;
};

}  // namespace pf
