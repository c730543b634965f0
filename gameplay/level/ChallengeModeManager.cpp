/*
 * Builds, runs and clears the arena shared by the challenge modes, with the entity system and a
 * few choices left to the derived class. BeginLoad sets the gameplay mode and empties the old
 * arena, and BuildArena lays out map, content and wheel. StartGame registers the generated items
 * and subscribes to two events: the entities' completion, which reports a win, and the boss
 * reaching the wheel, which strips its cards. Both subscriptions are dropped on end, clear and
 * destruction. Stat records change this manager's own run variables or the wheel's cards.
 */
#include "gameplay/level/ChallengeModeManager.h"

#include <limits>
#include <string>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "data/config/GamePlayVariable.h"
#include "data/config/GameplayStatic.h"
#include "data/config/WheelVariable.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/collision/CombatSystem.h"
#include "gameplay/collision/OscillationSystem.h"
#include "gameplay/enemies/BossUnit.h"
#include "gameplay/enemies/WeaponUnit.h"
#include "gameplay/items/ItemUnit.h"
#include "data/config/SoldierBallData.h"
#include "gameplay/items/StatModifierGateData.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/map/MapContentGenerator.h"
#include "gameplay/map/MapGenerator.h"
#include "gameplay/map/TemplateLibrary.h"
#include "gameplay/pets/PetSystem.h"
#include "gameplay/wheel/WheelUnit.h"
#include "ui/framework/LayerManager.h"

using namespace eng;

namespace {

// A private copy of the campaign's run variables, down to the assets they refer to.
std::shared_ptr<GamePlayVariable> CopyOfRunVariables(const GamePlayVariable* from) {
  // A null source gives plain defaults, and a part the source lacks is left as the new object made
  // it.
  auto own = std::make_shared<GamePlayVariable>();
  if (from == nullptr) return own;
  if (from->WheelVariable) own->WheelVariable = std::make_shared<WheelVariable>(*from->WheelVariable);
  if (from->CharacterVariable) {
    // Copying the character variables copies the pointer to their move variables as well, so those
    // need a copy of their own. Otherwise a move-speed change made through this copy could reach
    // the campaign's object.
    own->CharacterVariable = std::make_shared<CharacterVariable>(*from->CharacterVariable);
    if (from->CharacterVariable->MoveVariable)
      own->CharacterVariable->MoveVariable = std::make_shared<MoveVariable>(*from->CharacterVariable->MoveVariable);
  }
  if (from->EvolutionVariable) own->EvolutionVariable = std::make_shared<EvolutionVariable>(*from->EvolutionVariable);
  return own;
}

}  // namespace

void ChallengeModeManager::Fields(FieldTable<ChallengeModeManager>& t) {
  ENG_FIELD_LIST(t, mapGenerator, mapContentGenerator, _itemContainer);
}

void ChallengeModeManager::Awake() {
  // Variables that are already set are kept; only an empty pointer is filled from the holder.
  if (!gamePlayVariable) {
    ConfigHolder* holder = ConfigHolder::Instance();
    gamePlayVariable = CopyOfRunVariables(holder ? holder->GamePlayVariable.get() : nullptr);
  }
}

void ChallengeModeManager::OnDestroy() {
  // The handlers capture this object, so they must be gone before it is.
  UnsubscribeBoss();
  EntitiesUnsubscribe();
}

WheelUnit* ChallengeModeManager::Turnable() const { return turnable_.Get(); }

// ---------------------------------------------------------------- loading

Task<void> ChallengeModeManager::BeginLoad() {
  // Set first because stat_modifier::HandToRun and ChallengeGameplayManager::GetTurnable choose by
  // this mode.
  GameplayStatic::CurrentGameplayStatic = Mode();
  co_await ClearAllMapData();
  // Whatever is built after BeginLoad is built in a later frame than the one that destroyed the
  // old arena.
  auto nextFrame = NextFrame();
  co_await nextFrame;
}

void ChallengeModeManager::ResetRunVariables() {
  if (!gamePlayVariable) return;
  gamePlayVariable->ResetCharacterVariable();
  gamePlayVariable->ResetWheelVariable();
  gamePlayVariable->ResetNewGame();
}

// The arena is taken by value, so the coroutine keeps it across the awaits. The wheel comes last
// because it stands at the generated map's spawn point. Without content no wheel is made, and
// ChallengeGameplayManager refuses to start such a match.
Task<void> ChallengeModeManager::BuildArena(Arena arena) {
  if (arena.map && mapGenerator) co_await mapGenerator->GenerateMap(arena.map, 0);
  if (!arena.content) co_return;
  if (mapContentGenerator) co_await mapContentGenerator->GenerateContentData(arena.content);
  SpawnWheel(arena);
}

