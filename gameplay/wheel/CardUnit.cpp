/*
 * Dresses a pooled card for one stay in a slot and passes its effects and animations on to
 * whichever components can play them. OnValidate fills in references the template left empty,
 * Initialize sets the card's look and starts its animator and effector, and OnDespawn disposes
 * those two. The gathered pack outlives a despawn, so the next Initialize reuses it.
 */
#include "gameplay/wheel/CardUnit.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/components/IAnimator.h"
#include "gameplay/components/IEffector.h"

void CardUnit::Fields(eng::FieldTable<CardUnit>& t) {
  t.Base<PoolEntity>();
  ENG_FIELD_LIST(t, meshRenderer, outlineRenderer, spriteRenderer, effectPointTransform, components);
}

void CardUnit::OnValidate() {
  PoolEntity::OnValidate();
  if (!effectPointTransform)
    if (eng::SpriteRenderer* s = spriteRenderer.Get()) effectPointTransform = s->transform();
  // A list already filled in is kept as it is; only an empty one is filled from the object.
  if (!components.empty() || !gameObject()) return;
  for (IComponent* c : gameObject()->GetComponents<IComponent>()) components.emplace_back(c);
}

void CardUnit::LoadComponents() {
  if (componentsLoaded_) return;
  componentsLoaded_ = true;
  for (const auto& entry : components) {
    IComponent* c = entry.Get();
    // The two tests are separate, so one component may serve as both animator and effector. If
    // several entries fit the same role, the last one wins; a null entry fits neither.
    if (auto* a = dynamic_cast<IAnimator*>(c)) pack_.Animator = a;
    if (auto* e = dynamic_cast<IEffector*>(c)) pack_.Effector = e;
  }
}

void CardUnit::Initialize(std::int32_t id, std::int32_t level, std::shared_ptr<eng::Material> material,
                          std::shared_ptr<eng::Sprite> sprite) {
  Id = id;
  Level = level;
  if (eng::MeshRenderer* m = meshRenderer.Get(); m && material) m->SetSharedMaterial(std::move(material));
  if (eng::SpriteRenderer* s = spriteRenderer.Get(); s && sprite) s->SetSprite(std::move(sprite));
  // Has to come before the two calls below, which read the pack it fills.
  LoadComponents();
  if (IAnimator* a = pack_.Animator.Get()) a->Initialize();
  if (IEffector* e = pack_.Effector.Get()) e->Initialize();
  // A card may come back from the pool with its outline still on from an earlier slot.
  SetEnableOutline(false);
}

void CardUnit::SetEnableOutline(bool enable) {
  if (eng::Renderer* r = outlineRenderer.Get()) r->outline = enable;
}

bool CardUnit::OutlineEnabled() const {
  eng::Renderer* r = outlineRenderer.Get();
  return r != nullptr && r->outline;
}

void CardUnit::PlayEffect(EffectType type, float waitForAction, std::function<void()> onComplete) {
  eng::Transform* at = effectPointTransform.Get();
  if (!at) at = transform();
  // With no effector the callback runs at once, without the wait, so a caller that chains its next
  // step on completion still goes on. PlayAnimation keeps the same rule.
  if (IEffector* e = pack_.Effector.Get())
    e->PlayEffect(type, at->position(), at->rotation(), at, waitForAction, std::move(onComplete));
  else if (onComplete)
    onComplete();
}

void CardUnit::PlayAnimation(AnimationType type, float waitForAction, std::function<void()> onComplete) {
  if (IAnimator* a = pack_.Animator.Get())
    a->PlayAnimation(type, waitForAction, std::move(onComplete));
  else if (onComplete)
    onComplete();
}

void CardUnit::OnDespawn() {
  PoolEntity::OnDespawn();
  if (IAnimator* a = pack_.Animator.Get()) a->Dispose();
  if (IEffector* e = pack_.Effector.Get()) e->Dispose();
}
