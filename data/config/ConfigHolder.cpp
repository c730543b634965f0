/*
 * Loads the World's configuration and offers one component through which the game reads it.
 * ConfigService owns the loader and loads the default folder on first use. ConfigHolder fills its
 * asset references from that content in Awake, then answers questions about progress by combining
 * them with DataManager::PlayerData. When a reference or the player's data is missing, those
 * getters return null, false, zero or an empty name.
 */
#include "data/config/ConfigHolder.h"

#include "data/service/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"

namespace {
// One live holder per World.
struct HolderSlot : eng::WorldService {
  explicit HolderSlot(eng::World&) {}
  ConfigHolder* holder = nullptr;
};

// Null until both the player data and its level part exist; the pointer is borrowed from
// PlayerData.
const LevelSaveData* Level() {
  auto& pd = DataManager::PlayerData;
  return pd && pd->LevelSaveData ? pd->LevelSaveData.get() : nullptr;
}
}  // namespace

void ConfigHolderReferences::Fields(eng::FieldTable<ConfigHolderReferences>& t) {
  ENG_FIELD_LIST(t, LevelConfigSO, AvatarConfigSO, FrameConfigSO, DailyGiftConfigSO, freeGemConfigSo, OfferPackSO,
                 CampaignConfigSO, GamePlayVariable, LockFunctionConfigSO, ItemConfigSO, AllHeroesDataSO,
                 HeroSkillDataSO, IAPProductSO, BattlePassConfigSO, GunConfigSO, PetConfigSO, PassiveEffectConfigSO,
                 PetShopConfigSO, FreePetFeedConfigSO, FreePetEggConfigSO, ArenaPassConfigSO, GrowthFundConfigSO,
                 ChallengeConfigSO, HeroSpinWheelConfig);
}

// An unset IAPProductSO passes. Once a catalogue is given, it must hold an EnergyJarPack product
// with at least one reward, which GetEnergyJarMaxAmount reads.
void ConfigHolderReferences::OnLoaded(const ConfigCheck& c) const {
  if (!IAPProductSO) return;
  auto* jar = IAPProductSO->GetIAPProductByCategory(IAPCategory::EnergyJarPack);
  if (!jar || jar->Rewards.empty())
    c.Fail("IAPProductSO", "the catalogue needs an EnergyJarPack product with a reward (the jar's size)");
}

std::filesystem::path ConfigService::DefaultFolder() { return eng::Application::assetsPath() / "config"; }

ConfigLoader::Options ConfigService::DefaultOptions() {
  ConfigLoader::Options o;
  o.audioFolder = eng::Application::assetsPath() / "audio";
  return o;
}

// Loads into a local loader and swaps it in only after LoadAll succeeds, so a failure keeps the
// previous content. The swap destroys the old loader, and references taken earlier from Content()
// die with it.
void ConfigService::LoadFolder(const std::filesystem::path& folder, ConfigLoader::Options options) {
  auto loader = std::make_unique<ConfigLoader>(folder, std::move(options));
  loader->LoadAll();
  loader_ = std::move(loader);
}

// Reload leaves loader_ set on success and on failure alike, so the dereference below holds.
ConfigLoader& ConfigService::Content() {
  if (!loader_) Reload();
  return *loader_;
}

bool ConfigService::Reload() {
  try {
    LoadFolder(DefaultFolder(), DefaultOptions());
    loadFailure_.clear();
    return true;
  } catch (const std::exception& e) {
    loadFailure_ = e.what();
  }
  eng::Log::Error("the game's configuration did not load: {}", loadFailure_);
  eng::CrashReports::Report("configuration load failed", loadFailure_);
  // With no earlier content, an empty loader is installed, so Content() has something to return
  // and does not repeat the failed load at each call. After an earlier success, the old content
  // stays in use.
  if (!loader_) loader_ = std::make_unique<ConfigLoader>(DefaultFolder(), DefaultOptions());
  return false;
}