void ChallengeModeManager::SpawnWheel(const Arena& arena) {
  if (!arena.turntable || !arena.turntable->TurntablePrefab.IsSet()) return;
  const std::string& address = arena.turntable->TurntablePrefab.Address;
  std::string error;
  auto wheelTemplate = TemplateLibrary::LoadTemplate(address, &error);
  if (!wheelTemplate) {
    Log::Error("challenge: the wheel template {} does not load: {}", address, error);
    return;
  }
  // The wheel stands ahead of the road's spawn point; without one it stays at the manager.
  Transform* spawn = mapGenerator ? mapGenerator->GetSpawnPlayerTransform() : nullptr;
  Ref<GameObject> go = spawn != nullptr ? Instantiate(*wheelTemplate,
                                                      spawn->position() + Vec3::forward * GameplayManager::TurnableSpawnOffset,
                                                      spawn->rotation(), transform())
                                        : Instantiate(*wheelTemplate, transform());
  WheelUnit* wheel = go ? go->GetComponent<WheelUnit>() : nullptr;
  if (wheel == nullptr) {
    Log::Error("challenge: the wheel template {} has no wheel", address);
    // The instance was already created, so it is destroyed here; turnable_ stays empty and the
    // match cannot start.
    if (go) Object::Destroy(go.Get());
    return;
  }
  turnable_ = wheel;
  // The camera follows the full body where the wheel has one, the same choice StartGame makes for
  // the entities' player.
  if (CameraManager* c = CameraManager::Instance())
    c->SetPlayerTransform(wheel->fullBody ? wheel->fullBody.Get() : wheel->transform());
  // Without a spawn point the wheel is still recorded and followed, but it gets neither the
  // challenge setup nor the idle state.
  if (spawn == nullptr) return;
  wheel->OnWaveChallengeSetup(gamePlayVariable ? gamePlayVariable->WheelVariable : nullptr, arena.characters,
                              arena.wheelData);
  wheel->SetIdle();
}

// The subscriptions go first, so nothing raised during the teardown calls back into a half-cleared
// arena. A repeated call finds turnable_ empty and destroys no wheel twice.
Task<void> ChallengeModeManager::ClearAllMapData() {
  UnsubscribeBoss();
  EntitiesUnsubscribe();
  if (WheelUnit* wheel = turnable_.Get()) Object::Destroy(wheel->gameObject());
  turnable_.Reset();
  if (mapGenerator) mapGenerator->ClearMap();
  if (mapContentGenerator) mapContentGenerator->ClearContent();
  co_return;
}

// ---------------------------------------------------------------- the match

void ChallengeModeManager::StartGame() {
  if (CameraManager* camera = CameraManager::Instance()) camera->StartFollowingPlayer(TransitionMode::Instant);
  CollisionSystem::UnregisterAll();
  std::vector<IHitable*> targets;
  std::vector<Transform*> transforms;
  // Gathered once, skipping references whose item is gone, so the loops below work on the same
  // list.
  std::vector<ItemUnit*> items;
  if (mapContentGenerator)
    for (const Ref<ItemUnit>& ref : mapContentGenerator->generatedObjects)
      if (ItemUnit* item = ref.Get()) items.push_back(item);
  for (ItemUnit* item : items) {
    IHitable* hit = item->Pack.Hitable.Get();
    // An item without a hitable is left out of both lists, which keeps targets and transforms
    // matched index by index. It is still registered as an entity below.
    if (hit == nullptr) continue;
    targets.push_back(hit);
    transforms.push_back(item->transform());
  }
  CollisionSystem::RegisterBatch(&targets, &transforms);

  EntitiesUnregisterAll();
  entitiesSubscription_ = 0;
  for (ItemUnit* item : items)
    EntitiesRegister(item->gameObject(), IsAttracted(static_cast<std::int16_t>(item->EntityType)));
  WheelUnit* wheel = turnable_.Get();
  EntitiesSetPlayer(wheel ? (wheel->fullBody ? wheel->fullBody.Get() : wheel->transform()) : nullptr);
  EntitiesSubscribe();

  if (wheel != nullptr) {
    // The wheel is given no forward speed in a challenge, and it can strafe only if the mode keeps
    // that.
    wheel->SetForwardSpeed(0.f);
    if (!KeepsStrafe()) wheel->SetStrafeMultiplier(0.f);
    wheel->SetActive();
  }
  for (ItemUnit* item : items) item->PlayAnimation(AnimationType::Move, 0.5f, nullptr);

  // Drops an earlier subscription first; otherwise its id would be overwritten and it could no
  // longer be removed.
  UnsubscribeBoss();
  bossSubscription_ = BossUnit::OnWheelCollision.Subscribe(this, [this] { BossUnit_OnWheelCollision(); });
}

