/*
 * Builds a campaign level, runs it and closes it, mostly in coroutines that wait across frames.
 * LoadLevel clears the old run, then makes the road, the content and the wheel in that order.
 * StartGame needs that wheel, registers the content's hit targets and opens the run. From then on
 * Update also ticks collisions and pets, until EndGameAsync lowers IsGameStarted, works out the
 * progress and shows the result. Stat changes and rewards land in gamePlayVariable. LoadChallenge
 * tears the campaign level down before it hands over to the challenge manager, and LoadLevel
 * clears the challenge in turn.
 */
#include "gameplay/level/GameplayManager.h"

#include <algorithm>
#include <cmath>

#include "data/config/ConfigHolder.h"
#include "data/config/GamePlayVariable.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "framework/core/PoolExtensions.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/camera/StaticCameraState.h"
#include "gameplay/camera/TrackPreviewCameraState.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/collision/CombatSystem.h"
#include "gameplay/collision/EnemyProjectileSystem.h"
#include "gameplay/collision/OscillationSystem.h"
#include "gameplay/enemies/EnemyManager.h"
#include "gameplay/enemies/WeaponUnit.h"
#include "gameplay/items/CapacityIncreaseFactoryData.h"
#include "gameplay/items/CapacityIncreaseGateData.h"
#include "gameplay/items/ConveyorManager.h"
#include "gameplay/items/Guillotine.h"
#include "gameplay/items/ItemUnit.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "data/config/GameplayStatic.h"
#include "gameplay/map/MapContentGenerator.h"
#include "gameplay/map/MapGenerator.h"
#include "gameplay/map/MilestoneOnMap.h"
#include "gameplay/map/TemplateLibrary.h"
#include "gameplay/pets/PetSystem.h"
#include "gameplay/wheel/WheelUnit.h"
#include "services/PlaytimeTracker.h"
#include "services/UserBehaviorTracker.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/UILoadingManager.h"

using namespace eng;

namespace {

CameraManager* Cameras() { return CameraManager::Instance(); }

void SetCamera(CameraStateName name, TransitionMode mode) {
  if (CameraManager* c = Cameras()) c->SetCameraStateByName(name, mode);
}

// Null when the manager, its follow camera or the state is absent, or when the state under that
// name is not an S; callers test the result before they set targets on it.
template <typename S>
std::shared_ptr<S> CameraStateOf(CameraStateName name) {
  CameraManager* c = Cameras();
  CameraFollow* follow = c ? c->GetCameraFollow() : nullptr;
  return follow ? std::dynamic_pointer_cast<S>(follow->GetStateByName(name)) : nullptr;
}

// A borrowed pointer into PlayerData. The coroutines here fetch it after a wait and finish with it
// before the next one, so they never carry it across a suspension.
LevelSaveData* SavedLevel() {
  return DataManager::PlayerData && DataManager::PlayerData->LevelSaveData ? DataManager::PlayerData->LevelSaveData.get()
                                                                           : nullptr;
}

}  // namespace

void GameplayManager::Fields(FieldTable<GameplayManager>& t) {
  ENG_FIELD_LIST(t, mapGenerator, contentGenerator, followHorizontal);
}

void GameplayManager::Awake() {
  MonoSingleton::Awake();
  // A second driver that did not become the registered instance stops here and leaves its
  // references alone.
  if (!IsRegisteredInstance()) return;
  // Designers may leave the references empty: the scene's first generators stand in.
  if (!mapGenerator) mapGenerator = FindFirstObjectByType<MapGenerator>();
  if (!contentGenerator) contentGenerator = FindFirstObjectByType<MapContentGenerator>();
  // Shares the config holder's object instead of copying it, so what a run changes is seen by
  // everyone who holds the same pointer.
  if (!gamePlayVariable)
    if (ConfigHolder* holder = ConfigHolder::Instance()) gamePlayVariable = holder->GamePlayVariable;
}

