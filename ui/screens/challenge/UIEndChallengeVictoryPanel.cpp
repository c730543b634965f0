/*
 * Builds the won-match panel when it is switched on: the level's rewards come first, the match's
 * collected ones are appended, and then the effects and the sound start. The rewards depend on the
 * current challenge mode and level, so the panel has to be activated before the win is settled.
 */
#include "ui/screens/challenge/UIEndChallengeVictoryPanel.h"

#include "engine/reflect/FieldCodecs.h"
#include "engine/render/ParticleSystem.h"
#include "framework/shell/SoundManager.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "ui/screens/challenge/ChallengeRewards.h"

void UIEndChallengeVictoryPanel::Fields(eng::FieldTable<UIEndChallengeVictoryPanel>& t) {
  t.Base<UIEndChallengePanelBase>();
  ENG_FIELD_LIST(t, vfxWinGame, vfxFirework);
}

void UIEndChallengeVictoryPanel::SetActive(bool isActive) {
  UIEndChallengePanelBase::SetActive(isActive);
  if (!isActive) return;
  ShowContinueButton();
  // Without this, the early return below, or a mode that matches neither branch, would still show
  // the previous match's rewards.
  rewardItems.clear();
  const ChallengeMode mode = ChallengeGameplayManager::CurrentChallengeMode;
  if (mode == ChallengeMode::TowerAttack) {
    auto level = ChallengeRewards::TowerAttack();
    if (!level) {
      // Nothing found to pay: an empty list and no celebration.
      SetupReward();
      return;
    }
    rewardItems = std::move(*level);
  } else if (mode == ChallengeMode::WaveDefense) {
    rewardItems = ChallengeRewards::WaveDefense();
  }
  if (ChallengeGameplayManager* challenge = ChallengeGameplayManager::Instance())
    for (const RewardItem& r : challenge->GetAllRewards()) rewardItems.push_back(r);
  SetupReward();
  for (eng::ParticleSystem* vfx : {vfxWinGame.Get(), vfxFirework.Get()}) {
    if (vfx == nullptr) continue;
    vfx->Stop();
    vfx->Play();
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(victorySound);
}

// Called by the base on the way back to the challenge screen; it stops the fireworks and leaves
// vfxWinGame alone.
void UIEndChallengeVictoryPanel::StopEffects() {
  if (vfxFirework) vfxFirework->Stop();
}
