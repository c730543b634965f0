#pragma once
// One placement spawned through the content spawner (made on first use), as a level's content
// places it: its overrides written, then the item initialised.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/config/ContentDataSO.h"
#include "data/config/ItemUnitPropertyOverride.h"
#include "engine/core/GameObject.h"
#include "gameplay/map/MapContentGenerator.h"

namespace testing_support {

inline ItemUnit* PlaceOne(MapContentGenerator*& spawner, const std::string& address,
                          std::vector<std::shared_ptr<ItemUnitPropertyOverride>> overrides,
                          const std::function<void()>& step) {
  auto content = std::make_shared<ContentDataSO>();
  SpawnableObject s;
  s.Prefab.Address = address;
  s.PositionOnMap = 20.f;
  s.propertyOverrides = std::move(overrides);
  content->SpawnableObjects = {s};
  if (!spawner) spawner = eng::GameObject::Create("Content")->AddComponent<MapContentGenerator>().Get();
  auto task = spawner->GenerateContentData(content);
  for (int i = 0; i < 20 && !task.IsCompleted(); ++i) step();
  task.GetResult();
  EXPECT_EQ(spawner->generatedObjects.size(), 1u) << address;
  return spawner->generatedObjects.empty() ? nullptr : spawner->generatedObjects[0].Get();
}

}  // namespace testing_support
