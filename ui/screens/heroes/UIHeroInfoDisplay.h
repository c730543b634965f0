#pragma once
// The selected hero in detail (name, shop backdrop, level, owned-hero count, skill, attack)
// with the one action that fits its state: buy with gems, unlock with rewarded ads, or
// upgrade with trophies.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/events/UIEvent.h"

namespace eng {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace eng
class NotifyScaleAnim;
struct HeroBasicInfo;

class UIHeroInfoDisplay : public eng::Component {
 public:
  eng::Ref<eng::Text> heroNameText;
  eng::Ref<eng::Image> heroBackground;
  eng::Ref<eng::Text> currentLevelText;
  eng::Ref<eng::Text> heroAmountText;
  eng::Ref<eng::Image> skillIcon;
  eng::Ref<eng::Text> skillNameText;
  eng::Ref<eng::Text> skillDescriptionText;
  eng::Ref<eng::Text> dameText;
  eng::Ref<eng::ParticleSystem> dmgTextParticle;
  eng::Ref<eng::GameObject> purchaseInfoContainer;
  eng::Ref<eng::Text> purchasePriceText;
  eng::Ref<eng::Button> purchaseButton;
  eng::Ref<eng::GameObject> purchaseButtonDim;
  eng::Ref<NotifyScaleAnim> purchaseNotifyScaleAnim;
  eng::Ref<eng::Button> purchaseAdsButton;
  eng::Ref<eng::Text> purchaseAdsText;
  eng::Ref<NotifyScaleAnim> purchaseAdsNotifyScaleAnim;
  eng::Ref<eng::GameObject> upgradeInfoContainer;
  eng::Ref<eng::Text> upgradePriceText;
  eng::Ref<eng::Button> upgradeButton;
  eng::Ref<eng::GameObject> upgradeButtonDim;
  eng::Ref<NotifyScaleAnim> upgradeNotifyScaleAnim;
  eng::Ref<eng::Button> lockButton;
  eng::Ref<eng::Text> lockButtonText;
  eng::Ref<eng::GameObject> skillInfoContainer;

  // The upgrade button's rectangle, for the tutorial's hand; set when a display is made.
  static eng::Ref<eng::RectTransform> UpgradeButtonRect();
  // True once a display has been made.
  static bool InitSuccess();

  static void Fields(eng::FieldTable<UIHeroInfoDisplay>& t);
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void DisplayHeroInfo(std::int32_t heroId);
  void RefreshUIWhenPurchased(std::int32_t heroId);
  void OnTrophyChange();
  void OnPurchaseButtonClicked();
  void OnPurchaseAdsButtonClicked();
  void OnUpgradeButtonClicked();
  std::int32_t GetCurrentHeroId() const { return currentHeroId; }
  void SubscribeToEvents() {}
  void UnsubscribeFromEvents() {}

 private:
  void Subscribe();
  void ShowPurchaseBlock(const HeroBasicInfo& hero);
  void ShowAdsButton(const HeroBasicInfo& hero);
  void ShowUpgradeBlock(std::int32_t heroId, std::int32_t level);
  void SetUpgradeButton(bool affordable);
  void ShowDamage(std::int32_t heroId, std::int32_t level);
  void PlayDamagePop();
  void CancelDamagePop();
  void OnRewardedAd(std::int32_t heroId);
  // Counts one watched ad towards the hero, granting it at its target; true when granted.
  // Runs also when the display went away while the ad played, so no watched ad is lost.
  static bool CountRewardedAd(std::int32_t heroId);

  std::int32_t currentHeroId = -1;
  std::int32_t lastDamage = -1;
  eng::Tween damageMotion;
  bool subscribed_ = false;
  eng::UIEvent<>::Handle purchaseHandle_ = 0, adsHandle_ = 0, upgradeHandle_ = 0;
};
