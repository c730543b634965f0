// Purchase-history queries over the record's transaction list, and the grants of paid products.
#include <chrono>
#include <stdexcept>

#include "data/config/ConfigHolder.h"
#include "data/config/IAPProductSO.h"
#include "data/config/RewardItemSO.h"
#include "data/service/DataManager.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "ui/screens/heroes/CheckShowUnlockHeroWithAds.h"
#include "ui/screens/passes/GrowthFundManager.h"

namespace {

struct PurchaseCache {
  std::unordered_set<std::string> ids;
  // The weak pointer neither keeps a replaced record alive nor matches a new one once the old is
  // gone, since lock() then gives null.
  std::weak_ptr<::PlayerData> record;  // the record the set was built from
  std::size_t length = 0;
  bool built = false;
};

PurchaseCache& Cache() {
  static PurchaseCache c;
  return c;
}

}  // namespace

// Rebuilds the set only when the record or the length of its history differs from the last build,
// so the history must be changed by appending, not by editing an entry in place. The reference
// points at the shared cache, which a later call may clear and refill.
const std::unordered_set<std::string>& DataManager::ProductIDPurchased() {
  PurchaseCache& c = Cache();
  const auto* history = PlayerData && PlayerData->TransactionDataList ? &*PlayerData->TransactionDataList : nullptr;
  const std::size_t length = history ? history->size() : 0;
  // Compared by the history's length, not the set's size: repeat purchases of one consumable
  // would otherwise force a rebuild on every call. The record check catches a replaced record
  // (a server copy, a fresh account) whose history has the same length.
  if (c.built && c.record.lock() == PlayerData && c.length == length) return c.ids;
  c.ids.clear();
  if (history)
    for (const auto& t : *history)
      if (t && t->ProductId) c.ids.insert(*t->ProductId);
  c.record = PlayerData;
  c.length = length;
  c.built = true;
  return c.ids;
}

// An empty list counts as fully bought, while HasPurchaseAny answers false for the same input.
bool DataManager::HasPurchaseAll(const std::unordered_set<std::string>& productIds) {
  if (productIds.empty()) return true;
  const auto& bought = ProductIDPurchased();
  for (const auto& id : productIds)
    if (!bought.count(id)) return false;
  return true;
}

bool DataManager::HasPurchaseAny(const std::unordered_set<std::string>& productIds) {
  if (productIds.empty()) return false;
  const auto& bought = ProductIDPurchased();
  for (const auto& id : productIds)
    if (bought.count(id)) return true;
  return false;
}

std::vector<std::string> DataManager::PackNotPurchased(const std::vector<std::string>& productIds) {
  if (!PlayerData || !PlayerData->TransactionDataList || PlayerData->TransactionDataList->empty())
    return productIds;
  const auto& bought = ProductIDPurchased();
  std::vector<std::string> out;
  for (const auto& id : productIds)
    if (!bought.count(id)) out.push_back(id);
  return out;
}

// Either mark is enough, and the preference holds even while no player record is loaded.
bool DataManager::HadRemoveImperativeAds() {
  if (eng::PlayerPrefs::GetInt(RemoveAdsKey, 0) == 1) return true;
  return PlayerData && PlayerData->RemoveImperativeAds;
}

void DataManager::SaveLastOfferPurchased() {
  if (!PlayerData || !PlayerData->LevelSaveData) return;
  auto& level = *PlayerData->LevelSaveData;
  // Packs timeline and era into one number: timeline 3, era 2 gives 302. Pairs stay distinct only
  // while the era is within 0 to 99.
  level.LastOfferPurchased = level.TimeLineIdDisplay * 100 + level.EraId;
  StartSave();
}

// The history keeps one id per entry, so it is compared with both the order id and the store's id.
bool DataManager::HasTransaction(const std::string& orderId, const std::string& storeTransactionId,
                                 const std::string& receipt) {
  if (!PlayerData || !PlayerData->TransactionDataList) return false;
  for (const auto& t : *PlayerData->TransactionDataList) {
    if (!t) continue;
    if (t->TransactionId) {
      const std::string& id = *t->TransactionId;
      // An empty stored id is passed over, otherwise it would match a purchase that arrives with
      // an empty order id.
      if (!id.empty() && (id == orderId || id == storeTransactionId)) return true;
    }
    // The receipt carries the store's transaction id too; compared only when the sizes match.
    if (!receipt.empty() && t->Receipt && t->Receipt->size() == receipt.size() && *t->Receipt == receipt) return true;
  }
  return false;
}

// ---------------------------------------------------------------- purchase grants

namespace {
bool InRange(IAPCategory c, int low, int high) {
  const int v = static_cast<int>(c);
  return v >= low && v <= high;
}
}  // namespace

