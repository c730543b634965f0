#pragma once
// The main menu's bundle buttons refreshed together, and the weekend sale's shortcut to the
// shop's sales tab.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/widgets/Button.h"
#include "ui/screens/shop/offers/MMOfferPackItem.h"

class MMOfferManager : public eng::Component {
 public:
  std::vector<eng::Ref<MMPackBundleBase>> packMainMenuBundles;

  static void Fields(eng::FieldTable<MMOfferManager>& t) { ENG_FIELD_LIST(t, packMainMenuBundles); }
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;

  // Every bundle button beneath this object.
  void GetAllPackMenuBundle();
  void OnMainMenuLayerInit();
};

// Shown on the weekend sale's days while the shop is open and the sale is switched on.
class MMWeekendSaleButton : public eng::Component {
 public:
  eng::Ref<eng::Button> button;

  static void Fields(eng::FieldTable<MMWeekendSaleButton>& t) { ENG_FIELD_LIST(t, button); }
  bool WantsUpdate() const override { return false; }
  void OnValidate() override;
  void Awake() override;
  void OnMainMenuInit();
};
