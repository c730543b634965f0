/*
 * Turns override objects from content into typed records and back, and checks their values against
 * bounds. Read takes the "$kind" name and offers it to TryKind for one type after another until
 * one matches and reads its fields. Write goes the other way through WriteKind, putting the kind
 * name back in front. Problem is a separate step that Read does not call, so a record that was
 * read has not yet been checked against the bounds.
 */
#include "data/config/ItemUnitPropertyOverride.h"

#include <fmt/format.h>

#include "engine/reflect/FieldCodecs.h"

namespace {
// Returns false and leaves `out` alone when the name is not T's, so the caller can go on to the
// next type. On a match it builds a T and reads its fields into it.
template <typename T>
bool TryKind(const eng::OrderedJson& j, const std::string& kind, eng::ReadContext& ctx,
             std::shared_ptr<ItemUnitPropertyOverride>& out) {
  if (kind != T::KindName) return false;
  auto o = std::make_shared<T>();
  eng::OrderedJson fields = j;
  // "$kind" selects the type and is not one of its fields, so it is taken out of a copy before the
  // fields are read.
  fields.erase("$kind");
  eng::ReadFields(fields, *o, ctx);
  out = std::move(o);
  return true;
}

// Needs the concrete type, since both KindName and the field list belong to T. The kind is
// inserted first and so comes first in the ordered object.
template <typename T>
eng::OrderedJson WriteKind(const T& o) {
  eng::OrderedJson j = eng::OrderedJson::object();
  j["$kind"] = T::KindName;
  for (auto& [k, v] : eng::WriteFields(o).items()) j[k] = v;
  return j;
}
}  // namespace

std::shared_ptr<ItemUnitPropertyOverride> ItemUnitPropertyOverride::Read(const eng::OrderedJson& j,
                                                                         eng::ReadContext& ctx) {
  // A null override does not get here through the FieldCodec, which turns it into an empty pointer
  // itself.
  if (!j.is_object()) ctx.Fail("expected an override object, got " + eng::JsonTypeName(j));
  auto k = j.find("$kind");
  // A "$kind" that is not a string is reported the same way as a missing one. The code below
  // dereferences k, so it relies on Fail not returning.
  if (k == j.end() || !k->is_string()) {
    eng::FieldPathScope scope(ctx, "$kind");
    ctx.Fail("required field is missing");
  }
  const std::string kind = k->get<std::string>();
  std::shared_ptr<ItemUnitPropertyOverride> out;
  // The chain stops at the first match, so one record at most is built. A new kind must be added
  // here, or its name is reported as unknown, and also to the DOVALETH_OVERRIDE_WRITE list, which
  // defines its Write.
  bool ok = TryKind<CapacityFactoryOverride>(j, kind, ctx, out) || TryKind<CapacityPillarOverride>(j, kind, ctx, out) ||
            TryKind<CashTowerColorOverride>(j, kind, ctx, out) ||
            TryKind<CurrencyDropItemOverride>(j, kind, ctx, out) || TryKind<DiamondSpikeOverride>(j, kind, ctx, out) ||
            TryKind<DropBPKeyEffectOverride>(j, kind, ctx, out) ||
            TryKind<DropChallengeTokenEffectOverride>(j, kind, ctx, out) ||
            TryKind<DropTrophyEffectOverride>(j, kind, ctx, out) ||
            TryKind<DropCurrencyEffectOverride>(j, kind, ctx, out) ||
            TryKind<DropDiamondComponentOverride>(j, kind, ctx, out) || TryKind<FireGateOverride>(j, kind, ctx, out) ||
            TryKind<GamePlayTutElementOverride>(j, kind, ctx, out) ||
            TryKind<HealthComponentOverride>(j, kind, ctx, out) || TryKind<SoldierBallOverride>(j, kind, ctx, out) ||
            TryKind<SpeedBoardOverride>(j, kind, ctx, out) || TryKind<SpinningTrapOverride>(j, kind, ctx, out);
  if (!ok) {
    eng::FieldPathScope scope(ctx, "$kind");
    ctx.Fail("unknown override kind '" + kind + "'");
  }
  return out;
}

