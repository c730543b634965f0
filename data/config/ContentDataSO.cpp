/*
 * Checks a level content's placements and answers queries about them by category or road position.
 * What a template is comes from two callbacks installed from outside, one naming its category and
 * one telling why it does not resolve. Categories are asked for anew on each query, so the answers
 * follow whichever resolver is installed at that moment.
 */
#include "data/config/ContentDataSO.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/reflect/FieldCodecs.h"

namespace {
// Built on first use, so a resolver can be installed during static initialisation whatever the
// order of the units.
SpawnableObject::CategoryResolver& Resolver() {
  static SpawnableObject::CategoryResolver r;
  return r;
}
ContentDataSO::TemplateCheck& Check() {
  static ContentDataSO::TemplateCheck c;
  return c;
}
}  // namespace

void ContentDataSO::SetTemplateCheck(TemplateCheck check) { Check() = std::move(check); }

void ContentDataSO::OnLoaded(const ConfigCheck& check) {
  // Kept because CheckTemplates runs later, without the ConfigCheck passed here, and still has to
  // name the file.
  sourceFile_ = check.file();
  for (std::size_t i = 0; i < SpawnableObjects.size(); ++i) {
    const auto& overrides = SpawnableObjects[i].propertyOverrides;
    for (std::size_t k = 0; k < overrides.size(); ++k) {
      if (!overrides[k]) continue;
      const std::string problem = overrides[k]->Problem();
      if (problem.empty()) continue;
      check.Fail(fmt::format("SpawnableObjects[{}] at {}", i, SpawnableObjects[i].PositionOnMap),
                 fmt::format("propertyOverrides[{}] ({}): {}", k, overrides[k]->Kind(), problem));
    }
  }
}

void ContentDataSO::CheckTemplates() const {
  if (!Check()) return;
  const ConfigCheck check(sourceFile_);
  for (std::size_t i = 0; i < SpawnableObjects.size(); ++i) {
    const AssetAddress& prefab = SpawnableObjects[i].Prefab;
    const std::string problem = Check()(prefab);
    if (problem.empty()) continue;
    check.Fail(fmt::format("SpawnableObjects[{}] at {}", i, SpawnableObjects[i].PositionOnMap),
               fmt::format("template '{}' does not resolve: {}", prefab.Address, problem));
  }
}

void SpawnableObject::ApplyPropertyOverrides(ItemUnit* item) const {
  if (!item) return;
  for (const auto& o : propertyOverrides)
    if (o) o->ApplyOverrides(item);
}

void SpawnableObject::SetCategoryResolver(CategoryResolver resolver) { Resolver() = std::move(resolver); }

EntityType SpawnableObject::Category() const {
  if (!Prefab.IsSet() || !Resolver()) return EntityType::None;
  return Resolver()(Prefab);
}

// The pointers lead into SpawnableObjects and last only while that list is unchanged. Placements
// without a template are left out even when None is asked for.
std::vector<const SpawnableObject*> ContentDataSO::GetObjectsByType(EntityType type) const {
  std::vector<const SpawnableObject*> out;
  for (auto& o : SpawnableObjects)
    if (o.Prefab.IsSet() && o.Category() == type) out.push_back(&o);
  return out;
}

int ContentDataSO::GetEntityCountByType(EntityType type) const {
  int n = 0;
  for (auto& o : SpawnableObjects)
    if (o.Prefab.IsSet() && o.Category() == type) ++n;
  return n;
}

// Returns the first match in list order, not the nearest: with placements at 10 and then 10.4,
// position 10.4 and tolerance 0.5 give the one at 10.
const SpawnableObject* ContentDataSO::GetObjectAtPosition(float position, float tolerance) const {
  for (auto& o : SpawnableObjects)
    if (std::fabs(o.PositionOnMap - position) <= tolerance) return &o;
  return nullptr;
}

// Goes by the resolved category and does not consult HasBoss; without a resolver the result is
// null.
const SpawnableObject* ContentDataSO::GetBossObject() const {
  for (auto& o : SpawnableObjects)
    if (o.Prefab.IsSet() && o.Category() == EntityType::Boss) return &o;
  return nullptr;
}

// ---------------------------------------------------------------- field tables

void SpawnableObject::Fields(eng::FieldTable<SpawnableObject>& t) {
  ENG_FIELD_LIST(t, Prefab, PositionOnMap, PositionOffset, Rotation, Scale, propertyOverrides);
  t.Require("Prefab", "PositionOnMap");
}

void ContentDataSO::Fields(eng::FieldTable<ContentDataSO>& t) {
  ENG_FIELD_LIST(t, ContentId, ContentName, Description, SpawnableObjects, HasBoss);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(ContentDataSO);
