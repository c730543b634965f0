#pragma once
// The income upgrade of the main menu: each purchase raises the Cash a run pays.
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "ui/screens/menu/UpgradeButtonBase.h"

namespace eng {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace eng
class ButtonClickEffect;
struct IncomeConfigSO;

class UIIncomeButton : public UpgradeButtonBase {
 public:
  eng::Ref<eng::Text> levelTxt;
  eng::Ref<eng::Text> priceTxt;
  eng::Ref<eng::GameObject> cashIcon;
  eng::Ref<eng::Image> dimImage;
  eng::Ref<ButtonClickEffect> buttonClickEffect;
  eng::Ref<eng::Animator> _animator;
  AudioClipName upgradeSfx = AudioClipName::None;
  AudioClipName notEnoughSfx = AudioClipName::None;

  // The current era's income table, read at each refresh.
  std::shared_ptr<IncomeConfigSO> incomeConfig;
  std::int32_t upgradeAnimHash = 0;

  static void Fields(eng::FieldTable<UIIncomeButton>& t);
  void Awake() override;
  void UpdateButtonState() override;
  void UpdatePurchaseAvailability();
  void OnButtonClicked() override;
};
