#pragma once
// The pre-match extra-cards button of a challenge: for a rewarded ad while the challenge's own
// daily allowance lasts, then for gems, the challenge's wheel in the arena gets a few more
// cards. The twin of the main menu's button with the challenge's record, count, placement and
// report names; set up at its first frame and on the pre-match screen's initialisation.
#include <memory>
#include <string>
#include <vector>

#include "data/config/ChallengeMode.h"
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
class WheelUnit;

class UIChallengeX2CardAdsButton : public eng::Component {
 public:
  static constexpr int kAdSprite = 0, kGemSprite = 1, kSkipAdsSprite = 2;

  std::shared_ptr<X2CardAdsConfigSO> configSO;
  eng::Ref<eng::Button> adsButton;
  eng::Ref<eng::Text> adsCountText;
  eng::Ref<eng::Image> adsImage;
  eng::Ref<eng::Image> dimImage;
  eng::Ref<eng::GameObject> flare;
  std::vector<AssetAddress> iconSprites;
  bool canWatchAds = false;

  static void Fields(eng::FieldTable<UIChallengeX2CardAdsButton>& t);
  void OnValidate() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void SetupButtonState();
  void SetUpAdsSprite();
  void OnX2CardAdsButtonClicked();
  void OnVideoRewarded(bool viaAd);
  virtual ChallengeMode Mode() const = 0;
  int ShownSprite() const { return shownSprite_; }

 private:
  // The challenge's daily count of x2-card ads, or null without its record.
  std::int32_t* DailyCount() const;
  // The wheel standing in the challenge's arena, or null.
  WheelUnit* ArenaWheel() const;
  void SetSprite(int index);
  bool started_ = false;
  bool awaitingAd_ = false;
  int shownSprite_ = -1;
  eng::UIEvent<>::Handle clickHandle_ = 0;
};

class UITowerAttackX2CardAdsButton : public UIChallengeX2CardAdsButton {
 public:
  static void Fields(eng::FieldTable<UITowerAttackX2CardAdsButton>& t) { t.Base<UIChallengeX2CardAdsButton>(); }
  ChallengeMode Mode() const override { return ChallengeMode::TowerAttack; }
};
class UIWaveDefenseX2CardAdsButton : public UIChallengeX2CardAdsButton {
 public:
  static void Fields(eng::FieldTable<UIWaveDefenseX2CardAdsButton>& t) { t.Base<UIChallengeX2CardAdsButton>(); }
  ChallengeMode Mode() const override { return ChallengeMode::WaveDefense; }
};
