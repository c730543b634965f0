#pragma once
// The pre-match extra-cards button of a challenge: the main menu's button with the challenge's
// own daily count, placement and report names, giving the cards to the challenge's wheel in the
// arena; set up at its first frame and on the pre-match screen's initialisation.
#include "data/config/ChallengeMode.h"
#include "ui/screens/menu/X2CardAdsButtonBase.h"

class WheelUnit;

class UIChallengeX2CardAdsButton : public X2CardAdsButtonBase {
 public:
  static void Fields(eng::FieldTable<UIChallengeX2CardAdsButton>& t) { t.Base<X2CardAdsButtonBase>(); }
  virtual ChallengeMode Mode() const = 0;

 protected:
  void WatchRefreshes(bool on) override;
  const std::int32_t* DailyAdsCount() const override;
  void CountDailyAd() override;
  bool HasWheel() const override { return ArenaWheel() != nullptr; }
  void GiveCards(std::int32_t count) override;
  std::string Placement() const override;
  std::string Source() const override { return Placement(); }
  std::string LogName() const override { return "challenge extra cards"; }

 private:
  // The wheel standing in the challenge's arena, or null.
  WheelUnit* ArenaWheel() const;
};

class UITowerAttackX2CardAdsButton : public UIChallengeX2CardAdsButton {
 public:
  static void Fields(eng::FieldTable<UITowerAttackX2CardAdsButton>& t) { t.Base<UIChallengeX2CardAdsButton>(); }
  ChallengeMode Mode() const override { return ChallengeMode::TowerAttack; }
};
class UIWaveDefenseX2CardAdsButton : public UIChallengeX2CardAdsButton {
 public:
  static void Fields(eng::FieldTable<UIWaveDefenseX2CardAdsButton>& t) { t.Base<UIChallengeX2CardAdsButton>(); }
  ChallengeMode Mode() const override { return ChallengeMode::WaveDefense; }
};
