/*
 * Fills the lost-match panel on activation with the match's collected rewards, replacing the
 * previous list; without a challenge manager the list is empty.
 */
#include "ui/screens/challenge/UIEndChallengeLosePanel.h"

#include "gameplay/level/ChallengeGameplayManager.h"

void UIEndChallengeLosePanel::SetActive(bool isActive) {
  UIEndChallengePanelBase::SetActive(isActive);
  if (!isActive) return;
  ShowContinueButton();
  ChallengeGameplayManager* challenge = ChallengeGameplayManager::Instance();
  rewardItems = challenge ? challenge->GetAllRewards() : std::vector<RewardItem>{};
  SetupReward();
}
