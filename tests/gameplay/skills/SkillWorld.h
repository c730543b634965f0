#pragma once
// A headless world for the hero skills: targets that write every hit they take into one
// journal (who, damage, multiplier, frame), a hero attacker carrying the skill under test,
// pooled effect templates, and the collision system the chain lightning reads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/collision/CombatDoubles.h"
#include "gameplay/components/BaseComponent.h"
#include "gameplay/components/HeroAttackComponent.h"
#include "gameplay/components/IHitable.h"
#include "gameplay/effects/VisualEffect.h"
#include "gameplay/skills/HeroSkillSystem.h"
#include "support/HeadlessWorld.h"

namespace skill_test {

struct HitRecord {
  std::string who;
  int damage = 0;
  int fatal = 0;
  long frame = 0;
};

inline std::vector<HitRecord>& Hits() {
  static std::vector<HitRecord> h;
  return h;
}

// The combat tests' target, journaling into Hits and active while its object is (a pooled
// target is inactive while it waits in its pool).
class SkillTarget : public combat_test::TestTarget {
 public:
  bool dieOnHit = false;  // deactivates itself when struck, as a destroyed item leaves play

  static void Fields(eng::FieldTable<SkillTarget>& t) { t.Base<BaseComponent>(); }

  bool IsActive() const override { return gameObject()->activeInHierarchy(); }
  void OnHit(IAttacker* source) override {
    Hits().push_back({label, source ? source->Damage() : -1, source ? source->Fatal() : -1,
                      static_cast<long>(eng::Time::frameCount())});
    if (dieOnHit) gameObject()->SetActive(false);
  }
};

class SkillWorld : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    GameplayTypes::Register();
    eng::RegisterComponent<SkillTarget>("SkillTestTarget");
    Hits().clear();
    collision = CollisionSystem::Instance();
    system = HeroSkillSystem::Instance();
    eng::GameObject* go = eng::GameObject::Create("Hero");
    hero = go->AddComponent<HeroAttackComponent>();
    hero->damage = 10;
    hero->targetMask = EntityTypeBit(::EntityType::Enemy) | EntityTypeBit(::EntityType::ResourceTower) |
                       EntityTypeBit(::EntityType::Obstacle) | EntityTypeBit(::EntityType::Currency) |
                       EntityTypeBit(::EntityType::CapacityGate) | EntityTypeBit(::EntityType::GateNewEra);
  }
  void TearDown() override {
    Hits().clear();
    HeadlessWorld::TearDown();
  }

  SkillTarget* Target(const std::string& label, float x, float z, bool registered = true,
                      ::EntityType category = ::EntityType::Enemy) {
    eng::GameObject* go = eng::GameObject::Create(label);
    go->transform()->SetPosition({x, 0.f, z});
    SkillTarget* t = go->AddComponent<SkillTarget>();
    t->label = label;
    t->category = category;
    if (registered) collision->AddTarget(t, t->transform());
    return t;
  }
  // An inactive template of a pooled target; its copies are spawned and despawned by the pool.
  SkillTarget* TargetTemplate(const std::string& label) {
    eng::GameObject* go = eng::GameObject::Create(label);
    go->SetActive(false);
    SkillTarget* t = go->AddComponent<SkillTarget>();
    t->label = label;
    return t;
  }
  // An effect that stays until told otherwise unless it has a lifetime.
  VisualEffect* EffectTemplate(const std::string& name, float lifetime = 0.f,
                               ::EntityType category = ::EntityType::None) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->SetActive(false);
    VisualEffect* fx = go->AddComponent<VisualEffect>();
    fx->autoDestroy = lifetime > 0.f;
    fx->waitForDestroy = lifetime;
    fx->EntityType = category;
    return fx;
  }
  // Copies of a template out of their pool now.
  static int Out(const eng::Component* tmpl) { return Pools::PoolSystem::GetCount(tmpl); }

  template <typename S>
  std::shared_ptr<S> Give() {
    auto s = std::make_shared<S>();
    hero->skill = s;
    return s;
  }
  void Cast(IHitable* target, eng::Vector3 heroPosition = {0.f, 0.f, 0.f},
            eng::Vector3 heroForward = {0.f, 0.f, 1.f}) {
    hero->OnUseSkillSucceed(target, heroPosition, heroForward);
  }
  static std::vector<std::string> Who() {
    std::vector<std::string> w;
    for (const auto& h : Hits()) w.push_back(h.who);
    return w;
  }
  static long Frame() { return static_cast<long>(eng::Time::frameCount()); }
  // Hit frames relative to the first hit.
  static std::vector<long> RelativeFrames() {
    std::vector<long> f;
    for (const auto& h : Hits()) f.push_back(h.frame - Hits().front().frame);
    return f;
  }

  CollisionSystem* collision = nullptr;
  HeroSkillSystem* system = nullptr;
  HeroAttackComponent* hero = nullptr;
};

}  // namespace skill_test
