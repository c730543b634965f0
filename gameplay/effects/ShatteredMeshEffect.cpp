/*
 * Throws an object's mesh pieces outward and simulates them until they rest. Apply gives each live
 * renderer a velocity, a spin and a delayed shrink, then starts a task that calls StepShards once
 * per frame. The task and the effect share a Run holding the shards and a copy of the physics
 * settings, and a cancellation token lets Cancel end the task early.
 */
#include "gameplay/effects/ShatteredMeshEffect.h"

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

const std::vector<ShardState>& ShatteredMeshEffect::shards() const {
  // The function returns a reference, so before the first run it needs an empty list that outlives
  // the call.
  static const std::vector<ShardState> none;
  return run_ ? run_->shards : none;
}

bool ShatteredMeshEffect::IsRunning() const { return run_ && run_->running; }

void ShatteredMeshEffect::Apply() {
  // The flag lets a second Apply pass without effect, so shards are not launched twice.
  if (_isShattered || !_owner || renderers.empty()) return;
  _isShattered = true;
  Cancel();
  eng::Transform* owner = _owner.Get();
  // The routine is bound to the owner's object too: its destruction ends it.
  _cts = std::make_unique<eng::CancellationTokenSource>();
  run_ = std::make_shared<Run>();
  run_->gravity = gravity;
  run_->floorY = floorY;
  run_->bounciness = bounciness;
  for (const auto& ref : renderers) {
    eng::MeshRenderer* r = ref.Get();
    if (r == nullptr) continue;
    ShardState s;
    s.Transform = r->transform();
    s.Velocity = eng::Vector3(0.f, 0.f, 1.f) * smashForce +
                 eng::Vector3(eng::Random::Range(-spread, spread), eng::Random::Range(2.f, 6.f), 0.f);
    // A random direction of length 400; StepShards scales it by the frame time, so the spin does
    // not depend on frame rate.
    s.RotAxis = eng::Random::onUnitSphere() * 400.f;
    run_->shards.push_back(s);
    // No value is written during the delay; the shrink starts from the shard's size then.
    eng::Tween::Scale(r->transform(), eng::Vector3(0.f), scaleDuration).SetEase(eng::Ease::InQuad).SetDelay(scaleDelay);
  }
  eng::StartTask(owner->gameObject(), Shatter(run_, _cts->Token()));
}

void ShatteredMeshEffect::Cancel() {
  if (_cts) {
    _cts->Cancel();
    _cts.reset();
  }
}

int ShatteredMeshEffect::StepShards(std::vector<ShardState>& shards, float dt, float gravity, float floorY,
                                    float bounciness) {
  int asleep = 0;
  for (ShardState& s : shards) {
    eng::Transform* t = s.Transform.Get();
    if (s.IsSleeping || t == nullptr) {
      // A shard whose object is gone counts as asleep: nothing of it is left to move.
      s.IsSleeping = true;
      ++asleep;
      continue;
    }
    // Velocity changes before position, so this frame's gravity already counts in this frame's
    // move.
    s.Velocity.y -= gravity * dt;
    const eng::Vector3 next = t->position() + s.Velocity * dt;
    if (next.y <= floorY) {
      t->SetPosition(eng::Vector3(next.x, floorY, next.z));
      // A fast landing bounces: falling at 4 with bounciness 0.5 sends the shard up at 2 and keeps
      // 70 percent of its sideways speed. At kSleepSpeed or slower it stays on the floor for good.
      if (std::abs(s.Velocity.y) > kSleepSpeed) {
        s.Velocity.x *= 0.7f;
        s.Velocity.z *= 0.7f;
        s.Velocity.y = -s.Velocity.y * bounciness;
      } else {
        s.IsSleeping = true;
      }
    } else {
      t->SetPosition(next);
      t->Rotate(s.RotAxis * dt);
    }
  }
  return asleep;
}

eng::Task<void> ShatteredMeshEffect::Shatter(std::shared_ptr<Run> run, eng::CancellationToken token) {
  const int count = static_cast<int>(run->shards.size());
  try {
    for (;;) {
      auto frame = eng::NextFrame(token);
      // Waiting comes first, so the first step falls a frame after Apply. With no live shards the
      // count is 0 and the loop ends after one step.
      co_await frame;
      const int asleep = StepShards(run->shards, eng::Time::deltaTime(), run->gravity, run->floorY, run->bounciness);
      if (asleep >= count) break;
    }
  } catch (const eng::OperationCanceled&) {
    // Cancelled or the owner died: the shards stay where they are.
  }
  // Reached after settling and after cancellation alike. It clears the flag on the task's own Run.
  run->running = false;
}
