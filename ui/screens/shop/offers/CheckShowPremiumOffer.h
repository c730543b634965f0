#pragma once
// The main menu's automatic event that offers the premium packs: once per session when the
// feature is open and a pack is still for sale, then (twice for good) each time the player has
// spent a heart five times while low on energy.
#include <cstdint>

#include "data/config/IAPPackRequirement.h"
#include "data/config/LockFunctionConfigSO.h"
#include "ui/framework/UIEventBase.h"

class CheckShowPremiumOffer : public UIEventBase {
 public:
  ::FunctionLock FunctionLock = ::FunctionLock::Shop;
  std::int32_t maxShowTimes = 1;
  std::int32_t maxPremiumOfferShownTimes = 2;
  std::int32_t energyTrackingThreshold = 10;
  std::int32_t energySpentPerTrigger = 5;
  IAPPackRequirement packRequirement;
  std::int32_t shownCount = 0;
  std::int32_t lowEnergySpendCount = 0;

  static void Fields(eng::FieldTable<CheckShowPremiumOffer>& t);
  void Start() override;
  void OnDestroy() override;
  eng::Task<bool> CheckRequire() override;
  void Play() override;

  // The energy held before the heart was spent.
  void OnEnergyConsumed(std::int32_t before);

 private:
  bool started_ = false;
};
