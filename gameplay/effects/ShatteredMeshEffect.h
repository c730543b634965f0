#pragma once
// A shatter: every shard renderer flies off forward and up, spins, falls under `gravity`,
// bounces on the floor (losing `bounciness`) until it lands slowly enough to sleep, and shrinks
// away. A module shatters once in its life.
#include <memory>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldTable.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/effects/EffectMarkers.h"

struct ShardState {
  eng::Ref<eng::Transform> Transform;
  eng::Vector3 Velocity{0.f};
  eng::Vector3 RotAxis{0.f};  // degrees per second
  bool IsSleeping = false;
};

class ShatteredMeshEffect : public IShatterEffect {
 public:
  // Below this landing speed a shard stops instead of bouncing.
  static constexpr float kSleepSpeed = 1.5f;

  std::vector<eng::Ref<eng::MeshRenderer>> renderers;
  float floorY = -3.f;
  float smashForce = 10.f;
  float spread = 3.f;
  float gravity = 35.f;
  float bounciness = 0.3f;
  float scaleDelay = 0.f;
  float scaleDuration = 1.2f;

  static void Fields(eng::FieldTable<ShatteredMeshEffect>& t) {
    ENG_FIELD_LIST(t, renderers, floorY, smashForce, spread, gravity, bounciness, scaleDelay, scaleDuration);
  }

  ~ShatteredMeshEffect() override { Cancel(); }
  void Initialize(eng::Transform* ownerTransform) override { _owner = ownerTransform; }
  void Dispose() override { Cancel(); }
  void Apply() override;
  void Cancel() override;

  bool IsShattered() const { return _isShattered; }
  // The running shatter's shards (empty before Apply).
  const std::vector<ShardState>& shards() const;
  bool IsRunning() const;

  // One physics step over the shards; answers how many were asleep already when reached.
  static int StepShards(std::vector<ShardState>& shards, float dt, float gravity, float floorY, float bounciness);

 private:
  struct Run {
    std::vector<ShardState> shards;
    float gravity = 0.f, floorY = 0.f, bounciness = 0.f;
    bool running = true;
  };
  static eng::Task<void> Shatter(std::shared_ptr<Run> run, eng::CancellationToken token);

  bool _isShattered = false;
  eng::Ref<eng::Transform> _owner;
  std::unique_ptr<eng::CancellationTokenSource> _cts;
  std::shared_ptr<Run> run_;
};
