// The registry of configuration asset types, with data/config's own, for loading a whole folder.
#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>

#include "data/config/ConfigAssetRegistry.h"
#include "data/config/ConfigHolder.h"
#include "data/config/ConfigParsedFile.h"
#include "data/config/Offer1P1ConfigSO.h"
#include "data/config/OfferChainPackConfigSO.h"
#include "data/config/SoundDataSO.h"
#include "data/config/SupportPackConfigSO.h"
#include "data/config/WheelVariable.h"

namespace {
// The types defined in this folder; those of the folders above register themselves.
using OwnTypes =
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
               ConfigHolderReferences*, WheelVariable*, SupportLinksSO*, SpecialOfferPackConfigSO*,
               Offer1P1ConfigSO*, SupportPackConfigSO*>;

// Keeping the type beside the loader lets a repeated registration be told apart from a second type
// claiming the same name.
struct Entry {
  std::type_index type;
  ConfigAssetRegistry::LoadFn load;
};
struct Registry {
  std::mutex mutex;
  // The transparent std::less<> lets a string_view be looked up without building a std::string.
  std::map<std::string, Entry, std::less<>> byName;
};

// Takes no lock itself: Add already holds the mutex, and TheRegistry calls it inside a static
// initialiser, which one thread runs while others wait. Registering the same type again leaves the
// first entry as it is; a different type under a taken name throws.
void Insert(Registry& r, std::string_view typeName, std::type_index type, ConfigAssetRegistry::LoadFn load) {
  auto it = r.byName.find(typeName);
  if (it == r.byName.end()) {
    r.byName.emplace(std::string(typeName), Entry{type, load});
    return;
  }
  if (it->second.type != type)
    throw std::logic_error("two configuration asset types are named '" + std::string(typeName) + "'");
}

Registry& TheRegistry() {
  static Registry r;
  // Fills the registry before the first caller gets it, so this folder's names are in place even
  // when another static initialiser registers early. It uses Insert directly because going through
  // Add would re-enter TheRegistry during this initialisation.
  static const bool own = [] {
    // The tuple holds null pointers that serve only as type tags; none is dereferenced and no
    // asset is constructed.
    std::apply(
        [](auto*... tag) {
          (Insert(r, std::remove_pointer_t<decltype(tag)>::AssetType,
                  std::type_index(typeid(std::remove_pointer_t<decltype(tag)>)),
                  &ConfigAssetRegistry::LoadAs<std::remove_pointer_t<decltype(tag)>>),
           ...);
        },
        OwnTypes{});
    return true;
  }();
  (void)own;
  return r;
}
}  // namespace

void ConfigAssetRegistry::Add(std::string_view typeName, std::type_index type, LoadFn load) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  Insert(r, typeName, type, load);
}

// Hands back a plain function pointer, so the caller runs the load after the lock is released.
ConfigAssetRegistry::LoadFn ConfigAssetRegistry::Find(std::string_view typeName) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.byName.find(typeName);
  return it == r.byName.end() ? nullptr : it->second.load;
}

void ConfigLoader::LoadAnyType(const std::string& id, const std::string& typeName) {
  auto load = ConfigAssetRegistry::Find(typeName);
  if (!load) throw ConfigLoadError(FileOf(id) + ": $type: unknown configuration type '" + typeName + "'");
  load(*this, id);
}

const std::vector<ConfigLoader::LoadedAsset>& ConfigLoader::LoadAll() {
  if (!std::filesystem::is_directory(root_)) throw ConfigLoadError(root_.string() + ": configuration folder not found");
  std::vector<std::string> ids;
  for (auto& f : std::filesystem::recursive_directory_iterator(root_))
    if (f.is_regular_file() && f.path().extension() == ".json") {
      // Entries are spelt from the root itself: no need to resolve links to know where they lie.
      auto rel = f.path().lexically_relative(root_);
      // Only the last extension goes: pets/cat.json under the root becomes the id pets/cat, with
      // forward slashes on every platform.
      rel.replace_extension();
      ids.push_back(rel.generic_string());
    }
  // Directory iteration has no specified order; sorting makes the load order repeatable.
  std::sort(ids.begin(), ids.end());
  for (auto& id : ids) {
    // An earlier file in this loop may already have loaded this one through an asset reference.
    if (assets_.count(id)) continue;
    std::string typeName;
    eng::OrderedJson j = ReadFile(id, typeName);
    // The load below takes this parse rather than reading the file a second time.
    config_detail::ParsedFileScope parsed(this, id, std::move(j), typeName);
    // An unknown $type throws out of the loop, so the ids after it are not loaded.
    LoadAnyType(id, typeName);
  }
  return all_;
}