// Tries the slot first, then searches for a holder that has not entered itself there through
// Awake, and creates one only when both find nothing.
ConfigHolder* ConfigHolder::Instance() {
  auto* world = eng::World::CurrentOrNull();
  if (!world) return nullptr;
  auto& slot = world->Service<HolderSlot>();
  if (slot.holder) return slot.holder;
  if (auto* found = eng::FindFirstObjectByType<ConfigHolder>(true)) return found;
  if (world->creationBlocked()) return nullptr;
  eng::GameObject* go = eng::GameObject::Create("ConfigHolder");
  if (!go) return nullptr;
  return go->AddComponent<ConfigHolder>();
}

void ConfigHolder::Awake() {
  eng::World::Current().Service<HolderSlot>().holder = this;
  OnValidate();
}

void ConfigHolder::OnDestroy() {
  auto& slot = eng::World::Current().Service<HolderSlot>();
  // A later holder may have taken the slot in its own Awake; destroying the older one must not
  // clear that entry.
  if (slot.holder == this) slot.holder = nullptr;
}

namespace {
// A reference that is already set is kept, so running OnValidate again after a reload does not
// replace it with the new content.
template <typename T>
void Fill(std::shared_ptr<T>& ref, const std::shared_ptr<T>& fromHolder, const ConfigLoader& loaded) {
  if (ref) return;
  if (fromHolder) {
    ref = fromHolder;
    return;
  }
  auto all = loaded.AllOf<T>();
  if (!all.empty()) ref = all.front();
}
}  // namespace

void ConfigHolder::OnValidate() {
  auto& content = eng::World::Current().Service<ConfigService>().Content();
  auto holders = content.AllOf<ConfigHolderReferences>();
  // Used when no holder asset is loaded. As a named local it lives as long as h, and its null
  // members send each Fill on to the first loaded asset of its type.
  const ConfigHolderReferences empty;
  const ConfigHolderReferences& h = holders.empty() ? empty : *holders.front();
  Fill(LevelConfigSO, h.LevelConfigSO, content);
  Fill(AvatarConfigSO, h.AvatarConfigSO, content);
  Fill(FrameConfigSO, h.FrameConfigSO, content);
  Fill(DailyGiftConfigSO, h.DailyGiftConfigSO, content);
  Fill(freeGemConfigSo, h.freeGemConfigSo, content);
  Fill(OfferPackSO, h.OfferPackSO, content);
  Fill(CampaignConfigSO, h.CampaignConfigSO, content);
  Fill(GamePlayVariable, h.GamePlayVariable, content);
  Fill(LockFunctionConfigSO, h.LockFunctionConfigSO, content);
  Fill(ItemConfigSO, h.ItemConfigSO, content);
  Fill(AllHeroesDataSO, h.AllHeroesDataSO, content);
  Fill(HeroSkillDataSO, h.HeroSkillDataSO, content);
  Fill(IAPProductSO, h.IAPProductSO, content);
  Fill(BattlePassConfigSO, h.BattlePassConfigSO, content);
  Fill(GunConfigSO, h.GunConfigSO, content);
  Fill(PetConfigSO, h.PetConfigSO, content);
  Fill(PassiveEffectConfigSO, h.PassiveEffectConfigSO, content);
  Fill(PetShopConfigSO, h.PetShopConfigSO, content);
  Fill(FreePetFeedConfigSO, h.FreePetFeedConfigSO, content);
  Fill(FreePetEggConfigSO, h.FreePetEggConfigSO, content);
  Fill(ArenaPassConfigSO, h.ArenaPassConfigSO, content);
  Fill(GrowthFundConfigSO, h.GrowthFundConfigSO, content);
  Fill(ChallengeConfigSO, h.ChallengeConfigSO, content);
  Fill(HeroSpinWheelConfig, h.HeroSpinWheelConfig, content);
}

std::shared_ptr<EraDataSO> ConfigHolder::GetCurrentEraConfig() const {
  auto* l = Level();
  if (!l || !CampaignConfigSO) return nullptr;
  return CampaignConfigSO->GetEraDataById(l->TimeLineId, l->EraId);
}

std::shared_ptr<EvolutionConfigSO> ConfigHolder::GetCurrentEvolutionConfig() const {
  auto era = GetCurrentEraConfig();
  return era ? era->EvolutionConfig : nullptr;
}