void GameplayManager::OnDestroy() {
  // A duplicate's destruction must not clear the flags of the run that the registered driver has
  // in progress.
  if (!IsRegisteredInstance()) return;
  // Statics outlive the scene: the next scene's driver starts from a clean state.
  IsGameStarted = false;
  HasSpawnCardFromX2Button = false;
}

// ---------------------------------------------------------------- per-frame tick

void GameplayManager::Update() {
  // Oscillation and combat tick whether or not a run is on; collisions and pets wait for
  // IsGameStarted. Within a run collisions go before combat, and pets come last.
  if (OscillationSystem* o = OscillationSystem::Instance()) o->ManualUpdate();
  if (!IsGameStarted) {
    if (CombatSystem* c = CombatSystem::Instance()) c->ManualUpdate();
    return;
  }
  if (CollisionSystem* s = CollisionSystem::Instance()) s->ManualUpdate();
  if (CombatSystem* c = CombatSystem::Instance()) c->ManualUpdate();
  if (PetSystem* p = PetSystem::Instance()) p->ManualUpdate();
}

// ---------------------------------------------------------------- loading

Task<void> GameplayManager::LoadCurrentLevel() {
  // Without saved level data the request keeps its defaults and asks for timeline 0, era 0,
  // content 0.
  LoadLevelData data;
  if (LevelSaveData* saved = SavedLevel()) {
    data.TimeLine = saved->TimeLineId;
    data.Era = saved->EraId;
    data.Content = saved->ContentId;
  }
  co_await LoadLevel(data);
}

// The tutorial is a fixed place in the campaign and ignores the save. IsTutorial ends up in
// loadedLevel_; no step of the load branches on it.
Task<void> GameplayManager::LoadTutorialLevel() {
  LoadLevelData data;
  data.TimeLine = 0;
  data.Era = 1;
  data.Content = 0;
  data.IsTutorial = true;
  co_await LoadLevel(data);
}

// The marker goes back to its pool instead of being destroyed. The reference is dropped as well,
// or a later run could move a marker that the pool has handed out again.
void GameplayManager::ForgetMilestoneObject() {
  if (MilestoneOnMap* marker = milestoneObject.Get()) Pools::PoolExtensions::Despawn(marker);
  milestoneObject.Reset();
}

