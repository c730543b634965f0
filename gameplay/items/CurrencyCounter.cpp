/*
 * Turns each of five currency types into its own bus query and returns the answer; a type without
 * a case gives null, so the caller must test the result before using it.
 */
#include "gameplay/items/CurrencyCounter.h"

#include "framework/shell/GameEventBus.h"

MoneyFlyAnimator* CurrencyCounterOf(CurrencyType type) {
  switch (type) {
    case CurrencyType::Cash:
      return GameEventBus::GetCashMoneyFlyAnimator.Ask();
    case CurrencyType::Gem:
      return GameEventBus::GetGemMoneyFlyAnimator.Ask();
    case CurrencyType::Trophy:
      return GameEventBus::GetTrophyMoneyFlyAnimator.Ask();
    case CurrencyType::BPKey:
      return GameEventBus::GetBPKeyMoneyFlyAnimator.Ask();
    case CurrencyType::ChallengeToken:
      return GameEventBus::GetChallengeTokenMoneyFlyAnimator.Ask();
    default:
      return nullptr;
  }
}
