/*
 * Offers the hero-shop tutorial as a queued menu event: CheckRequire answers through IsDue, Play
 * opens the tutorial, and the tutorial's completion event ends this one.
 */
#include "ui/screens/heroes/CheckShowHeroShopTut.h"

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerManager.h"

void CheckShowHeroShopTut::Awake() {
  UIEventBase::Awake();
  completeHandle_ = GameEventBus::OnCompleteHeroTutorial.Add(this, [this] { OnEndEvent(); });
}

void CheckShowHeroShopTut::OnDestroy() {
  // A zero handle means Awake never subscribed. The base is torn down last, the reverse of Awake.
  if (completeHandle_) GameEventBus::OnCompleteHeroTutorial.Remove(completeHandle_);
  completeHandle_ = 0;
  UIEventBase::OnDestroy();
}

bool CheckShowHeroShopTut::IsDue() {
  ConfigHolder* holder = ConfigHolder::Instance();
  return holder && holder->IsHeroShopUnlocked() &&
         !DataManager::CheckTutorialCompleteStep(DataManager::ShopHeroTutorialKey, 3);
}

eng::Task<bool> CheckShowHeroShopTut::CheckRequire() { co_return IsDue(); }

void CheckShowHeroShopTut::Play() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowHeroTutorialManager();
}
