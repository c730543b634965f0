/*
 * Plain value records, each with a CONTENT_RECORD list that supplies its name and member table;
 * the ExportRecord base writes and reads through that table. A member added to a struct but not to
 * its list does not travel, and reordering the list changes the binary layout even if the
 * declarations stay put. SpawnableObjectExportData refers to overrides through a memberless
 * record, so the values here do not travel inside it.
 */
#pragma once
// Export records of the per-placement override kinds and of the hero upgrade's stat override.
// A member named Override... says whether the placement overrides the values after it; the
// BP-key and trophy drops put their 2-vector first. Colours are r, g, b, a.
#include <cstdint>

#include "content/export/ExportRecord.h"

struct CapacityFactoryOverrideExportData : ExportRecord<CapacityFactoryOverrideExportData> {
  bool OverrideValue = false;
  std::int32_t Armor = 0;
  float LeftOffset = 0;
  float RightOffset = 0;

  // The flag is an ordinary member: the values after it stay in the table when it is false, so the
  // layout does not depend on it.
  CONTENT_RECORD(CapacityFactoryOverrideExportData, OverrideValue, Armor, LeftOffset, RightOffset);
};

struct CapacityPillarOverrideExportData : ExportRecord<CapacityPillarOverrideExportData> {
  bool OverrideValue = false;
  std::int32_t Armor = 0;

  CONTENT_RECORD(CapacityPillarOverrideExportData, OverrideValue, Armor);
};

struct CashTowerColorOverrideExportData : ExportRecord<CashTowerColorOverrideExportData> {
  bool OverrideColor = false;
  eng::Vector4 Color{0.f};

  CONTENT_RECORD(CashTowerColorOverrideExportData, OverrideColor, Color);
};

struct CurrencyDropItemOverrideExportData : ExportRecord<CurrencyDropItemOverrideExportData> {
  bool OverrideAmount = false;
  float Amount = 0;

  CONTENT_RECORD(CurrencyDropItemOverrideExportData, OverrideAmount, Amount);
};

struct DiamondSpikeOverrideExportData : ExportRecord<DiamondSpikeOverrideExportData> {
  bool OverrideValue = false;
  std::int32_t Armor = 0;
  float LeftOffset = 0;
  float RightOffset = 0;
  std::int32_t GemGainPerPierce = 0;

  CONTENT_RECORD(DiamondSpikeOverrideExportData, OverrideValue, Armor, LeftOffset, RightOffset, GemGainPerPierce);
};

// CanDrop is a value of its own, not an override flag, and this record has none.
struct DropBPKeyEffectOverrideExportData : ExportRecord<DropBPKeyEffectOverrideExportData> {
  eng::Vector2 CurrencyValue{0.f};
  bool CanDrop = false;

  CONTENT_RECORD(DropBPKeyEffectOverrideExportData, CurrencyValue, CanDrop);
};

struct DropCurrencyEffectOverrideExportData : ExportRecord<DropCurrencyEffectOverrideExportData> {
  bool OverrideCurrencyValue = false;
  eng::Vector2 CurrencyValue{0.f};

  CONTENT_RECORD(DropCurrencyEffectOverrideExportData, OverrideCurrencyValue, CurrencyValue);
};

struct DropDiamondComponentOverrideExportData : ExportRecord<DropDiamondComponentOverrideExportData> {
  bool OverrideCurrencyValue = false;
  eng::Vector2 CurrencyValue{0.f};
  std::int32_t ID = 0;

  // ID follows the two members shared with DropCurrencyEffectOverrideExportData.
  CONTENT_RECORD(DropDiamondComponentOverrideExportData, OverrideCurrencyValue, CurrencyValue, ID);
};

struct DropTrophyEffectOverrideExportData : ExportRecord<DropTrophyEffectOverrideExportData> {
  eng::Vector2 CurrencyValue{0.f};
  bool CanDrop = false;

  CONTENT_RECORD(DropTrophyEffectOverrideExportData, CurrencyValue, CanDrop);
};

struct FireGateOverrideExportData : ExportRecord<FireGateOverrideExportData> {
  bool OverrideValue = false;
  std::int32_t Value = 0;
  std::int32_t Armor = 0;
  float LeftOffset = 0;
  float RightOffset = 0;

  // Value comes before Armor, so the second member here is not the Armor that stands second in the
  // pillar and factory records.
  CONTENT_RECORD(FireGateOverrideExportData, OverrideValue, Value, Armor, LeftOffset, RightOffset);
};

// Two booleans give distinct cases: true then false overrides the setting to off, while false then
// false leaves it alone.
struct GamePlayTutElementOverrideExportData : ExportRecord<GamePlayTutElementOverrideExportData> {
  bool OverrideIsShowTut = false;
  bool IsShowTut = false;

  CONTENT_RECORD(GamePlayTutElementOverrideExportData, OverrideIsShowTut, IsShowTut);
};

struct HealthComponentOverrideExportData : ExportRecord<HealthComponentOverrideExportData> {
  bool OverrideMaxHp = false;
  std::int32_t MaxHp = 0;

  CONTENT_RECORD(HealthComponentOverrideExportData, OverrideMaxHp, MaxHp);
};

struct SpeedBoardOverrideExportData : ExportRecord<SpeedBoardOverrideExportData> {
  bool OverrideValue = false;
  std::int32_t Value = 0;

  CONTENT_RECORD(SpeedBoardOverrideExportData, OverrideValue, Value);
};

// With no flag beside it, a Damage of 0 cannot be told from one that was never set.
struct HeroStatOverrideExportData : ExportRecord<HeroStatOverrideExportData> {
  std::int32_t Damage = 0;

  CONTENT_RECORD(HeroStatOverrideExportData, Damage);
};
