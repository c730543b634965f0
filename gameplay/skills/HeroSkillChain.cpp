// Chain lightning: the order of the chain and its strikes.
#include <algorithm>
#include <cmath>

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/collision/CollisionLib.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/skills/ChainLightningSkill.h"
#include "gameplay/skills/HeroSkillSystem.h"

namespace {
// Applies to the chained targets only; the target hit first is not filtered by this list.
bool NeverChained(EntityType t) {
  return t == EntityType::Currency || t == EntityType::CapacityGate || t == EntityType::Obstacle ||
         t == EntityType::GateNewEra;
}
}  // namespace

// Orders the hit target's own row from left to right, then the rows beyond it in alternating
// directions. Targets nearer than that row are left out, and the hit target itself is not in the
// result. With a row depth of 2 and a hit at depth 10, targets at 9 and 11 share its row, 13 and
// 14 form the next, and 7 is dropped.
std::vector<TargetSortInfo> HeroSkillSystem::BuildChainOrder(IHitable* hitTarget, std::uint32_t targetMask,
                                                             const ChainLightningSkill& skill, eng::Vector3 heroPosition,
                                                             eng::Vector3 heroForward) {
  std::vector<TargetSortInfo> order;
  if (!collisionSystem) collisionSystem = CollisionSystem::Instance();
  CollisionSystem* collision = collisionSystem.Get();
  if (collision == nullptr || hitTarget == nullptr) return order;
  // Must come before the query: the sorted data and the indices into it are read from here on.
  collision->EnsureDataIsReady();
  const int maxTargets = std::max(skill.MaxTargets, 0);
  queryHits_.clear();
  queryHits_.reserve(static_cast<std::size_t>(2 * maxTargets));
  CollisionLib::QueryTargetsAhead(targetMask, 3 * maxTargets, collision->Sorted(), heroPosition, skill.Range,
                                  skill.Width, queryHits_);

  // For a hero facing along z this gives the x axis, so RelX grows to the hero's right.
  const eng::Vector3 right = glm::cross(eng::Vec3::up, heroForward);
  std::vector<TargetSortInfo> kept;
  kept.reserve(queryHits_.size());
  for (const std::int32_t index : queryHits_) {
    IHitable* t = collision->GetTargetBySortedIndex(index);
    if (t == nullptr || NeverChained(t->EntityType()) || t == hitTarget || !t->IsActive()) continue;
    const eng::Vector3 p = t->Position();
    const eng::Vector3 d = p - heroPosition;
    TargetSortInfo info;
    info.SortedIndex = index;
    info.RelZ = glm::dot(heroForward, d);
    info.RelX = glm::dot(right, d);
    info.WorldPos = p;
    // Depth is measured from the hero, and a target slightly behind is still accepted up to this
    // limit.
    if (info.RelZ < -kChainBehindLimit) continue;
    kept.push_back(info);
  }

  const float hitZ = glm::dot(heroForward, hitTarget->Position() - heroPosition);
  std::vector<TargetSortInfo> ahead;
  for (const TargetSortInfo& info : kept) {
    if (std::abs(info.RelZ - hitZ) <= kChainRowDepth)
      order.push_back(info);
    else if (info.RelZ > hitZ)
      ahead.push_back(info);
  }
  // This row ends at its right side, which is why the first row ahead starts from the right. The
  // stable sort keeps query order between equals.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.RelX < b.RelX; });
  std::stable_sort(ahead.begin(), ahead.end(), [](const auto& a, const auto& b) { return a.RelZ < b.RelZ; });

  // Rows ahead, walked as a snake: the first right to left, the next left to right, ...
  bool descending = true;
  for (std::size_t begin = 0; begin < ahead.size();) {
    // Row depth counts from the row's first target, not from the neighbour. With a depth of 2,
    // targets at 10, 11.5 and 13 split before 13, although it is only 1.5 from the one before.
    const float rowStart = ahead[begin].RelZ;
    std::size_t end = begin + 1;
    while (end < ahead.size() && ahead[end].RelZ - rowStart <= kChainRowDepth) ++end;
    const auto first = ahead.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto last = ahead.begin() + static_cast<std::ptrdiff_t>(end);
    if (descending)
      std::stable_sort(first, last, [](const auto& a, const auto& b) { return a.RelX > b.RelX; });
    else
      std::stable_sort(first, last, [](const auto& a, const auto& b) { return a.RelX < b.RelX; });
    order.insert(order.end(), first, last);
    descending = !descending;
    begin = end;
  }
  return order;
}

