#pragma once
// The main menu's automatic event that opens the 1+1 offer when the player has run out of
// energy: never on its object's first check, only on the days the offer may show, once the
// campaign has reached it and while its free half is not claimed.
#include <cstdint>
#include <memory>

#include "data/config/Offer1P1ConfigSO.h"
#include "ui/framework/UIEventBase.h"

class CheckShow1P1OfferPack : public UIEventBase {
 public:
  // Left empty in the scene: the loaded offer is taken.
  std::shared_ptr<Offer1P1ConfigSO> offer1P1ConfigSO;
  std::int32_t checkCount = 0;

  static void Fields(eng::FieldTable<CheckShow1P1OfferPack>& t);
  void Awake() override;
  eng::Task<bool> CheckRequire() override;
  void Play() override;
};
