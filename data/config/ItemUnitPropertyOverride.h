#pragma once
// Per-placement property overrides of a placed road item, one record per kind. In a content
// file each override is an object naming its kind: {"$kind": "FireGateOverride", "Value": 3}.
// Applied to a freshly spawned item, a kind writes its values when the item (or one of its
// listed components) is of the class it targets, and does nothing otherwise. The leading
// "override..." switch is the designers' and is not consulted: the values are always written.
#include <memory>
#include <string>
#include <string_view>

#include "data/config/ConfigField.h"
#include "engine/core/EnumTable.h"
#include "engine/math/MathTypes.h"
#include "data/config/SoldierBallData.h"
#include "engine/reflect/FieldCodecs.h"

class ItemUnit;

struct ItemUnitPropertyOverride {
  virtual ~ItemUnitPropertyOverride() = default;
  // Writes this override onto `item`; a null or non-matching item is left alone.
  virtual void ApplyOverrides(ItemUnit* item) const = 0;
  virtual std::string_view Kind() const = 0;
  // One override of the kind its "$kind" names; writing gives the same form back.
  static std::shared_ptr<ItemUnitPropertyOverride> Read(const eng::OrderedJson& j, eng::ReadContext& ctx);
  virtual eng::OrderedJson Write() const = 0;
  // What is wrong with the values for a run to take them (empty when nothing is): counts a
  // spawn loops over and amounts turned into pieces or integers are bounded, so a content
  // file cannot ask for millions of objects or overflow a counter.
  virtual std::string Problem() const { return {}; }

  // The bounds of what one placement may ask for.
  static constexpr std::int32_t MaxSoldiers = 100;
  static constexpr std::int32_t MaxLevel = 1000;
  static constexpr std::int32_t MaxHealth = 100'000'000;
  static constexpr std::int32_t MaxArmor = 1'000'000;
  static constexpr float MaxCurrency = 1'000'000.f;
};

#define DOVALETH_OVERRIDE_KIND(T) \
  static constexpr const char* KindName = #T; \
  std::string_view Kind() const override { return KindName; } \
  void ApplyOverrides(ItemUnit* item) const override; \
  eng::OrderedJson Write() const override;

struct CapacityFactoryOverride : ItemUnitPropertyOverride {
  DOVALETH_OVERRIDE_KIND(CapacityFactoryOverride)
  std::string Problem() const override;
  bool overrideValue = false;
  std::int32_t Armor = 0;
  float LeftOffset = 0.f;
  float RightOffset = 0.f;
  static void Fields(eng::FieldTable<CapacityFactoryOverride>& t);
};

struct CapacityPillarOverride : ItemUnitPropertyOverride {
  DOVALETH_OVERRIDE_KIND(CapacityPillarOverride)
  std::string Problem() const override;
  bool overrideValue = false;
  std::int32_t Armor = 10;
  static void Fields(eng::FieldTable<CapacityPillarOverride>& t);
};

struct CashTowerColorOverride : ItemUnitPropertyOverride {
  DOVALETH_OVERRIDE_KIND(CashTowerColorOverride)
  bool overrideColor = false;
  eng::Vector4 Color{1.f, 1.f, 1.f, 1.f};
  static void Fields(eng::FieldTable<CashTowerColorOverride>& t);
};

struct CurrencyDropItemOverride : ItemUnitPropertyOverride {
  DOVALETH_OVERRIDE_KIND(CurrencyDropItemOverride)
  std::string Problem() const override;
  bool overrideAmount = false;
  float Amount = 100.f;
  static void Fields(eng::FieldTable<CurrencyDropItemOverride>& t);
};

struct DiamondSpikeOverride : ItemUnitPropertyOverride {
  DOVALETH_OVERRIDE_KIND(DiamondSpikeOverride)
  std::string Problem() const override;
  bool overrideValue = false;
  std::int32_t Armor = 0;
  float LeftOffset = 0.f;
  float RightOffset = 0.f;
  std::int32_t GemGainPerPierce = 0;
  static void Fields(eng::FieldTable<DiamondSpikeOverride>& t);
};

struct DropBPKeyEffectOverride : ItemUnitPropertyOverride {
  DOVALETH_OVERRIDE_KIND(DropBPKeyEffectOverride)
  std::string Problem() const override;
  eng::Vector2 CurrencyValue{100.f, 100.f};
  bool CanDrop = true;
  static void Fields(eng::FieldTable<DropBPKeyEffectOverride>& t);
};

