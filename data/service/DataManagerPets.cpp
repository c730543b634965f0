// Pets and the pet shop: slots, unlocking and upgrading with their materials, the egg balance,
// and the pet shop's counts and gem purchases.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "data/config/ConfigHolder.h"
#include "data/config/LockFunctionConfigSO.h"
#include "data/config/PetConfigSO.h"
#include "data/config/PetShopConfigSO.h"
#include "data/service/DataManager.h"
#include "data/service/SaturatingCounts.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Clock.h"
#include "engine/core/EnumTable.h"
#include "framework/shell/GameEventBus.h"
#include "services/UserBehaviorTracker.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/NotifyFactory.h"

namespace {

// Runs the player's pets on top of PlayerData: slots, owned pets and their levels, fragments, the
// egg balance and the pet shop. Lookups go through PetRecord and take a missing record as nothing
// owned, while the paths that equip, unlock or buy create it. Unlocking and upgrading share one
// route: find the price row in the config, check the materials, consume them, change the pet,
// raise the event, then save if asked. A shop purchase is a coroutine that pays first and finishes
// once the reward claim reports that it is done.
PetSaveData* PetRecord() {
  auto& p = DataManager::PlayerData;
  return p && p->PetData ? p->PetData.get() : nullptr;
}

const PetConfigSO* PetTable() {
  ConfigHolder* holder = ConfigHolder::Instance();
  return holder ? holder->PetConfigSO.get() : nullptr;
}

std::int32_t FragmentsOf(const PetSaveData* pet, std::int32_t petId) {
  if (!pet || !pet->PetFragmentList) return 0;
  const std::int32_t* held = pet->PetFragmentList->TryGet(petId);
  return held ? *held : 0;
}

// The level-N row of a configured pet's upgrades (level 1 is the unlock price).
const PetUpgradeData* UpgradeRow(std::int32_t petId, std::int32_t level) {
  const PetConfigSO* table = PetTable();
  const PetData* data = table ? table->GetPetDataById(petId) : nullptr;
  // Null also covers a level without a row; UnlockPet and UpgradePet then refuse before anything
  // is paid.
  if (!data || level < 1) return nullptr;
  return data->GetUpgradeDataByLevel(level);
}

}  // namespace

// ---------------------------------------------------------------- slots

void DataManager::EquipPet(std::int32_t petId, std::int32_t slot, bool isSave) {
  if (!PlayerData) return;
  if (!PlayerData->PetData) PlayerData->PetData = std::make_shared<PetSaveData>();
  auto& equipped = PlayerData->PetData->PetEquippedList;
  if (!equipped) equipped.emplace();
  // Whatever pet the slot held before is replaced, and the event carries the new one.
  equipped->insert_or_assign(slot, petId);
  GameEventBus::OnPetSlotChange.Invoke(slot, petId);
  if (isSave) StartSave();
}

void DataManager::UnEquipPet(std::int32_t petId, bool isSave) {
  PetSaveData* pet = PetRecord();
  if (!pet || !pet->PetEquippedList) return;
  for (auto& [slot, id] : *pet->PetEquippedList) {
    if (id != petId) continue;
    // The slot stays in the table with id 0, which GetPetEquippedAmount does not count as a pet.
    id = 0;
    // Copied out of the table because a listener may change the slots while the event runs. For
    // the same reason the walk ends right after it and does not touch the iterator again.
    const std::int32_t emptied = slot;
    GameEventBus::OnPetSlotChange.Invoke(emptied, 0);
    if (isSave) StartSave();
    return;
  }
}

std::int32_t DataManager::GetPetEquippedAmount() {
  const PetSaveData* pet = PetRecord();
  if (!pet || !pet->PetEquippedList) return 0;
  std::int32_t n = 0;
  // Slots holding pets 5, 0 and 7 give 2, since an emptied slot keeps its entry.
  for (const auto& [slot, id] : *pet->PetEquippedList)
    if (id > 0) ++n;
  return n;
}

// ---------------------------------------------------------------- unlocking and upgrading

bool DataManager::HasEnoughPetUpgradeMaterials(const std::vector<PetUpgradeMaterial>* materials, std::int32_t petId) {
  // No material list means no price, so the check passes and ConsumePetUpgradeMaterials takes
  // nothing.
  if (!materials) return true;
  const Currency* wallet = PlayerData ? PlayerData->Currency.get() : nullptr;
  // A missing wallet reads as a balance of 0, so a price above 0 fails while a price of 0 still
  // passes.
  auto balance = [&](std::int32_t Currency::*member) { return wallet ? wallet->*member : 0; };
  for (const PetUpgradeMaterial& m : *materials) {
    std::int32_t held = 0;
    switch (m.Type) {
      case RewardType::Cash: held = balance(&Currency::Cash); break;
      case RewardType::Gem: held = balance(&Currency::Gem); break;
      // Fragments are held per pet, so petId picks the balance here; the other kinds come from the
      // shared wallet.
      case RewardType::PetFragment: held = FragmentsOf(PetRecord(), petId); break;
      case RewardType::PetFeed: held = balance(&Currency::PetFeed); break;
      default: continue;  // other kinds are not a price of pets
    }
    if (held < m.Value) return false;
  }
  return true;
}

