#pragma once
// The store's receipt payload of one purchase.
#include <string>

class ReceiptAndroid {
 public:
  struct ReceiptJsonData {
    std::string productId;
    std::string purchaseToken;
  };

  // Reads the payload as JSON after stray backslashes are unescaped, and its "json" member as
  // the receipt data. Throws std::invalid_argument when the payload does not read.
  explicit ReceiptAndroid(const std::string& payload);

  ReceiptJsonData JsonData;
};
