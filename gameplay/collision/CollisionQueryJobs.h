#pragma once
// Job records that wrap one query each over the sorted arrays (read-only); each writes only
// its own result.
#include <cstdint>
#include <span>

#include "engine/math/MathTypes.h"
#include "gameplay/collision/CollisionLib.h"
#include "gameplay/collision/CollisionResultInfo.h"

// The nearest target of one swept cylinder.
struct SingleCollisionJob {
  eng::Vector3 StartPos{0.f};
  eng::Vector3 EndPos{0.f};
  eng::Vector2 Size{0.f};
  std::int32_t Damage = 0;
  std::uint32_t TargetMaskBits = 0;
  SortedTargets Targets;
  CollisionResultInfo* Result = nullptr;

  void Execute() const {
    const int hit = CollisionLib::QueryBestSweptCollision(StartPos, EndPos, Size, TargetMaskBits, Targets);
    *Result = {hit != -1, hit, false, hit != -1 ? Damage : 0};
  }
};

// The first target a segment reaches.
struct LinecastJob {
  eng::Vector3 StartPos{0.f};
  eng::Vector3 EndPos{0.f};
  std::int32_t Damage = 0;
  std::uint32_t TargetMaskBits = 0;
  SortedTargets Targets;
  CollisionResultInfo* Result = nullptr;

  void Execute() const {
    const int hit = CollisionLib::QueryLinecastCollision(StartPos, EndPos, TargetMaskBits, Targets);
    *Result = {hit != -1, hit, false, hit != -1 ? Damage : 0};
  }
};

// Pet shots, one item per shot.
struct PetLinecastBatchJob {
  std::span<const eng::Vector3> StartPositions;
  std::span<const eng::Vector3> EndPositions;
  std::span<const std::uint32_t> AttackMasks;
  SortedTargets Targets;
  std::span<std::int32_t> HitResults;

  void Execute(int i) const {
    const auto k = static_cast<std::size_t>(i);
    CollisionLib::QueryAllLinecastCollisions(AttackMasks[k], Targets, i, StartPositions[k], EndPositions[k], HitResults);
  }
};
