#pragma once
// The automatic event that opens the daily gift once the player's level reaches the gift's
// opening level; at most once while this object lives (one app session).
#include "ui/framework/UIEventBase.h"

class CheckDailyGift : public UIEventBase {
 public:
  bool passedOnce = false;

  static void Fields(eng::FieldTable<CheckDailyGift>& t) { t.Base<UIEventBase>(); }
  eng::Task<bool> CheckRequire() override;
  void Play() override;
};