std::shared_ptr<ItemDataSO> ConfigHolder::GetCurrentItemConfig() const {
  auto era = GetCurrentEraConfig();
  return era ? era->ItemConfig : nullptr;
}

const LockFunctionData* ConfigHolder::GetLockFunctionData(FunctionLock feature) const {
  return LockFunctionConfigSO ? LockFunctionConfigSO->GetLockFunctionData(feature) : nullptr;
}

// Timelines are compared first, and eras only within the same timeline. For an entry with
// TimeLineUnlock 2 and EraUnlock 3, display timeline 2 is locked at era 2 and unlocked at era 3,
// while timeline 3 is unlocked at any era. A missing entry or missing level data counts as locked.
bool ConfigHolder::IsUnlockFunction(FunctionLock feature) const {
  auto* entry = GetLockFunctionData(feature);
  auto* l = Level();
  if (!entry || !l) return false;
  const int d = l->TimeLineIdDisplay;
  return entry->TimeLineUnlock < d || (entry->TimeLineUnlock == d && l->EraId >= entry->EraUnlock);
}

std::string ConfigHolder::GetEraName(int timelineId, int eraId) const {
  auto era = CampaignConfigSO ? CampaignConfigSO->GetEraDataById(timelineId, eraId) : nullptr;
  return era ? era->EraName : std::string();
}

int ConfigHolder::GetEnergyJarMaxAmount() const {
  auto* jar = IAPProductSO ? IAPProductSO->GetIAPProductByCategory(IAPCategory::EnergyJarPack) : nullptr;
  // The holder asset's load check makes sure the product and its reward exist.
  return jar && !jar->Rewards.empty() ? jar->Rewards.front().Quantity : 0;
}

std::shared_ptr<BattlePassSessionSO> ConfigHolder::GetCurrentBattlePassSession() const {
  auto& pd = DataManager::PlayerData;
  if (!BattlePassConfigSO || !pd || !pd->BattlePassData) return nullptr;
  return BattlePassConfigSO->GetSessionById(pd->BattlePassData->CurrentSession);
}

std::shared_ptr<TowerAttackConfigSO> ConfigHolder::GetTowerAttackConfig() const {
  return ChallengeConfigSO ? ChallengeConfigSO->GetChallengeData<TowerAttackConfigSO>(ChallengeMode::TowerAttack)
                           : nullptr;
}

const TowerAttackLevelDataSO* ConfigHolder::GetCurrentTowerAttackLevelData() const {
  auto ta = GetTowerAttackConfig();
  auto& pd = DataManager::PlayerData;
  if (!ta || !pd || !pd->TowerAttackData) return nullptr;
  const int n = static_cast<int>(ta->TowerAttackLevelDatas.size());
  if (n == 0) return nullptr;
  // Wraps a one-based counter over n levels: with n = 10, LevelLoop 10 gives 10, 11 gives 1 and 23
  // gives 3. The check for n == 0 must come first, since a remainder by zero is undefined.
  const int index = ((pd->TowerAttackData->LevelLoop - 1) % n) + 1;  // remainder keeps the dividend's sign
  return ta->GetTowerAttackLevelData(index);
}

std::shared_ptr<WaveStageDataSO> ConfigHolder::GetCurrentWaveDefenseStageData() const {
  auto wd = ChallengeConfigSO ? ChallengeConfigSO->GetChallengeData<WaveDefenseConfigSO>(ChallengeMode::WaveDefense)
                              : nullptr;
  auto& pd = DataManager::PlayerData;
  if (!wd || !pd || !pd->WaveDefenseData) return nullptr;
  return wd->GetWaveStageData(pd->WaveDefenseData->Stage);
}

// Resolves the stage first and then the level within it, so a missing stage ends the search with
// null.
const WaveLevelData* ConfigHolder::GetCurrentWaveDefenseLevelData() const {
  auto stage = GetCurrentWaveDefenseStageData();
  auto& pd = DataManager::PlayerData;
  if (!stage || !pd || !pd->WaveDefenseData) return nullptr;
  return stage->GetWaveLevelData(pd->WaveDefenseData->Level);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(ConfigHolderReferences);
