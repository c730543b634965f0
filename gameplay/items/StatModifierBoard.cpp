#include "gameplay/items/StatModifierBoard.h"

#include "gameplay/level/GameplayManager.h"

void StatModifierBoard::OnValidate() {
  StatModifierItem::OnValidate();
  Data.Type = StatType::MoveSpeed;
}

void StatModifierBoard::HandleWheelCollision() {
  // Whatever the mode, and the board stays: the run clamps repeated contacts.
  if (GameplayManager* run = GameplayManager::Instance()) run->ChangeStatModifierData(Data);
}
