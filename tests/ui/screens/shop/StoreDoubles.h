#pragma once
// Store doubles for purchase tests: a controller that lists what a test tells it to, and an
// extension provider with no restore.
#include <vector>

#include "engine/sdk/StoreService.h"

namespace shop_test {

class ListedController final : public eng::sdk::StoreController {
 public:
  std::vector<eng::sdk::StoreProduct> products;
  std::vector<eng::sdk::StoreProduct> all() const override { return products; }
  std::optional<eng::sdk::StoreProduct> WithID(const std::string&) const override { return std::nullopt; }
  void InitiatePurchase(const std::string&) override {}
  void ConfirmPendingPurchase(const eng::sdk::StoreProduct&) override {}
};

class NoExtensions final : public eng::sdk::StoreExtensionProvider {
 public:
  void RestoreTransactions(std::function<void(bool, std::string)>) override {}
};

}  // namespace shop_test