Task<void> GameplayManager::LoadLevel(LoadLevelData levelData) {
  GameplayStatic::CurrentGameplayStatic = GameplayMode::Main;
  ConfigHolder* holder = ConfigHolder::Instance();
  auto campaign = holder ? holder->CampaignConfigSO : nullptr;
  // A missing campaign or era ends the load before anything is torn down, so the previous road,
  // content and wheel stay in place.
  if (!campaign) co_return;
  auto era = campaign->GetEraDataById(levelData.TimeLine, levelData.Era);
  if (!era) co_return;

  if (ChallengeGameplayManager* challenge = ChallengeGameplayManager::Instance()) co_await challenge->ClearMapChallenge();
  ForgetMilestoneObject();
  // The previous run's targets point at items the new content replaces: drop them before
  // the pools hand those items out again.
  CollisionSystem::UnregisterAll();
  if (gamePlayVariable) {
    gamePlayVariable->ResetCharacterVariable();
    gamePlayVariable->ResetWheelVariable();
  }
  if (mapGenerator) co_await mapGenerator->GenerateMap(era->MapData, levelData.Content);
  // Enemies of the previous run, and the player its projectiles were aimed at, are let go before
  // the new content and the new wheel exist.
  if (EnemyManager* enemies = EnemyManager::Instance()) enemies->UnregisterAllEnemies();
  if (EnemyProjectileSystem* shots = EnemyProjectileSystem::Instance()) shots->UnregisterPlayer();
  auto nextFrame = NextFrame();
  co_await nextFrame;

  // An unknown content id falls back to the era's first content: if the save asks for id 7 and the
  // era has no such id, GetContent(0) is built. An era with no content at all ends the load here,
  // with the new road already laid.
  auto content = era->GetContentById(levelData.Content);
  if (!content) content = era->GetContent(0);
  if (!content) co_return;
  if (contentGenerator) co_await contentGenerator->GenerateContentData(content);
  // Recorded only once content was found, so a load that gave up earlier leaves the previous
  // level's values here.
  loadedLevel_ = levelData;
  co_await SpawnTurnTable(era, levelData);

  // Camera targets: the preview flies from the road's entry to the new-era gate.
  Transform* gate = contentGenerator ? contentGenerator->GateNewEraTrans.Get() : nullptr;
  // These targets belong to objects the load has just replaced, so they are set again each time.
  // With no gate the preview's end point is emptied, while the finish camera keeps the target it
  // had.
  if (auto preview = CameraStateOf<TrackPreviewCameraState>(CameraStateName::TrackPreview)) {
    if (mapGenerator) {
      const auto& segments = mapGenerator->GetActiveSegments();
      if (!segments.empty() && segments.front()) preview->startPoint.Reset(segments.front()->EntryPoint());
    }
    preview->endPoint.Reset(gate);
  }
  if (auto finish = CameraStateOf<StaticCameraState>(CameraStateName::Finish))
    if (gate != nullptr) finish->lookAtTarget.Reset(gate);

  if (era->Milestone.IsSet() && contentGenerator) {
    TemplateLibrary* library = TemplateLibrary::Instance();
    const MilestoneOnMap* markerTemplate = library ? library->Get<MilestoneOnMap>(era->Milestone.Address) : nullptr;
    if (MilestoneOnMap* marker = contentGenerator->SpawnMilestoneItem(markerTemplate)) {
      milestoneObject = marker;
      LevelSaveData* saved = SavedLevel();
      // The marker stays hidden until the save holds a milestone other than 0; a lost run that
      // sets a new best shows it in EndGameAsync.
      marker->gameObject()->SetActive(saved != nullptr && saved->Milestone != 0.f);
    }
  }
}

// Every check up to the template load comes before the old wheel is touched, so a missing spawn
// point, turntable or template leaves the old wheel standing.
Task<void> GameplayManager::SpawnTurnTable(std::shared_ptr<EraDataSO> era, LoadLevelData) {
  Transform* spawn = mapGenerator ? mapGenerator->GetSpawnPlayerTransform() : nullptr;
  if (spawn == nullptr || !era) co_return;
  auto turntable = era->Turntable;
  if (!turntable || !turntable->TurntablePrefab.IsSet()) co_return;
  std::string error;
  auto wheelTemplate = TemplateLibrary::LoadTemplate(turntable->TurntablePrefab.Address, &error);
  if (!wheelTemplate) {
    Log::Error("level: the wheel template {} does not load: {}", turntable->TurntablePrefab.Address, error);
    co_return;
  }
  // One frame passes between destroying the old wheel and creating its successor. A first load has
  // no wheel and skips the wait.
  if (WheelUnit* old = Turnable.Get()) {
    Object::Destroy(old->gameObject());
    Turnable.Reset();
    auto nextFrame2 = NextFrame();
    co_await nextFrame2;
  }
  // The offset runs along the world's forward axis, not the spawn point's own: at the default 7.5
  // the wheel stands 7.5 units further on however the spawn point is turned.
  const Vector3 at = spawn->position() + Vec3::forward * TurnableSpawnOffset;
  Ref<GameObject> go = Instantiate(*wheelTemplate, at, spawn->rotation(), transform());
  WheelUnit* wheel = go ? go->GetComponent<WheelUnit>() : nullptr;
  // A template without a WheelUnit is destroyed again and Turnable stays empty, which StartGame
  // then reports.
  if (wheel == nullptr) {
    Log::Error("level: the wheel template {} has no wheel", turntable->TurntablePrefab.Address);
    if (go) Object::Destroy(go.Get());
    co_return;
  }
  Turnable = wheel;
  // The wheel is set up first and then parked; it stays idle until StartGame or ContinueGame
  // activates it.
  wheel->OnCampaignSetup();
  wheel->SetIdle();
  if (CameraManager* c = Cameras())
    c->SetPlayerTransform(followHorizontal && wheel->fullBody ? wheel->fullBody.Get() : wheel->transform());
  // Off for every level, the tutorial's alike.
  wheel->SetAttackArrowActive(false);
}

