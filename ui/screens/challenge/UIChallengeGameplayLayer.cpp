/*
 * Fills and updates the HUD of a challenge match. InitLayer finds the match's content from the
 * player's saved progress and shows either the boss bar or the enemy bar. It has to run before
 * ShowLayerAsync, because hasBoss decides whether the boss's health event is subscribed. A kill
 * event launches a blood effect, and its landing callback raises the count, moves the bar and then
 * spawns a burst at the bar's new end. Hiding or destroying the layer drops the subscriptions.
 */
#include "ui/screens/challenge/UIChallengeGameplayLayer.h"

#include <cmath>
#include <string>

#include "data/config/ChallengeConfigSO.h"
#include "data/config/ConfigHolder.h"
#include "data/config/ContentDataSO.h"
#include "data/config/EntityType.h"
#include "data/config/ItemUnitPropertyOverride.h"
#include "data/service/DataManager.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Plane.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/PoolExtensions.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/TextUtility.h"
#include "gameplay/enemies/BossUnit.h"
#include "gameplay/enemies/WeaponUnit.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "ui/framework/ImageSlider.h"
#include "ui/screens/challenge/WaveDefenseBloodEffect.h"
#include "ui/screens/menu/UpgradeButtonBase.h"

void UIChallengeGameplayLayer::Fields(eng::FieldTable<UIChallengeGameplayLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, missionInfoText, enemyCountSlider, enemyCountSliderTransform, enemyCountText, bloodEffectTemplate,
                 vfxTemplate, bossHealthSlider, bossHealthText);
}

namespace {
void ShowObject(const eng::Ref<ImageSlider>& slider, bool on) {
  if (slider) slider->gameObject()->SetActive(on);
}
// Rounds to the nearest whole number before formatting, so 1499.6 is formatted as 1500.
std::string Grouped(float value) { return UpgradeButtonBase::FormatCash(static_cast<std::int32_t>(std::lround(value))); }

// Without a saved record the first level (for wave defence stage 1, level 1) is used. Null means
// that the configuration is absent or the mode is neither of the two.
std::shared_ptr<ContentDataSO> MatchContent(ChallengeMode mode) {
  ConfigHolder* holder = ConfigHolder::Instance();
  if (holder == nullptr || !holder->ChallengeConfigSO) return nullptr;
  const auto& player = DataManager::PlayerData;
  if (mode == ChallengeMode::TowerAttack) {
    auto tower = holder->GetTowerAttackConfig();
    if (!tower) return nullptr;
    const int loop = player && player->TowerAttackData ? player->TowerAttackData->LevelLoop : 1;
    const int rows = static_cast<int>(tower->TowerAttackLevelDatas.size());
    // The saved loop is turned into a level by the gameplay manager's own function, given the
    // number of rows in the table.
    return tower->GetContentData(ChallengeGameplayManager::TowerAttackLevelOf(loop, rows));
  }
  if (mode == ChallengeMode::WaveDefense) {
    auto wave = holder->ChallengeConfigSO->GetChallengeData<WaveDefenseConfigSO>(ChallengeMode::WaveDefense);
    if (!wave) return nullptr;
    const bool saved = player && player->WaveDefenseData;
    return wave->GetWaveContentData(saved ? player->WaveDefenseData->Stage : 1, saved ? player->WaveDefenseData->Level : 1);
  }
  return nullptr;
}
}  // namespace

