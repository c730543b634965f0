/*
 * Drives the displayed model through animator triggers and one scale tween. An interaction fires
 * the attack trigger, then runs the pulse as a task that waits until that pulse is no longer
 * active. Another interaction, or disabling or destroying the component, kills the running pulse,
 * which also ends the wait.
 */
#include "gameplay/wheel/HeroPreviewController.h"

#include "engine/anim/Animator.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/tween/Ease.h"

void HeroPreviewController::Fields(eng::FieldTable<HeroPreviewController>& t) {
  ENG_FIELD_LIST(t, animator, modelRoot, rotationSpeed, rotateOnStart);
}

void HeroPreviewController::Awake() {
  if (!animator) animator = GetComponentInChildren<eng::Animator>(true);
  if (!modelRoot) modelRoot = transform();
  basePosition = modelRoot->position();
}

void HeroPreviewController::CancelMotions() {
  motionA.Kill();
  motionB.Kill();
}

void HeroPreviewController::OnDisable() {
  CancelMotions();
  if (eng::Transform* root = modelRoot.Get()) root->SetLocalPosition({0.f, 0.f, 0.f});
}

void HeroPreviewController::OnDestroy() { CancelMotions(); }

void HeroPreviewController::PlayAnimation(AnimationType type) {
  eng::Animator* a = animator.Get();
  if (!a) return;
  const std::string_view name = eng::EnumName(type);
  a->ResetTrigger(name);
  a->SetTrigger(name);
}

void HeroPreviewController::PlayInteractionEffect() { eng::StartTask(this, PlayInteractionEffectAsync()); }

eng::Task<void> HeroPreviewController::PlayInteractionEffectAsync() {
  PlayAnimation(AnimationType::Attack);
  eng::Transform* root = modelRoot.Get();
  if (!root) co_return;
  motionB.Kill();
  eng::Ref<eng::Transform> target(root);
  // Two yoyo loops of 0.2 seconds take the scale from 1 to 1.15 and back, about 0.4 seconds in
  // all.
  motionB = eng::Tween::FromTo<float>(this, 1.f, 1.15f, 0.2f,
                                      [target](float s) {
                                        if (eng::Transform* t = target.Get()) t->SetLocalScale({s, s, s});
                                      })
                .SetEase(eng::Ease::OutQuad)
                .SetLoops(2, eng::LoopType::Yoyo);
  // The wait holds its own handle, so a later interaction that puts a new tween in motionB does
  // not prolong this one.
  eng::Tween pulse = motionB;
  auto wait = eng::WaitWhile([pulse] { return pulse.IsActive(); });
  co_await wait;
}
