#pragma once
// An entity that strikes: its damage, swept size and the categories it may hit. The owner
// sets its unit's damage with Setup and hears of every landed attack through
// OnAttackComplete (subscribed after Initialize, which drops earlier subscribers).
#include <cstdint>

#include "engine/math/MathTypes.h"
#include "gameplay/components/BaseComponent.h"
#include "gameplay/components/HitTextStyle.h"
#include "gameplay/components/IAttacker.h"

class AttackComponent : public BaseComponent, public virtual IAttacker {
 public:
  std::int32_t damage = 50;
  eng::Vector2 size{1.f, 1.f};
  // Category bits it may hit (1 << EntityType each).
  std::uint32_t targetMask = 0;
  bool enableStyle = false;
  ::HitTextStyle hitTextStyle;

  static void Fields(eng::FieldTable<AttackComponent>& t) {
    t.Base<BaseComponent>();
    ENG_FIELD_LIST(t, damage, size, targetMask, enableStyle, hitTextStyle);
  }
  // The mask field's name, for the editor's category picker.
  static const char* TargetMaskPropertyName() { return "targetMask"; }

  void Initialize() override { onAttackComplete_.Reset(); }
  void Dispose() override {}

  ComponentEvent<IHitable*>& OnAttackComplete() override { return onAttackComplete_; }
  ::EntityType EntityType() const override { return BaseComponent::EntityType(); }
  eng::Vector2 Size() const override { return size; }
  std::int32_t Damage() const override { return damage; }
  std::int32_t Fatal() const override { return 1; }
  std::uint32_t TargetMask() const override { return targetMask; }
  void OnAttackSucceed(IHitable* target) override { onAttackComplete_.Invoke(target); }
  bool EnableStyle() const override { return enableStyle; }
  const ::HitTextStyle* HitTextStyle() const override { return &hitTextStyle; }
  void Setup(std::int32_t dam) override { damage = dam; }

 private:
  ComponentEvent<IHitable*> onAttackComplete_;
};
