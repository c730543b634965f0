/*
 * Runs a developer panel that edits the player record while the game is held at time scale zero.
 * Opening it brings hearts and tickets up to date, freezes time, puts up a click blocker and
 * copies the record into text fields. The handlers parse those fields and then go through the
 * game's managers and events, or write the record directly and save it. Closing restores the
 * earlier time scale and removes the blocker, and destroying the component closes an open panel
 * first. Account removal is the one path that stops saving for good, and it ends by quitting.
 */
#include "tools/devpanel/AccountTool.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "data/config/AllHeroesDataSO.h"
#include "data/config/ConfigHolder.h"
#include "data/records/RewardItem.h"
#include "data/service/DataManager.h"
#include "data/storage/GameConfig.h"
#include "data/storage/LocalDatabaseManager.h"
#include "data/storage/RequestResponseHandler.h"
#include "engine/async/Waits.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/devgui/DevGui.h"
#include "engine/input/Clipboard.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/wheel/WheelUnit.h"
#include "services/AnalyticsManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/NotifyFactory.h"
#include "ui/screens/currency/HeartSystem.h"
#include "ui/screens/currency/TicketSystem.h"
#include "ui/screens/endgame/UIEndGameData.h"
#include "ui/screens/heroes/CheckShowUnlockHeroWithAds.h"

using namespace eng;

namespace {

PlayerData* Record() { return DataManager::PlayerData.get(); }

// Starts the save without waiting for it, so a handler returns while the write may still be under
// way. Account removal therefore has to wait for pending saves.
void Save() { DataManager::SavePlayerData().Forget(); }

std::string N0(std::int64_t v) { return TextFormat::Integer(v, "N0"); }

// Gives the current UTC time moved by the shift, as text for the record. A negative shift lies in
// the past: -270 s is four and a half minutes ago.
std::string DateTimeIn(std::chrono::seconds shift) {
  return DateTimeHelper::ToDefaultString(UtcDateTime(eng::UtcNow()) + shift);
}

// Null covers a missing record, a missing ticket list, a kind with no entry and an entry that
// holds nothing, so callers need a single check.
TicketSaveData* TicketRecord(TicketType kind) {
  PlayerData* p = Record();
  if (!p || !p->TicketDataList) return nullptr;
  RecordRef<TicketSaveData>* entry = p->TicketDataList->TryGet(kind);
  return entry && *entry ? entry->get() : nullptr;
}

}  // namespace

// Accepts the text only if all of it is one 32-bit integer. Empty text, "12a", a lone "+" and
// 2147483648 all fail, and on failure the output keeps its old value, which callers rely on for
// their defaults.
bool AccountTool::ParseInt(const std::string& text, std::int32_t& out) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = first + text.size();
  if (*first == '+') ++first;  // "+5" reads as 5, as the usual integer parse does
  std::int32_t v = 0;
  auto [end, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || end != last) return false;
  out = v;
  return true;
}

AccountTool::WindowRect AccountTool::WindowRectFor(float screenWidth, float screenHeight) {
  WindowRect r;
  // Leaves at least 40 units free on each side and caps the size at 1000 by 1200. A 1920 by 1080
  // screen gives a 1000 by 1000 window at x 460, y 40.
  r.width = std::min(screenWidth - 80.f, 1000.f);
  r.height = std::min(screenHeight - 80.f, 1200.f);
  r.x = (screenWidth - r.width) * 0.5f;
  r.y = (screenHeight - r.height) * 0.5f;
  return r;
}

// ---------------------------------------------------------------- open and close

void AccountTool::OpenPanel() {
  // Guards the saved time scale: a second open would store the zero set by the first, and closing
  // would then leave the game frozen.
  if (panelOpen) return;
  // Hearts and tickets are settled before the fields are filled, so the panel shows amounts that
  // include what has regenerated so far.
  if (HeartSystem* hearts = HeartSystem::Existing()) hearts->UpdateCoolDownHeart();
  if (TicketSystem* tickets = TicketSystem::Existing())
    for (TicketType kind : EnumValues<TicketType>()) tickets->UpdateCoolDown(kind);
  savedTimeScale = Time::timeScale();
  Time::SetTimeScale(0.f);
  panelOpen = true;
  BuildBlocker();
  EnsureDrawer();
  RefillFromRecord();
  // Edit mode is not reset on closing, so a panel reopened in that mode has to load its edit data
  // again.
  if (editMode) LoadEditPanelData();
}

