// The wheel's state machine, movement, steering, knockback and sweep. Cards, the gun, pets
// and the attack arrow are in WheelUnitCards.cpp.
#include "gameplay/wheel/WheelUnit.h"

#include <algorithm>

#include "data/config/RewardItemSO.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/FieldCodecs.h"
#include "gameplay/collision/CollisionLib.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/collision/EnemyProjectileSystem.h"
#include "gameplay/collision/MultiCollisionJob.h"
#include "gameplay/components/IAnimator.h"
#include "gameplay/components/IAttacker.h"
#include "gameplay/components/IEffector.h"
#include "gameplay/components/IHealable.h"
#include "gameplay/components/IHitable.h"
#include "data/config/StatType.h"
#include "gameplay/level/GameplayManager.h"
#include "data/config/GameplayStatic.h"
#include "gameplay/wheel/InputManager.h"

void WheelUnit::Fields(eng::FieldTable<WheelUnit>& t) {
  t.Base<PoolEntity>();
  ENG_FIELD_LIST(t, fullBody, unitSpawnPoint, gunConfig, defaultGun, gunAnchor, arrowModel, anchorObjects, arrowBody,
                 bonusLine, arrowHead, limitLine, maxRangeTxt, variable, preBakedSlots, outlineSlots, animators,
                 components);
}

// ---------------------------------------------------------------- creation and components

void WheelUnit::OnValidate() {
  PoolEntity::OnValidate();
  // Only an empty list is filled, so a list set up by hand keeps its order, which matters to
  // LoadComponents.
  if (!components.empty() || !gameObject()) return;
  for (IComponent* c : gameObject()->GetComponents<IComponent>()) components.emplace_back(c);
}

void WheelUnit::Awake() {
  LoadComponents();
  arrowSizeDirty = true;
}

// Sorts the components into the pack by the interfaces they implement and sets the matching flags.
// One component may fill several places, and when two implement the same interface, the later one
// in the list wins. The work is done once; further calls return at once.
void WheelUnit::LoadComponents() {
  if (componentsLoaded) return;
  componentsLoaded = true;
  pack = CapabilityPack{};
  activeFlags = CapabilityFlags::None;
  for (const auto& entry : components) {
    IComponent* c = entry.Get();
    if (c == nullptr) continue;
    if (auto* a = dynamic_cast<IAttacker*>(c)) {
      pack.Attacker = a;
      activeFlags |= CapabilityFlags::Attack;
    }
    if (auto* h = dynamic_cast<IHitable*>(c)) {
      pack.Hitable = h;
      activeFlags |= CapabilityFlags::Hit;
    }
    if (auto* h = dynamic_cast<IHealable*>(c)) {
      pack.Healable = h;
      activeFlags |= CapabilityFlags::Heal;
    }
    if (auto* a = dynamic_cast<IAnimator*>(c)) {
      pack.Animator = a;
      activeFlags |= CapabilityFlags::Animator;
    }
    if (auto* e = dynamic_cast<IEffector*>(c)) {
      pack.Effector = e;
      activeFlags |= CapabilityFlags::Effector;
    }
  }
  // Nothing moves or animates the wheel through the combat core.
  activeFlags = static_cast<CapabilityFlags>(static_cast<std::uint32_t>(activeFlags) &
                                             ~static_cast<std::uint32_t>(CapabilityFlags::Animator | CapabilityFlags::Move));
}

void WheelUnit::InitComponents() {
  if (IAttacker* a = pack.Attacker.Get()) a->Initialize();
  if (IHitable* h = pack.Hitable.Get()) h->Initialize();
  if (IHealable* h = pack.Healable.Get()) h->Initialize();
  if (IAnimator* a = pack.Animator.Get()) a->Initialize();
  if (IEffector* e = pack.Effector.Get()) e->Initialize();
  // The hit handler is attached after the components are initialized. Without a hitable there is
  // no handler, and the wheel is not registered as the projectiles' target.
  if (IHitable* h = pack.Hitable.Get()) {
    // Each hit the wheel itself takes costs one card.
    hitSubscription_ = h->OnHitComplete().Subscribe(this, [this](IAttacker*) { RemoveCard(1); });
    if (EnemyProjectileSystem* p = EnemyProjectileSystem::Instance()) p->RegisterPlayer(h);
  }
}

IAttacker* WheelUnit::Attacker() const { return pack.Attacker.Get(); }

// ---------------------------------------------------------------- state

void WheelUnit::SetState(WheelState state) {
  if (currentState == state) return;
  currentState = state;
  OnStateChanged.Invoke(state);
}

void WheelUnit::SetActive() {
  // The trigger fires only on a change into Active made here; the end of a knockback goes through
  // SetState directly and fires none.
  if (currentState == WheelState::Active) return;
  SetState(WheelState::Active);
  for (const auto& a : animators)
    if (eng::Animator* anim = a.Get()) anim->SetTrigger("Active");
}