void HeroSkillSystem::HandleChainLightning(const Caster& caster, IHitable* hitTarget,
                                           std::shared_ptr<const ChainLightningSkill> skill, eng::Vector3 heroPosition,
                                           eng::Vector3 heroForward) {
  const InterfaceRef<IHitable> target(hitTarget);
  if (!IsAlive(target)) return;
  const std::uint32_t mask = caster.copy ? caster.copy->targetMask : 0u;
  // The chain is fixed as handles now: the sorted slots may hold other targets after a delay.
  std::vector<InterfaceRef<IHitable>> chain;
  for (const TargetSortInfo& info : BuildChainOrder(hitTarget, mask, *skill, heroPosition, heroForward))
    chain.emplace_back(collisionSystem->GetTargetBySortedIndex(info.SortedIndex));
  // The task outlives this call, so it gets its own handles and a share of the skill data. The run
  // token lets its waits be cancelled.
  eng::Task<void> t =
      eng::StartTask(this, ProcessChainLightningSequence(caster, target, std::move(chain), std::move(skill), RunToken()));
  (void)t;
}

eng::Task<void> HeroSkillSystem::ProcessChainLightningSequence(Caster caster, InterfaceRef<IHitable> hitTarget,
                                                               std::vector<InterfaceRef<IHitable>> chain,
                                                               std::shared_ptr<const ChainLightningSkill> skill,
                                                               eng::CancellationToken token) {
  // Damage is worked out once, so later links hit as hard as the first and a change in the caster
  // midway has no effect.
  const VirtualAttacker lightning = caster.With(RoundDamage(skill->DamageRatio, caster.Damage()), 1);
  IHitable* first = hitTarget.Get();
  if (first == nullptr || first->EntityType() == EntityType::GateNewEra) co_return;
  // Read before the strike, since the hit may remove the target or send it back to its pool.
  eng::Vector3 struckAt = first->Position();
  {
    // Hit takes a pointer to a modifiable attacker, so each strike gets a fresh copy and cannot
    // alter the next one.
    VirtualAttacker copy = lightning;
    Hit(first, &copy);
  }
  // Source and target are the same point here, because no earlier link exists to draw a beam from.
  SpawnLightningEffect(*skill, struckAt, struckAt, hitTarget);
  int count = 0;
  for (std::size_t i = 0; i < chain.size() && count < skill->MaxTargets; ++i) {
    // A target that died meanwhile uses up neither a strike nor a delay; the next beam starts from
    // the last one really struck.
    if (!IsAlive(chain[i])) continue;
    IHitable* t = chain[i].Get();
    const eng::Vector3 at = t->Position();
    VirtualAttacker copy = lightning;
    Hit(t, &copy);
    SpawnLightningEffect(*skill, struckAt, at, chain[i]);
    struckAt = at;
    ++count;
    // Waits only when another link may follow. The first chained target is struck right with the
    // hit target, so 10 living targets at 0.1 s apart are struck from 0 to 0.9 s. The hit target
    // is not counted in MaxTargets.
    if (count < skill->MaxTargets && i + 1 < chain.size()) {
      auto wait = eng::Delay(skill->PropagationDelaySeconds, token);
      co_await wait;
    }
  }
}

void HeroSkillSystem::SpawnLightningEffect(const ChainLightningSkill& skill, eng::Vector3 source, eng::Vector3 target,
                                           const InterfaceRef<IHitable>& struck) {
  IHitable* t = struck.Get();
  // The struck target's collider height raises both ends of the beam, the source too, so the two
  // points keep their height difference. A target that is already gone adds nothing.
  const float lift = t != nullptr ? t->GetColliderData().Size.y : 0.f;
  source.y += lift;
  target.y += lift;
  PlaySound(skill.SfxName);
  const VFX_ScaleEffect* beamPrefab = skill.BeamVfxPrefab.Get();
  // The sound has played by now; without a beam or any hit effects the strike just stays
  // invisible.
  if (beamPrefab == nullptr || skill.HitVfxPrefabs.empty()) return;
  VFX_ScaleEffect* beam = Pools::PoolExtensions::Spawn(beamPrefab, source, eng::kIdentityRotation);
  if (beam == nullptr) return;
  if (!beam->gameObject()->activeSelf()) beam->gameObject()->SetActive(true);
  eng::Ref<VisualEffect> hitFx;
  // Read now, while the target may still be reachable; if it is gone, the search runs for None.
  // The first matching entry wins, and with no match the beam plays without a spark.
  const EntityType type = t != nullptr ? t->EntityType() : EntityType::None;
  for (const auto& fx : skill.HitVfxPrefabs)
    if (const VisualEffect* p = fx.Get(); p != nullptr && p->EntityType == type) {
      hitFx = fx;
      break;
    }
  // The spark lands on the target only while it is still in the life that was struck.
  beam->Strike(source, target, [hitFx, struck] {
    if (!hitFx || !IsAlive(struck)) return;
    SpawnEffectUnder(hitFx.Get(), struck.Get()->Transform());
  });
}