// Defined per type because WriteKind takes its type from *this, which in the base struct would not
// be the concrete kind.
#define DOVALETH_OVERRIDE_WRITE(T) \
  eng::OrderedJson T::Write() const { return WriteKind(*this); }
DOVALETH_OVERRIDE_WRITE(CapacityFactoryOverride)
DOVALETH_OVERRIDE_WRITE(CapacityPillarOverride)
DOVALETH_OVERRIDE_WRITE(CashTowerColorOverride)
DOVALETH_OVERRIDE_WRITE(CurrencyDropItemOverride)
DOVALETH_OVERRIDE_WRITE(DiamondSpikeOverride)
DOVALETH_OVERRIDE_WRITE(DropBPKeyEffectOverride)
DOVALETH_OVERRIDE_WRITE(DropChallengeTokenEffectOverride)
DOVALETH_OVERRIDE_WRITE(DropTrophyEffectOverride)
DOVALETH_OVERRIDE_WRITE(DropCurrencyEffectOverride)
DOVALETH_OVERRIDE_WRITE(DropDiamondComponentOverride)
DOVALETH_OVERRIDE_WRITE(FireGateOverride)
DOVALETH_OVERRIDE_WRITE(GamePlayTutElementOverride)
DOVALETH_OVERRIDE_WRITE(HealthComponentOverride)
DOVALETH_OVERRIDE_WRITE(SoldierBallOverride)
DOVALETH_OVERRIDE_WRITE(SpeedBoardOverride)
DOVALETH_OVERRIDE_WRITE(SpinningTrapOverride)

// ---------------------------------------------------------------- bounds

namespace {
// Both ends are allowed, and an empty string means the value fits. NaN fails both comparisons and
// is therefore reported.
std::string Range(const char* field, double value, double low, double high) {
  if (value >= low && value <= high) return {};
  return fmt::format("{} {} is outside {} to {}", field, value, low, high);
}
// Gives the first problem in the order listed, so a record with two bad values names just the
// earlier one.
std::string FirstOf(std::initializer_list<std::string> problems) {
  for (const auto& p : problems)
    if (!p.empty()) return p;
  return {};
}
// Checks x and y separately against 0 to MaxCurrency; their order relative to each other is not
// compared.
std::string CurrencyRange(const eng::Vector2& v) {
  using O = ItemUnitPropertyOverride;
  return FirstOf({Range("CurrencyValue.x", v.x, 0, O::MaxCurrency), Range("CurrencyValue.y", v.y, 0, O::MaxCurrency)});
}
}  // namespace

std::string CapacityFactoryOverride::Problem() const { return Range("Armor", Armor, 0, MaxArmor); }
std::string CapacityPillarOverride::Problem() const { return Range("Armor", Armor, 0, MaxArmor); }
std::string CurrencyDropItemOverride::Problem() const { return Range("Amount", Amount, 0, MaxCurrency); }
std::string DiamondSpikeOverride::Problem() const {
  return FirstOf({Range("Armor", Armor, 0, MaxArmor), Range("GemGainPerPierce", GemGainPerPierce, 0, MaxCurrency)});
}
std::string DropBPKeyEffectOverride::Problem() const { return CurrencyRange(CurrencyValue); }
std::string DropChallengeTokenEffectOverride::Problem() const { return CurrencyRange(CurrencyValue); }
std::string DropTrophyEffectOverride::Problem() const { return CurrencyRange(CurrencyValue); }
std::string DropCurrencyEffectOverride::Problem() const { return CurrencyRange(CurrencyValue); }
std::string DropDiamondComponentOverride::Problem() const { return CurrencyRange(CurrencyValue); }
// The lower bound is 1, unlike the 0 used for the other values, so an override with no health is
// reported.
std::string HealthComponentOverride::Problem() const { return Range("maxHp", maxHp, 1, MaxHealth); }
// Value may be 0 to 100 and Level 0 to 1000; with Value 101 and Level 1001 the message is about
// Value.
std::string SoldierBallOverride::Problem() const {
  return FirstOf({Range("Value", Value, 0, MaxSoldiers), Range("Level", Level, 0, MaxLevel)});
}
