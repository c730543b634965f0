#pragma once
// The one-run hero trial: offered in the main menu once a paying player has played three levels
// of an era from timeline 2 era 2 on, ridden on the wheel for one campaign run, and followed by
// the tried hero's offer pack at the next main-menu check. A trial lives in memory only.
#include <cstdint>
#include <functional>

#include "data/config/GameplayMode.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/MonoSingleton.h"

struct HeroBasicInfo;

class HeroTrialManager : public MonoSingleton<HeroTrialManager> {
 public:
  std::int32_t requiredPlaysToTriggerTrial = 3;

  static void Fields(eng::FieldTable<HeroTrialManager>& t) { ENG_FIELD_LIST(t, requiredPlaysToTriggerTrial); }
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  // The campaign position allows a trial: past timeline 2, or timeline 2 past era 1.
  static bool ProgressAllowsTrial();

  void HandleCheckShowHeroTrialPopup(std::function<void(const HeroBasicInfo*)> callback);
  void HandleAcceptTrialOffer(const HeroBasicInfo* hero);
  void HandleChangeGameplayState(GameplayMode mode, bool started);

  // The hero being tried, and the one whose trial run ended; -1 for none.
  std::int32_t TrialHeroId() const { return trialHeroId; }
  std::int32_t FinishedTrialHeroId() const { return finishedTrialHeroId; }

 private:
  void HandleLevelEnded();
  // Held by id: the catalogue may be replaced by a content update while a trial runs.
  std::int32_t trialHeroId = -1;
  std::int32_t finishedTrialHeroId = -1;
  bool subscribed_ = false;
};
