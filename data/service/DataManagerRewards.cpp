// Reward claiming: every grant of the game is credited here, kind by kind, and shown by the
// reward popup, whose close raises the change events the credit collected.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/config/ConfigHolder.h"
#include "data/config/LockFunctionConfigSO.h"
#include "data/service/DataManager.h"
#include "data/service/SaturatingCounts.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/T_Utility.h"
#include "services/AnalyticsManager.h"
#include "services/UserBehaviorTracker.h"
#include "services/ads/AdsManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/NotifyFactory.h"
#include "ui/screens/currency/TicketSystem.h"

namespace {

using Events = std::vector<std::function<void()>>;

// Creates the list when it is absent and leaves it alone when the id is already there, so granting
// twice adds one entry.
void AppendOnce(NullableList<std::int32_t>& list, std::int32_t id) {
  if (!list) list.emplace();
  if (std::find(list->begin(), list->end(), id) == list->end()) list->push_back(id);
}

bool KnownTicket(std::int32_t id) { return !eng::EnumName(static_cast<TicketType>(id)).empty(); }

}  // namespace

// Credits the rewards in list order and returns one function that raises the collected events. The
// caller must test that function and run it, or listeners miss the change. Quantities are used as
// given, so a multiplier must already be worked in, as ClaimReward does.
std::function<void()> DataManager::OnClaimReward(const std::vector<RewardItem>& rewards, const std::string& productId,
                                                 const std::string& placement, bool sendTracking, bool isSave,
                                                 float /*rewardMultiplier*/) {
  if (!PlayerData) return {};
  ::PlayerData& p = *PlayerData;
  // The wallet must exist before the reference below is taken, since the gains read their old
  // balance through it.
  if (!p.Currency) p.Currency = std::make_shared<::Currency>();
  ::Currency& wallet = *p.Currency;
  Events later;

  const std::int32_t timeline = p.LevelSaveData ? p.LevelSaveData->TimeLineIdDisplay : 0;
  const std::int32_t era = p.LevelSaveData ? p.LevelSaveData->EraId : 0;
  // Must be called before the credit, because the new balance is worked out from the old one: 100
  // and a gain of 50 report 150. The sum is held to 32 bits.
  auto track = [&](const char* name, std::int32_t q, std::int32_t before) {
    if (!sendTracking) return;
    UserBehaviorTracker::SendEarnVirtualCurrency(name, q, placement, productId, before, saturating::Add(before, q),
                                                 timeline, era, -1, -1);
  };
  // A wallet gain: tracked, credited without event or save, its event raised later.
  auto gain = [&](const char* name, std::int32_t q, std::int32_t Currency::*member, void (*change)(std::int32_t, bool, bool),
                  BusEvent<>& changed) {
    track(name, q, wallet.*member);
    change(q, false, false);
    later.push_back([&changed] { changed.Invoke(); });
  };

  for (const RewardItem& r : rewards) {
    const std::int32_t q = r.Quantity;
    const std::int32_t id = r.ItemId;
    switch (r.RewardType) {
      case RewardType::Cash:
        gain("Cash", q, &Currency::Cash, &DataManager::ChangeCash, GameEventBus::OnCashChange);
        break;
      case RewardType::RemoveAds:
        p.RemoveImperativeAds = true;
        // Stored outside the record too, which lets HadRemoveImperativeAds answer without one.
        eng::PlayerPrefs::SetInt(RemoveAdsKey, 1);
        if (AdMod::BaseAdManager* ads = AdMod::AdsManager::Current()) ads->HideBannerAd();
        break;
      case RewardType::Gem:
        gain("Gem", q, &Currency::Gem, &DataManager::ChangeGem, GameEventBus::OnGemChange);
        break;
      case RewardType::Frame:
        // Only a frame not yet owned goes on the new list, so granting an owned one again does not
        // mark it as new.
        if (!p.FrameOwnedList || std::find(p.FrameOwnedList->begin(), p.FrameOwnedList->end(), id) == p.FrameOwnedList->end()) {
          AppendOnce(p.NewFrameOwnedList, id);
          AppendOnce(p.FrameOwnedList, id);
        }
        break;
      case RewardType::Avatar:
        if (!p.AvatarOwnedList || std::find(p.AvatarOwnedList->begin(), p.AvatarOwnedList->end(), id) == p.AvatarOwnedList->end()) {
          AppendOnce(p.AvatarOwnedList, id);
          AppendOnce(p.NewAvatarOwnedList, id);
        }
        break;
      case RewardType::Energy:
        ChangeEnergy(q, false, false);
        later.push_back([] { GameEventBus::OnEnergyDataChange.Invoke(); });
        break;
      case RewardType::EnergyCapacity:
        // Replaces the limit rather than adding to it: 30 followed by a reward of 40 leaves 40.
        p.MaxEnergy = q;
        break;
      case RewardType::EnergyRecharge:
        p.EnergyRecharge = q;
        AnalyticsManager::RecalculateRemoteHeartRecoverTime();
        break;
      case RewardType::GemStartLevel:
        p.GemStartLevel = q;
        break;
      case RewardType::GemStartEra:
        p.GemStartEra = q;
        break;
      case RewardType::Trophy:
        gain("Trophy", q, &Currency::Trophy, &DataManager::ChangeTrophy, GameEventBus::OnTrophyChange);
        break;
      case RewardType::Gun:
        if (!p.WheelData) p.WheelData = std::make_shared<::WheelData>();
        // The granted gun becomes the current one even when it was already owned.
        p.WheelData->GunID = id;
        AppendOnce(p.GunOwnerList, id);
        // The id is copied because the loop's variable is gone when the event runs.
        later.push_back([id] { GameEventBus::OnChangeNewGun.Invoke(id); });
        break;
      case RewardType::BPKey:
        gain("BPKey", q, &Currency::BPKey, &DataManager::ChangeBPKey, GameEventBus::OnBPKeyChange);
        break;
      case RewardType::SkipAds:
        gain("SkipAds", q, &Currency::SkipAds, &DataManager::ChangeSkipAds, GameEventBus::OnSkipAdsChange);
        break;
      case RewardType::Ticket: {
        // An id that names no ticket kind would plant a record under a key nothing reads.
        if (!KnownTicket(id)) {
          eng::Log::Warning("ClaimReward: ticket reward with unknown ticket type {} skipped", id);
          break;
        }
        TicketSystem* tickets = TicketSystem::Instance();
        // Read before AddTicket so that tracking reports the old quantity; a missing record counts
        // as 0.
        const TicketSaveData* record = tickets ? tickets->GetSaveData(static_cast<TicketType>(id)) : nullptr;
        track("Ticket", q, record ? record->CurrentQuantity : 0);
        if (tickets) tickets->AddTicket(static_cast<TicketType>(id), q);
        break;
      }
      case RewardType::ChallengeToken:
        gain("ChallengeToken", q, &Currency::ChallengeToken, &DataManager::ChangeChallengeToken,
             GameEventBus::OnChallengeTokenChange);
        break;
      case RewardType::TicketCapacity: {
        if (!KnownTicket(id)) break;
        TicketSystem* tickets = TicketSystem::Instance();
        if (TicketSaveData* record = tickets ? tickets->GetSaveData(static_cast<TicketType>(id)) : nullptr) {
          record->MaxTicket = q;
          // Raised at once, not with the collected events, and carries the unchanged quantity
          // since only the limit moved.
          TicketSystem::OnTicketChange.Invoke(static_cast<TicketType>(id), record->CurrentQuantity);
        }
        break;
      }
      case RewardType::TicketRecharge: {
        if (!KnownTicket(id)) break;
        TicketSystem* tickets = TicketSystem::Instance();
        if (TicketSaveData* record = tickets ? tickets->GetSaveData(static_cast<TicketType>(id)) : nullptr) {
          record->TicketRecharge = q;
          tickets->UpdateCoolDown(static_cast<TicketType>(id));
        }
        break;
      }
      case RewardType::PetFragment: {
        if (!p.PetData) p.PetData = std::make_shared<PetSaveData>();
        auto& fragments = p.PetData->PetFragmentList;
        if (!fragments) fragments.emplace();
        // A pet without an entry gets one of 0, which is then looked up again for a pointer to add
        // through. The sum is held between 0 and the 32-bit top: 3 held with a quantity of -5
        // leaves 0.
        std::int32_t* held = fragments->TryGet(id);
        if (!held) {
          fragments->insert(id, 0);
          held = fragments->TryGet(id);
        }
        *held = saturating::AddFloored(*held, q);
        later.push_back([id] { GameEventBus::OnPetFragmentChange.Invoke(id); });
        break;
      }
      case RewardType::PetPack:
        break;
      case RewardType::PetFeed:
        ChangePetFeed(q, false, false);
        later.push_back([] { GameEventBus::OnPetFeedChange.Invoke(); });
        break;
      case RewardType::PetSlot:
        if (!p.PetData) p.PetData = std::make_shared<PetSaveData>();
        p.PetData->SlotExtra += q;
        // Raised here directly, so listeners run before the save below and before the popup.
        GameEventBus::OnOpenNewPetSlot.Invoke();
        break;
      case RewardType::ShopPetRewardMultiplier:
        if (!p.PetData) p.PetData = std::make_shared<PetSaveData>();
        // The better multiplier is kept: with 3 held, a reward of 2 changes nothing.
        p.PetData->ShopPetRewardMultiplier = std::max(p.PetData->ShopPetRewardMultiplier, static_cast<float>(q));
        break;
      case RewardType::ChallengeTowerRewardMultiplier:
        if (!p.PetData) p.PetData = std::make_shared<PetSaveData>();
        p.PetData->ChallengeTowerRewardMultiplier =
            std::max(p.PetData->ChallengeTowerRewardMultiplier, static_cast<float>(q));
        break;
      case RewardType::PetEgg:
        ChangePetEgg(q, false, false);
        later.push_back([] { RaisePetEggChange(); });
        break;
      case RewardType::ArenaPass:
        if (!p.ArenaPassData) p.ArenaPassData = std::make_shared<ArenaPassSaveData>();
        p.ArenaPassData->IsPremium = true;
        GameEventBus::OnBuyArenaPassSuccess.Invoke();
        break;
      // A kind without a case credits nothing, and the rest of the list still goes on.
      default:
        break;
    }
  }
  // The change calls above pass false for saving, so the whole list shares this one save.
  if (isSave) StartSave();
  if (later.empty()) return {};
  // The events are moved into the returned function, which owns them and may run long after this
  // call ends.
  return [later = std::move(later)] {
    for (const auto& raise : later) raise();
  };
}