void GameplayManager::LoadNewLevel(bool showPreview) { StartTask(this, LoadNewLevelAsync(showPreview)); }

Task<void> GameplayManager::LoadNewLevelAsync(bool showPreview) {
  if (UILoadingManager* loading = UILoadingManager::Instance()) loading->SetShow(true);
  co_await LoadCurrentLevel();
  // The loading screen stays up for five more frames after the load has finished.
  auto delayFrame = DelayFrame(5);
  co_await delayFrame;
  if (UILoadingManager* loading = UILoadingManager::Instance()) loading->SetShow(false);
  if (showPreview) {
    if (LayerManager* layers = LayerManager::Instance()) {
      // The layer may call back long after this coroutine has ended. The callback holds a Ref and
      // tests it, because a plain this could point at a destroyed driver by then.
      Ref<GameplayManager> self(this);
      layers->ShowPreviewNewRaceLayer([self](LayerGroup&) {
        if (GameplayManager* m = self.Get()) m->PreviewNewRace();
      });
    }
    // With a preview, the main menu state and the waiting camera are left to PreviewNewRaceAsync,
    // which sets them after the flight.
    co_return;
  }
  if (GameStateManager* states = GameStateManager::Instance()) states->PlayState(GameState::MainMenu);
  SetCamera(CameraStateName::Waiting, TransitionMode::Instant);
}

void GameplayManager::PreviewNewRace() { StartTask(this, PreviewNewRaceAsync()); }

Task<void> GameplayManager::PreviewNewRaceAsync() {
  if (auto preview = CameraStateOf<TrackPreviewCameraState>(CameraStateName::TrackPreview)) {
    if (mapGenerator) {
      const auto& segments = mapGenerator->GetActiveSegments();
      if (!segments.empty() && segments.front()) preview->startPoint.Reset(segments.front()->EntryPoint());
    }
    preview->endPoint.Reset(contentGenerator ? contentGenerator->GateNewEraTrans.Get() : nullptr);
    SetCamera(CameraStateName::TrackPreview, TransitionMode::Instant);
    // The spawn animation is started and not awaited, so it plays during the flight; only the
    // camera's PreviewDuration decides how long this waits. Without a preview camera state the
    // whole block is skipped and the menu comes at once.
    if (contentGenerator) StartTask(contentGenerator.Get(), contentGenerator->PlayAnimSpawn());
    auto delay = Delay(preview->PreviewDuration());
    co_await delay;
  }
  if (GameStateManager* states = GameStateManager::Instance()) states->PlayState(GameState::MainMenu);
  SetCamera(CameraStateName::Waiting, TransitionMode::Smooth);
}

Task<void> GameplayManager::ReloadLevel() {
  // The load must be awaited: StartGame refuses to run without the wheel that it spawns.
  co_await LoadCurrentLevel();
  SetCamera(CameraStateName::Waiting, TransitionMode::Instant);
  StartGame(true);
}

// ---------------------------------------------------------------- the run

std::string GameplayManager::NewPlayId() { return Guid::NewGuid().ToString('D').substr(8); }

