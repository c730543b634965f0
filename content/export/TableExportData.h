/*
 * Holds configuration tables as plain records that the shared export mapping handles through the
 * field list each CONTENT_RECORD gives it. Records nest from small to large: a price sits in a
 * level row, the rows form a list, and the list belongs to the table's own record. A field takes
 * part only if it is also named in that list, so declaration and list must change together. The
 * hero catalogue at the end does without the macro and spells out its own Serialize and
 * Deserialize, built on a member-count byte followed by a list count.
 */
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

  CONTENT_RECORD(PriceExportData, Cash, Gem, Ads, EventId, Trophy);
};

// A level here carries a list of prices, while the extra card's row below refers to a single one,
// so the two row types cannot stand in for each other.
struct BoostCardLevelPriceExportData : ExportRecord<BoostCardLevelPriceExportData> {
  std::int32_t Level = 0;
  NullableList<RecordRef<PriceExportData>> Prices;

  CONTENT_RECORD(BoostCardLevelPriceExportData, Level, Prices);
};

struct BoostCardConfigSOExportData : ExportRecord<BoostCardConfigSOExportData> {
  NullableList<RecordRef<BoostCardLevelPriceExportData>> LevelPrices;

  CONTENT_RECORD(BoostCardConfigSOExportData, LevelPrices);
};

struct ExtraCardLevelPriceExportData : ExportRecord<ExtraCardLevelPriceExportData> {
  std::int32_t Level = 0;
  RecordRef<PriceExportData> Price;

  CONTENT_RECORD(ExtraCardLevelPriceExportData, Level, Price);
};

struct ExtraCardConfigSOExportData : ExportRecord<ExtraCardConfigSOExportData> {
  NullableList<RecordRef<ExtraCardLevelPriceExportData>> LevelPrices;

  CONTENT_RECORD(ExtraCardConfigSOExportData, LevelPrices);
};

struct EvolutionConfigSO_EvolutionLevelExportData : ExportRecord<EvolutionConfigSO_EvolutionLevelExportData> {
  std::int32_t Level = 0;
  std::int32_t PointsRequired = 0;

  CONTENT_RECORD(EvolutionConfigSO_EvolutionLevelExportData, Level, PointsRequired);
};

// Pairs points with a price, which the evolution level rows above do not have; the table keeps the
// two kinds of row in separate lists.
struct EvolutionConfigSO_LevelUpgradeExportData : ExportRecord<EvolutionConfigSO_LevelUpgradeExportData> {
  std::int32_t Level = 0;
  std::int32_t Points = 0;
  RecordRef<PriceExportData> Price;

  CONTENT_RECORD(EvolutionConfigSO_LevelUpgradeExportData, Level, Points, Price);
};

struct EvolutionConfigSOExportData : ExportRecord<EvolutionConfigSOExportData> {
  NullableList<RecordRef<EvolutionConfigSO_EvolutionLevelExportData>> EvolutionLevels;
  NullableList<RecordRef<EvolutionConfigSO_LevelUpgradeExportData>> LevelUpgrades;
  // Both totals are plain stored numbers: the record neither sums the two lists nor compares them,
  // so whoever fills it must set them as well.
  std::int32_t TotalPoints = 0;
  std::int32_t TotalPointsRequired = 0;

  CONTENT_RECORD(EvolutionConfigSOExportData, EvolutionLevels, LevelUpgrades, TotalPoints, TotalPointsRequired);
};

struct IncomeConfigSO_IncomeLevelUpgradeExportData : ExportRecord<IncomeConfigSO_IncomeLevelUpgradeExportData> {
  std::int32_t Level = 0;
  std::int32_t IncomePoints = 0;
  RecordRef<PriceExportData> Price;

  CONTENT_RECORD(IncomeConfigSO_IncomeLevelUpgradeExportData, Level, IncomePoints, Price);
};

struct IncomeConfigSOExportData : ExportRecord<IncomeConfigSOExportData> {
  NullableList<RecordRef<IncomeConfigSO_IncomeLevelUpgradeExportData>> LevelUpgrades;

  CONTENT_RECORD(IncomeConfigSOExportData, LevelUpgrades);
};