// Credits and starts the save at once; the popup only shows what was already granted, so the
// rewards don't depend on its being closed. Closing raises the events and then calls onDone, so
// listeners have heard of the change when the caller goes on. The source reaches tracking as the
// placement.
void DataManager::ClaimReward(const std::vector<RewardItem>& rewards, std::function<void()> onDone,
                              const std::string& source, RewardItemType rewardItemType, const std::string& productId,
                              float multiplier) {
  // Multiplied once, and the same list is credited and then shown, so the popup carries the
  // multiplied quantities.
  std::vector<RewardItem> granted = T_Utility::Multiply(rewards, multiplier);
  std::function<void()> events = OnClaimReward(granted, productId, source, true, true);
  std::function<void()> close = [events = std::move(events), onDone = std::move(onDone)] {
    if (events) events();
    if (onDone) onDone();
  };
  // In state None the layer manager isn't asked for at all; a null one in a later state takes the
  // same path without a popup.
  LayerManager* layers = GameStateManager::Current() != GameState::None ? LayerManager::Instance() : nullptr;
  if (!layers) {
    // Before the main menu no popup is shown; the change events still run, or every listener
    // (the currency bar among them) would keep stale values.
    close();
    return;
  }
  PopupRewardLayerData data;
  // The list is moved away only here, after OnClaimReward has read it.
  data.RewardItems = std::move(granted);
  data.CloseAction = std::move(close);
  data.RewardItemType = rewardItemType;
  layers->ShowPopupRewardLayer(std::move(data));
}
