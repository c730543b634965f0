/*
 * Supplies configurable targets, attackers, movers and jumpers whose queries are answered from
 * public fields, so a test sets up a case by assigning fields after AddComponent. Their callbacks
 * turn each call into a line of text built from the labels and append it through Note to the
 * vector that Journal returns. That vector outlives any one test, so a test has to clear it before
 * it compares. TestTarget::OnHit is defined below TestAttacker because it needs that complete
 * type.
 */
#pragma once
// Small capability components for the collision and combat tests: each writes what it is told
// into one shared journal, so a test compares the whole sequence of calls at once.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "gameplay/components/BaseComponent.h"
#include "gameplay/components/IAttacker.h"
#include "gameplay/components/IHeroAttacker.h"
#include "gameplay/components/IHitable.h"
#include "gameplay/components/IJumper.h"
#include "gameplay/components/IMover.h"

namespace combat_test {

// A local static in an inline function is one object for the whole program, whichever source files
// include this header. It has no lock, so the callbacks must not write to it from several threads
// at once.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}
inline void Note(const std::string& s) { Journal().push_back(s); }

class TestTarget : public BaseComponent, public virtual IHitable {
 public:
  std::string label = "target";
  bool active = true;
  ::EntityType category = ::EntityType::Enemy;
  ColliderData collider{ShapeType::Sphere, {0.5f, 0.5f, 0.f}, 0.f, 0u};

  ComponentEvent<IAttacker*>& OnHitComplete() override { return hit_; }
  bool IsActive() const override { return active; }
  eng::Transform* Transform() const override { return transform(); }
  eng::Vector3 Position() const override { return transform()->position(); }
  ::EntityType EntityType() const override { return category; }
  ColliderData GetColliderData() const override {
    // The bits are derived from category on each call, so a test may change category at any time;
    // CategoryBits set on the collider field is ignored.
    ColliderData c = collider;
    c.CategoryBits = EntityTypeBit(category);
    return c;
  }
  void OnHit(IAttacker* source) override;

 private:
  ComponentEvent<IAttacker*> hit_;
};

class TestAttacker : public BaseComponent, public virtual IAttacker {
 public:
  std::string label = "attacker";
  ::EntityType category = ::EntityType::Wheel;
  eng::Vector2 size{0.5f, 1.f};
  std::int32_t damage = 10;
  // The leading :: is needed because the member function EntityType hides the enum's name inside
  // the class.
  std::uint32_t mask = EntityTypeBit(::EntityType::Enemy);
  bool despawnOnHit = false;  // what a crowd unit does when it lands a blow

  ComponentEvent<IHitable*>& OnAttackComplete() override { return attack_; }
  ::EntityType EntityType() const override { return category; }
  eng::Vector2 Size() const override { return size; }
  std::int32_t Damage() const override { return damage; }
  std::int32_t Fatal() const override { return 1; }
  std::uint32_t TargetMask() const override { return mask; }
  void OnAttackSucceed(IHitable* target) override {
    // IHitable is a virtual base, so only dynamic_cast can get back to the concrete type. The
    // target has to be a TestTarget, since its label is read.
    Note(label + ".OnAttackSucceed(" + dynamic_cast<TestTarget*>(target)->label + ")");
    if (despawnOnHit) gameObject()->SetActive(false);
  }
  bool EnableStyle() const override { return false; }
  const ::HitTextStyle* HitTextStyle() const override { return nullptr; }
  void Setup(std::int32_t d) override { damage = d; }

 private:
  ComponentEvent<IHitable*> attack_;
};

// Adds just the skill callback; OnAttackSucceed is inherited, so both calls can appear in the
// journal for one blow.
class TestHeroAttacker : public TestAttacker, public virtual IHeroAttacker {
 public:
  void OnUseSkillSucceed(IHitable* target, eng::Vector3 position, eng::Vector3 forward) override {
    // Rounding keeps float noise out of the compared text: z 0.99998 is written as "z 1".
    Note(label + ".OnUseSkillSucceed(" + dynamic_cast<TestTarget*>(target)->label + ", z " +
         std::to_string(std::lround(position.z)) + ", dir z " + std::to_string(std::lround(forward.z)) + ")");
  }
};

inline void TestTarget::OnHit(IAttacker* source) {
  // The cast yields null for a null source and for an attacker of another class; both are written
  // as "none".
  const auto* a = dynamic_cast<TestAttacker*>(source);
  Note(label + ".OnHit(" + (a ? a->label : std::string("none")) + ")");
}

class TestMover : public BaseComponent, public virtual IMover {
 public:
  std::string label = "mover";
  float speed = 10.f;
  float maxDistance = 20.f;
  eng::Vector3 direction{0.f, 0.f, 1.f};

  ComponentEvent<>& OnMovementComplete() override { return moved_; }
  float Speed() const override { return speed; }
  eng::Vector3 MoveDirection() const override { return direction; }
  float MaxDistance() const override { return maxDistance; }
  void OnMovementFinished() override { Note(label + ".OnMovementFinished"); }

 private:
  ComponentEvent<> moved_;
};

class TestJumper : public BaseComponent, public virtual IJumper {
 public:
  std::string label = "jumper";
  // Names no category until a test sets it.
  std::uint32_t mask = 0;

  ComponentEvent<IHitable*>& OnJumperComplete() override { return jumped_; }
  std::uint32_t TargetMask() const override { return mask; }
  void OnJumpSucceed(IHitable* target) override {
    Note(label + ".OnJumpSucceed(" + dynamic_cast<TestTarget*>(target)->label + ")");
  }

 private:
  ComponentEvent<IHitable*> jumped_;
};

}  // namespace combat_test