void UIChallengeGameplayLayer::InitLayer(ChallengeMode mode) {
  // The state changes without its exit, entry or event: the campaign's HUD and run stay off.
  if (GameStateManager* states = GameStateManager::Instance()) states->SetGameState(GameState::InGame);
  const auto content = MatchContent(mode);
  if (!content) return;
  const int enemies = content->GetEntityCountByType(EntityType::Enemy);
  killedEnemyCount = 0;
  if (ImageSlider* bar = enemyCountSlider.Get()) {
    // Set directly: a maximum of 0 must not keep the last match's.
    bar->SetMaxValue(static_cast<float>(enemies));
    bar->SetValue(0.f, static_cast<float>(enemies));
  }
  if (enemyCountText) enemyCountText->SetText("0");
  // Reads the bar's maximum and killedEnemyCount, so both must already be set for this match.
  ShowEnemiesLeft();
  // The enemy bar is the starting state for every match, which also undoes the swap made by an
  // earlier boss match. The boss part below reverses it.
  ShowObject(bossHealthSlider, false);
  ShowObject(enemyCountSlider, true);
  hasBoss = content->HasBoss;
  if (!hasBoss) return;
  float health = static_cast<float>(GetBossMaxHp(*content));
  const auto& player = DataManager::PlayerData;
  // With LevelOver above 0 the loop configuration's health for that level replaces the one in the
  // content. Without that configuration the content's value stands.
  if (mode == ChallengeMode::TowerAttack && player && player->TowerAttackData && player->TowerAttackData->LevelOver > 0) {
    ConfigHolder* holder = ConfigHolder::Instance();
    auto tower = holder ? holder->GetTowerAttackConfig() : nullptr;
    if (tower && tower->TowerAttackLoopConfig)
      health = static_cast<float>(tower->TowerAttackLoopConfig->GetBossHealthByOverLevel(player->TowerAttackData->LevelOver));
  }
  ShowObject(bossHealthSlider, true);
  ShowObject(enemyCountSlider, false);
  if (ImageSlider* bar = bossHealthSlider.Get()) {
    bar->SetMaxValue(health);
    bar->SetValue(health, health);
  }
  if (bossHealthText) bossHealthText->SetText(Grouped(health));
  // Replaces the enemies-left line that ShowEnemiesLeft wrote above.
  if (missionInfoText) missionInfoText->SetText(TextUtility::GetI2("ui_challenges_mode1_boss"));
}

// The total is read back from the bar's maximum instead of being stored twice: with 12 enemies and
// 5 counted kills the line says 7.
void UIChallengeGameplayLayer::ShowEnemiesLeft() {
  if (!missionInfoText) return;
  const int max = enemyCountSlider ? static_cast<int>(enemyCountSlider->MaxValue()) : 0;
  missionInfoText->SetText(TextUtility::GetI2Format("ui_challenges_mode1_enemies", {max - killedEnemyCount}));
}

void UIChallengeGameplayLayer::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  // The flags keep a second show without a hide from subscribing again, which would launch two
  // effects per kill and lose the first handle.
  if (!listening_) {
    killHandle_ = GameEventBus::OnEnemyKilled.Add(this, [this](eng::Transform* enemy) { OnEnemyKilled(enemy); });
    listening_ = true;
  }
  if (hasBoss && !listeningBoss_) {
    bossHandle_ = BossUnit::OnHealthChanged.Subscribe(this, [this](float health) { OnBossHealthChanged(health); });
    listeningBoss_ = true;
  }
}

void UIChallengeGameplayLayer::HideLayerAsync() {
  LayerBase::HideLayerAsync();
  Unlisten();
}

void UIChallengeGameplayLayer::OnDestroy() {
  Unlisten();
  LayerBase::OnDestroy();
}

// Can be called repeatedly: a hide followed by a destroy finds both flags cleared and removes
// nothing twice.
void UIChallengeGameplayLayer::Unlisten() {
  if (listening_) GameEventBus::OnEnemyKilled.Remove(killHandle_);
  if (listeningBoss_) BossUnit::OnHealthChanged.Unsubscribe(bossHandle_);
  listening_ = listeningBoss_ = false;
}

void UIChallengeGameplayLayer::OnBossHealthChanged(float health) {
  // The maximum of 0 leaves the bar's maximum at the full health set by InitLayer.
  if (ImageSlider* bar = bossHealthSlider.Get()) bar->SetValue(health, 0.f);
  if (bossHealthText) bossHealthText->SetText(Grouped(health));
}

// Takes the first health override among the boss object's property overrides. The result is 0 when
// the content has no boss object or the boss carries no such override.
std::int32_t UIChallengeGameplayLayer::GetBossMaxHp(const ContentDataSO& content) {
  const SpawnableObject* boss = content.GetBossObject();
  if (boss == nullptr) return 0;
  for (const auto& o : boss->propertyOverrides)
    if (const auto* health = dynamic_cast<const HealthComponentOverride*>(o.get())) return health->maxHp;
  return 0;
}

