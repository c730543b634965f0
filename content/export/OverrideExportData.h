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

  static constexpr const char* RecordName = "CapacityFactoryOverrideExportData";
  static constexpr auto Fields() {
    using T = CapacityFactoryOverrideExportData;
    return std::make_tuple(CONTENT_MEMBER(T, OverrideValue), CONTENT_MEMBER(T, Armor), CONTENT_MEMBER(T, LeftOffset), CONTENT_MEMBER(T, RightOffset));
  }
};

struct CapacityPillarOverrideExportData : ExportRecord<CapacityPillarOverrideExportData> {
  bool OverrideValue = false;
  std::int32_t Armor = 0;

  static constexpr const char* RecordName = "CapacityPillarOverrideExportData";
  static constexpr auto Fields() {
    using T = CapacityPillarOverrideExportData;
    return std::make_tuple(CONTENT_MEMBER(T, OverrideValue), CONTENT_MEMBER(T, Armor));
  }
};

struct CashTowerColorOverrideExportData : ExportRecord<CashTowerColorOverrideExportData> {
  bool OverrideColor = false;
  eng::Vector4 Color{0.f};

  static constexpr const char* RecordName = "CashTowerColorOverrideExportData";
  static constexpr auto Fields() {
    using T = CashTowerColorOverrideExportData;
    return std::make_tuple(CONTENT_MEMBER(T, OverrideColor), CONTENT_MEMBER(T, Color));
  }
};

struct CurrencyDropItemOverrideExportData : ExportRecord<CurrencyDropItemOverrideExportData> {
  bool OverrideAmount = false;
  float Amount = 0;

  static constexpr const char* RecordName = "CurrencyDropItemOverrideExportData";
  static constexpr auto Fields() {
    using T = CurrencyDropItemOverrideExportData;
    return std::make_tuple(CONTENT_MEMBER(T, OverrideAmount), CONTENT_MEMBER(T, Amount));
  }
};

struct DiamondSpikeOverrideExportData : ExportRecord<DiamondSpikeOverrideExportData> {
  bool OverrideValue = false;
  std::int32_t Armor = 0;
  float LeftOffset = 0;
  float RightOffset = 0;
  std::int32_t GemGainPerPierce = 0;

  static constexpr const char* RecordName = "DiamondSpikeOverrideExportData";
  static constexpr auto Fields() {
    using T = DiamondSpikeOverrideExportData;
    return std::make_tuple(CONTENT_MEMBER(T, OverrideValue), CONTENT_MEMBER(T, Armor), CONTENT_MEMBER(T, LeftOffset), CONTENT_MEMBER(T, RightOffset), CONTENT_MEMBER(T, GemGainPerPierce));
  }
};

struct DropBPKeyEffectOverrideExportData : ExportRecord<DropBPKeyEffectOverrideExportData> {
  eng::Vector2 CurrencyValue{0.f};
  bool CanDrop = false;

  static constexpr const char* RecordName = "DropBPKeyEffectOverrideExportData";
  static constexpr auto Fields() {
    using T = DropBPKeyEffectOverrideExportData;
    return std::make_tuple(CONTENT_MEMBER(T, CurrencyValue), CONTENT_MEMBER(T, CanDrop));
  }
};

struct DropCurrencyEffectOverrideExportData : ExportRecord<DropCurrencyEffectOverrideExportData> {
  bool OverrideCurrencyValue = false;
  eng::Vector2 CurrencyValue{0.f};

  static constexpr const char* RecordName = "DropCurrencyEffectOverrideExportData";
  static constexpr auto Fields() {
    using T = DropCurrencyEffectOverrideExportData;
    return std::make_tuple(CONTENT_MEMBER(T, OverrideCurrencyValue), CONTENT_MEMBER(T, CurrencyValue));
  }
};

struct DropDiamondComponentOverrideExportData : ExportRecord<DropDiamondComponentOverrideExportData> {
  bool OverrideCurrencyValue = false;
  eng::Vector2 CurrencyValue{0.f};
  std::int32_t ID = 0;

  static constexpr const char* RecordName = "DropDiamondComponentOverrideExportData";
  static constexpr auto Fields() {
    using T = DropDiamondComponentOverrideExportData;
    return std::make_tuple(CONTENT_MEMBER(T, OverrideCurrencyValue), CONTENT_MEMBER(T, CurrencyValue), CONTENT_MEMBER(T, ID));
  }
};

struct DropTrophyEffectOverrideExportData : ExportRecord<DropTrophyEffectOverrideExportData> {
  eng::Vector2 CurrencyValue{0.f};
  bool CanDrop = false;

  static constexpr const char* RecordName = "DropTrophyEffectOverrideExportData";
  static constexpr auto Fields() {
    using T = DropTrophyEffectOverrideExportData;
    return std::make_tuple(CONTENT_MEMBER(T, CurrencyValue), CONTENT_MEMBER(T, CanDrop));
  }
};

struct FireGateOverrideExportData : ExportRecord<FireGateOverrideExportData> {
  bool OverrideValue = false;
  std::int32_t Value = 0;
  std::int32_t Armor = 0;
  float LeftOffset = 0;
  float RightOffset = 0;

  static constexpr const char* RecordName = "FireGateOverrideExportData";
  static constexpr auto Fields() {
    using T = FireGateOverrideExportData;
    return std::make_tuple(CONTENT_MEMBER(T, OverrideValue), CONTENT_MEMBER(T, Value), CONTENT_MEMBER(T, Armor), CONTENT_MEMBER(T, LeftOffset), CONTENT_MEMBER(T, RightOffset));
  }
};

struct GamePlayTutElementOverrideExportData : ExportRecord<GamePlayTutElementOverrideExportData> {
  bool OverrideIsShowTut = false;
  bool IsShowTut = false;

  static constexpr const char* RecordName = "GamePlayTutElementOverrideExportData";
  static constexpr auto Fields() {
    using T = GamePlayTutElementOverrideExportData;
    return std::make_tuple(CONTENT_MEMBER(T, OverrideIsShowTut), CONTENT_MEMBER(T, IsShowTut));
  }
};

struct HealthComponentOverrideExportData : ExportRecord<HealthComponentOverrideExportData> {
  bool OverrideMaxHp = false;
  std::int32_t MaxHp = 0;

  static constexpr const char* RecordName = "HealthComponentOverrideExportData";
  static constexpr auto Fields() {
    using T = HealthComponentOverrideExportData;
    return std::make_tuple(CONTENT_MEMBER(T, OverrideMaxHp), CONTENT_MEMBER(T, MaxHp));
  }
};

struct SpeedBoardOverrideExportData : ExportRecord<SpeedBoardOverrideExportData> {
  bool OverrideValue = false;
  std::int32_t Value = 0;

  static constexpr const char* RecordName = "SpeedBoardOverrideExportData";
  static constexpr auto Fields() {
    using T = SpeedBoardOverrideExportData;
    return std::make_tuple(CONTENT_MEMBER(T, OverrideValue), CONTENT_MEMBER(T, Value));
  }
};

struct HeroStatOverrideExportData : ExportRecord<HeroStatOverrideExportData> {
  std::int32_t Damage = 0;

  static constexpr const char* RecordName = "HeroStatOverrideExportData";
  static constexpr auto Fields() {
    using T = HeroStatOverrideExportData;
    return std::make_tuple(CONTENT_MEMBER(T, Damage));
  }
};
