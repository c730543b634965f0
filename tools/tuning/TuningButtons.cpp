/*
 * Turns each developer button's click into one call on the running level, its wheel or the
 * achievement service. The handlers look their target up at the moment of the click and keep no
 * pointer to it, so a click with no level, wheel or platform simply does nothing.
 */
#include "tools/tuning/TuningButtons.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdk/GameServicesPlatform.h"
#include "framework/services/AchievementIds.h"
#include "framework/services/AchievementUtility.h"
#include "gameplay/items/StatModifierGateData.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/wheel/CardSpawnRequestData.h"
#include "gameplay/wheel/WheelUnit.h"

void StatTuningButton::OnButtonClicked() {
  GameplayManager* level = GameplayManager::Existing();
  if (!level) return;
  StatModifierGateData data;
  data.Type = type_;
  data.Value = value_;
  data.Armor = 0;
  level->ChangeStatModifierData(data);
}

void Add1CardBtn::OnButtonClicked() {
  GameplayManager* level = GameplayManager::Existing();
  WheelUnit* wheel = level ? level->Turnable.Get() : nullptr;
  if (!wheel) return;
  // All ten copies of the same request go into one AddCards call, so the wheel receives them
  // together.
  std::vector<CardSpawnRequestData> requests(kCards, CardSpawnRequestData(0, 1, 1, CardType::Character));
  wheel->AddCards(requests, CardSpawnEffectType::Drop, eng::Vector3(0.f, 0.f, 0.f));
  eng::Log::Info("developer tuning: {} cards added to the wheel", kCards);
}

void Remove1CardBtn::OnButtonClicked() {
  GameplayManager* level = GameplayManager::Existing();
  if (WheelUnit* wheel = level ? level->Turnable.Get() : nullptr) wheel->RemoveCard(1);
}

void UnlockAchievementBtn::OnButtonClicked() {
  eng::World* world = eng::World::CurrentOrNull();
  auto* platform = world ? world->FindService<eng::GameServicesPlatform>() : nullptr;
  // A click while signed out is dropped, not kept for later; the empty callback below means the
  // unlock's result is ignored too.
  if (!platform || !platform->IsAuthenticated()) return;
  AchievementUtility::UnlockAchievement(AchievementIds::Get(achievementKey), [](bool) {});
}
