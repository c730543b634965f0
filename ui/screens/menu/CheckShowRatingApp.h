#pragma once
// The automatic event that asks for a rating at the due levels: from the start level, then
// every `routine` levels (0: the start level only; a negative routine: every level from it),
// never twice at one level, never once the player has rated, and at most the allowed number
// of times while the app runs.
#include <cstdint>
#include <string>

#include "ui/framework/UIEventBase.h"

class CheckShowRatingApp : public UIEventBase {
 public:
  std::string shownLevelKey = "CheckShowRateUs";
  std::int32_t lastShownLevel = 0;
  static inline std::int32_t sessionShowCount = 0;

  static void Fields(eng::FieldTable<CheckShowRatingApp>& t) { t.Base<UIEventBase>(); }
  void Awake() override;
  eng::Task<bool> CheckRequire() override;
  void Play() override;

  static bool IsDueLevel(std::int32_t level, std::int32_t start, std::int32_t routine);
};
