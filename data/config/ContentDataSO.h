#pragma once
// One level content: the road items placed along the road, each with its overrides.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/config/ConfigLoader.h"
#include "data/config/ItemUnitPropertyOverride.h"
#include "engine/math/MathTypes.h"
#include "data/config/EntityType.h"

class ItemUnit;

struct SpawnableObject {
  AssetAddress Prefab;
  float PositionOnMap = 0.f;
  eng::Vector3 PositionOffset{0.f};
  eng::Vector3 Rotation{0.f};
  eng::Vector3 Scale{1.f, 1.f, 1.f};
  std::vector<std::shared_ptr<ItemUnitPropertyOverride>> propertyOverrides;

  static void Fields(eng::FieldTable<SpawnableObject>& t);

  // Hands a freshly spawned item to each set override, in list order (later ones win);
  // nothing for a null item.
  void ApplyPropertyOverrides(ItemUnit* item) const;

  // The entity category of a template, answered from the template data by the resolver the
  // gameplay types install at start-up; until one is installed every template reads as None.
  using CategoryResolver = std::function<EntityType(const AssetAddress& prefab)>;
  static void SetCategoryResolver(CategoryResolver resolver);
  EntityType Category() const;
};

struct ContentDataSO {
  static constexpr const char* AssetType = "ContentDataSO";
  // Why a placement's template address does not resolve (empty when it does). The gameplay
  // types install it at start-up; without it contents are not checked.
  using TemplateCheck = std::function<std::string(const AssetAddress& prefab)>;
  static void SetTemplateCheck(TemplateCheck check);
  std::int32_t ContentId = 0;
  std::string ContentName;
  std::string Description;
  std::vector<SpawnableObject> SpawnableObjects;
  bool HasBoss = false;

  static void Fields(eng::FieldTable<ContentDataSO>& t);
  void OnLoaded(const ConfigCheck& check) { sourceFile_ = check.file(); }
  // Fails (ConfigLoadError naming this content's file and the placement) on the first
  // placement whose template does not resolve. The campaign's eras check their contents as
  // they load; the challenges' contents are not checked.
  void CheckTemplates() const;

  std::vector<const SpawnableObject*> GetObjectsByType(EntityType type) const;
  int GetEntityCountByType(EntityType type) const;
  const SpawnableObject* GetObjectAtPosition(float position, float tolerance) const;
  const SpawnableObject* GetBossObject() const;

 private:
  std::string sourceFile_;
};

DOVALETH_CONFIG_READER_EXTERN(ContentDataSO);
