#pragma once
// The one service through which the game sells in-app products, over the platform store or
// the web shop (remote configuration chooses): registers the catalogue, keeps the store's
// products, answers the bus's product and price queries, buys, grants what the store
// delivers, restores, and runs the actions screens register per product once it is granted.
//
// Start-up calls StartInitIAPProduct early and again in its last step, and polls
// IsStoreInitialized. Store notices may come from the store's thread; they are handed to the
// main thread before anything else happens.
//
// Every payment is granted exactly once. A delivered purchase stays pending in the store
// until its grant is saved: only a save whose snapshot came after the grant confirms it, so a
// crash in between leaves it to the store's next delivery, which then meets the saved record.
// A transaction is known by its order id or the store's transaction id: known ones (in the
// record, being granted, or queued) are never granted again, and are confirmed once durable.
// Grants run one at a time, the next after the previous one's completion.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/config/IAPProductSO.h"
#include "engine/async/Task.h"
#include "engine/sdk/StoreService.h"
#include "services/IAPTrackingData.h"
#include "framework/core/ActionSealed.h"
#include "framework/core/MonoSingleton.h"
#include "ui/screens/PaymentProvider.h"

class PurchaseManager : public MonoSingleton<PurchaseManager> {
 public:
  // ---- settings (the game's project at the web shop)
  std::int32_t WebShopProjectId = 100000;
  std::string WebShopLoginId = "00000000-0000-0000-0000-000000000000";
  // The web shop's own log level; its most detailed level floods the log with tokens and
  // requests, so warnings unless a developer asks for more.
  eng::sdk::WebShopLogLevel WebShopLogLevel = eng::sdk::WebShopLogLevel::Warning;
  // Where the web shop keeps its login record in the settings store.
  std::string WebShopTokenKeyPrefix = eng::sdk::WebShopService::kTokenKeyPrefix;
  static constexpr const char* restoreDoneKey = "RestorePurchases";

  // The catalogue; taken from the configuration when not set before the first use.
  std::shared_ptr<IAPProductSO> iapProductSO;

  PaymentProvider CurrentPaymentProvider = PaymentProvider::StandardIAP;
  bool IsSandbox() const { return isSandbox_; }

  static void Fields(eng::FieldTable<PurchaseManager>& t);
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  // The live instance, or null; unlike Instance() it never creates one.
  static PurchaseManager* Existing() { return eng::FindFirstObjectByType<PurchaseManager>(); }

  // ---- start-up
  // The provider from the remote value, then the store's initialisation (not awaited).
  void StartInitIAPProduct();
  // The web shop when true, else the platform store; an initialised store stays as it is.
  void SetPaymentProvider(bool useWebShop) {
    CurrentPaymentProvider = useWebShop ? PaymentProvider::WebShop : PaymentProvider::StandardIAP;
  }
  // Initialises the store of the current provider; at once when it already is.
  eng::Task<void> InitializePurchasing();
  // Starts the platform services once; a second caller waits, frame by frame, for the first.
  // A failure is logged and dropped: the store initialisation goes on.
  eng::Task<void> InitializeStoreServicesAsync();
  bool IsStoreInitialized() const { return storeController_ != nullptr && storeExtensions_ != nullptr; }

  // ---- the store's products
  // The store's products by id (the first of an id kept), filled when the store is ready.
  const std::map<std::string, eng::sdk::StoreProduct>& productsById() const { return productsById_; }
  const eng::sdk::StoreController* storeController() const { return storeController_.get(); }
  const eng::sdk::StoreExtensionProvider* storeExtensions() const { return storeExtensions_.get(); }

  // ---- reward actions per product id
  // The same action registered twice runs twice; removal takes its last occurrence. Actions
  // are the same when they name the same method of the same object (or carry the same key).
  template <typename O, typename M>
  void RegisterActionRewardIAPComplete(const std::string& productID, O* target, M method) {
    if (target == nullptr || method == nullptr) return;
    AddRewardAction(productID, ActionHandlerKey::Of(target, method), [target, method] { (target->*method)(); },
                    LifeOf(target));
  }
  template <typename O, typename M>
  void UnRegisterActionRewardIAPComplete(const std::string& productID, O* target, M method) {
    if (target == nullptr || method == nullptr) return;
    RemoveRewardAction(productID, ActionHandlerKey::Of(target, method));
  }
  // An action with an identity of the caller's choosing.
  void RegisterActionRewardIAPComplete(const std::string& productID, const ActionHandlerKey& key,
                                       std::function<void()> action);
  void UnRegisterActionRewardIAPComplete(const std::string& productID, const ActionHandlerKey& key);
  // Runs the product's combined action, in registration order (each guarded).
  void RunRewardAction(const std::string& productID);
  // How many actions the product id holds (0 when it has no entry).
  std::size_t RewardActionCount(const std::string& productID) const;

