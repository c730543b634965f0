#pragma once
// The main menu's automatic event that opens the special offer chain: while its window runs,
// once the campaign has reached it, steps are left to claim, and five levels have passed since
// it was last shown (by this object).
#include <cstdint>
#include <memory>

#include "data/config/OfferChainPackConfigSO.h"
#include "ui/framework/UIEventBase.h"

class CheckShowSpecialOfferPack : public UIEventBase {
 public:
  // Left empty in the scene: the loaded chain is taken.
  std::shared_ptr<SpecialOfferPackConfigSO> specialOfferPackConfigSO;
  std::int32_t LevelDuration = 5;
  std::int32_t lastShownLevel = 0;

  static void Fields(eng::FieldTable<CheckShowSpecialOfferPack>& t);
  void Awake() override;
  eng::Task<bool> CheckRequire() override;
  void Play() override;
};
