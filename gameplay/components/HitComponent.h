#pragma once
// An entity that can be struck. It is active from Initialize to Dispose; the readers of the
// collision system skip it otherwise. Its collider is built from the full extents set on the
// template, halved per shape.
#include "gameplay/components/BaseComponent.h"
#include "gameplay/components/IHitable.h"

class HitComponent : public BaseComponent, public virtual IHitable {
 public:
  ShapeType shapeType = ShapeType::Sphere;
  // Full extents (x, y, z).
  eng::Vector3 colliderSize{1.f, 1.f, 1.f};
  bool isActive = false;
  // Hit at another transform (a moving part of the item) instead of its own.
  bool isCustomCaster = false;
  eng::Ref<eng::Transform> hitTransform;

  static void Fields(eng::FieldTable<HitComponent>& t) {
    t.Base<BaseComponent>();
    ENG_FIELD_LIST(t, shapeType, colliderSize, isActive, isCustomCaster, hitTransform);
  }

  void Initialize() override { isActive = true; }
  void Dispose() override { isActive = false; }

  ComponentEvent<IAttacker*>& OnHitComplete() override { return onHitComplete_; }
  bool IsActive() const override { return isActive; }
  eng::Transform* Transform() const override;
  eng::Vector3 Position() const override;
  ::EntityType EntityType() const override { return BaseComponent::EntityType(); }
  ColliderData GetColliderData() const override;
  // What the hit does is the owner's to decide.
  void OnHit(IAttacker* source) override { onHitComplete_.Invoke(source); }

 private:
  ComponentEvent<IAttacker*> onHitComplete_;
};
