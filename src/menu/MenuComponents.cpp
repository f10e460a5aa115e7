/*
 * Adds the menu's component classes to the registry the caller passes in, one call per class. It
 * keeps no state of its own, so a new menu component needs both its header included above and an
 * Add line here.
 */
#include "menu/MenuComponents.h"

#include "menu/AimSensitivitySlider.h"
#include "menu/CityLevelManager.h"
#include "menu/CoinManager.h"
#include "menu/DailyReward.h"
#include "menu/DeviceCheck.h"
#include "menu/GameCompleted.h"
#include "menu/LoadingCircle.h"
#include "menu/LoadingRotate.h"
#include "menu/MainUI.h"
#include "menu/MaterialChecker.h"
#include "menu/PanelSwitch.h"
#include "menu/PersistentSingleton.h"
#include "menu/SendMail.h"
#include "menu/PrivacyPolicy.h"
#include "menu/SettingsDrawer.h"
#include "menu/SocialLinks.h"
#include "menu/SwitchEnvironment.h"
#include "menu/Testing.h"
#include "menu/UiGamaManager.h"
#include "menu/levelloader.h"
#include "menu/levelmanager.h"
#include "menu/levelselectmanager.h"

namespace pf {

void RegisterMenuComponents(ComponentRegistry& r) {
  // Main menu and start-up.
  r.Add<MainUI>();
  r.Add<PersistentSingleton>();
  r.Add<DeviceCheck>();
  r.Add<GameCompleted>();
  r.Add<Testing>();
  r.Add<MaterialChecker>();
  r.Add<LoadingCircle>();
  r.Add<LoadingRotate>();
  // This is a different class from the one before: the names differ only in the case of the first
  // letter.
  r.Add<loadingRotate>();
  r.Add<PrivacyPolicy>();
  // The menu's own pop-up helpers.
  r.Add<PanelSwitch>();
  r.Add<SettingsDrawer>();
  r.Add<AimSensitivitySlider>();
  // Feedback, rating and links.
  r.Add<SendMail>();
  r.Add<SocialLinks>();
  // Environment and level selection.
  r.Add<SwitchEnvironment>();
  // The two concrete lists are added, not LevelListBase, which has pure virtual methods and so
  // cannot be instantiated.
  r.Add<levelmanager>();
  r.Add<CityLevelManager>();
  r.Add<levelselectmanager>();
  r.Add<levelloader>();
  r.Add<UiGamaManager>();
  // Coins.
  r.Add<CoinManager>();
  r.Add<DailyReward>();
}

}  // namespace pf