// The wheel is checked first, so a refused start changes no balance, id or variable. The rest
// prepares the run completely before IsGameStarted goes up.
void GameplayManager::StartGame(bool activeTurnable) {
  WheelUnit* wheel = Turnable.Get();
  if (wheel == nullptr) {
    Log::Error("level: StartGame without a loaded wheel; load a level first");
    return;
  }
  // Balances are copied before the run can pay anything out; the difference from these figures is
  // what the run earned.
  if (DataManager::PlayerData && DataManager::PlayerData->Currency) {
    const Currency& c = *DataManager::PlayerData->Currency;
    StartCash = c.Cash;
    StartGem = c.Gem;
    StartTrophy = c.Trophy;
    StartBPKey = c.BPKey;
  }
  PlayID = NewPlayId();
  if (PlaytimeTracker* tracker = PlaytimeTracker::Instance()) tracker->SetGameStart();
  UserBehaviorTracker::SendStartGameTracking(PlayID);
  if (gamePlayVariable) gamePlayVariable->ResetNewGame();
  SetCamera(CameraStateName::FollowPlayer, TransitionMode::Smooth);

  CollisionSystem::UnregisterAll();
  // The two lists are parallel: targets[i] belongs to transforms[i]. An item without a hitable is
  // skipped before either push, which keeps the indices aligned.
  std::vector<IHitable*> targets;
  std::vector<Transform*> transforms;
  if (contentGenerator) {
    for (const Ref<ItemUnit>& ref : contentGenerator->generatedObjects) {
      ItemUnit* item = ref.Get();
      IHitable* hit = item ? item->Pack.Hitable.Get() : nullptr;
      if (hit == nullptr) continue;
      targets.push_back(hit);
      transforms.push_back(hit->Transform());
    }
  }
  CollisionSystem::RegisterBatch(&targets, &transforms);
  if (ConveyorManager* conveyor = ConveyorManager::Instance(); conveyor && contentGenerator) {
    conveyor->SetGatePositions(contentGenerator->generatedObjects, 0);
    conveyor->SetGatePositions(contentGenerator->generatedObjects, 1);
  }
  // Repeats the reset done by the load, so that changes made between load and start do not leak
  // into the run. It must come before the wheel is activated.
  if (gamePlayVariable) {
    gamePlayVariable->ResetCharacterVariable();
    gamePlayVariable->ResetWheelVariable();
  }
  // With false the run starts around an idle wheel, and ContinueGame can set it going later.
  if (activeTurnable) wheel->SetActive();
  // Raised after the targets are registered, because Update begins to tick collisions on this
  // flag, and before the event, so listeners already read it as true.
  IsGameStarted = true;
  GameEventBus::OnChangeGameplayState.Invoke(GameplayMode::Main, true);
}

void GameplayManager::BeginFinishRace() { SetCamera(CameraStateName::FollowPlayerBeforeWin, TransitionMode::Smooth); }

void GameplayManager::WinGame() {
  // Only changes the wheel's state; the run stays open until EndGame is called.
  if (WheelUnit* w = Turnable.Get()) w->SetEnteringNewEra();
}

void GameplayManager::StopGame() {
  // IsGameStarted is left as it is, so Update goes on ticking every system while the wheel stands
  // idle.
  if (WheelUnit* w = Turnable.Get()) w->SetIdle();
}

void GameplayManager::ContinueGame() {
  if (WheelUnit* w = Turnable.Get()) w->SetActive();
}

// The task is kept so that EndTask can be awaited; a later run's end replaces it.
void GameplayManager::EndGame(bool isWin) { endTask_ = StartTask(this, EndGameAsync(isWin)); }

int GameplayManager::ProgressOf(int passed, int count) {
  if (count <= 0) return 0;
  // The casts avoid integer division, which would give 0 for each unfinished run. With 3 points, 1
  // passed gives 33.3 and so 34, and 2 passed give 67.
  return static_cast<int>(std::ceil(static_cast<float>(passed) / static_cast<float>(count) * 100.f));
}

// Needs ascending points, since it stops at the first one not reached. With points 20, 40 and 60
// and the wheel at 37, the limits are 16, 36 and 56, so 2 are passed.
int GameplayManager::CountPassedMilestones(const std::vector<float>& sortedPoints, float wheelZ) {
  int passed = 0;
  for (float p : sortedPoints) {
    if (!(wheelZ >= p - 4.0f)) break;
    ++passed;
  }
  return passed;
}

