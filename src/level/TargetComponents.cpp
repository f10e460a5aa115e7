/*
 * Makes the spawners, motions and markers of the targets' world known to the component registry,
 * one call for each concrete class.
 */
#include "level/TargetComponents.h"

#include "level/ChangingColor.h"
#include "level/DroneChecker.h"
#include "level/GlideStops.h"
#include "level/HealthBar.h"
#include "level/LevelShift.h"
#include "level/PathMotions.h"
#include "level/SpawnManager.h"
#include "level/TargetMarkers.h"
#include "level/TweenMotions.h"
#include "level/boardspawn.h"
#include "level/flyingboards.h"
#include "level/flymanager.h"
#include "platform/ComponentRegistry.h"

namespace pf {

// Add takes the class itself as its template argument, so a new component needs its header
// included above as well as a line here. The shared bases BoardSpawner and BalloonSpawner have no
// line; their fields reach the registry through Inherit in the derived classes.
void RegisterTargetComponents(ComponentRegistry& r) {
  r.Add<boardspawn>();
  r.Add<flyingboards>();
  r.Add<SpawnManager>();
  r.Add<flymanager>();
  r.Add<LevelShift>();
  r.Add<glidemovment>();
  r.Add<glideupanddown>();
  r.Add<glidemoveup>();
  r.Add<glidemove>();
  r.Add<rotate>();
  r.Add<GlideAnimations>();
  r.Add<pathmove>();
  r.Add<pathmoveloop>();
  r.Add<straightrotation>();
  r.Add<MovePendulum>();
  r.Add<upanddownboard>();
  r.Add<Warning>();
  r.Add<BoxHitting>();
  r.Add<DroneChecker>();
  r.Add<HealthBar>();
  r.Add<ChangingColor>();
  r.Add<levelcomplete>();
  r.Add<missioncontroller>();
  r.Add<PlayerPosition>();
}

}  // namespace pf
