// The capability components: event resets, health's order of reactions, collider shapes,
// jump masks, the shared move variable and the value attacker of skills.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "engine/core/GameObject.h"
#include "engine/math/QuaternionMath.h"
#include "engine/reflect/Template.h"
#include "gameplay/GameplayAssetsWorld.h"
#include "gameplay/components/AttackComponent.h"
#include "gameplay/components/HealthComponent.h"
#include "gameplay/components/HitComponent.h"
#include "gameplay/components/JumpComponent.h"
#include "gameplay/components/MovementComponent.h"
#include "gameplay/components/VirtualAttacker.h"
#include "support/HeadlessWorld.h"

namespace {

class EntityComponentsTest : public testing_support::HeadlessWorld {
 protected:
  // An entity of the category with one component of type T.
  template <typename T>
  T* Make(EntityType type = EntityType::Obstacle) {
    eng::GameObject* go = eng::GameObject::Create("Entity");
    PoolEntity* owner = go->AddComponent<PoolEntity>();
    owner->EntityType = type;
    T* c = go->AddComponent<T>();
    // Set by hand because no template links the component to its entity here. The category the
    // component reports comes from this owner.
    c->poolEntity = owner;
    return c;
  }
};

// Initialize resets the event, so code that wants to hear from a component must subscribe after
// it. Otherwise a reused entity would still call the listeners of its previous life.
TEST_F(EntityComponentsTest, InitializeDropsSubscriptionsMadeBeforeIt) {
  std::vector<std::string> heard;
  auto* attack = Make<AttackComponent>();
  auto* jump = Make<JumpComponent>();
  auto* move = Make<MovementComponent>();
  // The three components have differently typed events, so each case wraps its steps in closures
  // and a single loop can check the same sequence for all.
  struct Case {
    const char* name;
    std::function<void()> subscribe, initialize, raise;
  };
  const Case cases[] = {
      {"attack", [&] { attack->OnAttackComplete().Subscribe([&](IHitable*) { heard.push_back("attack"); }); },
       [&] { attack->Initialize(); }, [&] { attack->OnAttackSucceed(nullptr); }},
      {"jump", [&] { jump->OnJumperComplete().Subscribe([&](IHitable*) { heard.push_back("jump"); }); },
       [&] { jump->Initialize(); }, [&] { jump->OnJumpSucceed(nullptr); }},
      {"move", [&] { move->OnMovementComplete().Subscribe([&] { heard.push_back("move"); }); },
       [&] { move->Initialize(); }, [&] { move->OnMovementFinished(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    c.subscribe();
    c.initialize();
    c.raise();  // the empty handler only
    EXPECT_TRUE(heard.empty());
    // The same handler subscribed after the reset is heard exactly once, which shows that the
    // event itself still works and only the early subscription was lost.
    c.subscribe();
    c.raise();
    EXPECT_EQ(heard, std::vector<std::string>{c.name});
  }
}

// Listeners depend on this order, so each reaction writes to one journal and the whole sequence is
// compared.
TEST_F(EntityComponentsTest, TakeDamageReactsInItsOrder) {
  struct Case {
    const char* name;
    int hp;
    bool immortal;
    int damage;
    std::vector<std::string> journal;
    int after;
  };
  // With 20 health and 50 damage the result is clamped to 0 rather than -30, yet the damage event
  // still carries the full 50. An immortal target goes through the same reports with its health
  // unchanged and without the death call.
  const Case cases[] = {
      {"a hit", 100, false, 30, {"damaged", "health 70/100", "damage 30", "data 70/100"}, 70},
      {"a lethal hit stops at 0 and dies before the health change", 20, false, 50,
       {"damaged", "die", "health 0/100", "damage 50", "data 0/100"}, 0},
      {"immortal: unchanged and never dies, still reports", 20, true, 50,
       {"damaged", "health 20/100", "damage 50", "data 20/100"}, 20},
      {"dead already: nothing", 0, false, 10, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* health = Make<HealthComponent>();
    health->Initialize();
    // Must follow Initialize, which refills health to the maximum of 100 and would overwrite the
    // value of the case.
    health->currentHp = c.hp;
    health->IsImmortal = c.immortal;
    std::vector<std::string> journal;
    health->OnTakeDamaged = [&](IAttacker*) { journal.push_back("damaged"); };
    health->OnDie.Add([&] { journal.push_back("die"); });
    health->OnHealthChange().Subscribe(
        [&](int cur, int max) { journal.push_back("health " + std::to_string(cur) + "/" + std::to_string(max)); });
    health->OnTakeDamage.Add([&](int d) { journal.push_back("damage " + std::to_string(d)); });
    health->OnChangeHealthData.Add(
        [&](int cur, int max) { journal.push_back("data " + std::to_string(cur) + "/" + std::to_string(max)); });
    VirtualAttacker attacker;
    attacker.Setup(c.damage);
    health->TakeDamage(&attacker);
    EXPECT_EQ(journal, c.journal);
    EXPECT_EQ(health->GetCurrentHealth(), c.after);
    // Dead means health below 1, with no separate flag: the immortal target at 20 is alive, and
    // the one that began at 0 counts as dead.
    EXPECT_EQ(health->IsDead(), c.after < 1);
  }
}

TEST_F(EntityComponentsTest, HealthRefillsAtInitializeAndWithANewMaximum) {
  auto* health = Make<HealthComponent>();
  EXPECT_TRUE(health->IsDead());  // empty until initialised
  health->Initialize();
  EXPECT_EQ(health->GetCurrentHealth(), 100);
  // A new maximum also refills the current health, here from 100 down to 40, so current never
  // exceeds maximum.
  health->SetMaxHP(40);
  EXPECT_EQ(health->GetCurrentHealth(), 40);
  EXPECT_EQ(health->GetMaxHealth(), 40);
  health->TakeDamage(nullptr);  // no attacker: a hit of no damage
  EXPECT_EQ(health->GetCurrentHealth(), 40);
}

TEST_F(EntityComponentsTest, ColliderDataHalvesTheExtentsPerShape) {
  struct Case {
    ShapeType shape;
    eng::Vector3 extents;
    ShapeType type;
    eng::Vector3 size;
    float offset;
  };
  // The sphere takes its radius from x alone: extents of 2, 5 and 7 give 1, and y and z are
  // ignored. The cylinder halves x and y, and the box halves all three. Offset is not halved: the
  // box reports its full z of 6 and the sphere its full x of 2.
  const Case cases[] = {
      {ShapeType::Sphere, {2, 5, 7}, ShapeType::Sphere, {1, 1, 0}, 2},
      {ShapeType::Cylinder, {2, 4, 6}, ShapeType::Cylinder, {1, 2, 0}, 2},
      {ShapeType::Box, {2, 4, 6}, ShapeType::Box, {1, 2, 3}, 6},
      {static_cast<ShapeType>(9), {2, 4, 6}, ShapeType::Box, {1, 2, 3}, 6},  // unknown values read as boxes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    auto* hit = Make<HitComponent>(EntityType::Boss);
    hit->shapeType = c.shape;
    hit->colliderSize = c.extents;
    const ColliderData d = hit->GetColliderData();
    EXPECT_EQ(d.Type, c.type);
    EXPECT_EQ(d.Size, c.size);
    EXPECT_FLOAT_EQ(d.Offset, c.offset);
    // The bit comes from the owning entity's category, Boss, and does not vary with the shape.
    EXPECT_EQ(d.CategoryBits, 0x4000000u);
  }
}

TEST_F(EntityComponentsTest, HitTargetIsActiveInPlayAndHitWhereItsCasterIs) {
  auto* hit = Make<HitComponent>();
  // A target counts as active only between Initialize and Dispose, so an item waiting for reuse
  // cannot be hit.
  EXPECT_FALSE(hit->IsActive());
  hit->Initialize();
  EXPECT_TRUE(hit->IsActive());
  hit->transform()->SetPosition({1, 0, 4});
  EXPECT_EQ(hit->Position(), eng::Vector3(1, 0, 4));

  eng::GameObject* blade = eng::GameObject::Create("Blade", hit->transform());
  // The blade is a child at local z 2 of an item at z 4, so its world position is z 6. The
  // difference tells which transform the hit position was read from.
  blade->transform()->SetLocalPosition({0, 0, 2});
  hit->isCustomCaster = true;
  hit->hitTransform = blade->transform();
  EXPECT_EQ(hit->Transform(), blade->transform());
  EXPECT_EQ(hit->Position(), eng::Vector3(1, 0, 6));
  eng::Object::DestroyImmediate(blade);
  EXPECT_EQ(hit->Transform(), hit->transform());  // a lost caster falls back to the item

  IAttacker* heard = nullptr;
  VirtualAttacker attacker;
  hit->OnHitComplete().Subscribe([&](IAttacker* a) { heard = a; });
  hit->OnHit(&attacker);
  // The handler receives the very attacker passed in, so it can read damage and style from it.
  EXPECT_EQ(heard, &attacker);
  hit->Dispose();
  EXPECT_FALSE(hit->IsActive());
}

TEST_F(EntityComponentsTest, JumpMaskHoldsOneBitPerListedCategory) {
  auto* jump = Make<JumpComponent>();
  jump->jumpTargets = {EntityType::None, EntityType::Obstacle, EntityType::All, EntityType::Pet,
                       static_cast<EntityType>(40)};
  // Obstacle gives bit 14 and Pet bit 28. None and All add nothing, and neither does 40, although
  // its low five bits would make bit 8.
  EXPECT_EQ(jump->GetTargetMask(), (1u << 14) | (1u << 28));
  jump->Initialize();
  EXPECT_EQ(jump->TargetMask(), (1u << 14) | (1u << 28));

  jump->jumpTargets = {EntityType::Enemy};
  // Initialize derives the mask only when there is none yet, so changing the list afterwards has
  // no effect by itself.
  jump->Initialize();  // a mask already set is kept
  EXPECT_EQ(jump->TargetMask(), (1u << 14) | (1u << 28));
  // OnValidate derives the mask afresh whatever it held: Enemy alone gives 1 << 4, or 0x10.
  jump->OnValidate();
  EXPECT_EQ(jump->TargetMask(), 0x10u);
}

TEST_F(EntityComponentsTest, MoverTakesTheUnitsMoveVariableWhenItHasNone) {
  auto* move = Make<MovementComponent>();
  // A turn of 90 degrees about the vertical axis takes forward from +z to +x, so the direction
  // below can only come from the transform.
  move->transform()->SetRotation(eng::Quat::Euler(0, 90, 0));
  move->Initialize();
  auto shared = ConfigHolder::Instance()->GamePlayVariable->CharacterVariable->MoveVariable;
  ASSERT_TRUE(shared);
  // The mover holds the same object as the configuration, not a copy, so the later changes to
  // speed and range are seen at once by every unit that uses it.
  EXPECT_EQ(move->moveVariable, shared);
  shared->Speed = 12.f;
  shared->MaxDistance = 33.f;
  EXPECT_FLOAT_EQ(move->Speed(), 12.f);
  EXPECT_FLOAT_EQ(move->MaxDistance(), 33.f);
  const eng::Vector3 dir = move->MoveDirection();
  EXPECT_NEAR(dir.x, 1.f, 1e-5f);
  EXPECT_NEAR(dir.z, 0.f, 1e-5f);

  auto* own = Make<MovementComponent>();
  own->moveVariable = std::make_shared<MoveVariable>();
  own->moveVariable->Speed = 3.f;
  // A variable assigned beforehand survives Initialize; the shared one is only a fallback for
  // null.
  own->Initialize();
  EXPECT_FLOAT_EQ(own->Speed(), 3.f);
}

TEST_F(EntityComponentsTest, AttackersReportTheirStats) {
  auto* attack = Make<AttackComponent>(EntityType::Character);
  attack->Setup(75);
  EXPECT_EQ(attack->Damage(), 75);
  EXPECT_EQ(attack->Fatal(), 1);
  EXPECT_EQ(attack->EntityType(), EntityType::Character);
  EXPECT_EQ(attack->Size(), eng::Vector2(1, 1));
  // The style is handed out as a pointer into the component, so it stays valid only as long as the
  // component does.
  EXPECT_EQ(attack->HitTextStyle(), &attack->hitTextStyle);
  EXPECT_STREQ(AttackComponent::TargetMaskPropertyName(), "targetMask");

  VirtualAttacker skill;
  skill.damage = 9;
  skill.fatal = 3;
  skill.entityType = EntityType::Hero;
  skill.hitTextStyle = attack->HitTextStyle();
  // Damage and fatal are copied by value, so giving the copy 4 damage leaves the original at 9.
  // The text style is a pointer, and both attackers go on referring to the same one.
  VirtualAttacker copy = skill;  // each hit hands the target a copy
  copy.Setup(4);
  EXPECT_EQ(skill.Damage(), 9);
  EXPECT_EQ(copy.Damage(), 4);
  EXPECT_EQ(copy.Fatal(), 3);
  EXPECT_EQ(copy.Size(), eng::Vector2(0, 0));
  EXPECT_EQ(copy.HitTextStyle(), &attack->hitTextStyle);
}

class EntityComponentTemplateTest : public GameplayAssetsWorld {};

TEST_F(EntityComponentTemplateTest, TemplatesSetTheComponentsAndDeriveTheJumpMask) {
  auto t = eng::Template::Load("units/Soldier");
  ASSERT_NE(t, nullptr);
  eng::GameObject* go = eng::Instantiate(*t);
  ASSERT_NE(go, nullptr);
  // The clone goes through the same checks as the first unit, so a field that loads but is lost in
  // copying fails here.
  eng::GameObject* clone = eng::Instantiate(go);
  for (eng::GameObject* unit : {go, clone}) {
    auto* attack = unit->GetComponent<AttackComponent>();
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->Damage(), 12);
    EXPECT_EQ(attack->Size(), eng::Vector2(0.5f, 1.5f));
    // 16400 is 16384 + 16, which is bit 14 for Obstacle and bit 4 for Enemy.
    EXPECT_EQ(attack->TargetMask(), 16400u);
    EXPECT_EQ(attack->EntityType(), EntityType::Character);
    ASSERT_NE(attack->HitTextStyle(), nullptr);
    EXPECT_FLOAT_EQ(attack->HitTextStyle()->FontSize, 6.f);
    EXPECT_TRUE(attack->EnableStyle());
    // Derived when the template loads: Obstacle and Pet, nothing for All.
    EXPECT_EQ(unit->GetComponent<JumpComponent>()->TargetMask(), (1u << 14) | (1u << 28));
    const ColliderData d = unit->GetComponent<HitComponent>()->GetColliderData();
    EXPECT_EQ(d.Type, ShapeType::Box);
    // These are half extents, so the box in the template measures 2 by 4 by 6.
    EXPECT_EQ(d.Size, eng::Vector3(1, 2, 3));
    EXPECT_EQ(d.CategoryBits, EntityTypeBit(EntityType::Character));
    EXPECT_EQ(unit->GetComponent<MovementComponent>()->moveVariable, nullptr);  // the shared one at Initialize
  }
}

}  // namespace
