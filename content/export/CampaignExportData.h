#pragma once
// Export records of the campaign tree: timeline, era, content, placed object, map, item table
// and the campaign root. A timeline file holds one TimelineDataSOExportData.
#include <cstdint>

#include "content/export/ExportRecord.h"

// Each placed object carries only the number of its overrides: the element has no members and
// travels as the header byte 0 (255 when null).
struct ItemUnitPropertyOverrideExportData : ExportRecord<ItemUnitPropertyOverrideExportData> {
  static constexpr const char* RecordName = "ItemUnitPropertyOverrideExportData";
  static constexpr auto Fields() { return std::tuple<>(); }
};

struct SpawnableObjectExportData : ExportRecord<SpawnableObjectExportData> {
  NullableText PrefabAddress;
  float PositionOnMap = 0;
  eng::Vector3 PositionOffset{0.f};
  eng::Vector3 Rotation{0.f};
  eng::Vector3 Scale{0.f};
  NullableList<RecordRef<ItemUnitPropertyOverrideExportData>> PropertyOverrides;

  static constexpr const char* RecordName = "SpawnableObjectExportData";
  static constexpr auto Fields() {
    using T = SpawnableObjectExportData;
    return std::make_tuple(CONTENT_MEMBER(T, PrefabAddress), CONTENT_MEMBER(T, PositionOnMap),
                           CONTENT_MEMBER(T, PositionOffset), CONTENT_MEMBER(T, Rotation), CONTENT_MEMBER(T, Scale),
                           CONTENT_MEMBER(T, PropertyOverrides));
  }
};

struct ContentDataSOExportData : ExportRecord<ContentDataSOExportData> {
  std::int32_t ContentId = 0;
  NullableText ContentName;
  NullableText Description;
  NullableList<RecordRef<SpawnableObjectExportData>> SpawnableObjects;

  static constexpr const char* RecordName = "ContentDataSOExportData";
  static constexpr auto Fields() {
    using T = ContentDataSOExportData;
    return std::make_tuple(CONTENT_MEMBER(T, ContentId), CONTENT_MEMBER(T, ContentName), CONTENT_MEMBER(T, Description),
                           CONTENT_MEMBER(T, SpawnableObjects));
  }
};

struct EraDataSOExportData : ExportRecord<EraDataSOExportData> {
  std::int32_t EraIndex = 0;
  NullableText EraName;
  NullableText BackgroundSpriteAddress;
  std::int32_t CashOnStartEra = 0;
  std::int32_t EnergyStartBonus = 0;
  std::int32_t ContentLoopAmount = 0;
  NullableText MapDataAddress;
  NullableText MilestoneAddress;
  NullableList<NullableText> ContentAddresses;
  NullableText CharacterListAddress;
  NullableText HeroListAddress;
  NullableText TurntableAddress;
  NullableText EvolutionConfigAddress;
  NullableText ExtraCardConfigAddress;
  NullableText BoostCardConfigAddress;
  NullableText IncomeConfigAddress;
  NullableText CharacterFactoryUpgradeConfigAddress;
  NullableText ItemConfigAddress;

  static constexpr const char* RecordName = "EraDataSOExportData";
  static constexpr auto Fields() {
    using T = EraDataSOExportData;
    return std::make_tuple(
        CONTENT_MEMBER(T, EraIndex), CONTENT_MEMBER(T, EraName), CONTENT_MEMBER(T, BackgroundSpriteAddress),
        CONTENT_MEMBER(T, CashOnStartEra), CONTENT_MEMBER(T, EnergyStartBonus), CONTENT_MEMBER(T, ContentLoopAmount),
        CONTENT_MEMBER(T, MapDataAddress), CONTENT_MEMBER(T, MilestoneAddress), CONTENT_MEMBER(T, ContentAddresses),
        CONTENT_MEMBER(T, CharacterListAddress), CONTENT_MEMBER(T, HeroListAddress),
        CONTENT_MEMBER(T, TurntableAddress), CONTENT_MEMBER(T, EvolutionConfigAddress),
        CONTENT_MEMBER(T, ExtraCardConfigAddress), CONTENT_MEMBER(T, BoostCardConfigAddress),
        CONTENT_MEMBER(T, IncomeConfigAddress), CONTENT_MEMBER(T, CharacterFactoryUpgradeConfigAddress),
        CONTENT_MEMBER(T, ItemConfigAddress));
  }
};

