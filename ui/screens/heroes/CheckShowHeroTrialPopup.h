#pragma once
// The main-menu event that offers a one-run hero trial: it asks the trial manager for a hero
// and shows the trial popup for it.
#include "ui/framework/UIEventBase.h"

struct HeroBasicInfo;

class CheckShowHeroTrialPopup : public UIEventBase {
 public:
  static void Fields(eng::FieldTable<CheckShowHeroTrialPopup>& t) { t.Base<UIEventBase>(); }
  eng::Task<bool> CheckRequire() override;
  void Play() override;

  // Asks the trial manager; throws when nobody answers the request (the queue skips the event).
  bool IsDue();
  std::int32_t TrialHeroId() const { return trialHeroId; }

 private:
  std::int32_t trialHeroId = -1;
};
