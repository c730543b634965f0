#pragma once
// The base of every pooled gameplay entity: its own transform and its category, with empty
// spawn and despawn hooks that subclasses extend (calling the base). A template that leaves
// Transform unset stands for the entity's own transform.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/IPoolable.h"
#include "data/config/EntityType.h"

class PoolEntity : public eng::Component, public Pools::IPoolable {
 public:
  eng::Ref<eng::Transform> Transform;
  ::EntityType EntityType = ::EntityType::None;

  static void Fields(eng::FieldTable<PoolEntity>& t) { ENG_FIELD_LIST(t, Transform, EntityType); }

  void OnSpawn() override {}
  void OnDespawn() override {}

  eng::Vector3 Position() const { return Own()->position(); }
  eng::Quaternion Rotation() const { return Own()->rotation(); }
  eng::Transform* OwnTransform() const { return Own(); }

  // Which life of the pooled object this is: the pool bumps it on every spawn, so a record
  // kept from an earlier life can tell it is stale.
  std::uint32_t SpawnGeneration() const { return gameObject()->SpawnGeneration(); }

 private:
  eng::Transform* Own() const {
    eng::Transform* t = Transform.Get();
    return t ? t : transform();
  }
};
