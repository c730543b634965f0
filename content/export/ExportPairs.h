/*
 * Holds the pair table as a macro that takes another macro X and calls it once per row, so a new
 * pair is added in one place and reaches each expansion. Two expansions follow: one specializes
 * ExportConfigOf, which answers record to configuration type, the other builds AllExportPairs, a
 * type list to walk. The pair name stands apart from the configuration type's name: the row
 * CharacterListDataSO_CardData pairs CharacterCardData with
 * CharacterListDataSO_CardDataExportData, and the prefix keeps it distinct from
 * HeroListDataSO_CardData. A record without a row has no configuration type and does not satisfy
 * ExportRecordType.
 */
#pragma once
// Which configuration type each content export record mirrors: one row per pair, the record of
// X named X followed by "ExportData". The mapper finds a nested record's configuration type
// here, and the serialization helper makes its Map/Apply pair from each row.
#include "content/export/CampaignExportData.h"
#include "content/export/DemoExportAssets.h"
#include "content/export/OverrideExportData.h"
#include "content/export/TableExportData.h"
#include "data/config/AllHeroesDataSO.h"
#include "data/config/BoostCardConfigSO.h"
#include "data/config/CampaignConfigSO.h"
#include "data/config/CharacterFactoryUpgradeDataSO.h"
#include "data/config/CharacterListDataSO.h"
#include "data/config/ContentDataSO.h"
#include "data/config/EraDataSO.h"
#include "data/config/EvolutionConfigSO.h"
#include "data/config/ExtraCardConfigSO.h"
#include "data/config/HeroListDataSO.h"
#include "data/config/IncomeConfigSO.h"
#include "data/config/ItemDataSO.h"
#include "data/config/ItemUnitPropertyOverride.h"
#include "data/config/MapDataSO.h"
#include "data/config/TimelineDataSO.h"
#include "data/config/TurntableDataSO.h"
#include "data/records/Price.h"

// X(pair name, configuration type, record type)
#define CONTENT_EXPORT_PAIRS(X)                                                                     \
  X(Price, ::Price, PriceExportData)                                                                \
  X(AllHeroesDataSO, AllHeroesDataSO, AllHeroesDataSOExportData)                                    \
  X(BoostCardConfigSO, BoostCardConfigSO, BoostCardConfigSOExportData)                              \
  X(BoostCardLevelPrice, BoostCardLevelPrice, BoostCardLevelPriceExportData)                        \
  X(CampaignConfigSO, CampaignConfigSO, CampaignConfigSOExportData)                                 \
  X(CharacterFactoryUpgradeDataSO, CharacterFactoryUpgradeDataSO, CharacterFactoryUpgradeDataSOExportData) \
  X(CharacterListDataSO, CharacterListDataSO, CharacterListDataSOExportData)                        \
  X(CharacterListDataSO_CardData, CharacterCardData, CharacterListDataSO_CardDataExportData)        \
  X(CharacterListDataSO_CharacterData, CharacterData, CharacterListDataSO_CharacterDataExportData)  \
  X(ContentDataSO, ContentDataSO, ContentDataSOExportData)                                          \
  X(CapacityFactoryOverride, CapacityFactoryOverride, CapacityFactoryOverrideExportData)            \
  X(CapacityPillarOverride, CapacityPillarOverride, CapacityPillarOverrideExportData)               \
  X(CashTowerColorOverride, CashTowerColorOverride, CashTowerColorOverrideExportData)               \
  X(CurrencyDropItemOverride, CurrencyDropItemOverride, CurrencyDropItemOverrideExportData)         \
  X(DiamondSpikeOverride, DiamondSpikeOverride, DiamondSpikeOverrideExportData)                     \
  X(DropBPKeyEffectOverride, DropBPKeyEffectOverride, DropBPKeyEffectOverrideExportData)            \
  X(DropCurrencyEffectOverride, DropCurrencyEffectOverride, DropCurrencyEffectOverrideExportData)   \
  X(DropDiamondComponentOverride, DropDiamondComponentOverride, DropDiamondComponentOverrideExportData) \
  X(DropTrophyEffectOverride, DropTrophyEffectOverride, DropTrophyEffectOverrideExportData)         \
  X(FireGateOverride, FireGateOverride, FireGateOverrideExportData)                                 \
  X(GamePlayTutElementOverride, GamePlayTutElementOverride, GamePlayTutElementOverrideExportData)   \
  X(HealthComponentOverride, HealthComponentOverride, HealthComponentOverrideExportData)            \
  X(SpeedBoardOverride, SpeedBoardOverride, SpeedBoardOverrideExportData)                           \
  X(EraDataSO, EraDataSO, EraDataSOExportData)                                                      \
  X(EvolutionConfigSO, EvolutionConfigSO, EvolutionConfigSOExportData)                              \
  X(EvolutionConfigSO_EvolutionLevel, EvolutionLevel, EvolutionConfigSO_EvolutionLevelExportData)   \
  X(EvolutionConfigSO_LevelUpgrade, LevelUpgrade, EvolutionConfigSO_LevelUpgradeExportData)         \
  X(ExtraCardConfigSO, ExtraCardConfigSO, ExtraCardConfigSOExportData)                              \
  X(ExtraCardLevelPrice, ExtraCardLevelPrice, ExtraCardLevelPriceExportData)                        \
  X(HeroListDataSO, HeroListDataSO, HeroListDataSOExportData)                                       \
  X(HeroListDataSO_CardData, HeroCardData, HeroListDataSO_CardDataExportData)                       \
  X(HeroListDataSO_HeroData, HeroData, HeroListDataSO_HeroDataExportData)                           \
  X(HeroListDataSO_UpgradeInfo, UpgradeInfo, HeroListDataSO_UpgradeInfoExportData)                  \
  X(HeroListDataSO_HeroTuple, HeroTuple, HeroListDataSO_HeroTupleExportData)                        \
  X(IncomeConfigSO, IncomeConfigSO, IncomeConfigSOExportData)                                       \
  X(IncomeConfigSO_IncomeLevelUpgrade, IncomeLevelUpgrade, IncomeConfigSO_IncomeLevelUpgradeExportData) \
  X(ItemDataSO, ItemDataSO, ItemDataSOExportData)                                                   \
  X(ItemUnitPropertyOverride, ItemUnitPropertyOverride, ItemUnitPropertyOverrideExportData)         \
  X(MapDataSO, MapDataSO, MapDataSOExportData)                                                      \
  X(MapLenghtData, MapLenghtData, MapLenghtDataExportData)                                          \
  X(SpawnableObject, SpawnableObject, SpawnableObjectExportData)                                    \
  X(TimelineDataSO, TimelineDataSO, TimelineDataSOExportData)                                       \
  X(TurntableDataSO, TurntableDataSO, TurntableDataSOExportData)                                    \
  X(DemoPrice, DemoPrice, DemoPriceExportData)                                                      \
  X(DemoCharacter, DemoCharacter, DemoCharacterExportData)                                          \
  X(DemoWeapon, DemoWeapon, DemoWeaponExportData)                                                   \
  X(HeroStatOverride, HeroStatOverride, HeroStatOverrideExportData)