Task<void> GameplayManager::EndGameAsync(bool isWin) {
  GameEventBus::OnEndGamePlay.Invoke();
  if (PlaytimeTracker* tracker = PlaytimeTracker::Instance()) tracker->SetGameEnd();
  const std::string result = isWin ? "win" : "complete";
  // Lowered before the first wait, so that no collision is ticked while the end screens play.
  IsGameStarted = false;
  HasSpawnCardFromX2Button = false;
  GameEventBus::OnChangeGameplayState.Invoke(GameplayMode::Main, false);

  std::vector<float> points;
  // Sorts a copy, as CountPassedMilestones requires; the generator's own list keeps its order.
  if (contentGenerator) points.assign(contentGenerator->MilestonePoints.begin(), contentGenerator->MilestonePoints.end());
  std::sort(points.begin(), points.end());
  const int count = static_cast<int>(points.size());
  int passed = 0;
  if (isWin) {
    // A win counts every milestone, wherever the wheel stands, which makes 100 percent; a level
    // without points still reports 0. The saved milestone is not touched in this branch.
    passed = count;
    auto delay2 = Delay(1.f);
    co_await delay2;
    bool lastOfTimeline = false;
    ConfigHolder* holder = ConfigHolder::Instance();
    LevelSaveData* saved = SavedLevel();
    if (holder && holder->CampaignConfigSO && saved) {
      auto timeline = holder->CampaignConfigSO->GetTimelineById(saved->TimeLineId);
      auto era = timeline ? timeline->GetEraById(saved->EraId) : nullptr;
      // Stays false when the timeline or era cannot be found. A win in the timeline's last era
      // holds the timeline layer for 8 seconds instead of 4.
      lastOfTimeline = timeline && era && !timeline->GetNextEra(era);
    }
    LayerManager* layers = LayerManager::Instance();
    if (layers) layers->ShowTimeLineLayer(true);
    auto delay3 = Delay(lastOfTimeline ? 8.f : 4.f);
    co_await delay3;
    if ((layers = LayerManager::Instance())) layers->CloseLayerGroupOf(LayerType::TimeLineLayer);
  } else {
    SetCamera(CameraStateName::LoseState, TransitionMode::Smooth);
    LevelSaveData* saved = SavedLevel();
    // The old best is read before the save is raised, because the marker moves only on a new best.
    // With 2 saved, passing 3 stores 3 and moves the marker there; passing 1 changes neither.
    const float old = saved ? saved->Milestone : 0.f;
    const WheelUnit* wheel = Turnable.Get();
    passed = wheel ? CountPassedMilestones(points, wheel->transform()->position().z) : 0;
    if (saved && saved->Milestone < static_cast<float>(passed)) saved->Milestone = static_cast<float>(passed);
    MilestoneOnMap* marker = milestoneObject.Get();
    if (marker && saved && old < saved->Milestone && contentGenerator) {
      contentGenerator->SetPositionOnMap(marker->transform(), saved->Milestone);
      marker->gameObject()->SetActive(true);
      marker->PlayAnimOpen();
    }
    auto delay4 = Delay(1.f);
    co_await delay4;
  }

  const int progress = ProgressOf(passed, count);
  lastProgress_ = progress;
  lastRunWon_ = isWin;
  const float played = PlaytimeTracker::Instance() ? PlaytimeTracker::Instance()->TimeInGame : 0.f;
  UserBehaviorTracker::SendEndGameTracking(PlayID, progress, result, played, passed);
  // The run's targets die with the next load's pools: nothing may keep pointing at them.
  CollisionSystem::UnregisterAll();
  auto yield = Yield();
  co_await yield;
  if (LayerManager* layers = LayerManager::Instance()) {
    UIEndGameData data;
    data.IsWinMatch = isWin;
    data.Progress = progress;
    layers->ShowEndGameLayer(data);
  }
}

// ---------------------------------------------------------------- stats and rewards

