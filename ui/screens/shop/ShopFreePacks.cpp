/*
 * Drives the free gem and free energy cards from their settings and the saved claim state. Each
 * click handler or ad reward first updates the saved state, then refreshes the card from it, and
 * last hands the reward to DataManager. The gem card switches between a free button and an ads
 * button, with a cancellable countdown that refreshes the card when the wait ends. Ad rewards go
 * through static functions, so they can be granted after the card is destroyed.
 */
#include "ui/screens/shop/ShopFreePacks.h"

#include <chrono>

#include "data/config/ConfigHolder.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/TextFormat.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/TextUtility.h"
#include "services/ads/AdsManager.h"
#include "services/ads/BaseAdManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/NotifyFactory.h"
#include "ui/screens/currency/RewardItemType.h"

namespace {

// These helpers accept unset references, so a template may leave out optional parts of a card.
void SetActive(const eng::Ref<eng::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}
void SetButtonActive(const eng::Ref<eng::Button>& b, bool active) {
  if (b) b->gameObject()->SetActive(active);
}
void SetInteractable(const eng::Ref<eng::Button>& b, bool on) {
  if (b) b->SetInteractable(on);
}
std::string N0(std::int64_t v) { return eng::TextFormat::Integer(v, "N0"); }

// Returns null when there is no current world or no such asset is loaded; callers must check.
template <typename T>
std::shared_ptr<T> LoadedConfig() {
  eng::World* world = eng::World::CurrentOrNull();
  return world ? world->Service<ConfigService>().FirstLoaded<T>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- free gems

void ShopFreeGemPack::Fields(eng::FieldTable<ShopFreeGemPack>& t) {
  ENG_FIELD_LIST(t, canvasGroup, configSO, freeButton, adsButton, nextFreeTimeText, adsCountText, gemAmountText,
                 nextFreeTimeGO, adsCountGO, dim, AdsFreeGemCount);
}

void ShopFreeGemPack::Start() {
  // Settings are looked for in order: the template's own, the ConfigHolder's, then the first
  // loaded asset. With none found, no listener is attached and the card keeps its template look.
  if (!configSO) {
    ConfigHolder* holder = ConfigHolder::Instance();
    configSO = holder && holder->freeGemConfigSo ? holder->freeGemConfigSo : LoadedConfig<FreeGemConfigSO>();
  }
  if (!configSO) return;
  if (freeButton) freeHandle_ = freeButton->onClick.AddListener(this, [this] { OnFreeButtonClicked(); });
  if (adsButton) adsHandle_ = adsButton->onClick.AddListener(this, [this] { OnAdsButtonClicked(); });
  SetupButtonState(true);
}

void ShopFreeGemPack::OnDestroy() {
  // The countdown's callbacks hold a raw pointer to this card, so it must be stopped before the
  // card goes away.
  if (countdownCancel) countdownCancel->Cancel();
  countdownCancel.reset();
  // A zero handle means the listener was never added, as when Start found no settings.
  if (freeButton && freeHandle_) freeButton->onClick.RemoveListener(freeHandle_);
  if (adsButton && adsHandle_) adsButton->onClick.RemoveListener(adsHandle_);
  freeHandle_ = adsHandle_ = 0;
}

// Needs configSO to be set, which SetupButtonState checks before calling. The exact end of the
// interval already counts: with FreeInterval 240 and a claim at 08:00, 11:59 is refused and 12:00
// is accepted.
bool ShopFreeGemPack::CanClaimFreeGem() const {
  const auto& record = DataManager::PlayerData;
  const UtcDateTime last = DateTimeHelper::ToDefaultDateTime(record ? &*record->LastGetFreeGemTimeString : nullptr);
  if (last == DateTimeHelper::MinDateTime) return true;
  return UtcDateTime(eng::UtcNow()) >= last + std::chrono::minutes(configSO->FreeInterval);
}

// Redraws the whole card from saved state, so that state must be written before this is called.
// Pass true to restart the countdown as well; false is for UpdateNextFreeTimeText, which would
// otherwise call back and forth with this method.
void ShopFreeGemPack::SetupButtonState(bool updateNextTime) {
  if (!configSO) return;
  const bool can = CanClaimFreeGem();
  SetButtonActive(freeButton, can);
  // The free-gem notification is updated only once the shop is unlocked, so a locked shop does not
  // announce a claim.
  if (ConfigHolder* holder = ConfigHolder::Instance(); holder && holder->IsShopUnlocked())
    if (NotifyFactory* notify = NotifyFactory::Instance()) notify->InvokeNotify(NotifyKeyName::FreeGem, can);
  SetActive(nextFreeTimeGO, !can);
  SetButtonActive(adsButton, !can);
  // The label follows the button on show: the free amount when a claim is ready, otherwise the
  // amount one ad gives.
  if (gemAmountText) gemAmountText->SetText(N0(can ? configSO->FreeGemAmount : configSO->AdsGemAmount));
  const int watched = eng::PlayerPrefs::GetInt(AdsFreeGemCount, 0);
  // With a limit of 5 and 3 ads watched, the button stays usable and the text reads 2; at 5
  // watched the button is disabled and the count object hidden.
  const bool adsLeft = watched < configSO->AdsLimitPerDay;
  SetInteractable(adsButton, adsLeft);
  if (adsCountText) adsCountText->SetText(std::to_string(configSO->AdsLimitPerDay - watched));
  SetActive(adsCountGO, adsLeft);
  if (updateNextTime) UpdateNextFreeTimeText();
}

void ShopFreeGemPack::UpdateNextFreeTimeText() {
  const auto& record = DataManager::PlayerData;
  if (!nextFreeTimeText || !configSO) return;
  const UtcDateTime last = DateTimeHelper::ToDefaultDateTime(record ? &*record->LastGetFreeGemTimeString : nullptr);
  if (last == DateTimeHelper::MinDateTime) return;  // never claimed
  const UtcDateTime next = last + std::chrono::minutes(configSO->FreeInterval);
  // The wait is already over, so the card is refreshed without starting a countdown; false ends
  // the recursion here.
  if (UtcDateTime(eng::UtcNow()) > next) {
    SetupButtonState(false);
    return;
  }
  // Stops the previous countdown first, so that two of them do not write the same text and
  // complete separately.
  if (countdownCancel) countdownCancel->Cancel();
  countdownCancel.emplace();
  eng::StartTask(this, DateTimeHelper::CountDownTask(
                           next, [this](const std::string& remaining) { CooldownAction(remaining); },
                           [this] { OnCompleteAction(); }, countdownCancel->Token(), TimeDisplayFormat::Compact))
      .Forget();
}

void ShopFreeGemPack::CooldownAction(const std::string& remaining) {
  // Hidden (the shop is closed): nothing to write.
  if (canvasGroup && canvasGroup->alpha() == 0.f) return;
  if (nextFreeTimeText) nextFreeTimeText->SetText(TextUtility::GetI2("free") + ": " + remaining);
}

// Runs when the wait ends; the refresh then finds the claim available and swaps the ads button for
// the free one.
void ShopFreeGemPack::OnCompleteAction() { SetupButtonState(true); }

void ShopFreeGemPack::OnFreeButtonClicked() {
  if (!configSO || !DataManager::PlayerData) return;
  // The claim time and the ad counter are written before the refresh, which then hides the free
  // button, starts the next countdown and shows a full set of ads.
  DataManager::PlayerData->LastGetFreeGemTimeString = DateTimeHelper::ToDefaultString(eng::UtcNow());
  eng::PlayerPrefs::SetInt(AdsFreeGemCount, 0);
  const std::vector<RewardItem> rewards{RewardItem{RewardType::Gem, 1, configSO->FreeGemAmount}};
  SetupButtonState(true);
  DataManager::ClaimReward(rewards, {}, "claim_free_gem", RewardItemType::GemPack, "", 1.f);
}

void ShopFreeGemPack::OnAdsButtonClicked() {
  AdMod::BaseAdManager* ads = AdMod::AdsManager::Instance();
  if (!ads || !configSO) return;
  // The video may reward after the shop closed: the reward does not need the item, only its
  // refresh does.
  ads->TryRequestShowRewardedVideo(
      "ad_shop_diamon",
      [self = eng::Ref<ShopFreeGemPack>(this), config = configSO, key = AdsFreeGemCount] {
        // The closure shares ownership of the settings and has its own copy of the key, so neither
        // is read from a card that may be gone.
        GrantAdGems(*config, key, self.Get());
      },
      nullptr);
}

void ShopFreeGemPack::OnVideoRewarded() {
  if (configSO) GrantAdGems(*configSO, AdsFreeGemCount, this);
}

// Static so that it works without a card. The counter goes up before the refresh, so the remaining
// count already includes this ad.
void ShopFreeGemPack::GrantAdGems(const FreeGemConfigSO& config, const std::string& counterKey, ShopFreeGemPack* item) {
  eng::PlayerPrefs::SetInt(counterKey, eng::PlayerPrefs::GetInt(counterKey, 0) + 1);
  const std::vector<RewardItem> rewards{RewardItem{RewardType::Gem, 1, config.AdsGemAmount}};
  if (item) item->SetupButtonState(true);
  DataManager::ClaimReward(rewards, {}, "claim_free_gem_ads", RewardItemType::GemPack, "", 1.f);
}

// ---------------------------------------------------------------- free energy

void ShopFreeEnergyPack::Fields(eng::FieldTable<ShopFreeEnergyPack>& t) {
  ENG_FIELD_LIST(t, canvasGroup, configSO, adsButton, adsCountText, energyAmountText, adsCountGO, dim);
}

void ShopFreeEnergyPack::Start() {
  if (!configSO) configSO = LoadedConfig<FreeEnergyConfigSO>();
  if (!configSO) return;
  if (adsButton) adsHandle_ = adsButton->onClick.AddListener(this, [this] { OnAdsButtonClicked(); });
  SetupButtonState();
}

void ShopFreeEnergyPack::OnDestroy() {
  if (adsButton && adsHandle_) adsButton->onClick.RemoveListener(adsHandle_);
  adsHandle_ = 0;
}

// Without a player record the count is taken as zero, so the full limit is shown. With a limit of
// 3 and 1 ad watched the text reads 2.
void ShopFreeEnergyPack::SetupButtonState() {
  if (!configSO) return;
  const int count = DataManager::PlayerData ? DataManager::PlayerData->AdsFreeEnergyCount : 0;
  const int limit = configSO->AdsLimitPerDay;
  SetInteractable(adsButton, count < limit);
  SetActive(adsCountGO, count < limit);
  if (adsCountText) adsCountText->SetText(std::to_string(limit - count));
  if (energyAmountText) energyAmountText->SetText(N0(configSO->AdsEnergyAmount));
}

void ShopFreeEnergyPack::OnAdsButtonClicked() {
  LayerManager* layers = LayerManager::Existing();
  // The same card can be used outside the shop; the layer showing at the moment of the click picks
  // the ad placement name.
  const bool inShop = layers && layers->GetShowingLayerTypes().count(LayerType::ShopLayer) > 0;
  AdMod::BaseAdManager* ads = AdMod::AdsManager::Instance();
  if (!ads || !configSO) return;
  ads->TryRequestShowRewardedVideo(
      inShop ? "ad_shop_energy" : "ad_popup_energy",
      [self = eng::Ref<ShopFreeEnergyPack>(this), config = configSO] { GrantAdEnergy(*config, self.Get()); }, nullptr);
}

void ShopFreeEnergyPack::OnVideoRewarded() {
  if (configSO) GrantAdEnergy(*configSO, this);
}

void ShopFreeEnergyPack::GrantAdEnergy(const FreeEnergyConfigSO& config, ShopFreeEnergyPack* item) {
  // The counter lives in the player record, so without one nothing is counted and no energy is
  // given.
  if (!DataManager::PlayerData) return;
  ++DataManager::PlayerData->AdsFreeEnergyCount;
  const std::vector<RewardItem> rewards{RewardItem{RewardType::Energy, 1, config.AdsEnergyAmount}};
  // The refresh follows the increment, so the last allowed ad disables the button at once.
  if (item) item->SetupButtonState();
  DataManager::ClaimReward(rewards, {}, "claim_free_energy_ads", RewardItemType::EnergyPack, "", 1.f);
}