  // ---- buying, granting, restoring
  // Starts buying when online, the store is ready, no grant is in progress and the id is a
  // listed catalogue product; offline it shows the no-internet popup (not during start-up).
  void BuyProduct(const std::string& productId);
  bool VerifyProduct(const std::string& productId) const;
  // Apple platforms only, once: restored purchases come through the delivered road, where a
  // restored consumable is confirmed and not granted. A repeated restore shows the failure.
  void RestorePurchases();
  bool isRestoring() const { return isRestoring_; }
  bool purchaseInProgress() const { return purchaseInProgress_; }
  // The order id of a delivered purchase: the receipt payload's orderId, else the store's
  // transaction id (on every failure to read it). Empty without a product.
  static std::string GetPlatformOrderId(const eng::sdk::StoreProduct* product);
  // Runs the product's registered action, then raises OnPurchaseSuccess.
  void OnPurchaseComplete(const IAPProduct* product);
  // A delivered purchase, on the main thread (the listener hands it over).
  void HandleDeliveredPurchase(const eng::sdk::StoreProduct& purchase);
  void OnPurchaseFailedLogic(const std::optional<eng::sdk::StoreProduct>& product,
                             eng::sdk::PurchaseFailureReason reason);
  void OnRestoreResult(bool success, const std::string& error);
  // Purchases granted and waiting for a successful save before their confirm, and grants
  // waiting for their turn (what tests and the benchmark look at).
  std::size_t UnconfirmedGrantCount() const { return awaitingDurable_.size(); }
  std::size_t QueuedGrantCount() const { return grants_.size() + (grantRunning_ ? 1 : 0); }

  // ---- price texts
  // The price a shop card shows: the struck-through original price above the selling price
  // when the product is on sale (or has a fake pre-sale price), "???" without a product.
  std::string GetProductPriceByProductCategory(IAPCategory category);
  std::string GetSalePriceByProductID(IAPCategory category);
  std::string GetOriginalPriceFromStore(IAPCategory category);
  const eng::sdk::StoreProduct* GetProductInitializeByCategory(IAPCategory category);
  // Two decimals, halves to even (what the original price is rounded to).
  static float RoundPrice(float value);
  // The store's price text as a format: every run of digits, white space (Unicode), dots and
  // commas becomes "{0}".
  static std::string PriceFormatOf(const std::string& localizedPrice);

  // ---- the web shop's login
  // The user id (the "sub" claim) of the web shop's stored login, or a text saying what is
  // missing: "No Token", "Empty Token Data", "No AccessToken in Data", "Invalid JWT Format",
  // "No Sub Claim", "Error retrieving ID".
  std::string WebShopUserId() const;

  // ---- store notices, on the main thread
  void OnInitialized(std::shared_ptr<eng::sdk::StoreController> controller,
                     std::shared_ptr<eng::sdk::StoreExtensionProvider> extensions);
  void OnInitializeFailed(eng::sdk::InitializationFailureReason reason, const std::optional<std::string>& message);

 private:
  struct RewardAction {
    ActionHandlerKey key;
    std::shared_ptr<std::function<void()>> fn;
    eng::LifeToken life;
    bool bound = false;
  };
  template <typename O>
  static std::pair<eng::LifeToken, bool> LifeOf(O* target) {
    if constexpr (std::is_base_of_v<eng::Object, O>) return {target->Lifetime(), true};
    else return {eng::LifeToken{}, false};
  }
  void AddRewardAction(const std::string& productID, const ActionHandlerKey& key, std::function<void()> fn,
                       std::pair<eng::LifeToken, bool> life);
  void RemoveRewardAction(const std::string& productID, const ActionHandlerKey& key);

  eng::Task<void> InitializeStandardIAPPurchasing();
  eng::Task<void> InitializeWebShopPurchasing();
  const IAPProductSO* Catalogue();
  void WireEventBus();
  std::shared_ptr<eng::sdk::StoreListener> MakeListener();

  // One delivered purchase on its way to a grant.
  struct Grant {
    eng::sdk::StoreProduct purchase;
    std::string orderId;
    bool restored = false;
    // Set when the start-up queue runs it: its completion.
    std::function<void()> queueDone;
    bool fromQueue = false;
  };
  void EnqueueGrant(Grant grant);
  void PumpGrants();
  void RunGrant(Grant grant);
  void FinishGrant();
  eng::Task<void> PumpNextFrame();
  eng::Task<void> ConfirmWhenDurable(eng::sdk::StoreProduct purchase, std::string orderId);
  void Confirm(const eng::sdk::StoreProduct& purchase, const std::string& why);
  bool InFlight(const std::string& orderId, const std::string& transactionId) const;
  void Forget(const std::string& orderId, const std::string& transactionId);
  void TrackingPurchase(const eng::sdk::StoreProduct& product, float realPrice, const std::string& receipt,
                        const std::string& transactionId);
  IAPTrackingData FailureTracking(const std::optional<eng::sdk::StoreProduct>& product,
                                  eng::sdk::PurchaseFailureReason reason);

  bool purchaseInProgress_ = false;
  bool isRestoring_ = false;
  bool grantRunning_ = false;
  bool pumpScheduled_ = false;
  std::deque<Grant> grants_;
  // Order and transaction ids of grants queued, running or not yet durable.
  std::multiset<std::string> inFlight_;
  // Transaction ids granted whose save has not yet succeeded.
  std::set<std::string> awaitingDurable_;
  bool isSandbox_ = false;
  bool servicesInitializing_ = false;
  std::shared_ptr<eng::sdk::StoreController> storeController_;
  std::shared_ptr<eng::sdk::StoreExtensionProvider> storeExtensions_;
  std::map<std::string, eng::sdk::StoreProduct> productsById_;
  std::map<std::string, std::vector<RewardAction>> rewardActionsByProductId_;
};
