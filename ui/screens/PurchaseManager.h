#pragma once
// The one service through which the game sells in-app products, over the platform store or
// the web shop (remote configuration chooses). This part starts the store: registers the
// catalogue, keeps the store's products, and answers the bus's product queries. Screens that
// sell a product register an action to run once it has been granted.
//
// Start-up calls StartInitIAPProduct early and again in its last step, and polls
// IsStoreInitialized. Store notices may come from the store's thread; they are handed to the
// main thread before anything else happens.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/config/IAPProductSO.h"
#include "engine/async/Task.h"
#include "engine/sdk/StoreService.h"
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

  bool isSandbox_ = false;
  bool servicesInitializing_ = false;
  std::shared_ptr<eng::sdk::StoreController> storeController_;
  std::shared_ptr<eng::sdk::StoreExtensionProvider> storeExtensions_;
  std::map<std::string, eng::sdk::StoreProduct> productsById_;
  std::map<std::string, std::vector<RewardAction>> rewardActionsByProductId_;
};