// ExportConfigOf<R>::type is the configuration type record R mirrors.
template <typename R>
struct ExportConfigOf;
// Turns a row into a full specialization keyed by the record type; the pair name goes unused. The
// row for HeroCardData, for instance, makes
// ExportConfigOf<HeroListDataSO_CardDataExportData>::type name HeroCardData. The semicolon belongs
// to the macro because the table puts nothing between its rows.
#define CONTENT_EXPORT_CONFIG_OF_(Name, Config, Record) \
  template <>                                           \
  struct ExportConfigOf<Record> {                       \
    using type = Config;                                \
  };
// A record type may stand in one row only, since a second would define the same specialization
// again and fail to compile. The primary template stays undefined, so asking for an unlisted
// record's type is an error in ordinary code but simply false inside the concept below. The
// specializations have to come before the first use that needs them. The match is exact: a
// const-qualified record type does not find its row.
CONTENT_EXPORT_PAIRS(CONTENT_EXPORT_CONFIG_OF_)
#undef CONTENT_EXPORT_CONFIG_OF_

template <typename R>
concept ExportRecordType = requires { typename ExportConfigOf<R>::type; };

// Every pair's configuration type and record type, in the table's order, for code that visits
// all of them at compile time.
template <typename... P>
struct ExportPairList {};
// Carries two types and no data, so a visitor can create or pass one without constructing a
// configuration or a record. A template taking ExportPairList<P...> can deduce the pack and read
// P::Config and P::Record from each entry. The pair name is not kept.
template <typename C, typename R>
struct ExportPairOf {
  using Config = C;
  using Record = R;
};
// Each row brings its own leading comma, because the table has no separators and a trailing comma
// would end the template argument list wrongly. Placed after void, the first two rows expand to:
// void, ExportPairOf<::Price, PriceExportData>, ExportPairOf<AllHeroesDataSO,
// AllHeroesDataSOExportData>.
#define CONTENT_EXPORT_PAIR_TYPE_(Name, Config, Record) , ExportPairOf<Config, Record>
namespace content_detail {
// Declared without a body because only the form with at least one argument is meaningful; the void
// placeholder guarantees that one, so even a table without rows would give an empty
// ExportPairList.
template <typename... P>
struct DropFirst;
// F takes the void placeholder and is discarded; P keeps the rows in table order. Without this
// step void would be the list's first entry, and a visitor reading its Config or Record would not
// compile.
template <typename F, typename... P>
struct DropFirst<F, P...> {
  using type = ExportPairList<P...>;
};
}  // namespace content_detail
using AllExportPairs = content_detail::DropFirst<void CONTENT_EXPORT_PAIRS(CONTENT_EXPORT_PAIR_TYPE_)>::type;
#undef CONTENT_EXPORT_PAIR_TYPE_
