#pragma once
// Export records of the campaign tree: timeline, era, content, placed object, map, item table
// and the campaign root. A timeline file holds one TimelineDataSOExportData.
#include <cstdint>

#include "content/export/ExportRecord.h"

// Each placed object carries only the number of its overrides: the element has no members and
// travels as the header byte 0 (255 when null).
struct ItemUnitPropertyOverrideExportData : ExportRecord<ItemUnitPropertyOverrideExportData> {
  CONTENT_RECORD(ItemUnitPropertyOverrideExportData);
};

struct SpawnableObjectExportData : ExportRecord<SpawnableObjectExportData> {
  NullableText PrefabAddress;
  float PositionOnMap = 0;
  eng::Vector3 PositionOffset{0.f};
  eng::Vector3 Rotation{0.f};
  eng::Vector3 Scale{0.f};
  NullableList<RecordRef<ItemUnitPropertyOverrideExportData>> PropertyOverrides;

  CONTENT_RECORD(SpawnableObjectExportData,
                 PrefabAddress, PositionOnMap, PositionOffset, Rotation, Scale, PropertyOverrides);
};

struct ContentDataSOExportData : ExportRecord<ContentDataSOExportData> {
  std::int32_t ContentId = 0;
  NullableText ContentName;
  NullableText Description;
  NullableList<RecordRef<SpawnableObjectExportData>> SpawnableObjects;

  CONTENT_RECORD(ContentDataSOExportData, ContentId, ContentName, Description, SpawnableObjects);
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

  CONTENT_RECORD(EraDataSOExportData,
                 EraIndex, EraName, BackgroundSpriteAddress, CashOnStartEra, EnergyStartBonus, ContentLoopAmount,
                 MapDataAddress, MilestoneAddress, ContentAddresses, CharacterListAddress, HeroListAddress,
                 TurntableAddress, EvolutionConfigAddress, ExtraCardConfigAddress, BoostCardConfigAddress,
                 IncomeConfigAddress, CharacterFactoryUpgradeConfigAddress, ItemConfigAddress);
};

struct TimelineDataSOExportData : ExportRecord<TimelineDataSOExportData> {
  std::int32_t TimelineIndex = 0;  // the timeline id the record replaces
  NullableText TimelineName;
  NullableText Description;
  NullableList<NullableText> EraAddresses;  // in era order
  bool IsUnlockedByDefault = false;

  CONTENT_RECORD(TimelineDataSOExportData,
                 TimelineIndex, TimelineName, Description, EraAddresses, IsUnlockedByDefault);
};

// Spelled as the map table's entry is.
struct MapLenghtDataExportData : ExportRecord<MapLenghtDataExportData> {
  std::int32_t ContentID = 0;
  float ContentLength = 0;
  float FinishLength = 0;

  CONTENT_RECORD(MapLenghtDataExportData, ContentID, ContentLength, FinishLength);
};

struct MapDataSOExportData : ExportRecord<MapDataSOExportData> {
  NullableText MapName;
  NullableText Description;
  NullableText RoadSegmentAddress;
  float ContentLength = 0;
  float FinishLength = 0;
  NullableText BackGroundAddress;
  NullableList<RecordRef<MapLenghtDataExportData>> MapLengthDataList;

  CONTENT_RECORD(MapDataSOExportData,
                 MapName, Description, RoadSegmentAddress, ContentLength, FinishLength, BackGroundAddress,
                 MapLengthDataList);
};

struct ItemDataSOExportData : ExportRecord<ItemDataSOExportData> {
  float MaxFireRatePoint = 0;
  float MaxFireRangePoint = 0;

  CONTENT_RECORD(ItemDataSOExportData, MaxFireRatePoint, MaxFireRangePoint);
};

// The campaign root; UseAddressable, TimelineAddressPrefix and DefaultTimelineAddress have no
// field in the campaign configuration and nothing reads them.
struct CampaignConfigSOExportData : ExportRecord<CampaignConfigSOExportData> {
  NullableList<NullableText> TimelineAddresses;
  bool UseAddressable = false;
  NullableText TimelineAddressPrefix;
  NullableText DefaultTimelineAddress;

  CONTENT_RECORD(CampaignConfigSOExportData,
                 TimelineAddresses, UseAddressable, TimelineAddressPrefix, DefaultTimelineAddress);
};
