// The components in the real collision and combat systems: a released unit's mover, attacker
// and jumper against road items' hit and health components.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/collision/CombatSystem.h"
#include "gameplay/components/AttackComponent.h"
#include "gameplay/components/HealthComponent.h"
#include "gameplay/components/HitComponent.h"
#include "gameplay/components/JumpComponent.h"
#include "gameplay/components/MovementComponent.h"
#include "support/HeadlessWorld.h"

namespace {

class ComponentsInCombatTest : public testing_support::HeadlessWorld {
 protected:
  template <typename T>
  T* Add(eng::GameObject* go, PoolEntity* owner) {
    T* c = go->AddComponent<T>();
    c->poolEntity = owner;
    return c;
  }
  // A road item in lane x, `z` up the road, that reports hits and loses health on them.
  HitComponent* Item(EntityType type, float x, float z, const std::string& label) {
    eng::GameObject* go = eng::GameObject::Create(label);
    go->transform()->SetPosition({x, 0.f, z});
    PoolEntity* owner = go->AddComponent<PoolEntity>();
    owner->EntityType = type;
    HitComponent* hit = Add<HitComponent>(go, owner);
    hit->colliderSize = {2.f, 2.f, 2.f};
    HealthComponent* health = Add<HealthComponent>(go, owner);
    hit->Initialize();
    health->Initialize();
    hit->OnHitComplete().Subscribe(go, [this, health, label](IAttacker* source) {
      health->TakeDamage(source);
      journal.push_back(label + " hit, health " + std::to_string(health->GetCurrentHealth()));
    });
    CollisionSystem::Register(hit, hit->Transform());
    return hit;
  }
  // A unit released in lane x, facing up the road at one unit a frame.
  void Release(EntityType type, float x, const std::string& label) {
    eng::GameObject* go = eng::GameObject::Create(label);
    go->transform()->SetPosition({x, 0.f, 0.f});
    PoolEntity* owner = go->AddComponent<PoolEntity>();
    owner->EntityType = type;
    auto* mover = Add<MovementComponent>(go, owner);
    mover->moveVariable = std::make_shared<MoveVariable>();
    mover->moveVariable->Speed = 60.f;
    mover->moveVariable->MaxDistance = 6.f;
    auto* attacker = Add<AttackComponent>(go, owner);
    attacker->targetMask = EntityTypeBit(EntityType::Obstacle) | EntityTypeBit(EntityType::SpeedBoard);
    attacker->Setup(30);
    auto* jumper = Add<JumpComponent>(go, owner);
    jumper->jumpTargets = {EntityType::SpeedBoard};
    for (IComponent* c : std::initializer_list<IComponent*>{mover, attacker, jumper}) c->Initialize();
    attacker->OnAttackComplete().Subscribe(go, [this, label](IHitable* t) {
      journal.push_back(label + " struck " + (t ? t->Transform()->gameObject()->name() : "?"));
    });
    jumper->OnJumperComplete().Subscribe(go, [this, label](IHitable*) { journal.push_back(label + " jumped"); });
    mover->OnMovementComplete().Subscribe(go, [this, label] { journal.push_back(label + " reached its range"); });
    CapabilityPack pack;
    pack.Mover.Reset(mover);
    pack.Attacker.Reset(attacker);
    pack.Jumper.Reset(jumper);
    CombatSystem::Register(go->transform(), pack, pack.Flags());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Step();
      CollisionSystem::Instance()->ManualUpdate();
      CombatSystem::Instance()->ManualUpdate();
    }
  }
  std::vector<std::string> journal;
};

TEST_F(ComponentsInCombatTest, UnitsStrikeJumpOrRunOutAsTheirComponentsSay) {
  Item(EntityType::SpeedBoard, 0.f, 3.f, "board");
  Item(EntityType::Obstacle, 10.f, 3.f, "wall");
  Item(EntityType::Obstacle, 30.f, 3.f, "gate");
  Item(EntityType::Enemy, 40.f, 3.f, "enemy");  // not in the attacker's mask
  Release(EntityType::Character, 0.f, "soldier A");
  Release(EntityType::Character, 10.f, "soldier B");
  Release(EntityType::Hero, 30.f, "hero");
  Release(EntityType::Character, 40.f, "soldier C");
  Frames(12);
  // A jumper keeps flying and jumps again while the board stays its nearest target.
  std::vector<std::string> rest;
  int jumps = 0;
  for (const std::string& e : journal) {
    if (e == "soldier A jumped")
      ++jumps;
    else
      rest.push_back(e);
  }
  EXPECT_GT(jumps, 1);
  EXPECT_EQ(journal.front(), "soldier A jumped");
  // A soldier's strike is the owner's business (no hit reaction); a hero's hit the target takes.
  EXPECT_EQ(rest, (std::vector<std::string>{"soldier B struck wall", "hero struck gate", "gate hit, health 70",
                                            "soldier A reached its range", "soldier C reached its range"}));
}

}  // namespace
