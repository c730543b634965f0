// The skills that strike at once: triple slash, super punch and slap.
#include <algorithm>

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/core/PoolExtensions.h"
#include "framework/core/RandomHelpers.h"
#include "gameplay/skills/HeroSkillSystem.h"
#include "gameplay/skills/SuperPunchSkill.h"
#include "gameplay/skills/TripleSlashSkill.h"
#include "gameplay/skills/WomenFavoriteSlap.h"

// The first slash lands at once and the other two each wait TripleSlashDelay. Arguments come by
// value because the routine goes on after UseSkill has returned; the shared skill keeps its
// settings readable across the waits.
eng::Task<void> HeroSkillSystem::HandleTripleSlash(Caster caster, InterfaceRef<IHitable> target,
                                                   std::shared_ptr<const TripleSlashSkill> skill,
                                                   eng::CancellationToken token) {
  const VirtualAttacker slash = caster.With(caster.Damage(), 1);
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      auto wait = eng::Delay(skill->TripleSlashDelay, token);
      co_await wait;
    }
    // This skips one slash and not the rest: the loop still waits and tests again before the next.
    if (!IsAlive(target)) continue;
    // Hit hands out a mutable pointer, so each slash gets its own copy and nothing written to one
    // carries into the next.
    VirtualAttacker copy = slash;
    Hit(target.Get(), &copy);
    if (i == 0) PlaySound(skill->SfxName);
  }
}

void HeroSkillSystem::HandleSuperPunch(const Caster& caster, IHitable* hitTarget, const SuperPunchSkill& skill) {
  std::vector<RandomHelpers::WeightedItem<int>> entries;
  // In each pair x is the damage multiplier, cut to a whole number, and y is its weight in the
  // draw.
  entries.emplace_back(static_cast<int>(skill.FatalPercent1.x), skill.FatalPercent1.y);
  entries.emplace_back(static_cast<int>(skill.FatalPercent2.x), skill.FatalPercent2.y);
  entries.emplace_back(static_cast<int>(skill.FatalPercent3.x), skill.FatalPercent3.y);
  const int m = RandomHelpers::WeightedRandom(entries);
  // The drawn multiplier goes in twice, into the damage and as the fatal value: a hero damage of
  // 40 with m = 3 gives damage 120 and fatal 3.
  VirtualAttacker punch = caster.With(m * caster.Damage(), m);
  Hit(hitTarget, &punch);

  const InterfaceRef<IHitable> target(hitTarget);
  // Tested after the hit, so a punch that kills leaves no sound, effect or record.
  if (!IsAlive(target)) return;
  const std::optional<TargetKey> key = KeyOf(hitTarget);
  if (!key) return;
  if (auto it = punchEffectByTarget.find(*key); it != punchEffectByTarget.end()) {
    // While the earlier effect still shows, a further punch deals its damage but adds no second
    // sound or effect.
    if (IsLive(it->second.effect)) return;
    punchEffectByTarget.erase(it);
  }
  PlaySound(skill.SfxName);
  VisualEffect* fx = SpawnEffect(skill.VfxPrefab.Get(), hitTarget->Position());
  if (fx == nullptr) return;
  PunchRecord record;
  record.target = target;
  record.effect = fx;
  punchEffectByTarget[*key] = record;
  eng::Task<void> t = eng::StartTask(this, WatchPunch(*key, target, record.effect, RunToken()));
  (void)t;
}

eng::Task<void> HeroSkillSystem::WatchPunch(TargetKey key, InterfaceRef<IHitable> target, eng::Ref<VisualEffect> effect,
                                            eng::CancellationToken token) {
  while (IsLive(effect) && IsAlive(target)) {
    auto wait = eng::NextFrame(token);
    co_await wait;
  }
  auto it = punchEffectByTarget.find(key);
  // A later punch may have put a new effect under the same key, so the record goes only if it
  // still holds the effect watched here.
  if (it != punchEffectByTarget.end() && it->second.effect.Is(effect)) punchEffectByTarget.erase(it);
}

void HeroSkillSystem::HandleWomenFavoriteSlap(const Caster& caster, IHitable* hitTarget, const WomenFavoriteSlap& skill) {
  VirtualAttacker slap = caster.With(caster.Damage(), 1);
  Hit(hitTarget, &slap);
  const InterfaceRef<IHitable> target(hitTarget);
  // Only a target that outlives the slap drops currency, plays the sound and shows the effect.
  if (!IsAlive(target)) return;
  const eng::Vector3 position = hitTarget->Position();
  DropCurrency(skill, caster.Damage(), position);
  PlaySound(skill.HitSfxName);
  SpawnEffect(skill.HitVfxName.Get(), position);
}

void HeroSkillSystem::DropCurrency(const WomenFavoriteSlap& skill, std::int32_t heroDamage, eng::Vector3 position) {
  const Item_Curency* cashPrefab = skill.CashPrefab.Get();
  if (cashPrefab == nullptr) return;
  const eng::Vector3 above = position + eng::Vec3::up * 5.f;
  const int n = eng::Random::Range(1, 3);
  for (int i = 0; i < n; ++i) {
    Item_Curency* cash = Pools::PoolExtensions::Spawn(cashPrefab, position, eng::kIdentityRotation);
    if (cash == nullptr) continue;
    // Whole-number division drops the remainder: damage 25 over 2 pieces gives 12 each. The share
    // of a piece that fails to spawn is not passed on to the others.
    cash->GemGainPerPiece = heroDamage / n;
    cash->Active(position, above);
  }
  const Item_Curency* gemPrefab = skill.GemPrefab.Get();
  if (gemPrefab == nullptr) return;
  // The rate is a percentage, so a setting of 250 counts as 100 and a negative one as 0.
  const float rate = static_cast<float>(std::clamp(skill.GemDropRate, 0, 100));
  if (!RandomHelpers::RandomBool(rate)) return;
  Item_Curency* gem = Pools::PoolExtensions::Spawn(gemPrefab, position, eng::kIdentityRotation);
  if (gem == nullptr) return;
  gem->GemGainPerPiece = skill.GemValue;
  gem->Active(position, above);
}
