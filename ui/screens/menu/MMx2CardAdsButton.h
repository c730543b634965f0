#pragma once
// The main menu's extra-cards button: the wheel of the coming run gets the cards.
#include "ui/screens/menu/X2CardAdsButtonBase.h"

class MMx2CardAdsButton : public X2CardAdsButtonBase {
 public:
  static constexpr const char* AdPlacement = "ad_add_slot";

  static void Fields(eng::FieldTable<MMx2CardAdsButton>& t) { t.Base<X2CardAdsButtonBase>(); }

 protected:
  void WatchRefreshes(bool on) override;
  const std::int32_t* DailyAdsCount() const override;
  void CountDailyAd() override;
  bool HasWheel() const override;
  void GiveCards(std::int32_t count) override;
  std::string Placement() const override { return AdPlacement; }
  std::string Source() const override { return "X2Card_MainMenu"; }
  std::string LogName() const override { return "extra cards"; }
};
