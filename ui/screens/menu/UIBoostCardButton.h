#pragma once
// The main menu's card boost: each purchase lights one star of the wheel's card; the third
// star raises the card's level and the stars start again.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "ui/screens/menu/UpgradeButtonBase.h"

namespace eng {
class Animator;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace eng
class ButtonClickEffect;
class ImageStateHandle;
struct EraDataSO;

class UIBoostCardButton : public UpgradeButtonBase {
 public:
  // The star state shown by every star once the card is at its highest level.
  static constexpr int kMaxStarState = 3;

  eng::Ref<eng::Text> priceText;
  eng::Ref<eng::Text> cardLevelText;
  std::vector<eng::Ref<ImageStateHandle>> starImages;
  eng::Ref<eng::Image> dimImage;
  eng::Ref<ButtonClickEffect> buttonClickEffect;
  eng::Ref<eng::GameObject> cashIcon;
  eng::Ref<eng::Animator> _animator;
  eng::Ref<eng::ParticleSystem> upgradeParticles;
  AudioClipName upgradeSfx = AudioClipName::None;
  AudioClipName notEnoughSfx = AudioClipName::None;

  // Read at each refresh.
  std::shared_ptr<EraDataSO> eraConfig;
  std::int32_t cardLevel = 1;
  std::int32_t cardStar = 0;
  std::int32_t upgradeAnimHash = 0;

  static void Fields(eng::FieldTable<UIBoostCardButton>& t);
  void Awake() override;
  void UpdateButtonState() override;
  void OnCashChanged() override { UpdatePurchaseAvailability(); }
  void UpdatePurchaseAvailability();
  void OnButtonClicked() override;
  // The burst of the upgrade particles; the scene decides when it plays.
  void PlayUpgradeAnimation();
};
