#pragma once
// The pre-match card buttons of the two challenges, bought with challenge tokens: the boost
// lights one star of the challenge wheel's card (the third raises its level), the extra adds a
// card. They are the token twins of the main menu's boost and extra buttons and buy through the
// same purchase step; what differs is the table, the wheel record, the currency, when they
// refresh (token changes, the pre-match screen's initialisation, enable) and that short tokens
// or a step at its maximum also open the token purchase popup.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/config/ChallengeMode.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/shell/AudioClipName.h"
#include "ui/framework/ButtonBase.h"

namespace eng {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace eng
class ButtonClickEffect;
class ImageStateHandle;
struct BoostCardConfigSO;
struct ExtraCardConfigSO;
struct UpgradePurchase;

class UIChallengeCardButtonBase : public ButtonBase {
 public:
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override { UpdateButtonState(); }

  void OnInit() { UpdateButtonState(); }
  virtual void UpdateButtonState() = 0;
  virtual void UpdatePurchaseAvailability() = 0;
  virtual ChallengeMode Mode() const = 0;

 protected:
  // Runs the purchase step in tokens: a purchase refreshes the button, a refusal (too few
  // tokens or the maximum) also opens the token purchase popup.
  void Buy(const UpgradePurchase& step);
  // The not-enough sound, then the token purchase popup.
  void NotEnough(AudioClipName notEnoughSfx) const;
  static void SetDim(const eng::Ref<eng::Image>& dimImage, bool dim);
  static void Feedback(eng::Animator* animator, std::int32_t stateHash, ButtonClickEffect* effect, AudioClipName sfx);
};

class UIChallengeBoostCardButton : public UIChallengeCardButtonBase {
 public:
  static constexpr int kMaxStarState = 3;

  eng::Ref<eng::Text> priceText;
  eng::Ref<eng::Text> cardLevelText;
  std::vector<eng::Ref<ImageStateHandle>> starImages;
  eng::Ref<eng::Image> dimImage;
  eng::Ref<ButtonClickEffect> buttonClickEffect;
  eng::Ref<eng::GameObject> tokenIcon;
  eng::Ref<eng::Animator> _animator;
  AudioClipName upgradeSfx = AudioClipName::None;
  AudioClipName notEnoughSfx = AudioClipName::None;

  std::shared_ptr<BoostCardConfigSO> boostCardConfig;
  std::int32_t cardLevel = 1;
  std::int32_t cardStar = 0;
  std::int32_t upgradeAnimHash = 0;

  static void Fields(eng::FieldTable<UIChallengeBoostCardButton>& t);
  void Awake() override;
  void UpdateButtonState() override;
  void UpdatePurchaseAvailability() override;
  void OnButtonClicked() override;
  void PlayUpgradeAnimation();
};

class UIChallengeExtraCardButton : public UIChallengeCardButtonBase {
 public:
  eng::Ref<eng::Text> priceText;
  eng::Ref<eng::Text> cardCountText;
  eng::Ref<eng::Image> dimImage;
  eng::Ref<ButtonClickEffect> buttonClickEffect;
  eng::Ref<eng::GameObject> tokenIcon;
  eng::Ref<eng::Animator> _animator;
  AudioClipName upgradeSfx = AudioClipName::None;
  AudioClipName notEnoughSfx = AudioClipName::None;

  std::shared_ptr<ExtraCardConfigSO> extraCardConfig;
  std::int32_t cardCount = 1;
  std::int32_t upgradeAnimHash = 0;

  static void Fields(eng::FieldTable<UIChallengeExtraCardButton>& t);
  void Awake() override;
  void UpdateButtonState() override;
  void UpdatePurchaseAvailability() override;
  void OnButtonClicked() override;
};

class UITowerAttackBoostCardButton : public UIChallengeBoostCardButton {
 public:
  static void Fields(eng::FieldTable<UITowerAttackBoostCardButton>& t) { t.Base<UIChallengeBoostCardButton>(); }
  ChallengeMode Mode() const override { return ChallengeMode::TowerAttack; }
};
class UIWaveDefenseBoostCardButton : public UIChallengeBoostCardButton {
 public:
  static void Fields(eng::FieldTable<UIWaveDefenseBoostCardButton>& t) { t.Base<UIChallengeBoostCardButton>(); }
  ChallengeMode Mode() const override { return ChallengeMode::WaveDefense; }
};
class UITowerAttackExtraCardButton : public UIChallengeExtraCardButton {
 public:
  static void Fields(eng::FieldTable<UITowerAttackExtraCardButton>& t) { t.Base<UIChallengeExtraCardButton>(); }
  ChallengeMode Mode() const override { return ChallengeMode::TowerAttack; }
};
class UIWaveDefenseExtraCardButton : public UIChallengeExtraCardButton {
 public:
  static void Fields(eng::FieldTable<UIWaveDefenseExtraCardButton>& t) { t.Base<UIChallengeExtraCardButton>(); }
  ChallengeMode Mode() const override { return ChallengeMode::WaveDefense; }
};

// Opens the token purchase popup.
class UIChallengeTokenShopButton : public ButtonBase {
 public:
  static void Fields(eng::FieldTable<UIChallengeTokenShopButton>& t) { t.Base<ButtonBase>(); }
  void OnButtonClicked() override { ShowPopupBuyChallengeToken(); }
  void ShowPopupBuyChallengeToken();
};
