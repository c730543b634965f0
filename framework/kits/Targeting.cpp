/*
 * Rebuilds the target list each frame by running every enemy that still resolves through the
 * filter; the line cast comes last, so it is made only for living enemies in range.
 */
#include "framework/kits/Targeting.h"

#include "engine/physics/Physics.h"

namespace PELDA_RS::Scripts::DesignPatterns::Combinator {

bool InRange::Evaluate(const Enemy& e, const TargetCtx& c) const {
  const eng::Vector3 d = e.transform()->position() - c.origin;
  // Comparing squares saves the square root: a range of 12 is tested as 144, and the edge counts
  // as inside.
  return glm::dot(d, d) <= c.r2;
}

bool IsAlive::Evaluate(const Enemy& e, const TargetCtx&) const { return e.hp > 0; }

bool LineOfSight::Evaluate(const Enemy& e, const TargetCtx& c) const {
  return !eng::Physics::Linecast(c.origin, e.transform()->position(), c.los);
}

void Targeting::Update() {
  targets_.clear();
  eng::Transform* from = origin.Get();
  if (from == nullptr) return;
  const TargetCtx ctx{from->position(), range * range, occluders};
  for (const auto& ref : enemies)
    if (Enemy* e = ref.Get(); e != nullptr && targetFilter.Evaluate(*e, ctx)) targets_.push_back(ref);
}

}  // namespace PELDA_RS::Scripts::DesignPatterns::Combinator
