#pragma once
// Developer buttons of a run (developer builds only): they change the running wheel's fire
// range, fire rate and cards, or unlock a game-services achievement. Each acts on its
// button's click; none is called from game code.
#include <string>

#include "data/config/StatType.h"
#include "ui/framework/ButtonBase.h"

// A stat change handed to the level driver, which scales and clamps it by the mode's wheel.
class StatTuningButton : public ButtonBase {
 public:
  void OnButtonClicked() override;

 protected:
  StatTuningButton(StatType type, int value) : type_(type), value_(value) {}

 private:
  StatType type_;
  int value_;
};

class Add10FireRangeBtn : public StatTuningButton {
 public:
  Add10FireRangeBtn() : StatTuningButton(StatType::FireRange, 10) {}
};
class Remove10FireRangeBtn : public StatTuningButton {
 public:
  Remove10FireRangeBtn() : StatTuningButton(StatType::FireRange, -10) {}
};
class Add10SpeedBtn : public StatTuningButton {
 public:
  Add10SpeedBtn() : StatTuningButton(StatType::FireRate, 10) {}
};
class Remove10SpeedBtn : public StatTuningButton {
 public:
  Remove10SpeedBtn() : StatTuningButton(StatType::FireRate, -10) {}
};

// Ten level-1 character cards dropped onto the running wheel in one batch.
class Add1CardBtn : public ButtonBase {
 public:
  void OnButtonClicked() override;
  static constexpr int kCards = 10;
};

class Remove1CardBtn : public ButtonBase {
 public:
  void OnButtonClicked() override;
};

// Reports the configured achievement as unlocked, only while the player is signed in.
class UnlockAchievementBtn : public ButtonBase {
 public:
  // The achievement's key; its platform id comes from the build's settings (AchievementIds).
  std::string achievementKey = "achievement_gate_crusher";
  void OnButtonClicked() override;
};