void GameplayManager::ChangeStatModifierData(const StatModifierData& record) {
  // A record with Armor of 1 or more has no effect yet; the stat applies only below that.
  if (record.Type == StatType::None || record.Armor >= 1) return;
  GamePlayVariable* run = gamePlayVariable.get();
  switch (record.Type) {
    case StatType::FireRate:
      if (run) run->ChangeFireRateVariable(static_cast<float>(record.Value));
      return;
    case StatType::FireRange:
      if (run) run->ChangeFireRangeVariable(static_cast<float>(record.Value));
      UpdateAttackArrowVisual();
      return;
    case StatType::MoveSpeed:
      if (run) run->ChangeMoveSpeedVariable(static_cast<float>(record.Value));
      return;
    case StatType::EvolutionPoint:
      if (run) run->ChangeEvolutionPointVariable(record.Value);
      return;
    // Cards live on the wheel and not in the run variables, so this kind leaves the switch and is
    // told apart by the record's concrete type below.
    case StatType::Character: break;
    default: return;
  }
  WheelUnit* wheel = Turnable.Get();
  if (wheel == nullptr) return;
  if (auto* gate = dynamic_cast<const CapacityIncreaseGateData*>(&record)) {
    wheel->AddCards(gate->RequestDataList, CardSpawnEffectType::Drop);
  } else if (auto* factory = dynamic_cast<const CapacityIncreaseFactoryData*>(&record)) {
    // A factory record describes a single request, so it is wrapped in a list of one; a gate
    // brings its own list.
    std::vector<CardSpawnRequestData> one{CardSpawnRequestData(factory->Level, factory->Value, CardType::Character)};
    wheel->AddCards(one, CardSpawnEffectType::Drop);
  } else if (dynamic_cast<const GuillotineData*>(&record) != nullptr) {
    wheel->RemoveCard(record.Value);
  }
}

void GameplayManager::ResetStatModifierData(StatType statType) {
  // Move speed is the one stat that can be reset during a run; other types are ignored.
  if (statType == StatType::MoveSpeed && gamePlayVariable) gamePlayVariable->ResetWheelVariable_MoveSpeed();
}

namespace {
// Takes the list by value, so the coroutine owns the items after the calling worker has moved on.
// The driver is looked up only after the switch, and without one the rewards are dropped.
Task<void> MergeRewardsOnMainThread(std::vector<RewardItem> items) {
  auto switchToMainThread = SwitchToMainThread();
  co_await switchToMainThread;
  GameplayManager* m = GameplayManager::Instance();
  if (m == nullptr || !m->gamePlayVariable) co_return;
  for (const RewardItem& item : items) m->gamePlayVariable->AddReward(item);
}
}  // namespace

void GameplayManager::ClaimReward(std::vector<RewardItem> rewardItems) {
  if (rewardItems.empty()) return;
  // On the main thread the rewards are in the run variables when this returns; from a worker they
  // arrive later.
  if (IsMainThread()) {
    if (gamePlayVariable)
      for (const RewardItem& item : rewardItems) gamePlayVariable->AddReward(item);
    return;
  }
  // From a worker: merged on the main thread, into whichever driver is live by then.
  MergeRewardsOnMainThread(std::move(rewardItems));
}

// ---------------------------------------------------------------- challenges

Task<void> GameplayManager::LoadChallenge(ChallengeMode challengeMode) {
  ForgetMilestoneObject();
  if (WheelUnit* w = Turnable.Get()) Object::Destroy(w->gameObject());
  // Emptied along with the destruction, so campaign calls such as StartGame find no wheel while a
  // challenge is loaded.
  Turnable.Reset();
  if (gamePlayVariable) {
    gamePlayVariable->ResetCharacterVariable();
    gamePlayVariable->ResetWheelVariable();
  }
  if (mapGenerator) mapGenerator->ClearMap();
  if (contentGenerator) contentGenerator->ClearContent();
  if (ChallengeGameplayManager* challenge = ChallengeGameplayManager::Instance())
    co_await challenge->LoadCurrentChallengeAsync(challengeMode);
}

void GameplayManager::EndChallenge(bool isWin) {
  // The challenge manager ends its own match; the campaign's end task, progress and saved
  // milestone are not involved.
  if (ChallengeGameplayManager* challenge = ChallengeGameplayManager::Instance()) challenge->EndGame(isWin);
}
