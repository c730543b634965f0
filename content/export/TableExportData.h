#pragma once
// Export records of an era's progression and unit tables (prices, evolution, cards, income,
// characters, heroes, turntable, hero catalogue) and the three demonstration records.
#include <cstdint>

#include "content/export/ExportRecord.h"
#include "content/export/OverrideExportData.h"

// A price; ChallengeToken and PetFeed do not travel.
struct PriceExportData : ExportRecord<PriceExportData> {
  std::int32_t Cash = 0;
  std::int32_t Gem = 0;
  std::int32_t Ads = 0;
  std::int32_t EventId = 0;
  std::int32_t Trophy = 0;

  static constexpr const char* RecordName = "PriceExportData";
  static constexpr auto Fields() {
    using T = PriceExportData;
    return std::make_tuple(CONTENT_MEMBER(T, Cash), CONTENT_MEMBER(T, Gem), CONTENT_MEMBER(T, Ads), CONTENT_MEMBER(T, EventId), CONTENT_MEMBER(T, Trophy));
  }
};

struct BoostCardLevelPriceExportData : ExportRecord<BoostCardLevelPriceExportData> {
  std::int32_t Level = 0;
  NullableList<RecordRef<PriceExportData>> Prices;

  static constexpr const char* RecordName = "BoostCardLevelPriceExportData";
  static constexpr auto Fields() {
    using T = BoostCardLevelPriceExportData;
    return std::make_tuple(CONTENT_MEMBER(T, Level), CONTENT_MEMBER(T, Prices));
  }
};

struct BoostCardConfigSOExportData : ExportRecord<BoostCardConfigSOExportData> {
  NullableList<RecordRef<BoostCardLevelPriceExportData>> LevelPrices;

  static constexpr const char* RecordName = "BoostCardConfigSOExportData";
  static constexpr auto Fields() {
    using T = BoostCardConfigSOExportData;
    return std::make_tuple(CONTENT_MEMBER(T, LevelPrices));
  }
};

struct ExtraCardLevelPriceExportData : ExportRecord<ExtraCardLevelPriceExportData> {
  std::int32_t Level = 0;
  RecordRef<PriceExportData> Price;

  static constexpr const char* RecordName = "ExtraCardLevelPriceExportData";
  static constexpr auto Fields() {
    using T = ExtraCardLevelPriceExportData;
    return std::make_tuple(CONTENT_MEMBER(T, Level), CONTENT_MEMBER(T, Price));
  }
};

struct ExtraCardConfigSOExportData : ExportRecord<ExtraCardConfigSOExportData> {
  NullableList<RecordRef<ExtraCardLevelPriceExportData>> LevelPrices;

  static constexpr const char* RecordName = "ExtraCardConfigSOExportData";
  static constexpr auto Fields() {
    using T = ExtraCardConfigSOExportData;
    return std::make_tuple(CONTENT_MEMBER(T, LevelPrices));
  }
};

struct EvolutionConfigSO_EvolutionLevelExportData : ExportRecord<EvolutionConfigSO_EvolutionLevelExportData> {
  std::int32_t Level = 0;
  std::int32_t PointsRequired = 0;

  static constexpr const char* RecordName = "EvolutionConfigSO_EvolutionLevelExportData";
  static constexpr auto Fields() {
    using T = EvolutionConfigSO_EvolutionLevelExportData;
    return std::make_tuple(CONTENT_MEMBER(T, Level), CONTENT_MEMBER(T, PointsRequired));
  }
};

struct EvolutionConfigSO_LevelUpgradeExportData : ExportRecord<EvolutionConfigSO_LevelUpgradeExportData> {
  std::int32_t Level = 0;
  std::int32_t Points = 0;
  RecordRef<PriceExportData> Price;

  static constexpr const char* RecordName = "EvolutionConfigSO_LevelUpgradeExportData";
  static constexpr auto Fields() {
    using T = EvolutionConfigSO_LevelUpgradeExportData;
    return std::make_tuple(CONTENT_MEMBER(T, Level), CONTENT_MEMBER(T, Points), CONTENT_MEMBER(T, Price));
  }
};

