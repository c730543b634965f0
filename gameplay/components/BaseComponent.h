#pragma once
// The base of the entity components: a scene component that knows its own transform and the
// pooled entity that owns it (both set on the template). Initialize and Dispose do nothing
// here; each capability overrides what it needs.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldTable.h"
#include "gameplay/components/IComponent.h"
#include "gameplay/components/PoolEntity.h"

class BaseComponent : public eng::Component, public virtual IComponent {
 public:
  eng::Ref<eng::Transform> CacheTransform;
  eng::Ref<PoolEntity> poolEntity;

  static void Fields(eng::FieldTable<BaseComponent>& t) { ENG_FIELD_LIST(t, CacheTransform, poolEntity); }

  eng::Vector3 CachePosition() const { return Own()->position(); }
  eng::Quaternion CacheRotation() const { return Own()->rotation(); }
  // CacheTransform, or the component's own transform when the template leaves it unset.
  eng::Transform* CacheTransformOrOwn() const { return Own(); }

  // The owner's category; None without an owner.
  virtual ::EntityType EntityType() const {
    PoolEntity* owner = poolEntity.Get();
    return owner ? owner->EntityType : ::EntityType::None;
  }
  void Initialize() override {}
  void Dispose() override {}

 private:
  eng::Transform* Own() const {
    eng::Transform* t = CacheTransform.Get();
    return t ? t : transform();
  }
};
