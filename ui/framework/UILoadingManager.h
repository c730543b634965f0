#pragma once
// Shows or hides the two loading overlays: the general one while a level loads and the one
// shown while a rewarded ad is fetched. Both start hidden.
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/MonoSingleton.h"
#include "ui/framework/LoadingAdsPanel.h"
#include "ui/framework/LoadingUIPanel.h"

class UILoadingManager : public MonoSingleton<UILoadingManager> {
 public:
  eng::Ref<LoadingUIPanel> loadingUIPanel;
  eng::Ref<LoadingAdsPanel> loadingAdsPanel;

  void SetShow(bool isShow);
  void SetShowLoadingAds(bool isShow);

  void Awake() override;

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<UILoadingManager>& t) { ENG_FIELD_LIST(t, loadingUIPanel, loadingAdsPanel); }
};