void AccountTool::ClosePanel() {
  if (!panelOpen) return;
  Time::SetTimeScale(savedTimeScale);
  panelOpen = false;
  // The blocker may already have been destroyed along with its parent, so the reference is
  // resolved before use.
  if (GameObject* blocker = uiBlocker.Get()) Object::Destroy(blocker);
  uiBlocker = {};
  Log::Info("developer panel: closed, time scale back at {}", savedTimeScale);
}

void AccountTool::TogglePanel() {
  if (panelOpen)
    ClosePanel();
  else
    OpenPanel();
}

void AccountTool::OpenEditPanel() {
  editMode = true;
  LoadEditPanelData();
}

void AccountTool::CloseEditPanel() { editMode = false; }

void AccountTool::OnDestroy() {
  // Closing here keeps the time scale from staying at zero once the component is gone.
  if (panelOpen) ClosePanel();
  // The drawer captures this component, so it must be unregistered before the component dies. The
  // GUI itself may have gone first.
  if (drawerAdded_)
    if (DevGui* gui = DevGui::Existing()) gui->RemoveDrawer(drawer_);
  drawerAdded_ = false;
}

void AccountTool::EnsureDrawer() {
  // The drawer is registered once and stays registered while the panel is closed, drawing nothing
  // then. If no GUI exists yet, the flag stays false and the next opening tries again.
  if (drawerAdded_) return;
  DevGui* gui = DevGui::Current();
  if (!gui) return;
  drawer_ = gui->AddDrawer([this] {
    if (panelOpen) Draw();
  });
  drawerAdded_ = true;
}

void AccountTool::RefillFromRecord() {
  PlayerData* p = Record();
  if (!p) return;
  // Each part of the record is optional. Fields whose part is missing keep the text they had,
  // including anything typed earlier.
  if (p->LevelSaveData) {
    timelineText = std::to_string(p->LevelSaveData->TimeLineId);
    eraText = std::to_string(p->LevelSaveData->EraId);
    contentText = std::to_string(p->LevelSaveData->ContentId);
  }
  if (p->Currency) {
    cashText = std::to_string(p->Currency->Cash);
    gemText = std::to_string(p->Currency->Gem);
    trophyText = std::to_string(p->Currency->Trophy);
    bpKeyText = std::to_string(p->Currency->BPKey);
    challengeTokenText = std::to_string(p->Currency->ChallengeToken);
    skipAdsText = std::to_string(p->Currency->SkipAds);
  }
  energyText = std::to_string(p->CurrentEnergy);
  if (TicketSystem::Existing())
    for (TicketType kind : EnumValues<TicketType>())
      if (const TicketSaveData* t = TicketRecord(kind)) ticketAddAmounts[kind] = std::to_string(t->CurrentQuantity);
  if (p->WheelData) gunIdText = std::to_string(p->WheelData->GunID);
  if (GameplayManager* level = GameplayManager::Existing())
    if (WheelUnit* wheel = level->Turnable.Get()) heroIdText = std::to_string(wheel->CurrentHeroId());
  if (p->PetData) {
    summonLevelText = std::to_string(p->PetData->SummonLevel);
    summonPointText = std::to_string(p->PetData->SummonPoint);
    // Pet feed and eggs are stored with the currencies, yet they are refreshed only when pet data
    // exists too.
    if (p->Currency) {
      petFeedText = std::to_string(p->Currency->PetFeed);
      petEggText = std::to_string(p->Currency->PetEgg);
    }
  }
  energyJarText = std::to_string(p->EnergyJarCount);
}

