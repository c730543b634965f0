/*
 * Carries a trial through two ids moved along by events: accepting an offer sets trialHeroId, the
 * end of a campaign run moves it to finishedTrialHeroId, and the next popup check consumes that to
 * open the hero's offer. With no finished trial, the check looks for a new hero to try and hands
 * it to the callback. Both ids use -1 for none.
 */
#include "ui/screens/heroes/HeroTrialManager.h"

#include "data/service/DataManager.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/heroes/HeroShopRules.h"

void HeroTrialManager::Awake() {
  MonoSingleton::Awake();
  GameEventBus::OnChangeGameplayState.Add(this, &HeroTrialManager::HandleChangeGameplayState);
  GameEventBus::OnCheckShowHeroTrialPopup.Add(this, &HeroTrialManager::HandleCheckShowHeroTrialPopup);
  GameEventBus::OnAcceptTrialOffer.Add(this, &HeroTrialManager::HandleAcceptTrialOffer);
  subscribed_ = true;
}

void HeroTrialManager::OnDestroy() {
  if (!subscribed_) return;
  GameEventBus::OnChangeGameplayState.Remove(this, &HeroTrialManager::HandleChangeGameplayState);
  GameEventBus::OnCheckShowHeroTrialPopup.Remove(this, &HeroTrialManager::HandleCheckShowHeroTrialPopup);
  GameEventBus::OnAcceptTrialOffer.Remove(this, &HeroTrialManager::HandleAcceptTrialOffer);
  subscribed_ = false;
}

bool HeroTrialManager::ProgressAllowsTrial() {
  const auto& p = DataManager::PlayerData;
  if (!p || !p->LevelSaveData) return false;
  const auto& l = *p->LevelSaveData;
  return l.TimeLineId > 2 || (l.TimeLineId == 2 && l.EraId > 1);
}

void HeroTrialManager::HandleCheckShowHeroTrialPopup(std::function<void(const HeroBasicInfo*)> callback) {
  if (finishedTrialHeroId >= 0) {
    const std::int32_t tried = finishedTrialHeroId;
    // Cleared before the offer opens, so one finished trial leads to one offer attempt; the return
    // below keeps a new trial from being proposed in the same check.
    finishedTrialHeroId = -1;
    HeroShopRules::ShowOfferHero(tried);
    return;
  }
  const auto& p = DataManager::PlayerData;
  const AllHeroesDataSO* heroes = HeroShopRules::Heroes();
  if (!p || !heroes || !p->TransactionDataList || p->TransactionDataList->empty()) return;
  // ProgressAllowsTrial also proves LevelSaveData non-null, so it must stay the left operand. The
  // stage must match exactly: with 3 required, stage 2 or 4 offers nothing.
  if (!ProgressAllowsTrial() || p->LevelSaveData->EraLevelStage != requiredPlaysToTriggerTrial) return;
  for (std::int32_t id : heroes->HeroInShop) {
    const HeroBasicInfo* hero = heroes->GetHeroById(id);
    if (!hero || DataManager::HasHero(id) || !HeroShopRules::IsCampaignReached(*hero)) continue;
    if (callback) callback(hero);
    return;
  }
}

void HeroTrialManager::HandleAcceptTrialOffer(const HeroBasicInfo* hero) {
  if (!hero) return;
  trialHeroId = hero->ID;
  GameEventBus::OnHeroTrial.Invoke(hero->ID, hero->HeroTrialLevel);
}

void HeroTrialManager::HandleChangeGameplayState(GameplayMode mode, bool started) {
  // Only a campaign run's end finishes a trial; the challenges' runs leave it running.
  if (mode != GameplayMode::Main || started || !ProgressAllowsTrial()) return;
  HandleLevelEnded();
}

void HeroTrialManager::HandleLevelEnded() {
  // A run without a trial leaves finishedTrialHeroId alone, so an offer still waiting survives
  // further runs.
  if (trialHeroId < 0) return;
  finishedTrialHeroId = trialHeroId;
  trialHeroId = -1;
}
