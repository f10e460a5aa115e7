#pragma once
// Whether the level takes the player's shooting controls (fire, scope, magnification, aim) now:
// not while it is paused, while any level-end screen, continue offer or pop-up is up, once the
// level is won or lost, or once its last bullet is spent. Scenes without the level components
// (test ranges) take them always. A shot already in flight is the bullet's and the camera's
// business: this only stops new presses.
namespace pf::level {

bool ControlsLive();

}  // namespace pf::level
