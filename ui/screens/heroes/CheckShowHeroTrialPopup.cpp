/*
 * Decides whether a hero trial is offered and opens its popup. IsDue stores the hero id it is
 * given and Play looks the hero up by that id, so the check has to run before Play.
 */
#include "ui/screens/heroes/CheckShowHeroTrialPopup.h"

#include <stdexcept>

#include "data/config/AllHeroesDataSO.h"
#include "data/service/DataManager.h"
#include "engine/core/Log.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/heroes/HeroShopRules.h"

bool CheckShowHeroTrialPopup::IsDue() {
  const auto& p = DataManager::PlayerData;
  if (!p || !p->LevelSaveData) return false;
  const auto& l = *p->LevelSaveData;
  // Opens at timeline 2, era 2: timeline 2 with era 1 is refused, while timeline 3 passes with any
  // era.
  if (l.TimeLineId < 2 || (l.TimeLineId == 2 && l.EraId <= 1)) return false;
  // Reset so that an earlier answer cannot count for this check.
  trialHeroId = -1;
  if (!GameEventBus::OnCheckShowHeroTrialPopup) {
    eng::Log::Error("hero trial check: no trial manager answers; the trial is skipped");
    throw std::runtime_error("hero trial check: no trial manager answers");
  }
  eng::Ref<CheckShowHeroTrialPopup> self(this);
  GameEventBus::OnCheckShowHeroTrialPopup.Invoke([self](const HeroBasicInfo* hero) {
    if (CheckShowHeroTrialPopup* e = self.Get()) e->trialHeroId = hero ? hero->ID : -1;
  });
  // Read straight after Invoke, so only an answer given during that call makes the event due.
  return trialHeroId >= 0;
}

eng::Task<bool> CheckShowHeroTrialPopup::CheckRequire() { co_return IsDue(); }

void CheckShowHeroTrialPopup::Play() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupHeroTrialLayer(HeroShopRules::Hero(trialHeroId));
}