struct EvolutionConfigSOExportData : ExportRecord<EvolutionConfigSOExportData> {
  NullableList<RecordRef<EvolutionConfigSO_EvolutionLevelExportData>> EvolutionLevels;
  NullableList<RecordRef<EvolutionConfigSO_LevelUpgradeExportData>> LevelUpgrades;
  std::int32_t TotalPoints = 0;
  std::int32_t TotalPointsRequired = 0;

  static constexpr const char* RecordName = "EvolutionConfigSOExportData";
  static constexpr auto Fields() {
    using T = EvolutionConfigSOExportData;
    return std::make_tuple(CONTENT_MEMBER(T, EvolutionLevels), CONTENT_MEMBER(T, LevelUpgrades), CONTENT_MEMBER(T, TotalPoints), CONTENT_MEMBER(T, TotalPointsRequired));
  }
};

struct IncomeConfigSO_IncomeLevelUpgradeExportData : ExportRecord<IncomeConfigSO_IncomeLevelUpgradeExportData> {
  std::int32_t Level = 0;
  std::int32_t IncomePoints = 0;
  RecordRef<PriceExportData> Price;

  static constexpr const char* RecordName = "IncomeConfigSO_IncomeLevelUpgradeExportData";
  static constexpr auto Fields() {
    using T = IncomeConfigSO_IncomeLevelUpgradeExportData;
    return std::make_tuple(CONTENT_MEMBER(T, Level), CONTENT_MEMBER(T, IncomePoints), CONTENT_MEMBER(T, Price));
  }
};

struct IncomeConfigSOExportData : ExportRecord<IncomeConfigSOExportData> {
  NullableList<RecordRef<IncomeConfigSO_IncomeLevelUpgradeExportData>> LevelUpgrades;

  static constexpr const char* RecordName = "IncomeConfigSOExportData";
  static constexpr auto Fields() {
    using T = IncomeConfigSOExportData;
    return std::make_tuple(CONTENT_MEMBER(T, LevelUpgrades));
  }
};

// The factory's upgrade values do not travel: the record is the header byte 0.
struct CharacterFactoryUpgradeDataSOExportData : ExportRecord<CharacterFactoryUpgradeDataSOExportData> {
  static constexpr const char* RecordName = "CharacterFactoryUpgradeDataSOExportData";
  static constexpr auto Fields() { return std::tuple<>(); }
};

struct CharacterListDataSO_CardDataExportData : ExportRecord<CharacterListDataSO_CardDataExportData> {
  NullableText MaterialAddress;
  NullableText SpriteAddress;

  static constexpr const char* RecordName = "CharacterListDataSO_CardDataExportData";
  static constexpr auto Fields() {
    using T = CharacterListDataSO_CardDataExportData;
    return std::make_tuple(CONTENT_MEMBER(T, MaterialAddress), CONTENT_MEMBER(T, SpriteAddress));
  }
};

struct CharacterListDataSO_CharacterDataExportData : ExportRecord<CharacterListDataSO_CharacterDataExportData> {
  std::int32_t CharacterLevel = 0;
  NullableText CharacterPrefabAddress;
  RecordRef<CharacterListDataSO_CardDataExportData> CardData;
  NullableText WeaponPrefabAddress;
  NullableText ShieldPrefabAddress;
  std::int32_t Damage = 0;

  static constexpr const char* RecordName = "CharacterListDataSO_CharacterDataExportData";
  static constexpr auto Fields() {
    using T = CharacterListDataSO_CharacterDataExportData;
    return std::make_tuple(CONTENT_MEMBER(T, CharacterLevel), CONTENT_MEMBER(T, CharacterPrefabAddress), CONTENT_MEMBER(T, CardData), CONTENT_MEMBER(T, WeaponPrefabAddress), CONTENT_MEMBER(T, ShieldPrefabAddress), CONTENT_MEMBER(T, Damage));
  }
};

