#pragma once
// An attacker that is no component: skills strike with one of these, and each hit hands the
// target a copy. It has no size, and landing an attack tells nobody.
#include <cstdint>

#include "gameplay/components/IAttacker.h"

class VirtualAttacker : public virtual IAttacker {
 public:
  std::int32_t damage = 0;
  std::int32_t fatal = 0;
  ::EntityType entityType = ::EntityType::None;
  std::uint32_t targetMask = 0;
  bool enableStyle = false;
  // Shared with the attacker the record was made from.
  const ::HitTextStyle* hitTextStyle = nullptr;

  void Initialize() override {}
  void Dispose() override {}
  // Never raised.
  ComponentEvent<IHitable*>& OnAttackComplete() override { return onAttackComplete_; }
  ::EntityType EntityType() const override { return entityType; }
  eng::Vector2 Size() const override { return {0.f, 0.f}; }
  std::int32_t Damage() const override { return damage; }
  std::int32_t Fatal() const override { return fatal; }
  std::uint32_t TargetMask() const override { return targetMask; }
  void OnAttackSucceed(IHitable*) override {}
  bool EnableStyle() const override { return enableStyle; }
  const ::HitTextStyle* HitTextStyle() const override { return hitTextStyle; }
  void Setup(std::int32_t dam) override { damage = dam; }

 private:
  ComponentEvent<IHitable*> onAttackComplete_;
};
