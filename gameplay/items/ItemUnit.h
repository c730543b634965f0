#pragma once
// The base of every object placed on the road. Its capability components are listed on the
// template (`_components`); a template that lists none takes every component of its object.
// LeftOffset and RightOffset are the side-to-side oscillation range (both 0: the item stands
// still); placement overrides may set them.
#include <vector>

#include "gameplay/components/IComponent.h"
#include "gameplay/components/InterfaceRef.h"
#include "gameplay/components/PoolEntity.h"

class ItemUnit : public PoolEntity {
 public:
  std::vector<InterfaceRef<IComponent>> _components;
  float LeftOffset = 0.f;
  float RightOffset = 0.f;
  float _dieEffectOffsetY = 0.5f;  // height above the item at which the death effect plays
  float _dieAnimForDeath = 0.2f;   // seconds from the death effect to the return to the pool

  static void Fields(eng::FieldTable<ItemUnit>& t) {
    t.Base<PoolEntity>();
    ENG_FIELD_LIST(t, _components, LeftOffset, RightOffset, _dieEffectOffsetY, _dieAnimForDeath);
  }

  const std::vector<InterfaceRef<IComponent>>& Components() const { return _components; }

  // An empty component list is filled with every component of the object, in its order.
  void OnValidate() override;

  virtual void Initialize();
};
