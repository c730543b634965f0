#pragma once
// The main menu's extra-cards button: for a rewarded ad while the day's allowance lasts, then
// for gems, the wheel of the coming run gets a few more cards. Shown from a configured point
// of the campaign on; one reward per set-up.
#include <memory>
#include <vector>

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

class MMx2CardAdsButton : public eng::Component {
 public:
  static constexpr const char* AdPlacement = "ad_add_slot";
  // Indices of iconSprites.
  static constexpr int kAdSprite = 0, kGemSprite = 1, kSkipAdsSprite = 2;

  std::shared_ptr<X2CardAdsConfigSO> configSO;
  eng::Ref<eng::Button> adsButton;
  eng::Ref<eng::Text> adsCountText;
  eng::Ref<eng::Image> adsImage;
  eng::Ref<eng::Image> dimImage;
  eng::Ref<eng::GameObject> flare;
  std::vector<AssetAddress> iconSprites;
  bool canWatchAds = false;

  static void Fields(eng::FieldTable<MMx2CardAdsButton>& t);
  // Load-time default: the loaded configuration.
  void OnValidate() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void SetupButtonState();
  void SetUpAdsSprite();
  void OnX2CardAdsButtonClicked();
  void OnVideoRewarded(bool viaAd);

  // The icon shown now (an index of iconSprites), or -1.
  int ShownSprite() const { return shownSprite_; }

 private:
  void SetSprite(int index);
  bool started_ = false;
  // Set while an ad of this set-up is out: a reward delivered twice counts once.
  bool awaitingAd_ = false;
  int shownSprite_ = -1;
  eng::UIEvent<>::Handle clickHandle_ = 0;
};
