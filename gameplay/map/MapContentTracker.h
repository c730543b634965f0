#pragma once
// Authoring tag of an object placed by hand on the road: the template it came from, its index
// in the content's list and its category, with the overrides to store for it.
#include <memory>
#include <vector>

#include "data/config/ItemUnitPropertyOverride.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "data/config/EntityType.h"

class MapContentTracker : public eng::Component {
 public:
  eng::Ref<eng::GameObject> originalPrefab;
  std::int32_t dataIndex = -1;
  ::EntityType objectType = ::EntityType::None;
  std::vector<std::shared_ptr<ItemUnitPropertyOverride>> propertyOverrides;

  static void Fields(eng::FieldTable<MapContentTracker>& t) {
    ENG_FIELD_LIST(t, originalPrefab, dataIndex, objectType, propertyOverrides);
  }
  bool WantsUpdate() const override { return false; }

  void Initialize(eng::GameObject* prefab, std::int32_t index, ::EntityType type) {
    originalPrefab.Reset(prefab);
    dataIndex = index;
    objectType = type;
  }
  eng::GameObject* OriginalPrefab() const { return originalPrefab.Get(); }
  std::int32_t DataIndex() const { return dataIndex; }
  void SetDataIndex(std::int32_t i) { dataIndex = i; }
  ::EntityType ObjectType() const { return objectType; }
  void MarkDirty() {}
};
