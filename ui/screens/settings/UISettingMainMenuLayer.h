#pragma once
// The main menu's settings: music, sound and vibration switches, the version line, the
// language button and the policy and support controls.
#include <memory>
#include <vector>

#include "data/config/RewardItemSO.h"
#include "engine/core/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/LayerBase.h"
#include "ui/screens/settings/SettingMusicButton.h"
#include "ui/screens/settings/SettingSoundFxButton.h"
#include "ui/screens/settings/SettingVibrationButton.h"

class UISettingMainMenuLayer : public LayerBase {
 public:
  eng::Ref<SettingMusicButton> settingMusicButton;
  eng::Ref<SettingSoundFxButton> settingSoundFxButton;
  eng::Ref<SettingVibrationButton> settingVibrationButton;
  std::vector<eng::Ref<eng::Button>> closeButtons;
  std::shared_ptr<VersionDataSO> versionDataSO;  // the loaded build record when empty
  eng::Ref<eng::Text> versionText;

  void Awake() override;
  using LayerBase::InitData;
  void InitData() override;

  static void Fields(eng::FieldTable<UISettingMainMenuLayer>& t) {
    t.Base<LayerBase>();
    ENG_FIELD_LIST(t, settingMusicButton, settingSoundFxButton, settingVibrationButton, closeButtons, versionDataSO,
                   versionText);
  }
};