// Does not check balances itself: callers run HasEnoughPetUpgradeMaterials on the same list first.
// It starts no save for fragments either, leaving that to the caller.
void DataManager::ConsumePetUpgradeMaterials(const std::vector<PetUpgradeMaterial>* materials, std::int32_t petId) {
  if (!materials) return;
  for (const PetUpgradeMaterial& m : *materials) {
    // The smallest int has no negation.
    const std::int32_t cost = m.Value == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                                                    : m.Value;
    switch (m.Type) {
      case RewardType::Cash: ChangeCash(-cost, true, false); break;
      case RewardType::Gem: ChangeGem(-cost, true, false); break;
      case RewardType::PetFeed: ChangePetFeed(-cost, true, false); break;
      case RewardType::PetFragment: {
        if (!PlayerData) break;
        if (!PlayerData->PetData) PlayerData->PetData = std::make_shared<PetSaveData>();
        auto& fragments = PlayerData->PetData->PetFragmentList;
        if (!fragments) fragments.emplace();
        // Worked out in 64 bits because a negative cost adds: 10 held less a cost of -2147483647
        // is 2147483657, more than an int can hold, before Clamp makes it the stored count.
        const std::int64_t left = static_cast<std::int64_t>(FragmentsOf(PlayerData->PetData.get(), petId)) - cost;
        fragments->insert_or_assign(petId, saturating::Clamp(left));
        break;
      }
      default: break;
    }
  }
}

bool DataManager::UnlockPet(std::int32_t petId, bool isSave) {
  if (!PlayerData) return false;
  const PetSaveData* pet = PetRecord();
  // An owned pet is refused before the price is looked at, so a repeated call neither charges
  // again nor puts the pet back to level 1.
  if (pet && pet->PetOwnedList && pet->PetOwnedList->count(petId)) return false;
  const PetConfigSO* table = PetTable();
  if (!table || !table->GetPetDataById(petId)) return false;
  const PetUpgradeData* row = UpgradeRow(petId, 1);
  if (!row || !HasEnoughPetUpgradeMaterials(&row->UpgradeMaterials, petId)) return false;

  // Payment and the new pet are both in the record before StartSave below, so that save covers the
  // two together.
  ConsumePetUpgradeMaterials(&row->UpgradeMaterials, petId);
  if (!PlayerData->PetData) PlayerData->PetData = std::make_shared<PetSaveData>();
  auto& owned = PlayerData->PetData->PetOwnedList;
  if (!owned) owned.emplace();
  auto info = std::make_shared<PetInfoSaveData>();
  info->Id = petId;
  info->Level = 1;
  owned->insert_or_assign(petId, info);
  GameEventBus::OnPetUnlocked.Invoke(petId);
  if (isSave) StartSave();
  return true;
}

bool DataManager::UpgradePet(std::int32_t petId, bool isSave) {
  PetSaveData* pet = PetRecord();
  if (!pet || !pet->PetOwnedList) return false;
  auto* owned = pet->PetOwnedList->TryGet(petId);
  if (!owned || !*owned) return false;
  const PetConfigSO* table = PetTable();
  if (!table || !table->GetPetDataById(petId)) return false;
  PetInfoSaveData& info = **owned;
  // Keeps the Level + 1 below from overflowing.
  if (info.Level >= std::numeric_limits<std::int32_t>::max()) return false;
  // The price is the row of the level being reached: a pet at level 4 pays row 5. Where the table
  // has no further row, the upgrade is refused and nothing is consumed.
  const PetUpgradeData* row = UpgradeRow(petId, info.Level + 1);
  if (!row || !HasEnoughPetUpgradeMaterials(&row->UpgradeMaterials, petId)) return false;

  ConsumePetUpgradeMaterials(&row->UpgradeMaterials, petId);
  info.Level += 1;
  GameEventBus::OnPetUpgraded.Invoke(petId);
  if (isSave) StartSave();
  return true;
}

// ---------------------------------------------------------------- eggs

void DataManager::RaisePetEggChange() {
  GameEventBus::OnPetEggChange.Invoke();
  ConfigHolder* holder = ConfigHolder::Instance();
  // The change event above goes out regardless; only the notification waits until the pet function
  // is unlocked.
  if (!holder || !holder->IsUnlockFunction(FunctionLock::Pet)) return;
  if (NotifyFactory* notify = NotifyFactory::Instance())
    notify->InvokeNotify(NotifyKeyName::SummonPet, PlayerData && PlayerData->Currency && PlayerData->Currency->PetEgg > 0);
}

void DataManager::ChangePetEgg(std::int32_t amount, bool activeEvent, bool isSave) {
  if (!PlayerData) return;
  if (!PlayerData->Currency) PlayerData->Currency = std::make_shared<Currency>();
  std::int32_t& eggs = PlayerData->Currency->PetEgg;
  eggs = saturating::AddFloored(eggs, amount);
  // Raised after the balance is written, because RaisePetEggChange reads PetEgg again to decide
  // whether the notification is on.
  if (activeEvent) RaisePetEggChange();
  if (isSave) StartSave();
}

