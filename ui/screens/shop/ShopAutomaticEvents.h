#pragma once
// The shop's main-menu automatic events: the full energy jar, the one-time introduction of
// ads, and the remove-ads offer once ads have been shown this session.
#include <cstdint>

#include "data/config/IAPProductSO.h"
#include "ui/framework/UIEventBase.h"

class CheckEnergyJarFull : public UIEventBase {
 public:
  const IAPProduct* energyJarProduct = nullptr;
  std::int32_t checkCount = 0;

  static void Fields(eng::FieldTable<CheckEnergyJarFull>& t) { t.Base<UIEventBase>(); }
  void Start() override;
  eng::Task<bool> CheckRequire() override;
  void Play() override;
};

class CheckShowAdsIntroduction : public UIEventBase {
 public:
  static void Fields(eng::FieldTable<CheckShowAdsIntroduction>& t) { t.Base<UIEventBase>(); }
  eng::Task<bool> CheckRequire() override;
  void Play() override;
};

class CheckShowAdsRemoveOffer : public UIEventBase {
 public:
  std::int32_t maxShowTimes = 1;
  std::int32_t shownCount = 0;

  static void Fields(eng::FieldTable<CheckShowAdsRemoveOffer>& t) {
    t.Base<UIEventBase>();
    ENG_FIELD_LIST(t, maxShowTimes);
  }
  eng::Task<bool> CheckRequire() override;
  void Play() override;
};
