#pragma once
// "menu_popups_demo": the normal boot (the boot scene with its start-up) with a developer panel
// kept for the session. Its buttons set the record (level, function unlocks, the daily gift's
// last claim) and re-enter the main menu, so the real automatic-event queue plays what is due:
// the unlock celebrations, the daily gift, the rating.
#include "engine/core/Component.h"

class MenuPopupsDemo : public eng::Component {
 public:
  static void Register();

  bool WantsUpdate() const override { return false; }
  void Start() override;

  void RatingDue();
  void UnlocksAgain();
  void GiftDue();
  void ReEnterMenu();
};