void AccountTool::BuildBlocker() {
  // Three cases keep the blocker single: one is already referenced, a child with the blocker's
  // name is adopted, or a new one is built.
  if (uiBlocker.Get()) return;
  if (Transform* existing = transform()->Find(kBlockerName)) {
    uiBlocker = Ref<GameObject>(existing->gameObject());
    return;
  }
  GameObject* go = GameObject::CreateWith<RectTransform>(kBlockerName, transform()).Get();
  Canvas* canvas = go->AddComponent<Canvas>().Get();
  canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
  // With its own sorting order, this canvas is placed against the other canvases by the blocker
  // constant and not by its position in the hierarchy.
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kBlockerSortingOrder);
  CanvasScaler* scaler = go->AddComponent<CanvasScaler>().Get();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = Vector2(1920.f, 1080.f);
  // The canvas needs a raycaster of its own, or the image below would not catch pointer events.
  go->AddComponent<GraphicRaycaster>();
  RectTransform* image =
      RectTransform::CreateChild("BlockerImage", go->transform(), {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
  Image* img = image->gameObject()->AddComponent<Image>().Get();
  // An alpha of 0.01 leaves the full-screen image practically invisible, while it still takes the
  // clicks meant for the game's UI beneath.
  img->SetColor(Color(0.f, 0.f, 0.f, 0.01f));
  img->SetRaycastTarget(true);
  uiBlocker = Ref<GameObject>(go);
}

// ---------------------------------------------------------------- status lines

std::string AccountTool::EnergyText() {
  const PlayerData* p = Record();
  // No record gives an empty string, which the longer status lines can append as it is.
  if (!p) return {};
  return TextFormat::Composite("❤️ Energy: {0}/{1}", {p->CurrentEnergy, p->MaxEnergy});
}

std::string AccountTool::CurrencyLine() {
  const PlayerData* p = Record();
  if (!p || !p->Currency) return {};
  const Currency& c = *p->Currency;
  return "💰 Cash: " + N0(c.Cash) + " | 💎 Gem: " + N0(c.Gem) + " | 🏆 Trophy: " + N0(c.Trophy) +
         " | 🔑 BPKey: " + N0(c.BPKey) + " | " + EnergyText();
}

std::string AccountTool::LoginLine() {
  const PlayerData* p = Record();
  if (!p) return {};
  return "📅 Ngày chơi: " + std::to_string(p->DayPlayCount) +
         " | 🕒 Đăng nhập cuối: " + p->LastLoginTimeString.value_or("");
}

std::string AccountTool::TokenAndTicketLine() {
  const PlayerData* p = Record();
  if (!p || !p->Currency) return {};
  const Currency& c = *p->Currency;
  std::string tickets;
  // Tickets are listed only while the ticket system exists, because the maximum after the slash
  // comes from it and not from the record. Kinds without an entry are left out.
  if (TicketSystem* system = TicketSystem::Existing())
    for (TicketType kind : EnumValues<TicketType>())
      if (const TicketSaveData* t = TicketRecord(kind))
        tickets += " | 🎫 " + EnumToString(kind) + ": " + std::to_string(t->CurrentQuantity) + "/" +
                   std::to_string(system->GetMaxQuantity(kind));
  return "💰 Cash: " + N0(c.Cash) + " | 💎 Gem: " + N0(c.Gem) + " | 🏆 Trophy: " + N0(c.Trophy) +
         " | 🔑 BPKey: " + N0(c.BPKey) + " | 🌕 Token: " + N0(c.ChallengeToken) + " | " + EnergyText() + tickets;
}

bool AccountTool::CopyMessageShowing() const {
  // Real time is needed here: the panel holds the time scale at zero, so a scaled clock would
  // never reach the two seconds.
  return !copyMessage.empty() && Time::realtimeSinceStartup() - copyMessageTime < 2.0;
}

// ---------------------------------------------------------------- handlers

void AccountTool::ChangeByText(const std::string& text, void (*change)(std::int32_t, bool, bool)) {
  // Shared by the handlers that pass one number on. What the number means is up to the function
  // given: an amount for the wallet entries, an id for the gun. Text that does not parse changes
  // nothing.
  std::int32_t amount = 0;
  if (ParseInt(text, amount)) change(amount, true, true);
}

void AccountTool::OnAddCashClicked() { ChangeByText(cashText, &DataManager::ChangeCash); }
void AccountTool::OnAddGemClicked() { ChangeByText(gemText, &DataManager::ChangeGem); }
void AccountTool::OnAddTrophyClicked() { ChangeByText(trophyText, &DataManager::ChangeTrophy); }
void AccountTool::OnAddBPKeyClicked() { ChangeByText(bpKeyText, &DataManager::ChangeBPKey); }
void AccountTool::OnAddChallengeTokenClicked() { ChangeByText(challengeTokenText, &DataManager::ChangeChallengeToken); }
void AccountTool::OnAddEnergyClicked() { ChangeByText(energyText, &DataManager::ChangeEnergy); }
void AccountTool::OnAddSkipAdsClicked() { ChangeByText(skipAdsText, &DataManager::ChangeSkipAds); }
void AccountTool::OnChangeGunClicked() { ChangeByText(gunIdText, &DataManager::ChangeGun); }

void AccountTool::OnChangePetEggClicked() {
  std::int32_t value = 0;
  const PlayerData* p = Record();
  if (!ParseInt(petEggText, value) || !p || !p->Currency) return;
  // The field holds the wanted total, while the data manager takes a difference: with 3 eggs
  // owned, typing 10 passes 7, and with 10 owned, typing 3 passes -7.
  DataManager::ChangePetEgg(value - p->Currency->PetEgg, true, true);
}

void AccountTool::OnChangePetFeedClicked() {
  std::int32_t value = 0;
  PlayerData* p = Record();
  if (!ParseInt(petFeedText, value) || !p || !p->Currency) return;
  // Written straight into the record as a total, without a data manager change call, so the save
  // has to be started here.
  p->Currency->PetFeed = value;
  Save();
}

void AccountTool::OnChangeSummonLevelClicked() {
  std::int32_t value = 0;
  PlayerData* p = Record();
  if (!ParseInt(summonLevelText, value) || !p || !p->PetData) return;
  p->PetData->SummonLevel = value;
  Save();
}

void AccountTool::OnChangeSummonPointClicked() {
  std::int32_t value = 0;
  PlayerData* p = Record();
  if (!ParseInt(summonPointText, value) || !p || !p->PetData) return;
  p->PetData->SummonPoint = value;
  Save();
}

void AccountTool::OnChangePetFragmentClicked() {
  std::int32_t id = 0, count = 0;
  PlayerData* p = Record();
  if (!ParseInt(petIdText, id) || !ParseInt(petFragmentText, count) || !p || !p->PetData) return;
  // The fragment list may not exist yet and has to be created before it is indexed.
  if (!p->PetData->PetFragmentList) p->PetData->PetFragmentList.emplace();
  // Replaces the stored count and does not add to it: typing 12 for a pet with 40 fragments leaves
  // 12.
  p->PetData->PetFragmentList->insert_or_assign(id, count);
  Save();
}

void AccountTool::OnAddAllPetsClicked() {
  ConfigHolder* holder = ConfigHolder::Instance();
  PlayerData* p = Record();
  if (!holder || !holder->PetConfigSO || !p || !p->PetData) return;
  if (!p->PetData->PetOwnedList) p->PetData->PetOwnedList.emplace();
  auto& owned = *p->PetData->PetOwnedList;
  for (const PetData& pet : holder->PetConfigSO->Pets) {
    // Pets already owned are skipped so that they keep their level; only missing ones are added,
    // at level 1.
    if (owned.count(pet.ID)) continue;
    auto info = std::make_shared<PetInfoSaveData>();
    info->Id = pet.ID;
    info->Level = 1;
    owned.insert_or_assign(pet.ID, std::move(info));
  }
  // One save after the loop covers all the pets added.
  Save();
}

void AccountTool::OnResetPetShopClicked() { DataManager::ForceResetPetShop(); }

void AccountTool::OnFastRecoverEnergyClicked() {
  PlayerData* p = Record();
  if (!p) return;
  // Picks the time one heart takes, in seconds: the record's own recharge minutes if at least 1,
  // otherwise the remote value if analytics is present, otherwise 300. A recharge of 5 gives 5 *
  // 60 = 300.
  std::int64_t recoverSeconds = 300;
  if (p->EnergyRecharge >= 1)
    recoverSeconds = static_cast<std::int64_t>(p->EnergyRecharge) * 60;
  else if (AnalyticsManager::Existing())
    recoverSeconds = AnalyticsManager::GetRemoteHeartRecoverTimeValue();
  // Backdates the last spend so that about 30 seconds of the wait remain. With 300 seconds per
  // heart the shift is 30 - 300 = -270.
  p->LastConsumeHeartTimeString = DateTimeIn(std::chrono::seconds(30 - recoverSeconds));
  Save();
  // Must follow the new time stamp, since the countdown is worked out again from it.
  if (HeartSystem* hearts = HeartSystem::Existing()) hearts->UpdateCoolDownHeart();
}

void AccountTool::OnAddTicketClicked(TicketType kind) {
  TicketSystem* tickets = TicketSystem::Existing();
  auto found = ticketAddAmounts.find(kind);
  std::int32_t amount = 0;
  if (!tickets || found == ticketAddAmounts.end() || !ParseInt(found->second, amount)) return;
  tickets->AddTicket(kind, amount);
}

void AccountTool::OnFastRecoverTicketClicked(TicketType kind) {
  TicketSystem* tickets = TicketSystem::Existing();
  TicketSaveData* t = TicketRecord(kind);
  if (!tickets || !t) return;
  // The same backdating as for hearts, using this kind's recover time in seconds: 600 gives a
  // shift of -570, so 30 seconds are left.
  t->LastRecoverTimeString = DateTimeIn(std::chrono::seconds(30 - tickets->GetRecoverTime(kind)));
  Save();
  tickets->UpdateCoolDown(kind);
}

void AccountTool::OnChangeHeroClicked() {
  std::int32_t id = 0;
  // Only raises the event; the hero change is left to whoever listens, and nothing is written to
  // the record here.
  if (ParseInt(heroIdText, id)) GameEventBus::OnChangeNewHero.Invoke(id);
}

namespace {
// Null stands for a missing config, missing hero data or an unknown id alike, so callers can use
// it as the test for a valid id.
const HeroBasicInfo* HeroById(std::int32_t id) {
  ConfigHolder* holder = ConfigHolder::Instance();
  auto heroes = holder ? holder->GetAllHeroesData() : nullptr;
  return heroes ? heroes->GetHeroById(id) : nullptr;
}
}  // namespace

void AccountTool::OnActiveHeroTrialClicked() {
  std::int32_t id = 0;
  if (!ParseInt(heroIdText, id)) return;
  const HeroBasicInfo* hero = HeroById(id);
  LayerManager* layers = LayerManager::Existing();
  if (hero && layers) layers->ShowPopupHeroTrialLayer(hero);
}

void AccountTool::OnUpdateHeroAdsClicked() {
  std::int32_t id = 0, count = 0;
  PlayerData* p = Record();
  if (!ParseInt(heroAdsIdText, id) || !ParseInt(heroAdsCountText, count) || !p) return;
  if (!p->HeroAdsWatchedCount) p->HeroAdsWatchedCount.emplace();
  p->HeroAdsWatchedCount->insert_or_assign(id, count);
  Save();
  // Raised after the new count is in the record, so listeners that read it back see the updated
  // value.
  GameEventBus::OnHeroAdsProgressChanged.Invoke(id);
}

void AccountTool::OnActivateUnlockHeroByAdsClicked() {
  std::int32_t id = 0;
  // The hero must exist before anything is touched, because the id is then stored as the current
  // target, written into a preference key and handed to the popup.
  if (!ParseInt(heroAdsIdText, id) || !HeroById(id)) return;
  CheckShowUnlockHeroWithAds::_targetHeroId = id;
  // The flag is kept per hero: id 7 sets "ShownUnlockHeroWithAds_7".
  PlayerPrefs::SetInt("ShownUnlockHeroWithAds_" + std::to_string(id), 1);
  PlayerPrefs::Save();
  if (NotifyFactory* badges = NotifyFactory::Existing()) badges->InvokeNotify(NotifyKeyName::HeroAds, true);
  if (LayerManager* layers = LayerManager::Existing()) layers->ShowPopupUnlockHeroWithAds(id);
}

void AccountTool::OnClearTutorialDataClicked() {
  PlayerData* p = Record();
  if (!p || !p->TutorialDataList) return;
  // Removes only the shop hero entry; progress in the other tutorials stays.
  p->TutorialDataList->erase(DataManager::ShopHeroTutorialKey);
  Save();
}

void AccountTool::OnLoadLevelClicked() {
  std::int32_t timeline = 0, era = 0, content = 0;
  // Unlike the other handlers, this one does not give up on unreadable text: each bad field counts
  // as 0 and the load goes ahead.
  if (!ParseInt(timelineText, timeline)) timeline = 0;
  if (!ParseInt(eraText, era)) era = 0;
  if (!ParseInt(contentText, content)) content = 0;
  PlayerData* p = Record();
  if (p && p->LevelSaveData) {
    p->LevelSaveData->TimeLineId = timeline;
    p->LevelSaveData->EraId = era;
    // The displayed timeline follows the played one, so loading an earlier timeline also lowers
    // what the menus show.
    p->LevelSaveData->TimeLineIdDisplay = timeline;
    p->LevelSaveData->ContentId = content;
    Save();
  }
  // The level gets the same three numbers as the record, and it is loaded even when there is no
  // record to update.
  if (GameplayManager* level = GameplayManager::Existing()) {
    LoadLevelData data;
    data.TimeLine = timeline;
    data.Era = era;
    data.Content = content;
    level->LoadLevel(data).Forget();
  }
}

void AccountTool::OnWinMatchClicked() { EndMatch(true); }
void AccountTool::OnLoseMatchClicked() { EndMatch(false); }

void AccountTool::EndMatch(bool win) {
  // Cleared before any branch, so the match counts as stopped however it ends.
  GameplayManager::IsGameStarted = false;
  GameplayManager* level = GameplayManager::Existing();
  // An active challenge takes precedence over the win and loss branches. Both outcomes grant the
  // same 100 tokens, and the result only matters to the level's own ending.
  if (ChallengeGameplayManager::CurrentChallengeMode != ChallengeMode::None) {
    ChallengeGameplayManager* challenge = ChallengeGameplayManager::Existing();
    if (challenge && challenge->MatchEnded()) {
      // The match already has its one end: nothing more is granted or ended.
      Log::Info("developer panel: the challenge has already ended");
    } else {
      DataManager::ChangeChallengeToken(100, false, false);
      RewardItem token;
      token.RewardType = RewardType::ChallengeToken;
      token.Quantity = 100;
      if (challenge) challenge->ClaimReward({token});
      if (level) level->EndChallenge(win);
    }
  } else if (win) {
    RewardItem cash;
    cash.RewardType = RewardType::Cash;
    cash.Quantity = 100;
    if (level) level->ClaimReward({cash});
    UIEndGameData data;
    data.IsWinMatch = true;
    if (LayerManager* layers = LayerManager::Existing()) layers->ShowEndGameLayer(data);
  } else {
    DataManager::ChangeCash(100, true, false);
    std::vector<RewardItem> rewards(4);
    // Has to stay as long as the rewards list above, since the loop takes its bound from that list
    // and uses it to index this table.
    const std::pair<RewardType, std::int32_t> table[] = {
        {RewardType::Cash, 100}, {RewardType::Gem, 10}, {RewardType::Trophy, 100}, {RewardType::BPKey, 10}};
    for (std::size_t i = 0; i < rewards.size(); ++i) {
      rewards[i].RewardType = table[i].first;
      rewards[i].Quantity = table[i].second;
    }
    if (level) level->ClaimReward(std::move(rewards));
    UIEndGameData data;
    data.IsWinMatch = false;
    if (LayerManager* layers = LayerManager::Existing()) layers->ShowEndGameLayer(data);
  }
  // Reached on every path, even when the challenge had already ended, so the time scale is always
  // restored.
  ClosePanel();
}

void AccountTool::OnEnergyJarEdited() {
  std::int32_t count = 0;
  const PlayerData* p = Record();
  // Half-typed text such as "-" is ignored, and an unchanged count causes no write.
  if (p && ParseInt(energyJarText, count) && count != p->EnergyJarCount) DataManager::SetEnergyJarCount(count);
}

void AccountTool::OnPremiumEnergyShift(int seconds) {
  PlayerData* p = Record();
  if (!p || !p->PremiumEnergyActiveData) return;
  // The end is set relative to now, not to the old end: 60 leaves one minute whatever remained
  // before, and a negative value ends it at once.
  p->PremiumEnergyActiveData->EndTimeString = DateTimeIn(std::chrono::seconds(seconds));
  Save();
}

void AccountTool::OnBattlePassEndNow() {
  PlayerData* p = Record();
  if (!p || !p->BattlePassData) return;
  // Ten seconds in the past puts the end behind the current time. This field is written with the
  // date formatter, not the one used for the other time stamps.
  p->BattlePassData->EndEventTimeString =
      DateTimeHelper::ToDefaultDateString(UtcDateTime(eng::UtcNow()) - std::chrono::seconds(10));
  Save();
}

void AccountTool::SetIsNative(bool value) {
  PlayerData* p = Record();
  // Setting the value it already has does nothing, so repeated calls do not start new saves.
  if (!p || p->IsNative == value) return;
  p->IsNative = value;
  Save();
}

void AccountTool::SetRemoveAds(bool value) {
  PlayerData* p = Record();
  if (!p || p->RemoveImperativeAds == value) return;
  p->RemoveImperativeAds = value;
  Save();
}

void AccountTool::OnCopyDeviceIdClicked() {
  Clipboard::Set(GameConfig::DeviceId());
  copyMessage = "✅ Đã copy vào clipboard!";
  // The time stamp starts the two seconds during which the message counts as showing; copying
  // again restarts them.
  copyMessageTime = Time::realtimeSinceStartup();
}

// ---------------------------------------------------------------- account removal

void AccountTool::OnRemoveAccountClicked() { RemoveAccount().Forget(); }

eng::Task<void> AccountTool::RemoveAccount() {
  // Nothing may write the record again: neither a save already queued, nor one that the wipe
  // or the quit would trigger, locally or to the backend.
  DataManager::StopSaving();
  // The deadline uses real time because the open panel has stopped scaled time. It keeps a stuck
  // save or post from blocking the removal forever.
  const double limit = Time::realtimeSinceStartup() + RemoveWaitSeconds;
  auto settled = WaitUntil([limit] {
    return (DataManager::PendingSaves() == 0 && DataManager::PendingServerPosts() == 0) ||
           Time::realtimeSinceStartup() >= limit;
  });
  co_await settled;
  // The wait ends either way, so the counters are read again to tell a settled state from a
  // timeout.
  if (DataManager::PendingSaves() != 0 || DataManager::PendingServerPosts() != 0)
    Log::Warning("remove account: saves ({}) or backend posts ({}) still under way after {} s; removing anyway",
                 DataManager::PendingSaves(), DataManager::PendingServerPosts(), RemoveWaitSeconds);
  // The answer is only logged: the local data is wiped even when the backend does not confirm.
  const bool removed = co_await RequestResponseHandler::RemovePlayerOnServer(GameConfig::DeviceId());
  Log::Info("remove account: the backend {} the removal", removed ? "confirmed" : "did not confirm");
  LocalDatabaseManager::ResetAllData();
  PlayerPrefs::DeleteAll();
  // Quitting comes last, once both the local database and the preferences have been cleared.
  Application::Quit();
}
