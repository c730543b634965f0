#pragma once
// A mode manager bound to its challenge entity system: the same registration, player,
// completion and tick calls for both modes, on the system the mode names.
#include "gameplay/level/ChallengeModeManager.h"

template <typename System>
class ChallengeModeEntities : public ChallengeModeManager {
 protected:
  void EntitiesUnregisterAll() override { System::UnregisterAll(); }
  void EntitiesRegister(eng::GameObject* entity, bool attracted) override { System::Register(entity, attracted); }
  void EntitiesSetPlayer(eng::Transform* player) override {
    if (System* s = System::Live()) s->PlayerTransform = player;
  }
  void EntitiesSubscribe() override {
    EntitiesUnsubscribe();
    entitiesSubscription_ = System::Completed().Subscribe(this, [this] { OnEntitiesCompleted(); });
  }
  void EntitiesUnsubscribe() override {
    System::Completed().Unsubscribe(entitiesSubscription_);
    entitiesSubscription_ = 0;
  }
  void EntitiesTick() override {
    if (System* s = System::Live()) s->ManualUpdate();
  }
};
