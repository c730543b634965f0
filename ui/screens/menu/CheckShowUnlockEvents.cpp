/*
 * Runs the one-time unlock celebrations. The base class does the sequence: the check passes when
 * the function key is not yet recorded and the feature is open, then Play records the key and
 * shows the popup. The subclasses supply the key, the unlock test and the rectangle the animation
 * flies to.
 */
#include "ui/screens/menu/CheckShowUnlockEvents.h"

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/core/Log.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/menu/BattlePassToggle.h"
#include "ui/screens/menu/ChallengeToggle.h"
#include "ui/screens/menu/HeroToggle.h"
#include "ui/screens/menu/ShopToggle.h"
#include "ui/screens/passes/GrowthFundManager.h"
#include "ui/screens/passes/MMGrowthFundButton.h"

namespace {
// A missing configuration counts as locked, so nothing is celebrated or recorded and a later check
// can still pass.
bool Unlocked(FunctionLock feature) {
  const ConfigHolder* holder = ConfigHolder::Instance();
  return holder && holder->IsUnlockFunction(feature);
}
}  // namespace

// The recorded key is tested first; once it is set, the feature's state is no longer asked.
eng::Task<bool> CheckShowUnlockFunctionBase::CheckRequire() {
  co_return !DataManager::CheckFunctionUnlock(FunctionKey()) && IsFeatureUnlocked();
}

void CheckShowUnlockFunctionBase::Play() {
  // Recorded first: a crash during the celebration never celebrates twice.
  DataManager::UnlockFunction(FunctionKey(), true);
  eng::Log::Info("automatic event: unlock of {} plays", FunctionKey());
  ShowPopup();
}

// The shop has its own unlock test in the configuration and does not go through the general
// feature lookup.
bool CheckShowUnlockShopAnim::IsFeatureUnlocked() const {
  const ConfigHolder* holder = ConfigHolder::Instance();
  return holder && holder->IsShopUnlocked();
}
void CheckShowUnlockShopAnim::ShowPopup() {
  if (LayerManager* layers = LayerManager::Instance())
    layers->ShowPopupUnlockFunctionAnimLayer(ShopToggle::RectTransform, FunctionLock::Shop);
}

bool CheckShowUnlockChallenge::IsFeatureUnlocked() const { return Unlocked(FunctionLock::Challenge); }
void CheckShowUnlockChallenge::ShowPopup() {
  if (LayerManager* layers = LayerManager::Instance())
    layers->ShowPopupUnlockFunctionAnimLayer(ChallengeToggle::RectTransform, FunctionLock::Challenge);
}

bool CheckShowUnlockBattlePassAnim::IsFeatureUnlocked() const { return Unlocked(FunctionLock::BattlePass); }
// The battle pass opens a popup of its own, which is given only the rectangle and no feature.
void CheckShowUnlockBattlePassAnim::ShowPopup() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupUnlockBattlePassAnimLayer(BattlePassToggle::RectTransform);
}

bool CheckShowPetUnlock::IsFeatureUnlocked() const { return Unlocked(FunctionLock::Pet); }
// Pets have no tab here: the flight ends at the hero tab.
void CheckShowPetUnlock::ShowPopup() {
  if (LayerManager* layers = LayerManager::Instance())
    layers->ShowPopupUnlockFunctionAnimLayer(HeroToggle::RectTransform, FunctionLock::Pet);
}

// Either fund is enough. As both share one key, the second fund to appear is not celebrated again.
bool CheckShowUnlockFundAnim::IsFeatureUnlocked() const {
  const GrowthFundManager* fund = GrowthFundManager::Existing();
  return fund && (fund->IsShowEraFund() || fund->IsShowTowerFund());
}
void CheckShowUnlockFundAnim::ShowPopup() {
  if (LayerManager* layers = LayerManager::Instance())
    layers->ShowPopupUnlockFunctionAnimLayer(MMGrowthFundButton::RectTransform, FunctionLock::GrowthFund);
}
