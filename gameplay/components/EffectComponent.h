#pragma once
// Plays an entity's effects by kind: a pooled visual effect, a sound and the entry's effect
// modules, then (when asked) calls back after a wait. The lookup is built on first use and
// dropped by Dispose or Cancel, which also dispose or cancel every module.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "framework/shell/AudioClipName.h"
#include "gameplay/components/BaseComponent.h"
#include "gameplay/components/IEffector.h"
#include "gameplay/effects/EffectModuleRegistry.h"
#include "gameplay/effects/VisualEffect.h"

struct Effect {
  AudioClipName Sfx = AudioClipName::None;
  eng::Ref<VisualEffect> Vfx;
  std::vector<std::shared_ptr<IEffect>> effects;

  static void Fields(eng::FieldTable<Effect>& t) { ENG_FIELD_LIST(t, Sfx, Vfx, effects); }
};

class EffectComponent : public BaseComponent, public virtual IEffector {
 public:
  eng::OrderedMap<EffectType, Effect> effects;

  static void Fields(eng::FieldTable<EffectComponent>& t) {
    t.Base<BaseComponent>();
    ENG_FIELD_LIST(t, effects);
  }
  bool WantsUpdate() const override { return false; }

  void Initialize() override;
  void Dispose() override;
  void Cancel();

  void PlayEffect(EffectType effectType, eng::Vector3 position, eng::Quaternion rotation, eng::Transform* parent,
                  float waitForAction, std::function<void()> onComplete) override;

  bool HasLookup() const { return effectLookup.has_value(); }

 private:
  void Execute(const Effect& entry, const eng::Vector3& position, const eng::Quaternion& rotation,
               eng::Transform* parent);

  std::optional<eng::OrderedMap<EffectType, Effect>> effectLookup;
};
