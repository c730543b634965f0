/*
 * Shows the tower's health as a short number, tints the tower and its debris alike, and ends a
 * started run when the wheel hits it. The static started flag gates that ending, and health
 * changes refresh the text through ShowHealth.
 */
#include "gameplay/items/CashTowerController.h"

#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/SoundManager.h"
#include "framework/shell/TextUtility.h"
#include "gameplay/components/IHealable.h"
#include "gameplay/effects/BlockDebrisController.h"
#include "gameplay/level/GameplayManager.h"

void CashTowerController::Fields(eng::FieldTable<CashTowerController>& t) {
  t.Base<ItemUnit>();
  ENG_FIELD_LIST(t, healthTxt, blockDebrisController, destroySfx, hitByWheelSfx, BaseMesh, Color);
}

const std::shared_ptr<eng::Material>& CashTowerController::BaseMaterial() {
  // Without a mesh nothing is cached and null is returned, so a later call tries again.
  if (!baseMaterial_)
    if (eng::MeshRenderer* mesh = BaseMesh.Get()) baseMaterial_ = mesh->material();
  return baseMaterial_;
}

void CashTowerController::Initialize() {
  ItemUnit::Initialize();
  ShowHealth();
  const eng::Color tint(Color.r, Color.g, Color.b, Color.a);
  if (const auto& material = BaseMaterial()) material->SetColor("_Color", tint);
  if (BlockDebrisController* debris = blockDebrisController.Get()) debris->BaseColor = tint;
}

void CashTowerController::ShowHealth() {
  eng::TextMesh3D* text = healthTxt.Get();
  // The text stays as it was when either the label or the health component is missing.
  IHealable* health = Pack.Healable.Get();
  if (text == nullptr || health == nullptr) return;
  text->SetText(TextUtility::ToShortNumberString(health->GetCurrentHealth()));
}

void CashTowerController::HandleHealthChange(std::int32_t current, std::int32_t max) {
  ItemUnit::HandleHealthChange(current, max);
  ShowHealth();
}

void CashTowerController::HandleWheelCollision() {
  // Only a started run ends here; the tower stays on the road.
  if (!GameplayManager::IsGameStarted) return;
  // Cleared before anything else, so another wheel contact returns at the check above and the run
  // ends once.
  GameplayManager::IsGameStarted = false;
  RegisterEvents(false);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(hitByWheelSfx);
  if (GameplayManager* run = GameplayManager::Instance()) {
    run->StopGame();
    run->EndGame(false);
  }
}

void CashTowerController::PlayDestroySoundEffect() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(destroySfx);
}

void CashTowerController::DespawnInterval() {
  // Guards the static counter: a repeated call during despawning must not count the same tower
  // twice.
  if (IsDespawning()) return;
  ++TotalDeadCounterInMatch;
  ItemUnit::DespawnInterval();
}
