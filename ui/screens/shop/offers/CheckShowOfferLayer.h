#pragma once
// The main menu's automatic event that plays the offer chain: considered on the 1st, 6th,
// 11th... run of the queue after creation or after the last new era, when any pack is valid.
// It ends when the offer manager raises OnOfferPackClosed.
#include <cstdint>

#include "ui/framework/UIEventBase.h"

class CheckShowOfferLayer : public UIEventBase {
 public:
  std::int32_t checkCount = 0;

  static void Fields(eng::FieldTable<CheckShowOfferLayer>& t) { t.Base<UIEventBase>(); }
  void Awake() override;
  void OnDestroy() override;
  eng::Task<bool> CheckRequire() override;
  void Play() override;

  void OnOfferPackClosed();
  void OnNewEraTriggered() { checkCount = 0; }

 private:
  eng::Task<void> EndAfterFrame();
};
