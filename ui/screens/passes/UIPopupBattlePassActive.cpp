/*
 * Turns the current battle-pass session into an offer. InitData looks up the product of the
 * session's premium category, registers for its purchase, shows the price, then sums the rewards
 * and spawns one pooled line per sum. A press only sends the buy event; the result comes back
 * through the callback registered under the product id, which announces the purchase and then
 * closes the popup. The product id thus links button, registration and cleanup, and has to stay in
 * step with all three.
 */
#include "ui/screens/passes/UIPopupBattlePassActive.h"

#include "data/config/ConfigHolder.h"
#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/PurchaseManager.h"

// The popup's own configuration wins over the shared one. The result is null when neither is
// there, which callers treat like a missing session.
const BattlePassConfigSO* UIPopupBattlePassActive::Config() const {
  if (_battlePassConfig) return _battlePassConfig.get();
  ConfigHolder* holder = ConfigHolder::Instance();
  return holder ? holder->BattlePassConfigSO.get() : nullptr;
}

void UIPopupBattlePassActive::Awake() {
  // The row the pool is built from is switched off, so it does not show up beside the filled
  // lines.
  if (_offerPackItemPrefab) _offerPackItemPrefab->gameObject()->SetActive(false);
}

void UIPopupBattlePassActive::OnDestroy() {
  if (!premiumProductId.empty())
    if (PurchaseManager* purchases = PurchaseManager::Existing())
      purchases->UnRegisterActionRewardIAPComplete(premiumProductId, this, &UIPopupBattlePassActive::OnPurchaseSuccessCallback);
  if (eng::Button* b = purchaseButton.Get()) b->onClick.RemoveListener(clickHandle_);
}

void UIPopupBattlePassActive::InitData() {
  LayerBase::InitData();
  // Made on the first call that has a prefab and kept after that, so later calls reuse the same
  // pool.
  if (!rewardItemPool && _offerPackItemPrefab)
    rewardItemPool = std::make_unique<MonoPool<OfferPackItem>>(_offerPackItemPrefab.Get(), rewardContainer.Get());
  const BattlePassConfigSO* config = Config();
  const auto session = config ? config->GetCurrentSession() : nullptr;
  // Without a session the rest is skipped: button, price and reward lines keep what an earlier
  // call gave them.
  if (!session) return;
  premiumCategory = session->IAPPremiumPass;
  // Saved before the id is overwritten, because the purchase callback is keyed by product id.
  // Without it a change of season would leave the callback registered under the old product.
  const std::string previousId = premiumProductId;
  const IAPProduct* product = GameEventBus::GetIAPProductByCategory.Ask(premiumCategory);
  // A category without a product gives an empty id, and OnPurchaseButtonClicked then sends
  // nothing.
  premiumProductId = product ? product->ProductID : std::string();
  if (eng::Button* b = purchaseButton.Get()) {
    // Clearing first keeps a repeated InitData from stacking handlers, which would send the buy
    // event twice for one press. It also drops listeners that others added to this button.
    b->onClick.RemoveAllListeners();
    clickHandle_ = b->onClick.AddListener(this, [this] { OnPurchaseButtonClicked(); });
  }
  if (PurchaseManager* purchases = PurchaseManager::Existing()) {
    // One registration per popup, whatever the number of InitData calls (and seasons).
    if (!previousId.empty())
      purchases->UnRegisterActionRewardIAPComplete(previousId, this, &UIPopupBattlePassActive::OnPurchaseSuccessCallback);
    purchases->UnRegisterActionRewardIAPComplete(premiumProductId, this, &UIPopupBattlePassActive::OnPurchaseSuccessCallback);
    purchases->RegisterActionRewardIAPComplete(premiumProductId, this, &UIPopupBattlePassActive::OnPurchaseSuccessCallback);
  }
  if (priceText) priceText->SetText(GameEventBus::GetProductPriceByProductCategory.Ask(premiumCategory));
  if (extraCardText)
    if (ConfigHolder* holder = ConfigHolder::Instance(); holder && holder->BattlePassConfigSO)
      extraCardText->SetText(TextUtility::GetI2Format("battle_pass_premium_preb_des",
                                                      {eng::FormatArg(holder->BattlePassConfigSO->PremiumExtraCards)}));
  // The sums must be ready first, since SpawnRewardItems reads consolidatedRewards.
  CalculateConsolidatedPremiumRewards();
  SpawnRewardItems();
}