// Records the purchase first, then applies the effects tied to the category, then credits the
// listed rewards. Each call appends an entry and grants, even for an id already in the history;
// HasTransaction is the query that finds such repeats. True means granted. When a reward popup is
// shown, onDone waits in its close action and may run after this method has returned.
bool DataManager::OnBuyPurchaseSuccess(const IAPProduct* product, const std::string& receipt,
                                       const std::string& transactionId, std::function<void()> onDone) {
  if (!product || !PlayerData) {
    // Nothing is granted, but whoever waits on the grant (the start-up queue) goes on.
    eng::Log::Error("purchase {} ({}) not granted: {}", product ? product->ProductID : std::string("?"), transactionId,
                    product ? "no player record" : "no product");
    eng::CrashReports::Report("purchase not granted", transactionId);
    if (onDone) onDone();
    return false;
  }
  auto& p = *PlayerData;
  if (!p.TransactionDataList) p.TransactionDataList.emplace();
  auto record = std::make_shared<TransactionData>();
  record->ProductId = product->ProductID;
  record->TransactionId = transactionId;
  record->Receipt = receipt;
  p.TransactionDataList->push_back(std::move(record));
  if (!p.Currency) p.Currency = std::make_shared<::Currency>();
  // Set rather than added: a value of 2 becomes 5, not 7.
  p.Currency->SkipInterAds = 5;
  p.LastPurchaseUnixTime =
      std::chrono::duration_cast<std::chrono::seconds>(eng::UtcNow().time_since_epoch()).count();
  // Runs after the entry is in the history, so a save started inside it already finds the purchase
  // in the record.
  OnClaimSpecialReward(product->Category);
  StartSave();
  if (product->HidePopupReward) {
    // Credits without a popup. The returned function is empty when no reward left an event to
    // raise, so it is tested before the call. Here onDone runs before the events, while
    // ClaimReward runs them the other way round.
    std::function<void()> events = OnClaimReward(product->Rewards, product->ProductID, "", true, true);
    if (onDone) onDone();
    if (events) events();
    return true;
  }
  if (!product->Rewards.empty()) {
    const std::string name = eng::EnumToString(product->Category);
    // The popup type follows from the spelling of the category's name, so renaming a category to
    // add or drop "Gem" changes it.
    const RewardItemType type = name.find("Gem") != std::string::npos ? RewardItemType::GemPack : RewardItemType::Other;
    ClaimReward(product->Rewards, std::move(onDone), "Purchase IAP", type, product->ProductID, 1.f);
    return true;
  }
  if (onDone) onDone();
  return true;
}

// Works on the numeric value of the category, so renumbering the enum changes what a purchase
// grants. The blocks run in order and one category may pass several, but the pet slot and energy
// jar packs return early and skip the last block.
void DataManager::OnClaimSpecialReward(IAPCategory category) {
  if (!PlayerData) return;
  if (InRange(category, 400, 499)) {
    SaveLastOfferPurchased();
  } else if (InRange(category, 800, 899)) {
    if (!PlayerData->BattlePassData) PlayerData->BattlePassData = std::make_shared<BattlePassSaveData>();
    PlayerData->BattlePassData->IsPremium = true;
  }
  // The free half of the 1+1 offer belongs to the purchase: marked in the transaction's own
  // save, so a grant with the popup closed (a start-up re-delivery) or a crash keeps it.
  if ((category == IAPCategory::Offer1P1Pack || category == IAPCategory::Offer1P1PackSale) &&
      PlayerData->HadPurchase1P1Pack == 0)
    PlayerData->HadPurchase1P1Pack = 1;
  if (InRange(category, 551, 555)) {
    const auto& offer = PlayerData->SpecialOfferPackData;
    // Claims the next item. A stored index of 0 means item 1 is taken, so 2 is passed and 1 gets
    // stored.
    ClaimSpecialOfferItem((offer ? offer->CurrentClaimedIndex : -1) + 2, true);
  } else if (category == IAPCategory::ExtraSlotPack) {
    StartOfferPetSlot(30);
    return;
  } else if (category == IAPCategory::EnergyJarPack) {
    ResetEnergyJarCount();
    return;
  } else if (InRange(category, 700, 799)) {
    // The hero id is the offset in the range: category 703 buys hero 3. A hero already owned is
    // left as it is.
    PurchaseHero(static_cast<std::int32_t>(category) - 700, true);
  }
  if (InRange(category, 1050, 1052)) {
    ExcuseUnlockByIAP(category);
  } else if (category == IAPCategory::EnergyPremiumSub || category == IAPCategory::EnergyPremiumSubSale) {
    if (IsPremiumEnergyActive()) ExtendPremiumEnergy(30, true);
    else ActivatePremiumEnergy(30, true);
  }
}

void DataManager::StartOfferPetSlot(int days) {
  if (!PlayerData) return;
  // The slot is paid for: a record without its pet part gets one rather than losing the slot.
  if (!PlayerData->PetData) PlayerData->PetData = std::make_shared<PetSaveData>();
  PlayerData->PetData->OfferPetSlotEndTime = DateTimeHelper::ToDefaultString(
      UtcDateTime(eng::UtcNow() + std::chrono::days(days)));
  StartSave();
}

