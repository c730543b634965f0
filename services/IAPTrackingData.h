#pragma once
// What the purchase service reports about one store purchase (or a failed one).
#include <cstdint>
#include <string>

struct IAPTrackingData {
  std::string RegionPrice;
  double Price = 0;
  double Value = 0;
  std::string ProductId;
  std::string TransactionId;
  std::string Receipt;
  std::string FailReason;
  std::int32_t Status = 0;  // 1 success, 0 failure
  std::string CurrencyCode;
};