// Only launches the effect. The count changes in the landing callback, so the HUD trails the kills
// by the flight time.
void UIChallengeGameplayLayer::OnEnemyKilled(eng::Transform* enemy) {
  const WaveDefenseBloodEffect* prefab = bloodEffectTemplate.Get();
  if (prefab == nullptr || enemy == nullptr) return;
  // Computed once, at the kill, from the bar's progress at that moment.
  const eng::Vector3 target = GetEnemySliderWorldPosition();
  WaveDefenseBloodEffect* effect = Pools::PoolExtensions::Spawn(prefab, enemy->position());
  if (effect == nullptr) return;
  // The callback runs after this function has returned, when the layer or the effect may be gone,
  // so it holds references and checks them instead of using raw pointers.
  eng::Ref<UIChallengeGameplayLayer> self(this);
  eng::Ref<WaveDefenseBloodEffect> flight(effect);
  effect->FlyToTarget(target, enemy, [self, flight] {
    // The effect goes back to its pool before the layer is checked, so it is returned even when
    // the layer no longer exists.
    if (WaveDefenseBloodEffect* e = flight.Get()) Pools::PoolExtensions::Despawn(e);
    UIChallengeGameplayLayer* layer = self.Get();
    if (layer == nullptr) return;
    layer->killedEnemyCount += 1;
    if (layer->enemyCountText) layer->enemyCountText->SetText(std::to_string(layer->killedEnemyCount));
    // Must come before SpawnSliderVFX, which places the burst by the bar's progress.
    if (ImageSlider* bar = layer->enemyCountSlider.Get()) bar->SetValue(static_cast<float>(layer->killedEnemyCount), 0.f);
    layer->ShowEnemiesLeft();
    layer->SpawnSliderVFX();
  });
}

// Finds the ground point (height 0) that appears behind the filled end of the enemy bar. Returns
// the world origin when the bar, its rectangle or the main camera is missing.
eng::Vector3 UIChallengeGameplayLayer::GetEnemySliderWorldPosition() {
  ImageSlider* bar = enemyCountSlider.Get();
  eng::RectTransform* rect = enemyCountSliderTransform.Get();
  eng::Camera* camera = eng::Camera::main();
  if (bar == nullptr || rect == nullptr || camera == nullptr) return eng::Vector3(0.f);
  const float p = bar->GetProgress();
  sliderCorners = rect->GetWorldCorners();
  const eng::Vector3& bottomLeft = sliderCorners[0];
  const eng::Vector3& topLeft = sliderCorners[1];
  const eng::Vector3& bottomRight = sliderCorners[3];
  // The corners serve as screen coordinates. With left and right edges at 100 and 500 and a
  // progress of 0.25, x is 100 + 0.25 * 400 = 200; y is halfway between bottom and top.
  const eng::Vector3 screen(bottomLeft.x + p * (bottomRight.x - bottomLeft.x), (bottomLeft.y + topLeft.y) * 0.5f, bottomLeft.z);
  const eng::Ray ray = camera->ScreenPointToRay(screen);
  const eng::Plane ground(eng::Vector3(0.f, 1.f, 0.f), eng::Vector3(0.f));
  float enter = 0.f;
  if (ground.Raycast(ray.origin, ray.direction, enter)) return ray.GetPoint(enter);
  // A ray that misses the ground has no hit point, so a point straight ahead of the camera is
  // used.
  return camera->transform()->position() + camera->transform()->forward();
}

void UIChallengeGameplayLayer::SpawnSliderVFX() {
  const eng::ParticleSystem* prefab = vfxTemplate.Get();
  ImageSlider* bar = enemyCountSlider.Get();
  eng::RectTransform* rect = enemyCountSliderTransform.Get();
  if (prefab == nullptr || bar == nullptr || rect == nullptr) return;
  const float p = bar->GetProgress();
  const eng::Rect r = rect->rect();
  eng::ParticleSystem* burst = Pools::PoolExtensions::Spawn(prefab, std::nullopt, std::nullopt, rect);
  if (burst == nullptr) return;
  if (auto* burstRect = dynamic_cast<eng::RectTransform*>(burst->transform())) {
    // The rectangle is in the bar's local space. With x = -150, width 300, y = -10, height 20 and
    // progress 0.5 the burst sits at (0, 10), on the top edge.
    burstRect->SetAnchoredPosition({r.x + p * r.width, r.y + r.height});
  }
  burst->transform()->SetLocalScale(eng::Vector3(1.f));
  burst->Play();
  // The delayed return to the pool is not awaited; the burst has kBurstSeconds to play.
  Pools::PoolExtensions::Despawn(burst, kBurstSeconds).Forget();
}
