#pragma once
// What the two challenge mode managers share: each owns an arena (its own road generator,
// content spawner and item container), a run-variables set of its own and the wheel spawned
// there. The arena is built by the mode's load, played after its start (the entities walk at
// the standing wheel, the crowd fights them) and ended by the driver. The modes differ in
// their configuration, their save record, their entity system and a few start rules.
#include <cstdint>
#include <memory>

#include "data/records/WheelData.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "data/config/GameplayMode.h"

class MapGenerator;
class MapContentGenerator;
class WheelUnit;
struct CharacterListDataSO;
struct ContentDataSO;
struct GamePlayVariable;
struct MapDataSO;
struct StatModifierData;
struct TurntableDataSO;

class ChallengeModeManager : public eng::Component {
 public:
  eng::Ref<MapGenerator> mapGenerator;
  eng::Ref<MapContentGenerator> mapContentGenerator;
  // Where the designers park the arena's loose items; nothing here reads it.
  eng::Ref<eng::Transform> _itemContainer;
  // The mode's own run variables: made at wake from the campaign's starting values, so what a
  // match changes (the standing wheel's speed, its turn, the units' reach) never reaches the
  // campaign's.
  std::shared_ptr<::GamePlayVariable> gamePlayVariable;

  static void Fields(eng::FieldTable<ChallengeModeManager>& t);

  void Awake() override;
  void OnDestroy() override;

  // The arena's wheel; empty until a load places one.
  WheelUnit* Turnable() const;

  // Destroys the wheel and clears the arena's road and content.
  eng::Task<void> ClearAllMapData();
  void StartGame();
  // Nothing before the driver's run has started.
  void ManualUpdate();
  void EndGame(bool isWin);
  // A road item's effect on the challenge run.
  void ChangeStatModifierData(const StatModifierData& record);

  // The boss reached the wheel: every card goes; the wheel ends the match as a loss.
  void BossUnit_OnWheelCollision();
  // The entity system's last entity is gone: a win.
  void OnEntitiesCompleted();

  // The gameplay mode the arena plays in.
  virtual GameplayMode Mode() const = 0;

 protected:
  // What a mode's load resolved: everything optional but the content.
  struct Arena {
    std::shared_ptr<::MapDataSO> map;
    std::shared_ptr<::ContentDataSO> content;
    std::shared_ptr<::TurntableDataSO> turntable;
    std::shared_ptr<const CharacterListDataSO> characters;
    ::WheelData wheelData;
  };

  // Steps 1-4 of a load: mode, clearing, next frame, run variables reset.
  eng::Task<void> BeginLoad();
  // Character and wheel variables back to their starting values, no rewards collected.
  void ResetRunVariables();
  // Road, content and wheel.
  eng::Task<void> BuildArena(Arena arena);

  // The mode's entity system.
  virtual void EntitiesUnregisterAll() = 0;
  virtual void EntitiesRegister(eng::GameObject* entity, bool attracted) = 0;
  virtual void EntitiesSetPlayer(eng::Transform* player) = 0;
  virtual void EntitiesSubscribe() = 0;
  virtual void EntitiesUnsubscribe() = 0;
  virtual void EntitiesTick() = 0;
  // Whether an item of that kind walks at the wheel.
  virtual bool IsAttracted(std::int16_t entityType) const = 0;
  // The card level of this mode's wheel record.
  virtual int SavedCardLevel() const = 0;
  // Tower attack ticks no oscillation of its own.
  virtual bool TicksOscillation() const = 0;
  // Tower attack's wheel cannot strafe.
  virtual bool KeepsStrafe() const = 0;

  std::uint64_t entitiesSubscription_ = 0;

 private:
  void SpawnWheel(const Arena& arena);
  void UnsubscribeBoss();

  eng::Ref<WheelUnit> turnable_;
  std::uint64_t bossSubscription_ = 0;
};