struct CharacterListDataSOExportData : ExportRecord<CharacterListDataSOExportData> {
  NullableText CardPrefabAddress;
  NullableList<RecordRef<CharacterListDataSO_CharacterDataExportData>> Characters;

  static constexpr const char* RecordName = "CharacterListDataSOExportData";
  static constexpr auto Fields() {
    using T = CharacterListDataSOExportData;
    return std::make_tuple(CONTENT_MEMBER(T, CardPrefabAddress), CONTENT_MEMBER(T, Characters));
  }
};

struct HeroListDataSO_CardDataExportData : ExportRecord<HeroListDataSO_CardDataExportData> {
  NullableText PrefabAddress;
  NullableText MaterialAddress;
  NullableText SpriteAddress;
  NullableText VfxAddress;

  static constexpr const char* RecordName = "HeroListDataSO_CardDataExportData";
  static constexpr auto Fields() {
    using T = HeroListDataSO_CardDataExportData;
    return std::make_tuple(CONTENT_MEMBER(T, PrefabAddress), CONTENT_MEMBER(T, MaterialAddress), CONTENT_MEMBER(T, SpriteAddress), CONTENT_MEMBER(T, VfxAddress));
  }
};

struct HeroListDataSO_HeroDataExportData : ExportRecord<HeroListDataSO_HeroDataExportData> {
  NullableText PrefabAddress;
  NullableText WeaponPrefabAddress;

  static constexpr const char* RecordName = "HeroListDataSO_HeroDataExportData";
  static constexpr auto Fields() {
    using T = HeroListDataSO_HeroDataExportData;
    return std::make_tuple(CONTENT_MEMBER(T, PrefabAddress), CONTENT_MEMBER(T, WeaponPrefabAddress));
  }
};

struct HeroListDataSO_UpgradeInfoExportData : ExportRecord<HeroListDataSO_UpgradeInfoExportData> {
  std::int32_t Level = 0;
  RecordRef<PriceExportData> Price;
  RecordRef<HeroStatOverrideExportData> StatOverride;

  static constexpr const char* RecordName = "HeroListDataSO_UpgradeInfoExportData";
  static constexpr auto Fields() {
    using T = HeroListDataSO_UpgradeInfoExportData;
    return std::make_tuple(CONTENT_MEMBER(T, Level), CONTENT_MEMBER(T, Price), CONTENT_MEMBER(T, StatOverride));
  }
};

struct HeroListDataSO_HeroTupleExportData : ExportRecord<HeroListDataSO_HeroTupleExportData> {
  std::int32_t ID = 0;
  RecordRef<HeroListDataSO_CardDataExportData> CardData;
  RecordRef<HeroListDataSO_HeroDataExportData> HeroData;
  NullableList<RecordRef<HeroListDataSO_UpgradeInfoExportData>> UpgradeInfoList;

  static constexpr const char* RecordName = "HeroListDataSO_HeroTupleExportData";
  static constexpr auto Fields() {
    using T = HeroListDataSO_HeroTupleExportData;
    return std::make_tuple(CONTENT_MEMBER(T, ID), CONTENT_MEMBER(T, CardData), CONTENT_MEMBER(T, HeroData), CONTENT_MEMBER(T, UpgradeInfoList));
  }
};

// HeroUnlocked has no field in the hero list configuration.
struct HeroListDataSOExportData : ExportRecord<HeroListDataSOExportData> {
  NullableList<std::int32_t> HeroUnlocked;
  NullableList<RecordRef<HeroListDataSO_HeroTupleExportData>> HeroList;

  static constexpr const char* RecordName = "HeroListDataSOExportData";
  static constexpr auto Fields() {
    using T = HeroListDataSOExportData;
    return std::make_tuple(CONTENT_MEMBER(T, HeroUnlocked), CONTENT_MEMBER(T, HeroList));
  }
};

struct TurntableDataSOExportData : ExportRecord<TurntableDataSOExportData> {
  std::int32_t TurntableId = 0;
  NullableText TurntablePrefabAddress;
  float SpinDuration = 0;

