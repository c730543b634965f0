/*
 * Copies the configured effects into a lookup, binds their modules to the owner's transform and
 * plays entries from it on request. The presence of the lookup is also the initialised state, so
 * playing after Dispose or Cancel binds the modules again.
 */
#include "gameplay/components/EffectComponent.h"

#include "engine/async/StartTask.h"
#include "gameplay/components/ActionAfterWait.h"
#include "engine/core/GameObject.h"
#include "framework/core/PoolExtensions.h"
#include "framework/shell/SoundManager.h"

void EffectComponent::Initialize() {
  // Keeps a repeated call from binding the modules twice.
  if (effectLookup) return;
  effectLookup.emplace();
  effectLookup->reserve(effects.size());
  eng::Transform* owner = CacheTransform.Get();
  if (owner == nullptr) owner = transform();
  for (auto& [type, entry] : effects) {
    for (const auto& module : entry.effects)
      if (module) module->Initialize(owner);
    // The entry is copied but its modules are shared pointers, so the lookup holds the same
    // modules that were just bound.
    effectLookup->insert(type, entry);
  }
}

void EffectComponent::Dispose() {
  if (effectLookup)
    for (auto& [type, entry] : *effectLookup)
      for (const auto& module : entry.effects)
        if (module) module->Dispose();
  effectLookup.reset();
}

// Dropping the lookup means a following Dispose no longer reaches the modules; they are bound
// again by the next Initialize or PlayEffect.
void EffectComponent::Cancel() {
  if (effectLookup)
    for (auto& [type, entry] : *effectLookup)
      for (const auto& module : entry.effects)
        if (module) module->Cancel();
  effectLookup.reset();
}

void EffectComponent::PlayEffect(EffectType effectType, eng::Vector3 position, eng::Quaternion rotation,
                                 eng::Transform* parent, float waitForAction, std::function<void()> onComplete) {
  if (!effectLookup) Initialize();
  // A kind without an entry plays nothing, yet its completion is still scheduled below.
  if (const Effect* entry = effectLookup->TryGet(effectType)) {
    // A copy: a module's Apply may reach back into this component.
    const Effect playing = *entry;
    Execute(playing, position, rotation, parent);
  }
  if (!onComplete) return;
  // Bound to this component: when it is destroyed during the wait the completion is skipped
  // (it would otherwise call into an owner that is gone).
  eng::StartTask(this, ActionAfterWait(waitForAction, std::move(onComplete)));
}

// Each part is optional: an entry may have only a sound, or only modules. The modules are applied
// last, after the visual has been spawned and the sound started.
void EffectComponent::Execute(const Effect& entry, const eng::Vector3& position, const eng::Quaternion& rotation,
                              eng::Transform* parent) {
  if (const VisualEffect* vfx = entry.Vfx.Get()) {
    VisualEffect* spawned = Pools::PoolExtensions::Spawn(vfx, position, rotation, parent);
    if (spawned != nullptr && !spawned->gameObject()->activeSelf()) spawned->gameObject()->SetActive(true);
  }
  if (entry.Sfx != AudioClipName::None)
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(entry.Sfx);
  for (const auto& module : entry.effects)
    if (module) module->Apply();
}
