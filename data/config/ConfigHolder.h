#pragma once
// The one place through which the game finds its configuration: the root of every
// configuration family, and the answers that depend on the player's progress (current era,
// unlocked features, current pass season and challenge levels, the energy jar's size).
#include <memory>
#include <string>

#include "data/config/AllHeroesDataSO.h"
#include "data/config/AvatarConfigSO.h"
#include "data/config/BattlePassConfigSO.h"
#include "data/config/CampaignConfigSO.h"
#include "data/config/ChallengeConfigSO.h"
#include "data/config/DailyGiftConfigSO.h"
#include "data/config/GamePlayVariable.h"
#include "data/config/GrowthFundConfigSO.h"
#include "data/config/HeroSkillDataSO.h"
#include "data/config/IAPProductSO.h"
#include "data/config/ItemConfigSO.h"
#include "data/config/LevelConfigSO.h"
#include "data/config/LockFunctionConfigSO.h"
#include "data/config/OfferPackSO.h"
#include "data/config/PassiveEffectConfigSO.h"
#include "data/config/PetConfigSO.h"
#include "data/config/PetShopConfigSO.h"
#include "data/config/RewardItemSO.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

// The holder's references, in their declared order; the asset "ConfigHolder" lists them.
struct ConfigHolderReferences {
  static constexpr const char* AssetType = "ConfigHolder";
  std::shared_ptr<::LevelConfigSO> LevelConfigSO;
  std::shared_ptr<::AvatarConfigSO> AvatarConfigSO;
  std::shared_ptr<::FrameConfigSO> FrameConfigSO;
  std::shared_ptr<::DailyGiftConfigSO> DailyGiftConfigSO;
  std::shared_ptr<FreeGemConfigSO> freeGemConfigSo;
  std::shared_ptr<::OfferPackSO> OfferPackSO;
  std::shared_ptr<::CampaignConfigSO> CampaignConfigSO;
  std::shared_ptr<::GamePlayVariable> GamePlayVariable;
  std::shared_ptr<::LockFunctionConfigSO> LockFunctionConfigSO;
  std::shared_ptr<::ItemConfigSO> ItemConfigSO;
  std::shared_ptr<::AllHeroesDataSO> AllHeroesDataSO;
  std::shared_ptr<::HeroSkillDataSO> HeroSkillDataSO;
  std::shared_ptr<::IAPProductSO> IAPProductSO;
  std::shared_ptr<::BattlePassConfigSO> BattlePassConfigSO;
  std::shared_ptr<::GunConfigSO> GunConfigSO;
  std::shared_ptr<::PetConfigSO> PetConfigSO;
  std::shared_ptr<::PassiveEffectConfigSO> PassiveEffectConfigSO;
  std::shared_ptr<::PetShopConfigSO> PetShopConfigSO;
  std::shared_ptr<::FreePetFeedConfigSO> FreePetFeedConfigSO;
  std::shared_ptr<::FreePetEggConfigSO> FreePetEggConfigSO;
  std::shared_ptr<::ArenaPassConfigSO> ArenaPassConfigSO;
  std::shared_ptr<::GrowthFundConfigSO> GrowthFundConfigSO;
  std::shared_ptr<::ChallengeConfigSO> ChallengeConfigSO;
  std::shared_ptr<::HeroSpinWheelConfig> HeroSpinWheelConfig;

  static void Fields(eng::FieldTable<ConfigHolderReferences>& t);
  // The energy jar's size is read from the catalogue: it must be there.
  void OnLoaded(const ConfigCheck& c) const;
};

// The loaded configuration of one World: the default content under assets/config/ unless a
// test or tool hands it another folder first.
class ConfigService : public eng::WorldService {
 public:
  explicit ConfigService(eng::World&) {}
  // Loads and checks every file of the folder; throws ConfigLoadError.
  void LoadFolder(const std::filesystem::path& folder, ConfigLoader::Options options = {});
  // The loaded content, loading the default content on first use. A default content that
  // fails its load check is not thrown: it is logged with the file and the member, the content
  // stays empty, and LoadFailure() says what failed until Reload() succeeds.
  ConfigLoader& Content();
  const std::string& LoadFailure() const { return loadFailure_; }
  // Loads the default content again; true when it loaded.
  bool Reload();
  // The first loaded asset of T (loading the default content on first use), or null.
  template <ConfigAssetType T>
  std::shared_ptr<T> FirstLoaded() {
    auto all = Content().AllOf<T>();
    return all.empty() ? nullptr : all.front();
  }
  static std::filesystem::path DefaultFolder();
  static ConfigLoader::Options DefaultOptions();

 private:
  std::unique_ptr<ConfigLoader> loader_;
  std::string loadFailure_;
};

class ConfigHolder : public eng::Component, public ConfigHolderReferences {
 public:
  // The live holder of the current World, found in the scene or created on first use;
  // null while nothing may be created (a scene unloads, the game quits).
  static ConfigHolder* Instance();

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  // Fills every unset reference from the World's loaded configuration: the holder asset
  // first, then the first loaded asset of the reference's type.
  void OnValidate() override;

  std::shared_ptr<EraDataSO> GetCurrentEraConfig() const;
  std::shared_ptr<EvolutionConfigSO> GetCurrentEvolutionConfig() const;
  std::shared_ptr<ItemDataSO> GetCurrentItemConfig() const;
  bool IsUnlockFunction(FunctionLock feature) const;
  bool IsShopUnlocked() const { return IsUnlockFunction(FunctionLock::Shop); }
  bool IsHeroShopUnlocked() const { return IsUnlockFunction(FunctionLock::HeroShop); }
  const LockFunctionData* GetLockFunctionData(FunctionLock feature) const;
  std::string GetEraName(int timelineId, int eraId) const;
  std::shared_ptr<::AllHeroesDataSO> GetAllHeroesData() const { return AllHeroesDataSO; }
  std::shared_ptr<::HeroSkillDataSO> GetHeroSkillData() const { return HeroSkillDataSO; }
  std::shared_ptr<::GrowthFundConfigSO> GetGrowthFundConfig() const { return GrowthFundConfigSO; }
  int GetEnergyJarMaxAmount() const;
  std::shared_ptr<BattlePassSessionSO> GetCurrentBattlePassSession() const;
  std::shared_ptr<TowerAttackConfigSO> GetTowerAttackConfig() const;
  const TowerAttackLevelDataSO* GetCurrentTowerAttackLevelData() const;
  std::shared_ptr<WaveStageDataSO> GetCurrentWaveDefenseStageData() const;
  const WaveLevelData* GetCurrentWaveDefenseLevelData() const;
};

DOVALETH_CONFIG_READER_EXTERN(ConfigHolderReferences);
