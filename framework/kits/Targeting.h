#pragma once
// Worked example of the predicate combinators: each frame a targeting component filters its
// enemies with All(InRange, IsAlive, LineOfSight), the line of sight being a physics line
// cast against the occluder layers.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "framework/kits/PredicateCombinators.h"

namespace PELDA_RS::Scripts::DesignPatterns::Combinator {

class Enemy : public eng::Component {
 public:
  bool WantsUpdate() const override { return false; }
  int hp = 10;
};

struct TargetCtx {
  eng::Vector3 origin{0.f};
  float r2 = 0.f;  // the range squared
  std::int32_t los = 0;  // layers that block the line of sight
};

struct InRange {
  static InRange Create() { return {}; }
  bool Evaluate(const Enemy& e, const TargetCtx& c) const;
};

struct IsAlive {
  static IsAlive Create() { return {}; }
  bool Evaluate(const Enemy& e, const TargetCtx& c) const;
};

struct LineOfSight {
  static LineOfSight Create() { return {}; }
  // Nothing on the `los` layers lies between the origin and the enemy's position.
  bool Evaluate(const Enemy& e, const TargetCtx& c) const;
};

class Targeting : public eng::Component {
  // The filter's predicate, not Object::IsAlive of the component itself.
  using IsAlive = Combinator::IsAlive;

 public:
  using Filter = decltype(PredChain<Enemy, TargetCtx>::All(InRange{}, IsAlive{}, LineOfSight{}).Build());

  eng::Ref<eng::Transform> origin;
  float range = 12.f;
  std::int32_t occluders = 0;
  std::vector<eng::Ref<Enemy>> enemies;
  Filter targetFilter = PredChain<Enemy, TargetCtx>::All(InRange::Create(), IsAlive::Create(), LineOfSight::Create()).Build();

  // The enemies that passed the filter in the last frame, in list order. Without an origin
  // nothing is evaluated.
  const std::vector<eng::Ref<Enemy>>& Targets() const { return targets_; }

  void Update() override;

 private:
  std::vector<eng::Ref<Enemy>> targets_;
};

}  // namespace PELDA_RS::Scripts::DesignPatterns::Combinator
