#pragma once
// The run's settings: the switches, the version line, replay, return to the menu, the
// remove-ads offer and the language, policy and support controls. It draws at 910 at least and
// keeps the run paused from its show to its close, also while a full-screen group covers it.
// Once forced ads are removed the remove-ads row goes and the content shrinks to fit.
#include <memory>
#include <vector>

#include "data/config/RewardItemSO.h"
#include "engine/core/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/LayerBase.h"
#include "ui/screens/settings/SettingMusicButton.h"
#include "ui/screens/settings/SettingSoundFxButton.h"
#include "ui/screens/settings/SettingVibrationButton.h"
#include "ui/screens/settings/ShowRemoveAdsButton.h"

struct IAPProduct;

class UISettingIngameLayer : public LayerBase {
 public:
  eng::Ref<SettingMusicButton> settingMusicButton;
  eng::Ref<SettingSoundFxButton> m_soundEffectsButton;
  eng::Ref<SettingVibrationButton> settingVibrationButton;
  std::vector<eng::Ref<eng::Button>> closeButtons;
  std::shared_ptr<VersionDataSO> versionDataSO;  // the loaded build record when empty
  eng::Ref<eng::Text> versionText;
  eng::Ref<eng::RectTransform> content;  // the scrolling content
  float contentHeightBuyAds = 0.f;       // its height without the remove-ads row
  eng::Ref<ShowRemoveAdsButton> removeAdsButton;  // the remove-ads row (optional)

  bool pausing() const { return pausing_; }

  void Awake() override;
  void OnDestroy() override;
  using LayerBase::InitData;
  void InitData() override;
  void ShowLayerAsync() override;
  void ShowLayerWithoutEvent() override;
  void HideLayerAsync() override;
  // The remove-ads purchase went through: the remove-ads row is hidden and the content takes
  // the height without it. Calling it again changes nothing.
  void OnPurchasedAds();

  static void Fields(eng::FieldTable<UISettingIngameLayer>& t) {
    t.Base<LayerBase>();
    ENG_FIELD_LIST(t, settingMusicButton, m_soundEffectsButton, settingVibrationButton, closeButtons, versionDataSO,
                   versionText, content, contentHeightBuyAds, removeAdsButton);
  }

 private:
  void SetPause(bool pause);
  void SetSwitchStates();
  // Drops the remove-ads row when forced ads are removed by now.
  void CheckRemovedAds();
  void OnPurchaseSuccess(const IAPProduct* product);
  bool pausing_ = false;
};