void UIPopupBattlePassActive::ShowLayerAsync() { LayerBase::ShowLayerAsync(); }

void UIPopupBattlePassActive::CloseLayerAsync(bool force) { LayerBase::CloseLayerAsync(force); }

// Walks the levels once and builds two lists: rewards summed per kind, and levels already reached
// whose premium reward is still unclaimed. Both are emptied first, so without a session they end
// up empty rather than stale.
void UIPopupBattlePassActive::CalculateConsolidatedPremiumRewards() {
  consolidatedRewards.clear();
  unclaimedLevels.clear();
  const BattlePassConfigSO* config = Config();
  const auto session = config ? config->GetCurrentSession() : nullptr;
  if (!session) return;
  const int level = DataManager::GetBattlePassLevel();
  // Both ends count: a maximum level of 30 gives 31 passes, from 0 to 30.
  for (int l = 0; l <= session->GetMaxLevel(); ++l) {
    const RewardItem* r = session->GetPremiumReward(l);
    if (!r || r->RewardType == RewardType::None || r->RewardType == RewardType::Gun) continue;
    auto it = std::find_if(consolidatedRewards.begin(), consolidatedRewards.end(),
                           [&](const RewardItem& c) { return c.RewardType == r->RewardType; });
    // Levels merge by kind alone. A kind worth 100 at level 1 and 50 at level 3 gets its entry at
    // level 1 and grows to 150 at level 3. The middle value is 0 instead of the level's own, as
    // one entry can stand for several levels.
    if (it == consolidatedRewards.end())
      consolidatedRewards.push_back(RewardItem{r->RewardType, 0, r->Quantity});
    else
      it->Quantity += r->Quantity;
    // At player level 3, levels 0 to 3 qualify if unclaimed and level 4 does not. Levels skipped
    // by the filter above never get here, so they are not counted.
    if (level >= l && !DataManager::IsBattlePassPremiumRewardClaimed(l)) unclaimedLevels.push_back(l);
  }
}

void UIPopupBattlePassActive::SpawnRewardItems() {
  if (!_offerPackItemPrefab || !rewardContainer || !rewardItemPool) return;
  const RewardItemSO* icons = _rewardItemSO ? _rewardItemSO.get() : nullptr;
  // The popup's own icon table comes first; the first loaded one is the fallback.
  if (!icons)
    if (eng::World* world = eng::World::CurrentOrNull()) icons = world->Service<ConfigService>().FirstLoaded<RewardItemSO>().get();
  rewardItemPool->BeginSetup();
  for (const RewardItem& r : consolidatedRewards) {
    OfferPackItem* line = rewardItemPool->Get(true, nullptr);
    if (!line) continue;
    // Without a table or a matching entry the line still gets its quantity, with default addresses
    // for icon and background.
    const RewardItemSOData* entry = icons ? icons->GetRewardItem(r.RewardType, r.ItemId) : nullptr;
    line->SetData(r.Quantity, entry ? entry->Icon : AssetAddress{}, entry ? entry->BgSprite : AssetAddress{});
  }
  rewardItemPool->EndSetup();
}

// Empty until InitData has made the pool.
std::vector<OfferPackItem*> UIPopupBattlePassActive::RewardLines() const {
  return rewardItemPool ? rewardItemPool->Data() : std::vector<OfferPackItem*>{};
}

void UIPopupBattlePassActive::OnPurchaseButtonClicked() {
  if (!premiumProductId.empty()) GameEventBus::OnBuyProduct.Invoke(premiumProductId);
}

void UIPopupBattlePassActive::OnPurchaseSuccessCallback() {
  // Sent before the close request, so listeners hear of the purchase first.
  GameEventBus::OnBuyBattlePassSuccess.Invoke();
  OnRewardsClaimedComplete();
}

// Closes the popup's own group only: a grant delivered while the popup is not on top (a late
// store answer) must not close another screen.
void UIPopupBattlePassActive::OnRewardsClaimedComplete() {
  LayerManager* layers = LayerManager::Existing();
  if (layers && layers->GetLastGroupShowingLayerTypes().count(LayerType::PopupBattlePassActive)) layers->CloseLastLayerGroup();
}