// ---------------------------------------------------------------- pet shop

std::int32_t DataManager::GetPetShopPurchaseAmount(PetShopCategory category) {
  const PetSaveData* pet = PetRecord();
  if (!pet || !pet->PetShopPurchaseCount) return 0;
  const std::int32_t* n = pet->PetShopPurchaseCount->TryGet(category);
  return n ? *n : 0;
}

float DataManager::GetPetShopRewardMultiplier(PetShopCategory category) {
  // The enumerator's name decides: only categories with "Daily" in it can carry a multiplier, so
  // renaming one changes its rewards.
  if (eng::EnumName(category).find("Daily") == std::string_view::npos) return 1.f;
  if (!IsOfferPetSlotOnCooldown()) return 1.f;
  const PetSaveData* pet = PetRecord();
  const float stored = pet ? pet->ShopPetRewardMultiplier : 0.f;
  // An unset or negative multiplier counts as 1, so rewards are not multiplied down to nothing.
  return stored > 0.f ? stored : 1.f;
}

// Gives false when there is no pack, too few gems or no purchases left, all before anything is
// taken. Otherwise it gives true, but only after the claim's callback has run.
eng::Task<bool> DataManager::BuyPetShopPack(PetShopCategory category) {
  ConfigHolder* holder = ConfigHolder::Instance();
  const PetShopPackData* pack =
      holder && holder->PetShopConfigSO ? holder->PetShopConfigSO->GetPackData(category) : nullptr;
  if (!PlayerData || !pack) co_return false;
  if (!PlayerData->Currency) PlayerData->Currency = std::make_shared<Currency>();
  // A negative price counts as 0; otherwise the ChangeGem call below would add gems.
  const std::int32_t price = std::max(0, pack->Price.Gem);
  if (PlayerData->Currency->Gem < price) {
    if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupRefillGemLayer();
    co_return false;
  }
  const std::int32_t bought = GetPetShopPurchaseAmount(category);
  // With a maximum of 2, purchases at counts 0 and 1 go through and the next is refused. The limit
  // is tested before the payment.
  if (bought >= pack->MaxPurchaseAmount) co_return false;

  // The gems and the count are taken without a save: the reward claim's save writes them
  // together with the rewards, so no file holds the payment without the grant.
  ChangeGem(-price, true, false);
  const std::string name(eng::EnumName(category));
  std::string placement = "pet_";
  for (char c : name) placement += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Read back after the payment, and the earlier balance is rebuilt from it: 120 gems at a price
  // of 50 leave 70, reported as 120 before and 70 after.
  const std::int32_t after = PlayerData->Currency->Gem;
  UserBehaviorTracker::SendSpendVirtualCurrency("Gem", price, placement, "", after + price, after);
  if (!PlayerData->PetData) PlayerData->PetData = std::make_shared<PetSaveData>();
  auto& counts = PlayerData->PetData->PetShopPurchaseCount;
  if (!counts) counts.emplace();
  counts->insert_or_assign(category, bought + 1);
  const float multiplier = GetPetShopRewardMultiplier(category);

  // The callback holds its own copy of this source, and completing that copy is what ends the wait
  // below.
  eng::TaskCompletionSource<> closed;
  std::vector<RewardItem> rewards = pack->RewardItems;  // the table may be replaced while the popup is open
  ClaimReward(rewards, [closed]() mutable { closed.TrySetResult(); }, "PetShop", RewardItemType::PetPack, name, multiplier);
  auto wait = closed.Task();
  co_await wait;
  // After the wait only the category is used, a by-value parameter kept in the coroutine; the pack
  // pointer must not be read here, as the table may have been replaced.
  GameEventBus::OnPetShopPurchaseSuccess.Invoke(category);
  co_return true;
}

void DataManager::ForceResetPetShop() {
  PetSaveData* pet = PetRecord();
  if (!pet) return;
  // The pet pointer is used again after these calls, so they have to leave the same PetData object
  // in place.
  ResetPetShopPacksByType(PetShopPackType::Daily);
  ResetPetShopPacksByType(PetShopPackType::Weekly);
  ResetPetShopPacksByType(PetShopPackType::Monthly);
  // One timestamp serves all three periods, so they restart from the same moment.
  const std::string now = DateTimeHelper::ToDefaultString(eng::UtcNow());
  pet->LastPetShopDailyReset = now;
  pet->LastPetShopWeeklyReset = now;
  pet->LastPetShopMonthlyReset = now;
  StartSave();
}

UtcDateTime DataManager::GetOfferPetSlotEndTime() {
  const PetSaveData* pet = PetRecord();
  // Without a pet record the end time is the earliest possible one, which compares as already
  // past.
  if (!pet) return UtcDateTime::MinValue();
  const auto& t = pet->OfferPetSlotEndTime;
  return DateTimeHelper::ToDefaultDateTime(t ? &*t : nullptr);
}