// Items count from 1, but the record stores the highest claimed one counted from 0, so claiming
// item 3 stores 2. Taking the maximum keeps a later claim of item 1 from moving the progress back.
void DataManager::ClaimSpecialOfferItem(std::int32_t index, bool isSave) {
  if (!PlayerData) return;
  auto& offer = PlayerData->SpecialOfferPackData;
  if (!offer) offer = std::make_shared<SpecialOfferPackSaveData>();
  offer->CurrentClaimedIndex = std::max(offer->CurrentClaimedIndex, index - 1);
  if (isSave) StartSave();
}

// Claims are a high-water mark, not a set: with 2 stored, items 1 to 3 count as claimed and 4 does
// not.
bool DataManager::IsSpecialOfferItemClaimed(std::int32_t index) {
  const auto* offer = PlayerData ? PlayerData->SpecialOfferPackData.get() : nullptr;
  return offer != nullptr && offer->CurrentClaimedIndex >= index - 1;
}

// A stored -1 gives 1, the same answer as having no offer data; a stored 1 gives 3.
std::int32_t DataManager::GetNextUnlockSpecialOfferItemIndex() {
  const auto* offer = PlayerData ? PlayerData->SpecialOfferPackData.get() : nullptr;
  return offer ? offer->CurrentClaimedIndex + 2 : 1;
}

std::int32_t DataManager::GetCurrentClaimedSpecialOfferItemIndex() {
  const auto* offer = PlayerData ? PlayerData->SpecialOfferPackData.get() : nullptr;
  return offer ? offer->CurrentClaimedIndex + 1 : 0;
}

namespace {
// Creates the offer part on first use, so null means only that no player record is loaded. The
// record owns the result, so the pointer must not be kept past a change of record.
SpecialOfferPackSaveData* SpecialOfferRecord() {
  if (!DataManager::PlayerData) return nullptr;
  auto& offer = DataManager::PlayerData->SpecialOfferPackData;
  if (!offer) offer = std::make_shared<SpecialOfferPackSaveData>();
  return offer.get();
}
}  // namespace

void DataManager::SetSpecialOfferTime(UtcDateTime startTime, UtcDateTime endTime, bool isSave) {
  SpecialOfferPackSaveData* offer = SpecialOfferRecord();
  if (!offer) return;
  offer->OfferStartTimeString = DateTimeHelper::ToDefaultString(startTime);
  offer->OfferEndTimeString = DateTimeHelper::ToDefaultString(endTime);
  if (isSave) StartSave();
}

void DataManager::ResetSpecialOfferPackData(bool isSave) {
  SpecialOfferPackSaveData* offer = SpecialOfferRecord();
  if (!offer) return;
  offer->CurrentClaimedIndex = -1;
  offer->OfferStartTimeString = std::string();
  offer->OfferEndTimeString = std::string();
  offer->HasSeenOfferAfterExpired = false;
  if (isSave) StartSave();
}

void DataManager::SetSeenOfferAfterExpired(bool isSave) {
  SpecialOfferPackSaveData* offer = SpecialOfferRecord();
  if (!offer) return;
  offer->HasSeenOfferAfterExpired = true;
  if (isSave) StartSave();
}

// False when there is no record or the hero is already owned, so a repeated purchase can't put a
// levelled hero back to level 1.
bool DataManager::PurchaseHero(std::int32_t heroId, bool isSave) {
  if (!PlayerData || HasHero(heroId)) return false;
  auto& p = *PlayerData;
  if (!p.OwnedHeroList) p.OwnedHeroList.emplace();
  auto hero = std::make_shared<HeroSaveData>();
  hero->HeroId = heroId;
  hero->Level = 1;
  p.OwnedHeroList->insert_or_assign(heroId, hero);
  p.LastLevelPurchaseHero = p.LevelDisplay;
  CheckShowUnlockHeroWithAds::ClearShown();
  // Passes false so that the hero and the boost share the single save below.
  SetNewHeroBoost(heroId, false);
  if (isSave) StartSave();
  return true;
}

// There is one boost slot: a newer hero replaces the former one and the count starts afresh, from
// the wheel config or at 3 without it.
void DataManager::SetNewHeroBoost(std::int32_t heroId, bool isSave) {
  if (!PlayerData) return;
  ConfigHolder* holder = ConfigHolder::Instance();
  const auto* wheel = holder ? holder->HeroSpinWheelConfig.get() : nullptr;
  PlayerData->NewHeroBoostId = heroId;
  PlayerData->NewHeroBoostRemainingGames = wheel ? wheel->NewHeroBoostGames : 3;
  if (isSave) StartSave();
}

// Exceptions stop here because the caller is in the middle of a grant: one that escaped would skip
// the save, the listed rewards and onDone in OnBuyPurchaseSuccess.
void DataManager::ExcuseUnlockByIAP(IAPCategory category) {
  try {
    GrowthFundManager* funds = GrowthFundManager::Instance();
    if (!funds) return;
    const std::string fundId = funds->GetFundIdByIAPCategory(category);
    if (!fundId.empty()) funds->ProcessIAPPurchase(fundId);
  } catch (const std::exception& e) {
    eng::Log::Warning("growth fund of {} not unlocked: {}", eng::EnumToString(category), e.what());
  }
}