void ChallengeModeManager::ManualUpdate() {
  if (!ChallengeGameplayManager::IsGameStarted) return;
  // Each system sees what the earlier ones changed in this frame. IsGameStarted is not read again,
  // so if the entities complete during their tick, the systems after them still run once.
  EntitiesTick();
  if (TicksOscillation())
    if (OscillationSystem* o = OscillationSystem::Instance()) o->ManualUpdate();
  if (CollisionSystem* s = CollisionSystem::Instance()) s->ManualUpdate();
  if (CombatSystem* c = CombatSystem::Instance()) c->ManualUpdate();
  if (PetSystem* p = PetSystem::Instance()) p->ManualUpdate();
}

// The wheel is only set idle; it stays in the arena until ClearAllMapData destroys it.
void ChallengeModeManager::EndGame(bool isWin) {
  UnsubscribeBoss();
  EntitiesUnsubscribe();
  if (WheelUnit* wheel = turnable_.Get()) wheel->SetIdle();
  if (LayerManager* layers = LayerManager::Instance()) {
    UIEndGameData data;
    data.IsWinMatch = isWin;
    data.Progress = 0;
    layers->ShowEndChallengeMatchLayer(data);
  }
}

void ChallengeModeManager::BossUnit_OnWheelCollision() {
  UnsubscribeBoss();
  // The largest count asks for every card the wheel has. This handler does not end the match
  // itself.
  if (WheelUnit* wheel = turnable_.Get()) wheel->RemoveCard(std::numeric_limits<std::int32_t>::max());
}

// Unsubscribes before reporting, so a further completion cannot report a second win. The win goes
// through GameplayManager, not straight to ChallengeGameplayManager.
void ChallengeModeManager::OnEntitiesCompleted() {
  EntitiesUnsubscribe();
  if (GameplayManager* level = GameplayManager::Instance()) level->EndChallenge(true);
}

void ChallengeModeManager::UnsubscribeBoss() {
  BossUnit::OnWheelCollision.Unsubscribe(bossSubscription_);
  bossSubscription_ = 0;
}

// ---------------------------------------------------------------- stat changes

void ChallengeModeManager::ChangeStatModifierData(const StatModifierData& record) {
  // Armour blocks the whole record: value 5 behind armour 1 changes nothing, while value 5 with
  // armour 0 takes effect.
  if (record.Type == StatType::None || record.Armor >= 1) return;
  GamePlayVariable* run = gamePlayVariable.get();
  switch (record.Type) {
    case StatType::FireRate:
      if (run) run->ChangeFireRateVariable(static_cast<float>(record.Value));
      return;
    case StatType::FireRange:
      if (run) run->ChangeFireRangeVariable(static_cast<float>(record.Value));
      return;
    case StatType::MoveSpeed:
      if (run) run->ChangeMoveSpeedVariable(static_cast<float>(record.Value));
      return;
    case StatType::EvolutionPoint:
      if (run) run->ChangeEvolutionPointVariable(record.Value);
      return;
    // Only Character goes on to the card code below; the other stats have returned by then.
    case StatType::Character: break;
    default: return;
  }
  WheelUnit* wheel = turnable_.Get();
  if (wheel == nullptr) return;
  // The record's dynamic type decides how its value is read, so a record that is neither gate nor
  // ball changes no cards.
  if (dynamic_cast<const StatModifierGateData*>(&record) != nullptr) {
    if (record.Value < 1) {
      // A gate at -3 removes 3 cards and one at 0 asks for none to be removed. A gate at 4 goes on
      // to request 4 characters at the saved card level.
      wheel->RemoveCard(record.Value < 0 ? -record.Value : 0);
      return;
    }
    std::vector<CardSpawnRequestData> one{CardSpawnRequestData(SavedCardLevel(), record.Value, CardType::Character)};
    wheel->AddCards(one, CardSpawnEffectType::Drop);
  } else if (auto* ball = dynamic_cast<const SoldierBallData*>(&record)) {
    // An upgrade ball ignores its value. Any other ball adds cards at its own level, and with a
    // value of 0 or less it does nothing, where a negative gate would remove cards.
    if (ball->ChangeType == SoldierBallData::EChangeType::Upgrade) {
      wheel->UpgradeCards();
    } else if (record.Value >= 1) {
      std::vector<CardSpawnRequestData> one{CardSpawnRequestData(ball->Level, record.Value, CardType::Character)};
      wheel->AddCards(one, CardSpawnEffectType::Drop);
    }
  }
}
