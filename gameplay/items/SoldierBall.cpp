/*
 * Stands a row of pooled soldiers or shows the upgrade sign, and hands its record to the challenge
 * when its health runs out in wave defence. Initialize sets the ball up and subscribes to gameplay
 * state changes; the start of wave defence sets the wheel turning and the soldiers moving, after
 * which the subscription is dropped. The soldiers list records what StandSoldiers spawned, so that
 * ReturnSoldiers can give it back.
 */
#include "gameplay/items/SoldierBall.h"

#include <string>

#include "data/config/ChallengeConfigSO.h"
#include "data/config/CharacterListDataSO.h"
#include "data/config/ConfigHolder.h"
#include "framework/core/PoolExtensions.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/components/IHealable.h"
#include "gameplay/items/ItemSoldiers.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "data/config/GameplayStatic.h"
#include "gameplay/map/TemplateLibrary.h"
#include "gameplay/wheel/CharacterUnit.h"

void SoldierBall::OnValidate() {
  StatModifierItem::OnValidate();
  Data.Type = StatType::Character;
}

void SoldierBall::OnDestroy() {
  Listen(false);
  StatModifierItem::OnDestroy();
}

void SoldierBall::Initialize() {
  // Clears the row of an earlier use first, or StandSoldiers would add a second row to it.
  ReturnSoldiers();
  if (Data.ChangeType == SoldierBallData::EChangeType::Upgrade) {
    if (eng::GameObject* sign = upgradeShowObject.Get()) sign->SetActive(true);
  } else {
    if (eng::GameObject* sign = upgradeShowObject.Get()) sign->SetActive(false);
    StandSoldiers();
  }
  StatModifierItem::Initialize();
  ShowHealth(Pack.Healable ? Pack.Healable.Get()->GetCurrentHealth() : 0);
  if (SawRotate* rotate = wheelRotate.Get()) rotate->SetRotating(false);
  Listen(false);
  Listen(true);
}

void SoldierBall::Listen(bool listen) {
  // Keeps Add and Remove strictly paired: asking twice for the same state does nothing, so the
  // handler is never registered twice.
  if (listen == listening_) return;
  if (listen)
    GameEventBus::OnChangeGameplayState.Add(this, &SoldierBall::HandleGameplayState);
  else
    GameEventBus::OnChangeGameplayState.Remove(this, &SoldierBall::HandleGameplayState);
  listening_ = listen;
}

void SoldierBall::HandleGameplayState(GameplayMode mode, bool started) {
  if (mode != GameplayMode::WaveDefense || !started) return;
  if (SawRotate* rotate = wheelRotate.Get()) rotate->SetRotating(true);
  for (const auto& ref : soldiers)
    if (CharacterUnit* unit = ref.Get()) unit->PlayAnimation(AnimationType::Move, 0.5f, nullptr);
  // One start is enough; Initialize subscribes again.
  Listen(false);
}

void SoldierBall::StandSoldiers() {
  if (!characterList) {
    if (ConfigHolder* config = ConfigHolder::Instance())
      if (auto stage = config->GetCurrentWaveDefenseStageData()) characterList = stage->CharacterList;
  }
  if (!characterList) return;
  const CharacterData* row = characterList->GetCharacterByIdOrLevel(Data.Level);
  if (row == nullptr || !row->CharacterPrefab.IsSet()) return;
  const CharacterUnit* unitTemplate = TemplateLibrary::Instance()->Get<CharacterUnit>(row->CharacterPrefab.Address);
  eng::Transform* parent = slot.Get();
  if (unitTemplate == nullptr || parent == nullptr) return;
  const eng::Vector3 right = parent->rotation() * eng::Vec3::right;
  for (std::int32_t i = 0; i < Data.Value; ++i) {
    // Centres the row on the slot: with Value 3 and a spacing of 1.2 the offsets are -1.2, 0 and
    // 1.2. A Value of 0 or less stands nobody.
    const float offset = static_cast<float>(i) * unitHorizontalSpace - unitHorizontalSpace * (Data.Value - 1) * 0.5f;
    CharacterUnit* unit = Pools::PoolExtensions::Spawn(unitTemplate, std::nullopt, std::nullopt, parent);
    if (unit == nullptr) continue;
    unit->transform()->SetPosition(parent->position() + right * offset);
    unit->transform()->SetRotation(parent->rotation() * eng::QuatFromEuler({0.f, 180.f, 0.f}));
    unit->transform()->SetLocalScale(eng::Vector3(soldierScale));
    unit->PlayAnimation(AnimationType::Idle, 0.5f, nullptr);
    soldiers.emplace_back(unit);
  }
}

void SoldierBall::ReturnSoldiers() {
  for (const auto& ref : soldiers) ItemSoldiers::ReturnToPool(ref.Get());
  soldiers.clear();
}

void SoldierBall::ShowHealth(std::int32_t current) {
  if (eng::TextMesh3D* text = healthText.Get()) text->SetText(current > 0 ? std::to_string(current) : std::string());
}

void SoldierBall::HandleHealthChange(std::int32_t current, std::int32_t max) {
  ShowHealth(current);
  // The despawning test keeps a further report of zero health from handing the record over again
  // once the despawn has begun.
  if (current < 1 && !IsDespawning() && GameplayStatic::CurrentGameplayStatic == GameplayMode::WaveDefense) {
    Data.Type = StatType::Character;
    if (ChallengeGameplayManager* challenge = ChallengeGameplayManager::Instance())
      challenge->ChangeStatModifierData(Data);
  }
  StatModifierItem::HandleHealthChange(current, max);
}

void SoldierBall::HandleWheelCollision() {
  // The wheel only breaks it: no soldiers, no upgrade.
  DespawnInterval();
}

void SoldierBall::DespawnInterval() {
  if (IsDespawning()) return;
  // Soldiers stand as children of the slot, so they go back to their pools before the base class
  // despawns the ball.
  ReturnSoldiers();
  Listen(false);
  StatModifierItem::DespawnInterval();
}
