/*
 * Three parallel lists hold the entities, their transforms and their movement records, and one
 * index must mean the same entity in each. Register appends to all three and RemoveAt shrinks all
 * three. ManualUpdate finishes the movement job before it sweeps the lists, and completion is
 * raised from that sweep, not from Unregister.
 */
#include "gameplay/enemies/ChallengeEntitySystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/jobs/JobSystem.h"
#include "gameplay/enemies/TowerAttackEntitySystem.h"
#include "gameplay/enemies/WaveDefenseEntitySystem.h"
#include "gameplay/enemies/WaveDefenseMovementJob.h"

template <typename Derived>
void ChallengeEntitySystem<Derived>::Awake() {
  MonoSingleton<Derived>::Awake();
  // An instance the singleton base did not register must not take over the static calls.
  if (this->IsRegisteredInstance()) live_ = static_cast<Derived*>(this);
}

template <typename Derived>
void ChallengeEntitySystem<Derived>::OnDestroy() {
  // A job still running has to end before the records it reads are freed.
  transforms.CompleteJob();
  movementData.Dispose();
  transforms.Clear();
  entities.clear();
}

template <typename Derived>
void ChallengeEntitySystem<Derived>::Register(eng::GameObject* entity, bool isAttractive) {
  Derived* system = Live();
  if (system == nullptr || entity == nullptr || !system->movementData.IsCreated()) return;
  WaveDefenseMovementData d;
  d.IsActive = true;
  d.MoveSpeed = system->_moveSpeed;
  d.IsAttractive = isAttractive;
  d.RotationSpeed = system->_rotationSpeed;
  d.TriggerDistance = system->_attractionThreshold;
  system->entities.emplace_back(entity);
  system->transforms.Add(entity->transform());
  system->movementData.Add(d);
}

template <typename Derived>
void ChallengeEntitySystem<Derived>::Unregister(eng::GameObject* entity) {
  Derived* system = Live();
  if (system == nullptr || entity == nullptr) return;
  auto& list = system->entities;
  const auto it = std::find_if(list.begin(), list.end(), [entity](const auto& e) { return e.Get() == entity; });
  if (it != list.end()) system->RemoveAt(static_cast<int>(it - list.begin()));
}

template <typename Derived>
void ChallengeEntitySystem<Derived>::UnregisterAll() {
  Derived* system = Live();
  if (system == nullptr) return;
  Derived::Completed().Reset();
  system->entities.clear();
  if (system->movementData.IsCreated()) system->movementData.Clear();
  system->transforms.CompleteJob();
  system->transforms.Clear();
  system->transforms.SetCapacity(kInitialCapacity);
}

template <typename Derived>
void ChallengeEntitySystem<Derived>::RemoveAt(int index) {
  // The last entity fills the gap: removing index 1 of A, B, C, D leaves A, D, C. The other two
  // lists must swap the same way or the indices part.
  entities[static_cast<std::size_t>(index)] = entities.back();
  entities.pop_back();
  transforms.RemoveAtSwapBack(index);
  movementData.RemoveAtSwapBack(index);
}

template <typename Derived>
bool ChallengeEntitySystem<Derived>::ShouldDrop(int index, float playerZ) const {
  const eng::GameObject* entity = entities[static_cast<std::size_t>(index)].Get();
  if (entity == nullptr || !entity->activeInHierarchy()) return true;
  const eng::Transform* t = transforms[index];
  // With the default offset of -2 and the player at z 10, an entity is dropped below z 8.
  return t == nullptr || t->position().z < playerZ + _despawnZOffset;
}

template <typename Derived>
void ChallengeEntitySystem<Derived>::ManualUpdate() {
  // Returning here keeps an idle system from raising completion every frame.
  if (entities.empty()) return;
  const eng::Transform* player = PlayerTransform.Get();
  const eng::Vector3 playerPos = player ? player->position() : eng::Vector3(0.f);
  WaveDefenseMovementJob job;
  job.DeltaTime = eng::Time::deltaTime();
  job.PlayerPos = playerPos;
  job.Data = movementData.AsReadOnly();
  eng::JobHandle handle = eng::JobSystem::ScheduleParallel(
      transforms, 32, [job](int i, eng::TransformAccess& t) { job.Execute(i, t); });
  eng::JobSystem::Complete(handle);
  transforms.CompleteJob();

  // Walking backwards suits the swap removal: the entity moved into the gap comes from the tail,
  // which has already been checked.
  for (int i = Count() - 1; i >= 0; --i)
    if (ShouldDrop(i, playerPos.z)) RemoveAt(i);
  if (entities.empty()) Derived::Completed().Invoke();
}

// The member bodies live in this source file, so another derived system needs its own line here to
// link.
template class ChallengeEntitySystem<WaveDefenseEntitySystem>;
template class ChallengeEntitySystem<TowerAttackEntitySystem>;
