#pragma once
// An actor that jumps over the categories listed on its template instead of striking them.
#include <cstdint>
#include <vector>

#include "gameplay/components/BaseComponent.h"
#include "gameplay/components/IJumper.h"

class JumpComponent : public BaseComponent, public virtual IJumper {
 public:
  std::vector<::EntityType> jumpTargets;
  // Derived from jumpTargets when the template loads (and at Initialize while still 0).
  std::uint32_t targetMask = 0;

  static void Fields(eng::FieldTable<JumpComponent>& t) {
    t.Base<BaseComponent>();
    ENG_FIELD_LIST(t, jumpTargets, targetMask);
  }

  // One bit per listed category 1..31; None, All and larger values add nothing.
  std::uint32_t GetTargetMask() const;
  void OnValidate() override { targetMask = GetTargetMask(); }
  void Initialize() override;

  ComponentEvent<IHitable*>& OnJumperComplete() override { return onJumperComplete_; }
  std::uint32_t TargetMask() const override { return targetMask; }
  void OnJumpSucceed(IHitable* target) override { onJumperComplete_.Invoke(target); }

 private:
  ComponentEvent<IHitable*> onJumperComplete_;
};
