#pragma once
// What the two challenge entity systems share: the entities of a challenge walk at the
// standing wheel. Each tracked scene object has its transform and a movement record at the
// same index; one parallel job a frame moves them, then those that are gone, inactive or more
// than |_despawnZOffset| behind the player are dropped from tracking (never despawned). When
// the last one goes the system's completion event is raised, once.
//
// The static calls work on the live instance and do nothing without one. Derived names the
// system and gives its completion event through `Completed()`.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/jobs/NativeList.h"
#include "engine/jobs/TransformAccessArray.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/MonoSingleton.h"
#include "gameplay/components/ComponentEvent.h"
#include "gameplay/enemies/WaveDefenseMovementData.h"

template <typename Derived>
class ChallengeEntitySystem : public MonoSingleton<Derived> {
 public:
  static constexpr int kInitialCapacity = 500;

  float _moveSpeed = 8.f;
  float _rotationSpeed = 5.f;
  float _attractionThreshold = 10.f;
  float _despawnZOffset = -2.f;
  // What the entities walk at; the challenge manager sets it.
  eng::Ref<eng::Transform> PlayerTransform;

  static void Fields(eng::FieldTable<ChallengeEntitySystem>& t) {
    ENG_FIELD_LIST(t, _moveSpeed, _rotationSpeed, _attractionThreshold, _despawnZOffset);
  }

  static void Register(eng::GameObject* entity, bool isAttractive);
  static void Unregister(eng::GameObject* entity);
  // Drops every entity and every subscriber of the completion event.
  static void UnregisterAll();
  // The live instance, or null; never creates one.
  static Derived* Live() { return live_.Get(); }

  void ManualUpdate();

  int Count() const { return static_cast<int>(entities.size()); }
  eng::GameObject* EntityAt(int i) const { return entities[static_cast<std::size_t>(i)].Get(); }
  const WaveDefenseMovementData& DataAt(int i) const { return movementData[i]; }

  bool WantsUpdate() const override { return false; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void RemoveAt(int index);
  bool ShouldDrop(int index, float playerZ) const;

  std::vector<eng::Ref<eng::GameObject>> entities;
  eng::TransformAccessArray transforms{kInitialCapacity};
  eng::NativeList<WaveDefenseMovementData> movementData{kInitialCapacity, eng::Allocator::Persistent,
                                                        "ChallengeEntitySystem"};

  static inline eng::Ref<Derived> live_;
};