struct DropChallengeTokenEffectOverride : ItemUnitPropertyOverride {
  DOVALETH_OVERRIDE_KIND(DropChallengeTokenEffectOverride)
  std::string Problem() const override;
  eng::Vector2 CurrencyValue{100.f, 100.f};
  bool CanDrop = true;
  static void Fields(eng::FieldTable<DropChallengeTokenEffectOverride>& t);
};

struct DropTrophyEffectOverride : ItemUnitPropertyOverride {
  DOVALETH_OVERRIDE_KIND(DropTrophyEffectOverride)
  std::string Problem() const override;
  eng::Vector2 CurrencyValue{100.f, 100.f};
  bool CanDrop = true;
  static void Fields(eng::FieldTable<DropTrophyEffectOverride>& t);
};

struct DropCurrencyEffectOverride : ItemUnitPropertyOverride {
  DOVALETH_OVERRIDE_KIND(DropCurrencyEffectOverride)
  std::string Problem() const override;
  bool overrideCurrencyValue = false;
  eng::Vector2 CurrencyValue{100.f, 100.f};
  static void Fields(eng::FieldTable<DropCurrencyEffectOverride>& t);
};

struct DropDiamondComponentOverride : ItemUnitPropertyOverride {
  DOVALETH_OVERRIDE_KIND(DropDiamondComponentOverride)
  std::string Problem() const override;
  bool overrideCurrencyValue = false;
  eng::Vector2 CurrencyValue{10.f, 10.f};
  std::int32_t ID = 0;
  static void Fields(eng::FieldTable<DropDiamondComponentOverride>& t);
};

struct FireGateOverride : ItemUnitPropertyOverride {
  DOVALETH_OVERRIDE_KIND(FireGateOverride)
  bool overrideValue = false;
  std::int32_t Value = 2;
  std::int32_t Armor = 0;
  float LeftOffset = 0.f;
  float RightOffset = 0.f;
  static void Fields(eng::FieldTable<FireGateOverride>& t);
};

struct GamePlayTutElementOverride : ItemUnitPropertyOverride {
  DOVALETH_OVERRIDE_KIND(GamePlayTutElementOverride)
  bool overrideIsShowTut = false;
  bool IsShowTut = true;
  static void Fields(eng::FieldTable<GamePlayTutElementOverride>& t);
};

struct HealthComponentOverride : ItemUnitPropertyOverride {
  DOVALETH_OVERRIDE_KIND(HealthComponentOverride)
  std::string Problem() const override;
  bool overrideMaxHp = false;
  std::int32_t maxHp = 5;
  static void Fields(eng::FieldTable<HealthComponentOverride>& t);
};

struct SoldierBallOverride : ItemUnitPropertyOverride {
  DOVALETH_OVERRIDE_KIND(SoldierBallOverride)
  std::string Problem() const override;
  bool overrideValue = false;
  SoldierBallData::EChangeType ChangeType = SoldierBallData::EChangeType::Increase;
  std::int32_t Value = 0;
  std::int32_t Level = 0;
  float LeftOffset = 0.f;
  float RightOffset = 0.f;
  static void Fields(eng::FieldTable<SoldierBallOverride>& t);
};

struct SpeedBoardOverride : ItemUnitPropertyOverride {
  DOVALETH_OVERRIDE_KIND(SpeedBoardOverride)
  bool overrideValue = false;
  std::int32_t Value = 2;
  static void Fields(eng::FieldTable<SpeedBoardOverride>& t);
};

struct SpinningTrapOverride : ItemUnitPropertyOverride {
  DOVALETH_OVERRIDE_KIND(SpinningTrapOverride)
  bool overrideValue = false;
  float LeftOffset = 0.f;
  float RightOffset = 0.f;
  static void Fields(eng::FieldTable<SpinningTrapOverride>& t);
};

#undef DOVALETH_OVERRIDE_KIND

namespace eng {
template <>
struct FieldCodec<std::shared_ptr<ItemUnitPropertyOverride>> {
  static void Read(const OrderedJson& j, std::shared_ptr<ItemUnitPropertyOverride>& v, ReadContext& ctx) {
    v = j.is_null() ? nullptr : ItemUnitPropertyOverride::Read(j, ctx);
  }
  static void Read(const Json& j, std::shared_ptr<ItemUnitPropertyOverride>& v, ReadContext& ctx) {
    Read(OrderedJson::parse(j.dump()), v, ctx);
  }
  static OrderedJson Write(const std::shared_ptr<ItemUnitPropertyOverride>& v, const WriteContext&) {
    return v ? v->Write() : OrderedJson(nullptr);
  }
  static void Copy(const std::shared_ptr<ItemUnitPropertyOverride>& from, std::shared_ptr<ItemUnitPropertyOverride>& to,
                   const CopyContext&) {
    to = from;
  }
};
}  // namespace eng
