/*
 * Holds the widgets of the offer next to the state derived from the current session: product id,
 * summed rewards and unclaimed levels. InitData rebuilds that state, and the const accessors hand
 * it out as it stands, so they return empty values until InitData has found a session.
 */
#pragma once
// The premium battle-pass offer: the season's premium rewards summed per kind, the price and
// the buy button. A completed purchase unlocks the premium lane and closes the popup.
#include <memory>
#include <string>
#include <vector>

#include "data/config/BattlePassConfigSO.h"
#include "data/config/RewardItemSO.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/UIEvent.h"
#include "engine/ui/widgets/Button.h"
#include "framework/core/MonoPool.h"
#include "ui/framework/LayerBase.h"
#include "ui/screens/shop/offers/OfferPackItem.h"

class UIPopupBattlePassActive : public LayerBase {
 public:
  // Empty: the loaded content's.
  std::shared_ptr<BattlePassConfigSO> _battlePassConfig;
  eng::Ref<eng::Transform> rewardContainer;
  eng::Ref<OfferPackItem> _offerPackItemPrefab;
  // Empty: the first loaded icon table is used.
  std::shared_ptr<RewardItemSO> _rewardItemSO;
  eng::Ref<eng::Text> extraCardText;
  eng::Ref<eng::Button> purchaseButton;
  eng::Ref<eng::Text> priceText;

  // The two shared configuration pointers are not listed, so reflection does not fill them; each
  // has a fallback when left empty.
  static void Fields(eng::FieldTable<UIPopupBattlePassActive>& t) {
    t.Base<LayerBase>();
    ENG_FIELD_LIST(t, rewardContainer, _offerPackItemPrefab, extraCardText, purchaseButton, priceText);
  }
  void Awake() override;
  void OnDestroy() override;
  void InitData() override;
  void ShowLayerAsync() override;
  void CloseLayerAsync(bool force) override;

  void CalculateConsolidatedPremiumRewards();
  void SpawnRewardItems();
  void OnPurchaseButtonClicked();
  void OnPurchaseSuccessCallback();
  void OnRewardsClaimedComplete();
  const std::vector<RewardItem>& GetConsolidatedRewards() const { return consolidatedRewards; }
  int GetUnclaimedLevelCount() const { return static_cast<int>(unclaimedLevels.size()); }
  // Refers to the live list, which the next calculation clears and refills; copy it to keep it.
  const std::vector<int>& GetUnclaimedLevels() const { return unclaimedLevels; }
  const std::string& PremiumProductId() const { return premiumProductId; }
  std::vector<OfferPackItem*> RewardLines() const;

 private:
  const BattlePassConfigSO* Config() const;
  // One entry per reward kind, in the order in which the kinds first appear over the levels.
  std::vector<RewardItem> consolidatedRewards;
  std::vector<int> unclaimedLevels;
  std::unique_ptr<MonoPool<OfferPackItem>> rewardItemPool;
  IAPCategory premiumCategory = IAPCategory::None;
  // Also the key of the purchase registration, so it must not change without moving that
  // registration.
  std::string premiumProductId;
  // Names the press listener that InitData added last; OnDestroy removes it by this value.
  eng::UIEvent<>::Handle clickHandle_ = 0;
};