// The factory's upgrade values do not travel: the record is the header byte 0.
struct CharacterFactoryUpgradeDataSOExportData : ExportRecord<CharacterFactoryUpgradeDataSOExportData> {
  CONTENT_RECORD(CharacterFactoryUpgradeDataSOExportData);
};

struct CharacterListDataSO_CardDataExportData : ExportRecord<CharacterListDataSO_CardDataExportData> {
  NullableText MaterialAddress;
  NullableText SpriteAddress;

  CONTENT_RECORD(CharacterListDataSO_CardDataExportData, MaterialAddress, SpriteAddress);
};

// Assets appear only as address text, so the record describes a character without holding its
// prefabs; only the card part is a nested record.
struct CharacterListDataSO_CharacterDataExportData : ExportRecord<CharacterListDataSO_CharacterDataExportData> {
  std::int32_t CharacterLevel = 0;
  NullableText CharacterPrefabAddress;
  RecordRef<CharacterListDataSO_CardDataExportData> CardData;
  NullableText WeaponPrefabAddress;
  NullableText ShieldPrefabAddress;
  std::int32_t Damage = 0;

  CONTENT_RECORD(CharacterListDataSO_CharacterDataExportData,
                 CharacterLevel, CharacterPrefabAddress, CardData, WeaponPrefabAddress, ShieldPrefabAddress, Damage);
};

// The card prefab is named once for the whole list here, whereas each hero card below names its
// own.
struct CharacterListDataSOExportData : ExportRecord<CharacterListDataSOExportData> {
  NullableText CardPrefabAddress;
  NullableList<RecordRef<CharacterListDataSO_CharacterDataExportData>> Characters;

  CONTENT_RECORD(CharacterListDataSOExportData, CardPrefabAddress, Characters);
};

struct HeroListDataSO_CardDataExportData : ExportRecord<HeroListDataSO_CardDataExportData> {
  NullableText PrefabAddress;
  NullableText MaterialAddress;
  NullableText SpriteAddress;
  NullableText VfxAddress;

  CONTENT_RECORD(HeroListDataSO_CardDataExportData, PrefabAddress, MaterialAddress, SpriteAddress, VfxAddress);
};

struct HeroListDataSO_HeroDataExportData : ExportRecord<HeroListDataSO_HeroDataExportData> {
  NullableText PrefabAddress;
  NullableText WeaponPrefabAddress;

  CONTENT_RECORD(HeroListDataSO_HeroDataExportData, PrefabAddress, WeaponPrefabAddress);
};

struct HeroListDataSO_UpgradeInfoExportData : ExportRecord<HeroListDataSO_UpgradeInfoExportData> {
  std::int32_t Level = 0;
  RecordRef<PriceExportData> Price;
  // The only nested record whose layout is defined outside this header, so a change to it also
  // changes what a hero upgrade row contains.
  RecordRef<HeroStatOverrideExportData> StatOverride;

  CONTENT_RECORD(HeroListDataSO_UpgradeInfoExportData, Level, Price, StatOverride);
};

// Joins the card, the hero and the upgrade rows under one ID. The ID travels inside the entry
// because the surrounding list has no key of its own.
struct HeroListDataSO_HeroTupleExportData : ExportRecord<HeroListDataSO_HeroTupleExportData> {
  std::int32_t ID = 0;
  RecordRef<HeroListDataSO_CardDataExportData> CardData;
  RecordRef<HeroListDataSO_HeroDataExportData> HeroData;
  NullableList<RecordRef<HeroListDataSO_UpgradeInfoExportData>> UpgradeInfoList;

  CONTENT_RECORD(HeroListDataSO_HeroTupleExportData, ID, CardData, HeroData, UpgradeInfoList);
};

// HeroUnlocked has no field in the hero list configuration.
struct HeroListDataSOExportData : ExportRecord<HeroListDataSOExportData> {
  NullableList<std::int32_t> HeroUnlocked;
  NullableList<RecordRef<HeroListDataSO_HeroTupleExportData>> HeroList;

  CONTENT_RECORD(HeroListDataSOExportData, HeroUnlocked, HeroList);
};

struct TurntableDataSOExportData : ExportRecord<TurntableDataSOExportData> {
  std::int32_t TurntableId = 0;
  NullableText TurntablePrefabAddress;
  float SpinDuration = 0;

