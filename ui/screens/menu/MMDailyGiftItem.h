#pragma once
// The main menu's daily-gift item: shown once the player's level reaches the gift's opening level.
#include "ui/screens/menu/MMItemBase.h"

class MMDailyGiftItem : public MMItemBase {
 public:
  static void Fields(eng::FieldTable<MMDailyGiftItem>& t) { t.Base<MMItemBase>(); }
  bool CheckRequire() override;
};
