#pragma once
// The store's receipt payload of one purchase: the purchase-data JSON text and its members.
#include <cstdint>
#include <string>

struct ReceiptAndroidJsonData {
  std::string orderId;
  std::string packageName;
  std::string productId;
  std::int64_t purchaseTime = 0;
  std::int32_t purchaseState = 0;
  std::string purchaseToken;
};

class ReceiptAndroid {
 public:
  using ReceiptJsonData = ReceiptAndroidJsonData;

  // Drops stray backslashes (before anything JSON cannot escape), reads the payload as JSON
  // and its "json" member as the purchase data. Throws std::invalid_argument when the payload
  // does not read.
  explicit ReceiptAndroid(const std::string& payload);

  std::string json;
  ReceiptAndroidJsonData JsonData;
};
