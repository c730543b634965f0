#pragma once
// The base of every pooled gameplay entity: its own transform and its category, with empty
// spawn and despawn hooks that subclasses extend (calling the base).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/IPoolable.h"
#include "gameplay/components/EntityType.h"

class PoolEntity : public eng::Component, public Pools::IPoolable {
 public:
  eng::Ref<eng::Transform> Transform;
  ::EntityType EntityType = ::EntityType::None;

  static void Fields(eng::FieldTable<PoolEntity>& t) { ENG_FIELD_LIST(t, Transform, EntityType); }

  void OnSpawn() override {}
  void OnDespawn() override {}

  eng::Vector3 Position() const { return Own()->position(); }
  eng::Quaternion Rotation() const { return Own()->rotation(); }

 private:
  eng::Transform* Own() const {
    eng::Transform* t = Transform.Get();
    return t ? t : transform();
  }
};
