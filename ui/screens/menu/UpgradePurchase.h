#pragma once
// One step of an upgrade bought with a currency, shared by the main menu's cash upgrade buttons
// and the challenge screens' token twins: the maximum test, the price, the affordability test,
// the spend report, the payment and the data change, in that order. Each button supplies only
// its table's answers and its data change.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/shell/AudioClipName.h"

struct UpgradePurchase {
  // How the price is paid: the currency's analytics name, its balance and its change (with
  // the change event and a save).
  struct Payment {
    std::string currency;
    std::function<std::int32_t()> balance;
    std::function<void(std::int32_t)> change;
  };
  // The Cash of the save record, changed through the data service.
  static Payment Cash();

  enum class Result {
    Silent,   // not configured, or the table gives no price: nothing happens
    Refused,  // at the maximum or short of the currency: the not-enough sound only
    Bought,
  };

  // The button's table read at its last refresh is there.
  bool configured = false;
  bool atMaximum = false;
  std::optional<std::int32_t> price;
  // Reports made before the spend report (an item-upgrade report), may be empty.
  std::function<void(std::int32_t price)> reportBefore;
  // The spend report's source ("Capacity_MainMenu", ...).
  std::string source;
  // After the payment: the data change, then the feedback, in the button's order.
  std::function<void(std::int32_t price)> apply;
  AudioClipName notEnoughSfx = AudioClipName::None;

  Result Run(const Payment& payment) const;
};
