#include "data/config/ItemUnitPropertyOverride.h"

namespace {
template <typename T>
bool TryKind(const eng::OrderedJson& j, const std::string& kind, eng::ReadContext& ctx,
             std::shared_ptr<ItemUnitPropertyOverride>& out) {
  if (kind != T::KindName) return false;
  auto o = std::make_shared<T>();
  eng::OrderedJson fields = j;
  fields.erase("$kind");
  eng::ReadFields(fields, *o, ctx);
  out = std::move(o);
  return true;
}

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
  if (!j.is_object()) ctx.Fail("expected an override object, got " + eng::JsonTypeName(j));
  auto k = j.find("$kind");
  if (k == j.end() || !k->is_string()) {
    eng::FieldPathScope scope(ctx, "$kind");
    ctx.Fail("required field is missing");
  }
  const std::string kind = k->get<std::string>();
  std::shared_ptr<ItemUnitPropertyOverride> out;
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
