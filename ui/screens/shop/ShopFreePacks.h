#pragma once
// The shop's free items. Free gems: a claim every FreeInterval minutes and, between two
// claims, a limited number of rewarded ads that each give gems. Free energy: a rewarded ad for
// energy, a limited number of times per day.
#include <memory>
#include <optional>
#include <string>

#include "data/config/RewardItemSO.h"
#include "engine/async/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

class ShopFreeGemPack : public eng::Component {
 public:
  eng::Ref<eng::CanvasGroup> canvasGroup;
  // The shop's free-gem settings; the loaded asset when the template leaves it unset.
  std::shared_ptr<FreeGemConfigSO> configSO;
  eng::Ref<eng::Button> freeButton;
  eng::Ref<eng::Button> adsButton;
  eng::Ref<eng::Text> nextFreeTimeText;
  eng::Ref<eng::Text> adsCountText;
  eng::Ref<eng::Text> gemAmountText;
  eng::Ref<eng::GameObject> nextFreeTimeGO;
  eng::Ref<eng::GameObject> adsCountGO;
  eng::Ref<eng::GameObject> dim;
  // Settings key of the gem ads watched since the last free claim.
  std::string AdsFreeGemCount = "AdsFreeGemCount";

  static void Fields(eng::FieldTable<ShopFreeGemPack>& t);
  bool WantsUpdate() const override { return false; }
  void Start() override;
  void OnDestroy() override;

  void SetupButtonState(bool updateNextTime);
  bool CanClaimFreeGem() const;
  void UpdateNextFreeTimeText();
  void CooldownAction(const std::string& remaining);
  void OnCompleteAction();
  void OnFreeButtonClicked();
  void OnAdsButtonClicked();
  void OnVideoRewarded();

 private:
  // A rewarded video's gems; `item` (null once the shop is gone) only refreshes.
  static void GrantAdGems(const FreeGemConfigSO& config, const std::string& counterKey, ShopFreeGemPack* item);
  std::optional<eng::CancellationTokenSource> countdownCancel;
  eng::UIEvent<>::Handle freeHandle_ = 0, adsHandle_ = 0;
};

class ShopFreeEnergyPack : public eng::Component {
 public:
  eng::Ref<eng::CanvasGroup> canvasGroup;
  std::shared_ptr<FreeEnergyConfigSO> configSO;
  eng::Ref<eng::Button> adsButton;
  eng::Ref<eng::Text> adsCountText;
  eng::Ref<eng::Text> energyAmountText;
  eng::Ref<eng::GameObject> adsCountGO;
  eng::Ref<eng::GameObject> dim;

  static void Fields(eng::FieldTable<ShopFreeEnergyPack>& t);
  bool WantsUpdate() const override { return false; }
  void Start() override;
  void OnDestroy() override;

  void SetupButtonState();
  void OnAdsButtonClicked();
  void OnVideoRewarded();

 private:
  static void GrantAdEnergy(const FreeEnergyConfigSO& config, ShopFreeEnergyPack* item);
  eng::UIEvent<>::Handle adsHandle_ = 0;
};
