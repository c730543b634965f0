// The shipped heroes: every hero template of the hero tables strikes with a hero attacker
// carrying its own skill, whose effect templates resolve inside each spawned copy; the default
// hero's punch shows its effect on a hit.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

#include "data/config/ConfigHolder.h"
#include "engine/core/GameObject.h"
#include "framework/core/PoolSystem.h"
#include "gameplay/CampaignItemsWorld.h"
#include "gameplay/collision/CombatDoubles.h"
#include "gameplay/components/HeroAttackComponent.h"
#include "gameplay/map/TemplateLibrary.h"
#include "gameplay/skills/ChainLightningSkill.h"
#include "gameplay/skills/ChainsawChopSkill.h"
#include "gameplay/skills/DeadlyTornadoSkill.h"
#include "gameplay/skills/HeroSkillSystem.h"
#include "gameplay/skills/PoisonNovaSkill.h"
#include "gameplay/skills/SuperPunchSkill.h"
#include "gameplay/skills/TripleSlashSkill.h"
#include "gameplay/skills/WomenFavoriteSlap.h"
#include "gameplay/wheel/HeroUnit.h"

namespace {

// The effect templates a skill names, with a name for each; all must resolve.
std::vector<std::pair<std::string, const eng::Component*>> Prefabs(const IHeroSkill* s) {
  // Null templates stay in the list beside their label, so the caller can report which one failed
  // to resolve. A skill class without a branch below gives an empty list, and then the caller's
  // loop checks nothing for it.
  std::vector<std::pair<std::string, const eng::Component*>> out;
  if (auto* c = dynamic_cast<const ChainLightningSkill*>(s)) {
    out.emplace_back("beam", c->BeamVfxPrefab.Get());
    // Every spark shares one label, and an empty list of sparks adds no entry.
    for (const auto& fx : c->HitVfxPrefabs) out.emplace_back("spark", fx.Get());
  } else if (auto* t = dynamic_cast<const TripleSlashSkill*>(s)) {
    out.emplace_back("slash", t->VfxPrefab.Get());
  } else if (auto* p = dynamic_cast<const SuperPunchSkill*>(s)) {
    out.emplace_back("punch", p->VfxPrefab.Get());
  } else if (auto* n = dynamic_cast<const PoisonNovaSkill*>(s)) {
    out.emplace_back("nova", n->NovaActiveVfxPrefab.Get());
  } else if (auto* w = dynamic_cast<const WomenFavoriteSlap*>(s)) {
    out.emplace_back("hit", w->HitVfxName.Get());
    out.emplace_back("cash", w->CashPrefab.Get());
    out.emplace_back("gem", w->GemPrefab.Get());
  } else if (auto* d = dynamic_cast<const DeadlyTornadoSkill*>(s)) {
    out.emplace_back("wind wall", d->WindWallPrefab.Get());
    out.emplace_back("vortex", d->VortexPrefab.Get());
    out.emplace_back("projectile", d->ProjectilePrefab.Get());
  } else if (auto* k = dynamic_cast<const ChainsawChopSkill*>(s)) {
    out.emplace_back("impact", k->ImpactVfxPrefab.Get());
    out.emplace_back("bleed", k->BleedVfxPrefab.Get());
  }
  return out;
}

// Climbs the parent chain from the component's own transform, so a component sitting on the root
// itself counts as under it. The component must not be null; the caller asserts that first.
bool Under(const eng::Component* c, const eng::GameObject* root) {
  for (const eng::Transform* t = c->transform(); t != nullptr; t = t->parent())
    if (t == root->transform()) return true;
  return false;
}

class HeroTemplatesTest : public CampaignItemsWorld {};

TEST_F(HeroTemplatesTest, EveryHeroOfTheTablesCarriesItsOwnSkill) {
  ConfigHolder* holder = ConfigHolder::Instance();
  ASSERT_NE(holder, nullptr);
  // A set, because the same hero may be listed in several eras or timelines and should be checked
  // once.
  std::set<std::string> addresses;
  for (const auto& timeline : holder->CampaignConfigSO->Timelines)
    for (const auto& era : timeline->Eras)
      if (era && era->HeroList)
        for (const HeroTuple& h : era->HeroList->HeroList) addresses.insert(h.HeroData.Prefab.Address);
  // An exact count: a hero with a new address in the tables changes this number, and the count of
  // skill kinds at the end of the test has to match it.
  ASSERT_EQ(addresses.size(), 7u);
  std::set<std::string> kinds;
  for (const std::string& address : addresses) {
    SCOPED_TRACE(address);
    std::string error;
    HeroUnit* tmpl = TemplateLibrary::Instance()->Get<HeroUnit>(address, &error);
    ASSERT_NE(tmpl, nullptr) << error;
    // The checks run on a spawned copy, not on the template. A reference still pointing into the
    // template would climb to the template's root, never meet the copy's, and fail the check
    // below.
    HeroUnit* hero = Pools::PoolSystem::Spawn(tmpl, eng::Vector3(0.f), eng::kIdentityRotation);
    auto* attack = hero->gameObject()->GetComponent<HeroAttackComponent>();
    ASSERT_NE(attack, nullptr);
    ASSERT_NE(attack->skill, nullptr);
    const IHeroSkill& skill = *attack->skill;
    // Through the reference, typeid yields the concrete skill class, so two heroes sharing a class
    // add only one entry.
    kinds.insert(typeid(skill).name());
    for (const auto& [what, prefab] : Prefabs(attack->skill.get())) {
      ASSERT_NE(prefab, nullptr) << what;
      EXPECT_TRUE(Under(prefab, hero->gameObject())) << what << " points outside the copy";
      // Reads the object's own flag, so the effect must be switched off itself, whatever the state
      // of the hero above it.
      EXPECT_FALSE(prefab->gameObject()->activeSelf()) << what;
    }
  }
  // Seven addresses and seven classes together mean that no two heroes share a skill class.
  EXPECT_EQ(kinds.size(), 7u);  // one hero a skill
}

TEST_F(HeroTemplatesTest, DefaultHeroPunchShowsItsEffectOnAHit) {
  std::string error;
  HeroUnit* tmpl = TemplateLibrary::Instance()->Get<HeroUnit>("templates/heroes/Punch", &error);
  ASSERT_NE(tmpl, nullptr) << error;
  HeroUnit* hero = Pools::PoolSystem::Spawn(tmpl, eng::Vector3(0.f), eng::kIdentityRotation);
  auto* attack = hero->gameObject()->GetComponent<HeroAttackComponent>();
  ASSERT_NE(attack, nullptr);
  // The cast gives null for any other skill class, so the next assertion also pins which skill
  // this hero carries.
  auto* punch = dynamic_cast<SuperPunchSkill*>(attack->skill.get());
  ASSERT_NE(punch, nullptr);
  eng::GameObject* go = eng::GameObject::Create("Tower");
  go->transform()->SetPosition({0.f, 0.f, 6.f});
  combat_test::TestTarget* target = go->AddComponent<combat_test::TestTarget>().Get();
  // Emptied just before the strike, so the count below holds only what this call writes.
  combat_test::Journal().clear();
  // Calls the success handler directly, with the hero at the origin facing +z and the target six
  // units ahead. No frame is stepped afterwards, so the hit, the effect and the cast count must
  // all be there when the call returns.
  attack->OnUseSkillSucceed(target, {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
  EXPECT_EQ(combat_test::Journal().size(), 1u);  // the punch itself
  // Counted by the template inside this hero's copy, the one its skill refers to.
  EXPECT_EQ(Pools::PoolSystem::GetCount(punch->VfxPrefab.Get()), 1);
  // An absolute value, so the test relies on this counter standing at zero before the strike.
  EXPECT_EQ(HeroSkillSystem::Instance()->Stats().Casts[static_cast<std::size_t>(HeroSkillKind::SuperPunch)], 1);
}

}  // namespace
