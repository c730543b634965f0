#pragma once
// The switch-hero button beside the hero wheel: a rewarded ad (a few a day), then gems, buy
// one random spin of the wheel with the current hero left out of the new-hero boost. A bought
// spin leaves the button dimmed until the end of the next run or a new button.
#include <memory>

#include "data/config/ConfigField.h"
#include "data/config/RewardItemSO.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/UIEvent.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng
class HeroSpinWheel;

class WatchAdsHeroBtn : public eng::Component {
 public:
  static constexpr const char* AdPlacement = "ad_switch_hero";
  enum class Icon { None, Ad, SkipAds, Gem };

  std::shared_ptr<WatchAdsHeroConfigSO> configSO;
  eng::Ref<eng::Button> adsButton;
  eng::Ref<eng::Text> adsCountText;
  eng::Ref<eng::Image> adsImage;
  eng::Ref<eng::Image> dimImage;
  AssetAddress adsIconSprite;
  AssetAddress gemIconSprite;
  AssetAddress skipAdsIconSprite;
  eng::Ref<HeroSpinWheel> _heroSpinWheel;
  eng::Ref<eng::GameObject> spinGO;
  bool canWatchAd = false;
  bool spinFromThisButton = false;

  static void Fields(eng::FieldTable<WatchAdsHeroBtn>& t);
  // Load-time default: the loaded configuration.
  void OnValidate() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void SetupButtonState();
  void SetUpAdsSprite();
  void OnButtonClicked();
  void OnVideoRewarded(bool viaAd);
  void OnSpinStarted();
  void OnSpinEnded();
  void SetSpinFromThisButtonFalse() { spinFromThisButton = false; }
  // A uniformly random owned hero of the current era other than the wheel's hero, or 0.
  std::int32_t GetHeroIDRandom() const;

  Icon ShownIcon() const { return shownIcon_; }

 private:
  void SetIcon(Icon icon);
  bool started_ = false;
  bool awaitingAd_ = false;
  Icon shownIcon_ = Icon::None;
  eng::UIEvent<>::Handle clickHandle_ = 0;
};
