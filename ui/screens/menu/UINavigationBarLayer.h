#pragma once
// The bottom navigation bar under the main-menu screens: five tabs in one toggle group, a
// coming-soon button over the tabs whose screens are not there yet, and the lock buttons over
// the locked features. One bar serves every Root group that lists it.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/events/UIEvent.h"
#include "ui/framework/LayerBase.h"
#include "ui/screens/menu/BottomBarTabType.h"
#include "ui/screens/menu/BottomNavToggle.h"

class UINavigationBarLayer : public LayerBase {
 public:
  std::vector<eng::Ref<BottomNavToggle>> bottomBarToggles;
  eng::Ref<eng::Button> comingSoonButton;

  static void Fields(eng::FieldTable<UINavigationBarLayer>& t) {
    t.Base<LayerBase>();
    ENG_FIELD_LIST(t, bottomBarToggles, comingSoonButton);
  }
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  // First frame: the main menu's badges, when the badge rules are in the scene.
  void Start() override;

  // Every tab on exactly when it is `tab` (an unknown tab switches all off); with
  // `activeEvent` the tab switched on opens its screen.
  void SetBottomBarTabActive(BottomBarTabType tab, bool activeEvent);
  void OnComingSoonButtonClicked();

  // A tab opened its screen: the selection to return to when a tab without a screen is tapped.
  void NoteTabOpened(BottomBarTabType tab) { currentTab_ = tab; }
  // A tab whose screen is not built yet was switched on: "coming soon", and the selection goes
  // back to the tab that was on.
  void RefuseTab(BottomBarTabType tab);
  BottomBarTabType CurrentTab() const { return currentTab_; }
  // The coming-soon button lies over the trailing tabs whose screens cannot be shown yet
  // (hidden when every tab has its screen); judged on enable and at each main-menu set-up.
  void PlaceComingSoon();

 private:
  eng::Ref<eng::Button> comingSoonHooked_;
  BottomBarTabType currentTab_ = BottomBarTabType::Home;
  int selecting_ = 0;
  bool restorePending_ = false;

  eng::UIEvent<>::Handle comingSoonHandle_ = 0;
};
