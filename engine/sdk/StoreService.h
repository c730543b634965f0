#pragma once
// An in-app store as the game sees it: register products, initialise, buy, confirm, restore.
// Two services offer this interface: the platform's own store and the web shop. The store
// talks back through one listener; its notices may come from the store's own thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/sdk/SdkTypes.h"

namespace eng::sdk {

enum class StoreProductKind { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct ProductDefinition {
  std::string id;               // the game's product id
  std::string storeSpecificId;  // the id in the store's console
  StoreProductKind type = StoreProductKind::Consumable;
};

// What the store tells about a product's price, in the player's own currency.
struct ProductMetadata {
  std::string localizedPriceString;  // "$0.99", "25.000 ₫"
  double localizedPrice = 0;         // the decimal price
  std::string isoCurrencyCode;       // ISO 4217: "USD", "VND"
  std::string localizedTitle;
  std::string localizedDescription;
};

// One product as the store lists it; a delivered purchase carries its receipt and transaction.
struct StoreProduct {
  ProductDefinition definition;
  ProductMetadata metadata;
  bool availableToPurchase = true;
  bool hasReceipt = false;
  // The store's JSON receipt: {"Store": ..., "TransactionID": ..., "Payload": "<text>"}, where
  // the payload holds "json" (the purchase data: orderId, packageName, productId, purchaseTime,
  // purchaseState, purchaseToken) and "signature".
  std::string receipt;
  std::string transactionID;
};

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
const char* ToString(PurchaseFailureReason reason);
// The reason of a name as ToString writes it (Unknown for any other text).
PurchaseFailureReason PurchaseFailureReasonFromString(const std::string& name);

struct PurchaseFailureDescription {
  std::string productId;
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
  std::string message;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
const char* ToString(InitializationFailureReason reason);

// What the listener answers to a delivered purchase: Pending keeps it in the store until the
// game confirms it; an unconfirmed purchase is delivered again at the next initialisation.
enum class PurchaseProcessingResult { Complete, Pending };

// Handed to the listener once the store is ready. Main thread or any thread: both lock.
class StoreController {
 public:
  virtual ~StoreController() = default;
  virtual std::vector<StoreProduct> all() const = 0;
  virtual std::optional<StoreProduct> WithID(const std::string& id) const = 0;
  virtual void InitiatePurchase(const std::string& productId) = 0;
  // Finishes a purchase the listener left pending (by its transaction).
  virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;
};

// The platform-specific extras; the restore of earlier purchases lives here.
class StoreExtensionProvider {
 public:
  virtual ~StoreExtensionProvider() = default;
  // Delivers every purchase the player owns (non-consumables, subscriptions) again through
  // the listener, then reports the result.
  virtual void RestoreTransactions(std::function<void(bool success, std::string error)> done) = 0;
};

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(std::shared_ptr<StoreController> controller,
                             std::shared_ptr<StoreExtensionProvider> extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason, std::optional<std::string> message) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& purchase) = 0;
  virtual void OnPurchaseFailed(const std::optional<StoreProduct>& product, PurchaseFailureReason reason) = 0;
  virtual void OnPurchaseFailed(const std::optional<StoreProduct>& product,
                                const PurchaseFailureDescription& description) = 0;
};

// The products to register, in order.
struct StoreConfiguration {
  std::vector<ProductDefinition> products;
  void AddProduct(std::string id, StoreProductKind type) {
    ProductDefinition d;
    d.storeSpecificId = id;
    d.id = std::move(id);
    d.type = type;
    products.push_back(std::move(d));
  }
};

class StoreService {
 public:
  virtual ~StoreService() = default;
  // Registers the products and answers the listener (initialised or failed) later. The store
  // keeps the listener for its later notices; a second call replaces it.
  virtual void Initialize(std::shared_ptr<StoreListener> listener, StoreConfiguration configuration) = 0;
};

// The platform's store, which needs the platform's services started first.
enum class ServicesState { Uninitialized, Initializing, Initialized };

class PlatformStoreService : public StoreService {
 public:
  // Starts the platform services for an environment ("production"); `done` reports how it ended.
  virtual void InitializeServices(const std::string& environment, std::function<void(TaskResult)> done) = 0;
  virtual ServicesState servicesState() const = 0;
};

// The web shop: a store module configured with the game's project at the shop.
ENG_ENUM(WebShopLogLevel, std::int32_t, Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4)

struct WebShopModuleSettings {
  std::int32_t projectNumber = 0;  // six digits
  std::string loginId;             // the login project's GUID
  bool sandbox = false;
  WebShopLogLevel logLevel = WebShopLogLevel::Warning;
};

class WebShopService : public StoreService {
 public:
  // The module the next Initialize builds on.
  virtual void SetModuleSettings(const WebShopModuleSettings& settings) = 0;
  // The settings-store key of the stored login record (prefix, hyphen, project number); the
  // record is JSON with an "accessToken" member, an unsigned JWT whose "sub" is the user id.
  static constexpr const char* kTokenKeyPrefix = "webshop_login_token";
  static std::string TokenKey(std::int32_t projectNumber);
};

// The current World's stores.
PlatformStoreService& PlatformStore();
WebShopService& WebShop();

}  // namespace eng::sdk