  CONTENT_RECORD(TurntableDataSOExportData, TurntableId, TurntablePrefabAddress, SpinDuration);
};

// Demonstration records: they exercise the mapping only.
struct DemoPriceExportData : ExportRecord<DemoPriceExportData> {
  std::int32_t Cash = 0;
  std::int32_t Gem = 0;
  std::int32_t Ads = 0;
  std::int32_t EventId = 0;
  std::int32_t Trophy = 0;
  // The one field beyond those of PriceExportData: it makes six members instead of five, so the
  // demo price is not interchangeable with the real one.
  std::int32_t ImportantPrivateValue = 0;

  CONTENT_RECORD(DemoPriceExportData, Cash, Gem, Ads, EventId, Trophy, ImportantPrivateValue);
};

struct DemoCharacterExportData : ExportRecord<DemoCharacterExportData> {
  NullableText CharacterName;
  std::int32_t Health = 0;
  NullableText IconAddress;
  NullableText PrefabAddress;

  CONTENT_RECORD(DemoCharacterExportData, CharacterName, Health, IconAddress, PrefabAddress);
};

// Covers both ways of nesting in one record, a single reference and a list of references to the
// same type, beside text and a number.
struct DemoWeaponExportData : ExportRecord<DemoWeaponExportData> {
  NullableText WeaponName;
  std::int32_t Damage = 0;
  RecordRef<DemoPriceExportData> UpgradePrice;
  NullableList<RecordRef<DemoPriceExportData>> LevelPrices;

  CONTENT_RECORD(DemoWeaponExportData, WeaponName, Damage, UpgradePrice, LevelPrices);
};

// A forward declaration is enough, because a shared_ptr may name an incomplete type as long as no
// entry is created or dereferenced here.
struct HeroBasicInfo;

// The hero catalogue: its entries have no layout in the format, so only the null list is
// defined. Writing or reading a present list fails rather than inventing a layout.
struct AllHeroesDataSOExportData {
  NullableList<std::shared_ptr<HeroBasicInfo>> AllHeroes;

  static constexpr const char* RecordName = "AllHeroesDataSOExportData";
  // The member count written to the header. The "(knows 1)" text and the count == 1 test in
  // Deserialize repeat this value, so adding a member touches all of them.
  static constexpr int kMembers = 1;
  // A null pointer becomes the null record. A record without a list becomes the member count 1
  // followed by the list count -1.
  static void Serialize(BinaryWriter& w, const std::shared_ptr<AllHeroesDataSOExportData>& record) {
    if (!record) {
      w.WriteNullRecord();
      return;
    }
    // Tested before the header goes out, so a refused record leaves nothing of its own in the
    // writer.
    if (record->AllHeroes)
      throw BinaryFormatError("AllHeroesDataSOExportData: a present hero list has no layout in the format");
    w.WriteRecordHeader(kMembers);
    // -1 stands for an absent list; 0 would be a present but empty one, which Deserialize refuses.
    w.WriteCount(-1);
  }
  // Accepts a shorter record as well as what Serialize writes: 255 empties the slot, 0 gives a
  // record without a list, 1 must be followed by the count -1, and 2 to 254 fail.
  static void Deserialize(BinaryReader& r, std::shared_ptr<AllHeroesDataSOExportData>& slot) {
    const std::uint8_t count = r.ReadByte();
    // Has to come before the range check: 255 is also greater than kMembers and would be reported
    // as an invalid count.
    if (count == 255) {
      slot.reset();
      return;
    }
    if (count > kMembers)
      r.Fail("invalid member count of AllHeroesDataSOExportData: " + std::to_string(count) + " (knows 1)");
    // The short-circuit matters: with a member count of 0 no list count follows, and reading one
    // would consume bytes of whatever comes next.
    if (count == 1 && r.ReadCount() != -1) r.Fail("AllHeroesDataSOExportData: a present hero list has no layout");
    // A record already in the slot is reused, so other holders of that pointer see the result too.
    if (!slot) slot = std::make_shared<AllHeroesDataSOExportData>();
    // A reused record may still hold a list from before, while the data just read says there is
    // none.
    slot->AllHeroes.reset();
  }
};
