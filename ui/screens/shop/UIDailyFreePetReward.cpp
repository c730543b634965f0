/*
 * Runs the free egg and feed rows of the pet shop, where a rewarded video pays out up to a daily
 * limit. The two row classes supply only their table entry and their configuration; drawing,
 * clicking and granting are shared. A click asks for a video, whose reward runs the static Grant;
 * that raises the saved count, claims the reward and saves the record. Whether a row is open
 * follows from that count and the configured limit, and Refresh reads both anew each time.
 */
#include "ui/screens/shop/UIDailyFreePetReward.h"

#include <cmath>
#include <string>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Log.h"
#include "engine/text/TextFormat.h"
#include "services/ads/AdsManager.h"
#include "services/ads/BaseAdManager.h"
#include "ui/framework/NotifyFactory.h"
#include "ui/screens/shop/UIShopPetLayer.h"

namespace {

const FreePetRewardKind kEgg{PetShopCategory::FreeDailyEgg, RewardType::PetEgg, "ad_shop_pet_egg", "claim_free_pet_egg",
                             NotifyKeyName::FreePetEgg};
const FreePetRewardKind kFeed{PetShopCategory::FreeDailyPetFeed, RewardType::PetFeed, "ad_shop_pet_feed",
                              "claim_free_pet_feed", NotifyKeyName::FreePetFeed};

}  // namespace

const FreePetRewardKind& UIDailyFreePetEgg::Kind() const { return kEgg; }
const FreePetRewardKind& UIDailyFreePetFeed::Kind() const { return kFeed; }

bool UIDailyFreePetEgg::Config(std::int32_t& limit, std::int32_t& amount) const {
  ConfigHolder* holder = ConfigHolder::Instance();
  if (!holder || !holder->FreePetEggConfigSO) return false;
  limit = holder->FreePetEggConfigSO->AdsLimitPerDay;
  amount = holder->FreePetEggConfigSO->PetEggRewardAmount;
  return true;
}

bool UIDailyFreePetFeed::Config(std::int32_t& limit, std::int32_t& amount) const {
  ConfigHolder* holder = ConfigHolder::Instance();
  if (!holder || !holder->FreePetFeedConfigSO) return false;
  limit = holder->FreePetFeedConfigSO->AdsLimitPerDay;
  amount = holder->FreePetFeedConfigSO->PetFeedRewardAmount;
  return true;
}

void UIDailyFreePetReward::Awake() {
  if (eng::Button* b = adsButton.Get()) clickHandle_ = b->onClick.AddListener(this, [this] { OnAdsButtonClicked(); });
  // The event is class-wide and outlives the row, so OnDestroy must take this registration back.
  UIShopPetLayer::OnShowLayerAsync.Register(this, &UIDailyFreePetReward::Refresh);
}

void UIDailyFreePetReward::OnDestroy() {
  UIShopPetLayer::OnShowLayerAsync.UnRegister(this, &UIDailyFreePetReward::Refresh);
  if (eng::Button* b = adsButton.Get()) b->onClick.RemoveListener(clickHandle_);
  clickHandle_ = 0;
}

// Without configuration the widgets keep what they last showed. With a limit of 3 and 1 taken the
// counter reads 2/3 and the button is live; at 3 taken it reads 0/3, the button is off and the
// dimmer shows.
void UIDailyFreePetReward::Refresh() {
  std::int32_t limit = 0, amount = 0;
  if (!Config(limit, amount)) return;
  const FreePetRewardKind& kind = Kind();
  const std::int32_t taken = DataManager::GetPetShopPurchaseAmount(kind.category);
  if (eng::Button* b = adsButton.Get()) b->SetInteractable(taken < limit);
  if (eng::GameObject* d = dim.Get()) d->SetActive(taken >= limit);
  if (eng::Text* counter = adsCounterText.Get())
    counter->SetText(eng::TextFormat::Composite("{0}/{1}", {limit - taken, limit}));
  // What a claim grants: the multiplied amount, rounded up as the claim rounds it.
  const float m = DataManager::GetPetShopRewardMultiplier(kind.category);
  // A multiplier of 1.5 on an amount of 3 gives 4.5, shown as 5.
  if (eng::Text* reward = rewardAmountText.Get())
    reward->SetText(std::to_string(static_cast<long long>(std::ceil(m * static_cast<float>(amount)))));
  ConfigHolder* holder = ConfigHolder::Instance();
  // While the shop is locked the badge is not touched.
  if (holder && holder->IsShopUnlocked())
    if (NotifyFactory* notify = NotifyFactory::Instance()) notify->InvokeNotify(kind.badge, taken < limit);
}

// The kind, amount and limit are copied at the click, so the callback needs nothing from the row
// and a later configuration change does not alter this grant.
void UIDailyFreePetReward::OnAdsButtonClicked() {
  AdMod::BaseAdManager* ads = AdMod::AdsManager::Instance();
  std::int32_t limit = 0, amount = 0;
  if (!ads || !Config(limit, amount)) return;
  // The video may reward after the shop closed: the grant does not need the row, only its
  // refresh does.
  ads->TryRequestShowRewardedVideo(
      Kind().adPlacement,
      [self = eng::Ref<UIDailyFreePetReward>(this), kind = Kind(), amount, limit] { Grant(kind, amount, limit, self); },
      nullptr);
}

void UIDailyFreePetReward::OnVideoRewarded() {
  std::int32_t limit = 0, amount = 0;
  if (Config(limit, amount)) Grant(Kind(), amount, limit, eng::Ref<UIDailyFreePetReward>(this));
}

// Static so that it can finish without a row: when row.Get() gives null, only the redraw drops
// out.
void UIDailyFreePetReward::Grant(const FreePetRewardKind& kind, std::int32_t amount, std::int32_t limit,
                                 eng::Ref<UIDailyFreePetReward> row) {
  auto& record = DataManager::PlayerData;
  if (!record) return;
  // The day's allowance is checked again when the video rewards: another grant may have used
  // it up while this video played.
  if (DataManager::GetPetShopPurchaseAmount(kind.category) >= limit) {
    eng::Log::Warning("Pet shop: {} not granted: today's {} are used up", kind.claimSource, limit);
    if (UIDailyFreePetReward* r = row.Get()) r->Refresh();
    return;
  }
  if (!record->PetData) record->PetData = std::make_shared<PetSaveData>();
  auto& counts = record->PetData->PetShopPurchaseCount;
  if (!counts) counts.emplace();
  // Counted before the claim, so the refresh in the claim's callback already sees this reward as
  // taken.
  counts->insert_or_assign(kind.category, DataManager::GetPetShopPurchaseAmount(kind.category) + 1);
  const float multiplier = DataManager::GetPetShopRewardMultiplier(kind.category);
  const std::vector<RewardItem> rewards{RewardItem{kind.rewardType, 0, amount}};
  // The base amount goes in with the multiplier beside it; multiplying here as well would apply it
  // twice.
  DataManager::ClaimReward(
      rewards,
      [row] {
        if (UIDailyFreePetReward* r = row.Get()) r->Refresh();
      },
      kind.claimSource, RewardItemType::PetPack, std::string(eng::EnumName(kind.category)), multiplier);
  eng::Log::Info("Pet shop: {} claimed ({} x{})", kind.claimSource, amount, multiplier);
  DataManager::SavePlayerData().Forget();
}
