#pragma once
// The main-menu offer that unlocks a hero by watching ads: once the player has played ten
// levels past the era that opens the first ad-priced shop hero (and ten past the last hero
// bought, a day past the last purchase), the popup tells them and the hero's card turns to its
// ad counter. What other screens and the data service read of it: whether the offer was shown,
// and forgetting that once a hero is bought.
#include <cstdint>
#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "ui/framework/UIEventBase.h"

class CheckShowUnlockHeroWithAds : public UIEventBase {
 public:
  // The campaign levels played before the offer may show.
  static inline std::int32_t LevelSwitchCamp = 10;
  // The hero the offer unlocks.
  static inline std::int32_t _targetHeroId = 2;

  static std::string ShownKey() { return "ShownUnlockHeroWithAds_" + std::to_string(_targetHeroId); }
  static bool HasShown() { return eng::PlayerPrefs::GetInt(ShownKey(), 0) == 1; }
  static void ClearShown() { eng::PlayerPrefs::DeleteKey(ShownKey()); }

  static void Fields(eng::FieldTable<CheckShowUnlockHeroWithAds>& t) { t.Base<UIEventBase>(); }
  eng::Task<bool> CheckRequire() override;
  void Play() override;

  // The check without the task (the event's answer is known when it returns).
  static bool IsDue();
  // The first hero not owned, sold in the shop, priced in ads and reached; it becomes the
  // target. Without one the target stays.
  static void UpdateTarget();
};