void WheelUnit::SetIdle() { SetState(WheelState::Idle); }
void WheelUnit::SetEnteringNewEra() { SetState(WheelState::EnteringNewEra); }

void WheelUnit::SetForwardSpeed(float speed) {
  // This sets the speed that Move aims for, and the current speed catches up over the following
  // frames. Without variable the call has no effect.
  if (variable) variable->ForwardSpeed = speed;
}

void WheelUnit::SetStrafeMultiplier(float multiplier) {
  if (variable) variable->StrafeMultiplier = multiplier;
}

// ---------------------------------------------------------------- frame

void WheelUnit::Update() {
  CompletePendingSweep();
  if (currentState == WheelState::Idle || !variable) return;
  const float dt = eng::Time::deltaTime();
  Move(dt);
  // While entering the new era the wheel still moves, but it neither sweeps for hits nor fires.
  if (currentState == WheelState::EnteringNewEra) return;
  ScheduleSweep();
  TurnAndFire(dt);
}

// Works out the next position without touching the transforms; LateUpdate applies it, so a sweep
// can be started along the path before the wheel takes it. The root carries the forward motion,
// and the body's local x carries the steering.
void WheelUnit::Move(float dt) {
  eng::Transform* self = transform();
  eng::Transform* body = fullBody.Get();
  const float bodyX = body ? body->localPosition().x : 0.f;
  movedInFrame_ = eng::Time::frameCount();
  if (currentState == WheelState::KnockBack) {
    knockbackTimer += dt;
    const float duration = variable->KnockbackDuration;
    // A duration of zero goes straight to the end point, and the check below then ends the
    // knockback in the same frame.
    const float t = duration > 0.f ? eng::Mathf::Clamp01(knockbackTimer / duration) : 1.f;
    nextPosition = knockbackStart + (knockbackEnd - knockbackStart) * t;
    nextBodyX = bodyX;
    if (knockbackTimer >= duration) {
      // Back to rolling, even when the knockback began during a card drop.
      SetState(WheelState::Active);
      knockbackTimer = 0.f;
    }
    return;
  }
  float target = variable->ForwardSpeed;
  if (currentState == WheelState::SpawningCard) target *= variable->SlowMotionSpeedMultiplier;
  // The clamp keeps a long frame from overshooting: a rate of 5 closes a tenth of the gap in 0.02
  // seconds, and exactly all of it in half a second.
  currentForwardSpeed += (target - currentForwardSpeed) * eng::Mathf::Clamp01(variable->SpeedChangeRate * dt);
  nextPosition = self->position() + self->forward() * (currentForwardSpeed * dt);
  float delta = 0.f;
  if (InputManager* input = FindInput()) delta = input->GetMoveDelta();
  const float limit = variable->XLimit;
  // The target is limited as it is stored, so dragging past the edge is not saved up: with a limit
  // of 3, a pull to 5 leaves 3, and the first move back takes effect at once.
  targetX = targetX + delta * variable->StrafeMultiplier;
  if (targetX < -limit)
    targetX = -limit;
  else if (targetX > limit)
    targetX = limit;
  // A share of the gap per frame, whatever the frame's length.
  nextBodyX = bodyX + (targetX - bodyX) * eng::Mathf::Clamp01(variable->MoveSmoothness);
}

InputManager* WheelUnit::FindInput() {
  if (InputManager* found = inputManager.Get()) return found;
  inputManager = InputManager::Instance();
  return inputManager.Get();
}

CollisionSystem* WheelUnit::FindCollision() {
  if (CollisionSystem* found = collisionSystem.Get()) return found;
  collisionSystem = CollisionSystem::Instance();
  return collisionSystem.Get();
}

// Starts a collision test from where the body stands to where LateUpdate will put it. Without a
// collision system or an attacker nothing is scheduled.
void WheelUnit::ScheduleSweep() {
  CompletePendingSweep();
  CollisionSystem* system = FindCollision();
  IAttacker* attacker = pack.Attacker.Get();
  eng::Transform* body = fullBody.Get();
  if (system == nullptr || attacker == nullptr) return;
  hitIndices.clear();
  eng::Transform* self = transform();
  const float bodyY = body ? body->localPosition().y : 0.f;
  MultiCollisionJob job;
  job.StartPos = body ? body->position() : self->position();
  // The body has not moved yet, so its end point is built from the next root position, the new
  // sideways offset and its present height: an unrotated root bound for (0, 0, 10) with offset 1
  // and height 0.5 gives (1, 0.5, 10).
  job.EndPos = nextPosition + self->right() * nextBodyX + self->up() * bodyY;
  job.Size = attacker->Size();
  job.TargetMaskBits = attacker->TargetMask();
  // The job writes into this member, so nothing may read or clear the list until the sweep is
  // completed.
  job.HitIndices = &hitIndices;
  collisionJob = job.Schedule(*system);
  sweepStart_ = job.StartPos;
  sweepEnd_ = job.EndPos;
  sweepSize_ = job.Size;
  sweepMask_ = job.TargetMaskBits;
  sweepSync_ = system->SyncCount();
  isJobScheduled = true;
}

