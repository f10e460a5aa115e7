#pragma once
// ShotReport: what the level reads of the shot bullet time followed last: whether it scored, the
// tag of the zone it hit and that zone's parent (the board the level end hides), and whether a
// shot is in flight. The bullet-time preset records it; the score keeper, the level manager and
// the target spawners and motions read it through this interface, so the level does not depend on
// the weapon, which builds on the level. A spawner that has reacted to a scored hit or to a shot
// clears that flag (Consume), so a second spawner does not react to it again.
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
  // Set when a shot is fired, cleared when the gun has worked the bolt after it.
  virtual bool shotInFlight() const = 0;
  virtual void ConsumeScoredHit() = 0;
  virtual void ConsumeShotInFlight() = 0;

  static const ShotReport* Last() { return dynamic_cast<const ShotReport*>(last_.getBase()); }
  // The same report, for the spawners that consume its flags.
  static ShotReport* LastToConsume() { return dynamic_cast<ShotReport*>(last_.getBase()); }
  // A shot is in flight for the report registered last (false without one).
  static bool InFlight() {
    const ShotReport* r = Last();
    return r && r->shotInFlight();
  }
  // The component must implement this interface.
  static void Register(const Component& reporter) { last_ = RefTo(&reporter); }

 protected:
  ~ShotReport() = default;

 private:
  static inline Ref<Component> last_;
};

}  // namespace pf