struct TimelineDataSOExportData : ExportRecord<TimelineDataSOExportData> {
  std::int32_t TimelineIndex = 0;  // the timeline id the record replaces
  NullableText TimelineName;
  NullableText Description;
  NullableList<NullableText> EraAddresses;  // in era order
  bool IsUnlockedByDefault = false;

  static constexpr const char* RecordName = "TimelineDataSOExportData";
  static constexpr auto Fields() {
    using T = TimelineDataSOExportData;
    return std::make_tuple(CONTENT_MEMBER(T, TimelineIndex), CONTENT_MEMBER(T, TimelineName),
                           CONTENT_MEMBER(T, Description), CONTENT_MEMBER(T, EraAddresses),
                           CONTENT_MEMBER(T, IsUnlockedByDefault));
  }
};

// Spelled as the map table's entry is.
struct MapLenghtDataExportData : ExportRecord<MapLenghtDataExportData> {
  std::int32_t ContentID = 0;
  float ContentLength = 0;
  float FinishLength = 0;

  static constexpr const char* RecordName = "MapLenghtDataExportData";
  static constexpr auto Fields() {
    using T = MapLenghtDataExportData;
    return std::make_tuple(CONTENT_MEMBER(T, ContentID), CONTENT_MEMBER(T, ContentLength),
                           CONTENT_MEMBER(T, FinishLength));
  }
};

struct MapDataSOExportData : ExportRecord<MapDataSOExportData> {
  NullableText MapName;
  NullableText Description;
  NullableText RoadSegmentAddress;
  float ContentLength = 0;
  float FinishLength = 0;
  NullableText BackGroundAddress;
  NullableList<RecordRef<MapLenghtDataExportData>> MapLengthDataList;

  static constexpr const char* RecordName = "MapDataSOExportData";
  static constexpr auto Fields() {
    using T = MapDataSOExportData;
    return std::make_tuple(CONTENT_MEMBER(T, MapName), CONTENT_MEMBER(T, Description),
                           CONTENT_MEMBER(T, RoadSegmentAddress), CONTENT_MEMBER(T, ContentLength),
                           CONTENT_MEMBER(T, FinishLength), CONTENT_MEMBER(T, BackGroundAddress),
                           CONTENT_MEMBER(T, MapLengthDataList));
  }
};

struct ItemDataSOExportData : ExportRecord<ItemDataSOExportData> {
  float MaxFireRatePoint = 0;
  float MaxFireRangePoint = 0;

  static constexpr const char* RecordName = "ItemDataSOExportData";
  static constexpr auto Fields() {
    using T = ItemDataSOExportData;
    return std::make_tuple(CONTENT_MEMBER(T, MaxFireRatePoint), CONTENT_MEMBER(T, MaxFireRangePoint));
  }
};

// The campaign root; UseAddressable, TimelineAddressPrefix and DefaultTimelineAddress have no
// field in the campaign configuration and nothing reads them.
struct CampaignConfigSOExportData : ExportRecord<CampaignConfigSOExportData> {
  NullableList<NullableText> TimelineAddresses;
  bool UseAddressable = false;
  NullableText TimelineAddressPrefix;
  NullableText DefaultTimelineAddress;

  static constexpr const char* RecordName = "CampaignConfigSOExportData";
  static constexpr auto Fields() {
    using T = CampaignConfigSOExportData;
    return std::make_tuple(CONTENT_MEMBER(T, TimelineAddresses), CONTENT_MEMBER(T, UseAddressable),
                           CONTENT_MEMBER(T, TimelineAddressPrefix), CONTENT_MEMBER(T, DefaultTimelineAddress));
  }
};