  static constexpr const char* RecordName = "TurntableDataSOExportData";
  static constexpr auto Fields() {
    using T = TurntableDataSOExportData;
    return std::make_tuple(CONTENT_MEMBER(T, TurntableId), CONTENT_MEMBER(T, TurntablePrefabAddress), CONTENT_MEMBER(T, SpinDuration));
  }
};

// Demonstration records: they exercise the mapping only.
struct DemoPriceExportData : ExportRecord<DemoPriceExportData> {
  std::int32_t Cash = 0;
  std::int32_t Gem = 0;
  std::int32_t Ads = 0;
  std::int32_t EventId = 0;
  std::int32_t Trophy = 0;
  std::int32_t ImportantPrivateValue = 0;

  static constexpr const char* RecordName = "DemoPriceExportData";
  static constexpr auto Fields() {
    using T = DemoPriceExportData;
    return std::make_tuple(CONTENT_MEMBER(T, Cash), CONTENT_MEMBER(T, Gem), CONTENT_MEMBER(T, Ads), CONTENT_MEMBER(T, EventId), CONTENT_MEMBER(T, Trophy), CONTENT_MEMBER(T, ImportantPrivateValue));
  }
};

struct DemoCharacterExportData : ExportRecord<DemoCharacterExportData> {
  NullableText CharacterName;
  std::int32_t Health = 0;
  NullableText IconAddress;
  NullableText PrefabAddress;

  static constexpr const char* RecordName = "DemoCharacterExportData";
  static constexpr auto Fields() {
    using T = DemoCharacterExportData;
    return std::make_tuple(CONTENT_MEMBER(T, CharacterName), CONTENT_MEMBER(T, Health), CONTENT_MEMBER(T, IconAddress), CONTENT_MEMBER(T, PrefabAddress));
  }
};

struct DemoWeaponExportData : ExportRecord<DemoWeaponExportData> {
  NullableText WeaponName;
  std::int32_t Damage = 0;
  RecordRef<DemoPriceExportData> UpgradePrice;
  NullableList<RecordRef<DemoPriceExportData>> LevelPrices;

  static constexpr const char* RecordName = "DemoWeaponExportData";
  static constexpr auto Fields() {
    using T = DemoWeaponExportData;
    return std::make_tuple(CONTENT_MEMBER(T, WeaponName), CONTENT_MEMBER(T, Damage), CONTENT_MEMBER(T, UpgradePrice), CONTENT_MEMBER(T, LevelPrices));
  }
};

struct HeroBasicInfo;

// The hero catalogue: its entries have no layout in the format, so only the null list is
// defined. Writing or reading a present list fails rather than inventing a layout.
struct AllHeroesDataSOExportData {
  NullableList<std::shared_ptr<HeroBasicInfo>> AllHeroes;

  static constexpr const char* RecordName = "AllHeroesDataSOExportData";
  static constexpr int kMembers = 1;
  static void Serialize(BinaryWriter& w, const std::shared_ptr<AllHeroesDataSOExportData>& record) {
    if (!record) {
      w.WriteNullRecord();
      return;
    }
    if (record->AllHeroes)
      throw BinaryFormatError("AllHeroesDataSOExportData: a present hero list has no layout in the format");
    w.WriteRecordHeader(kMembers);
    w.WriteCount(-1);
  }
  static void Deserialize(BinaryReader& r, std::shared_ptr<AllHeroesDataSOExportData>& slot) {
    const std::uint8_t count = r.ReadByte();
    if (count == 255) {
      slot.reset();
      return;
    }
    if (count > kMembers)
      r.Fail("invalid member count of AllHeroesDataSOExportData: " + std::to_string(count) + " (knows 1)");
    if (count == 1 && r.ReadCount() != -1) r.Fail("AllHeroesDataSOExportData: a present hero list has no layout");
    if (!slot) slot = std::make_shared<AllHeroesDataSOExportData>();
    slot->AllHeroes.reset();
  }
};