void WheelUnit::CompletePendingSweep() {
  // The flag makes a second call do nothing. Clearing it also drops the result: after OnDisable,
  // LateUpdate finds no sweep to process.
  if (!isJobScheduled) return;
  collisionJob.Complete();
  isJobScheduled = false;
}

void WheelUnit::LateUpdate() {
  if (currentState == WheelState::Idle && !isJobScheduled) return;
  // Only a position computed this frame is applied: a wheel started between the update and
  // the late update has none yet and stays where it is.
  if (movedInFrame_ == eng::Time::frameCount()) {
    transform()->SetPosition(nextPosition);
    if (eng::Transform* body = fullBody.Get()) {
      eng::Vector3 p = body->localPosition();
      p.x = nextBodyX;
      body->SetLocalPosition(p);
    }
  }
  if (!isJobScheduled) return;
  // The new position is already applied here, so a knockback starts from where the wheel now
  // stands.
  CompletePendingSweep();
  ProcessSweepResults();
}

void WheelUnit::ProcessSweepResults() {
  CollisionSystem* system = FindCollision();
  if (system == nullptr) return;
  // The indices name places in the sorted arrays the sweep read. A registration or removal
  // since then (it completed the sweep early) may have moved the targets: sweep again, here,
  // over the current arrays.
  if (system->IsDirty() || system->SyncCount() != sweepSync_) {
    system->EnsureDataIsReady();
    hitIndices.clear();
    CollisionLib::QueryAllSweptCollisions(sweepMask_, system->Sorted(), sweepStart_, sweepEnd_, sweepSize_, hitIndices);
  }
  // The indices are turned into references before the first hit, because a hit may remove targets
  // and shift the arrays. The loop checks each reference again, since an earlier hit may have
  // ended a later target.
  std::vector<InterfaceRef<IHitable>> targets;
  targets.reserve(hitIndices.size());
  for (std::int32_t index : hitIndices)
    if (IHitable* t = system->GetTargetBySortedIndex(index)) targets.emplace_back(t);
  IAttacker* attacker = pack.Attacker.Get();
  bool obstacle = false;
  bool enemy = false;
  bool board = false;
  for (const auto& ref : targets) {
    IHitable* target = ref.Get();
    if (target == nullptr || !target->IsActive()) continue;
    const ::EntityType type = target->EntityType();
    if (type == ::EntityType::Obstacle || type == ::EntityType::DeadlyObstacle)
      obstacle = true;
    else if (type == ::EntityType::Enemy)
      enemy = true;
    else if (type == ::EntityType::SpeedBoard)
      board = true;
    target->OnHit(attacker);
  }
  // However many targets were touched, one sweep brings one penalty, and a wheel already being
  // thrown back is not thrown again.
  if ((obstacle || enemy) && currentState != WheelState::KnockBack) {
    switch (GameplayStatic::CurrentGameplayStatic) {
      case GameplayMode::WaveDefense:
        // An obstacle costs all the cards and an enemy costs one: with 4 cards, touching both
        // removes 4.
        RemoveCard(obstacle ? CardCount() : 1);
        break;
      case GameplayMode::Main: {
        eng::Transform* self = transform();
        SetState(WheelState::KnockBack);
        knockbackTimer = 0.f;
        knockbackStart = self->position();
        knockbackEnd = knockbackStart - self->forward() * variable->KnockbackDistance;
        break;
      }
      default:
        break;
    }
  }
  // The move speed modifier is reset once, on the first processed sweep that finds no board after
  // one that did.
  if (board) {
    onSpeedBoard = true;
  } else if (onSpeedBoard) {
    onSpeedBoard = false;
    if (GameplayManager* gm = GameplayManager::Instance()) gm->ResetStatModifierData(StatType::MoveSpeed);
  }
}

// ---------------------------------------------------------------- teardown

void WheelUnit::OnDisable() { CompletePendingSweep(); }

void WheelUnit::OnDestroy() {
  // The job must finish before hitIndices is released below, because it writes into that list.
  CompletePendingSweep();
  if (eng::GameObject* txt = maxRangeTxt.Get()) txt->SetActive(false);
  hitIndices.clear();
  hitIndices.shrink_to_fit();
  arrowMotion.Kill();
  arrowSizeMotion.Kill();
  if (IHitable* h = pack.Hitable.Get()) {
    h->OnHitComplete().Unsubscribe(hitSubscription_);
    EnemyProjectileSystem* p = EnemyProjectileSystem::Instance();
    // Another wheel may have registered since, and its registration must stay.
    if (p && p->PlayerTarget() == h) p->UnregisterPlayer();
  }
  UnregisterPets();
  RegisterBusHooks(false);
}
