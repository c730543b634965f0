// Every configuration asset type a file may hold, for loading a whole folder.
#include <tuple>

#include "data/config/ConfigHolder.h"
#include "data/config/Offer1P1ConfigSO.h"
#include "data/config/SoundDataSO.h"
#include "data/config/OfferChainPackConfigSO.h"
#include "gameplay/components/AttackVariable.h"
#include "gameplay/items/BrickFallMotion.h"
#include "data/config/WheelVariable.h"
#include "services/NotificationScheduleSO.h"
#include "data/config/SupportPackConfigSO.h"
#include "ui/framework/LayerReferenceSO.h"
#include "ui/screens/currency/TicketConfigSO.h"

namespace {
using AllTypes =
    std::tuple<CampaignConfigSO*, TimelineDataSO*, EraDataSO*, ContentDataSO*, MapDataSO*, LevelConfigSO*,
               CampaignLoopSO*, LockFunctionConfigSO*, EvolutionConfigSO*, IncomeConfigSO*, ExtraCardConfigSO*,
               BoostCardConfigSO*, CharacterFactoryUpgradeDataSO*, ItemDataSO*, ItemConfigSO*, CharacterListDataSO*,
               HeroListDataSO*, AllHeroesDataSO*, HeroSkillDataSO*, PetConfigSO*, PassiveEffectConfigSO*,
               PetShopConfigSO*, ChallengeConfigSO*, TowerAttackConfigSO*, WaveDefenseConfigSO*, WaveStageDataSO*,
               TowerAttackLoopConfigSO*, BattlePassConfigSO*, BattlePassSessionSO*, ArenaPassConfigSO*,
               DailyGiftConfigSO*, SoundDataSO*, AvatarConfigSO*, FrameConfigSO*, RewardItemSO*, GunConfigSO*,
               HeroSpinWheelConfig*, FreeGemConfigSO*, FreeEnergyConfigSO*, FreePetEggConfigSO*,
               FreePetFeedConfigSO*, HeartConfigSO*, WatchAdsHeroConfigSO*, X2CardAdsConfigSO*, TurntableDataSO*,
               DiamondPieceConfig*, VersionDataSO*, IAPProductSO*, OfferPackSO*, GrowthFundConfigSO*,
               GrowthFundDataSO*, GamePlayVariable*, EvolutionVariable*, CharacterVariable*, MoveVariable*,
               AttackVariable*, ConfigHolderReferences*, LayerReferenceSO*, TicketConfigSO*, WheelVariable*,
               BrickFallSettings*, ChainFallSettings*, SupportLinksSO*, SpecialOfferPackConfigSO*,
               Offer1P1ConfigSO*, NotificationScheduleSO*, SupportPackConfigSO*>;
}  // namespace

void ConfigLoader::LoadAnyType(const std::string& id, const std::string& typeName) {
  bool matched = false;
  std::apply(
      [&](auto*... t) {
        auto one = [&](auto* tag) {
          using T = std::remove_pointer_t<decltype(tag)>;
          if (matched || typeName != T::AssetType) return;
          matched = true;
          Load<T>(id);
        };
        (one(t), ...);
      },
      AllTypes{});
  if (!matched) throw ConfigLoadError(FileOf(id) + ": $type: unknown configuration type '" + typeName + "'");
}

const std::vector<ConfigLoader::LoadedAsset>& ConfigLoader::LoadAll() {
  if (!std::filesystem::is_directory(root_)) throw ConfigLoadError(root_.string() + ": configuration folder not found");
  std::vector<std::string> ids;
  for (auto& f : std::filesystem::recursive_directory_iterator(root_))
    if (f.is_regular_file() && f.path().extension() == ".json") {
      auto rel = std::filesystem::relative(f.path(), root_);
      rel.replace_extension();
      ids.push_back(rel.generic_string());
    }
  std::sort(ids.begin(), ids.end());
  for (auto& id : ids) {
    if (assets_.count(id)) continue;
    std::string typeName;
    ReadFile(id, typeName);
    LoadAnyType(id, typeName);
  }
  return all_;
}
