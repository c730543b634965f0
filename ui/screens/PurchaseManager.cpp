/*
 * Brings up one of two stores, takes its answers, keeps the callbacks registered per product id
 * and reads the user id out of the web shop's saved login. Start-up picks the provider, then a
 * coroutine builds the product configuration from the catalogue and hands the store a listener.
 * The listener's notices move to the main thread, where OnInitialized stores the controller, the
 * extensions and the product map that buying depends on. Initialisation is therefore complete with
 * that notice, not when the coroutine ends. Reward callbacks sit in their own map and run from a
 * snapshot.
 */
#include "ui/screens/PurchaseManager.h"

#include <algorithm>

#include "data/config/ConfigHolder.h"
#include "engine/async/StartTask.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/FieldTable.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameTimeManager.h"
#include "services/AnalyticsManager.h"

namespace sdk = eng::sdk;

namespace {

// The store's listener. Its notices may come from the store's threads: each is handed to the
// main thread first, where the service (if it still lives) takes it.
class StoreNotices final : public sdk::StoreListener {
 public:
  explicit StoreNotices(PurchaseManager* service) : service_(service) {}

  // The arguments are captured by value because the posted lambda can run after this call has
  // returned. Get() gives null once the service is gone, and the notice is then dropped.
  void OnInitialized(std::shared_ptr<sdk::StoreController> controller,
                     std::shared_ptr<sdk::StoreExtensionProvider> extensions) override {
    GameTimeManager::ExecuteOnMainThread([s = service_, controller, extensions] {
      if (PurchaseManager* pm = s.Get()) pm->OnInitialized(controller, extensions);
    });
  }
  void OnInitializeFailed(sdk::InitializationFailureReason reason, std::optional<std::string> message) override {
    GameTimeManager::ExecuteOnMainThread([s = service_, reason, message] {
      if (PurchaseManager* pm = s.Get()) pm->OnInitializeFailed(reason, message);
    });
  }
  sdk::PurchaseProcessingResult ProcessPurchase(const sdk::StoreProduct& purchase) override {
    // Always pending: the service confirms once the grant is saved.
    GameTimeManager::ExecuteOnMainThread([s = service_, purchase] {
      if (PurchaseManager* pm = s.Get()) pm->HandleDeliveredPurchase(purchase);
      else eng::Log::Warning("purchase {} ({}) delivered with no purchase service: left pending",
                             purchase.definition.id, purchase.transactionID);
    });
    // Returned without waiting for the posted work, so the answer cannot depend on whether the
    // grant succeeds. The purchase is closed later through ConfirmPendingPurchase.
    return sdk::PurchaseProcessingResult::Pending;
  }
  void OnPurchaseFailed(const std::optional<sdk::StoreProduct>& product, sdk::PurchaseFailureReason reason) override {
    Failed(product, reason);
  }
  void OnPurchaseFailed(const std::optional<sdk::StoreProduct>& product,
                        const sdk::PurchaseFailureDescription& description) override {
    Failed(product, description.reason);
  }

 private:
  // Both failure overloads end here. Only the reason is kept from the detailed description, so the
  // two forms are handled alike.
  void Failed(const std::optional<sdk::StoreProduct>& product, sdk::PurchaseFailureReason reason) {
    GameTimeManager::ExecuteOnMainThread([s = service_, product, reason] {
      if (PurchaseManager* pm = s.Get()) pm->OnPurchaseFailedLogic(product, reason);
    });
  }

  eng::Ref<PurchaseManager> service_;  // read on the main thread only
};

}  // namespace

void PurchaseManager::Fields(eng::FieldTable<PurchaseManager>& t) {
  ENG_FIELD_LIST(t, iapProductSO, WebShopProjectId, WebShopLoginId, WebShopLogLevel, WebShopTokenKeyPrefix);
}

void PurchaseManager::Awake() {
  MonoSingleton::Awake();
  // An instance that is not the registered one stops here, so it does not put its own handlers on
  // the bus.
  if (!IsRegisteredInstance()) return;
  WireEventBus();
}

// Without the controller and extensions IsStoreInitialized is false again, and Confirm logs a
// warning instead of reaching the store.
void PurchaseManager::OnDestroy() {
  // The bus entries are bound to this object's life; the store's controller is let go.
  storeController_.reset();
  storeExtensions_.reset();
}

// Looks the catalogue up on first use and keeps it. While no configuration is available it returns
// null and the next call tries again, so callers have to check the result.
const IAPProductSO* PurchaseManager::Catalogue() {
  if (!iapProductSO)
    if (ConfigHolder* holder = ConfigHolder::Instance()) iapProductSO = holder->IAPProductSO;
  return iapProductSO.get();
}

// The two product queries hand out raw pointers from the catalogue, or null when there is none.
// iapProductSO keeps the catalogue alive, so replacing it can leave such pointers dangling.
void PurchaseManager::WireEventBus() {
  GameEventBus::GetIAPProductByCategory.Set(this, [this](IAPCategory category) -> const IAPProduct* {
    const IAPProductSO* catalogue = Catalogue();
    return catalogue ? catalogue->GetIAPProductByCategory(category) : nullptr;
  });
  GameEventBus::GetIAPProductById.Set(this, [this](std::string productId) -> const IAPProduct* {
    const IAPProductSO* catalogue = Catalogue();
    return catalogue ? catalogue->GetIAPProductByID(productId) : nullptr;
  });
  GameEventBus::GetProductPriceByProductCategory.Set(
      this, [this](IAPCategory category) { return GetProductPriceByProductCategory(category); });
  GameEventBus::OnBuyProduct.Set(this, [this](std::string productId) { BuyProduct(productId); });
  GameEventBus::OnRestorePurchases.Set(this, [this] { RestorePurchases(); });
}

// The listener refers to the service through a Ref and checks it at each notice, so a store that
// still holds the listener can outlive the service.
std::shared_ptr<sdk::StoreListener> PurchaseManager::MakeListener() { return std::make_shared<StoreNotices>(this); }

// ---------------------------------------------------------------- start-up

void PurchaseManager::StartInitIAPProduct() {
  // Must come first: InitializePurchasing reads CurrentPaymentProvider to decide which store to
  // start.
  SetPaymentProvider(AnalyticsManager::GetRemoteUseWebShopValue());
  eng::StartTask(this, InitializePurchasing()).Forget();
}

eng::Task<void> PurchaseManager::InitializePurchasing() {
  // Makes a repeated start-up call harmless once the store is ready. Completion of this task only
  // means that the store was asked to initialise; callers who need it ready have to look at
  // IsStoreInitialized.
  if (IsStoreInitialized()) co_return;
  // The store's notices reach the main thread through the time manager's drain: make sure
  // there is one, or the store's answer would never arrive.
  GameTimeManager::Instance();
  if (CurrentPaymentProvider == PaymentProvider::WebShop) {
    co_await InitializeWebShopPurchasing();
  } else {
    co_await InitializeStandardIAPPurchasing();
  }
}

eng::Task<void> PurchaseManager::InitializeStoreServicesAsync() {
  try {
    sdk::PlatformStoreService& services = sdk::PlatformStore();
    if (services.servicesState() == sdk::ServicesState::Initialized) co_return;
    // The local flag covers the time in which this object's own request runs, and the service's
    // state covers a start made elsewhere. A waiter returns when both are over, whether or not the
    // start succeeded.
    if (servicesInitializing_ || services.servicesState() == sdk::ServicesState::Initializing) {
      while (servicesInitializing_ || services.servicesState() == sdk::ServicesState::Initializing) {
        auto next = eng::NextFrame();
        co_await next;
      }
      co_return;
    }
    // Set before the request and cleared on each way out below. If it stayed true after a failure,
    // later callers would wait in the loop above for ever.
    servicesInitializing_ = true;
    eng::TaskCompletionSource<sdk::TaskResult> done;
    // Turns the callback into something the coroutine can await. The lambda owns a copy of the
    // completion source, so it does not refer to the coroutine's local.
    services.InitializeServices("production", [done](sdk::TaskResult r) mutable { done.TrySetResult(r); });
    auto started = done.Task();
    const sdk::TaskResult result = co_await started;
    servicesInitializing_ = false;
    if (result != sdk::TaskResult::Completed) eng::Log::Warning("store services did not start; the store goes on");
  } catch (const eng::OperationCanceled&) {
    servicesInitializing_ = false;
    // Cancellation is passed on so that the awaiting initialisation stops too, while other
    // exceptions are logged and the store is still started.
    throw;
  } catch (const std::exception& e) {
    servicesInitializing_ = false;
    eng::Log::Warning("store services: {}; the store goes on", e.what());
  }
}

eng::Task<void> PurchaseManager::InitializeStandardIAPPurchasing() {
  // The services get their chance to start before the store does. Their failure does not end up
  // here as an exception, except for a cancellation.
  co_await InitializeStoreServicesAsync();
  sdk::StoreConfiguration configuration;
  if (const IAPProductSO* catalogue = Catalogue())
    for (const IAPProduct& p : catalogue->IAPProductList) {
      // An entry without an id cannot be asked for at the store, so it is left out of the
      // configuration.
      if (p.ProductID.empty()) continue;
      // The platform store sells everything as consumable: ownership is the game's record.
      configuration.AddProduct(p.ProductID, sdk::StoreProductKind::Consumable);
    }
  sdk::PlatformStore().Initialize(MakeListener(), std::move(configuration));
}

eng::Task<void> PurchaseManager::InitializeWebShopPurchasing() {
  isSandbox_ = false;
  sdk::WebShopModuleSettings settings;
  settings.projectNumber = WebShopProjectId;
  settings.loginId = WebShopLoginId;
  settings.sandbox = isSandbox_;
  settings.logLevel = WebShopLogLevel;
  sdk::WebShopService& shop = sdk::WebShop();
  // The settings are handed over before Initialize, so that the shop starts with this project and
  // login.
  shop.SetModuleSettings(settings);
  sdk::StoreConfiguration configuration;
  if (const IAPProductSO* catalogue = Catalogue())
    for (const IAPProduct& p : catalogue->IAPProductList) {
      if (p.ProductID.empty()) continue;
      // Subscriptions keep their kind and everything else, non-consumables included, is registered
      // as consumable. Ownership of a non-consumable is checked against the player's record when a
      // purchase is delivered.
      const auto kind = p.StoreProductType == StoreProductType::Subscription ? sdk::StoreProductKind::Subscription
                                                                            : sdk::StoreProductKind::Consumable;
      configuration.AddProduct(p.ProductID, kind);
    }
  shop.Initialize(MakeListener(), std::move(configuration));
  // Nothing is awaited here; the co_return makes the function a coroutine, so InitializePurchasing
  // can await either provider the same way.
  co_return;
}

void PurchaseManager::OnInitialized(std::shared_ptr<sdk::StoreController> controller,
                                    std::shared_ptr<sdk::StoreExtensionProvider> extensions) {
  storeController_ = std::move(controller);
  storeExtensions_ = std::move(extensions);
  // Without a controller the store counts as not initialised, and the products already known stay
  // as they are.
  if (!storeController_) return;
  for (sdk::StoreProduct& product : storeController_->all()) {
    // Copied before the move below, which may empty the product's own id. The copy is still needed
    // for the event.
    const std::string id = product.definition.id;
    productsById_.emplace(id, std::move(product));  // the first product of an id is kept
    // Raised for each product the store lists, also when its id was already in the map and the
    // older entry stayed.
    GameEventBus::OnReceivePackInfoFromStore.Invoke(id);
  }
}

void PurchaseManager::OnInitializeFailed(sdk::InitializationFailureReason reason,
                                         const std::optional<std::string>& message) {
  // The store stays unusable until the next InitializePurchasing; start-up asks again.
  eng::Log::Warning("store initialisation failed: {}{}{}", sdk::ToString(reason), message ? ": " : "",
                    message.value_or(""));
}

// ---------------------------------------------------------------- reward actions

void PurchaseManager::AddRewardAction(const std::string& productID, const ActionHandlerKey& key,
                                      std::function<void()> fn, std::pair<eng::LifeToken, bool> life) {
  if (productID.empty() || !fn) return;
  // The callable is held by a shared pointer, so the snapshot in RunRewardAction shares it instead
  // of copying its captures, and it survives being unregistered while it runs.
  rewardActionsByProductId_[productID].push_back(
      RewardAction{key, std::make_shared<std::function<void()>>(std::move(fn)), std::move(life.first), life.second});
}

void PurchaseManager::RemoveRewardAction(const std::string& productID, const ActionHandlerKey& key) {
  if (productID.empty()) return;
  auto it = rewardActionsByProductId_.find(productID);
  if (it == rewardActionsByProductId_.end()) return;
  auto& list = it->second;
  // Searches from the back to take the latest registration. With the list A, B, A, removing A
  // leaves A, B. A reverse iterator's base() points one element further on, hence the std::next
  // before it. The loop has to end after the erase, which invalidates the iterator.
  for (auto e = list.rbegin(); e != list.rend(); ++e)
    if (e->key == key) {
      list.erase(std::next(e).base());
      break;
    }
  // Drops the entry with its last action, so the map does not collect ids with empty lists.
  if (list.empty()) rewardActionsByProductId_.erase(it);
}

void PurchaseManager::RegisterActionRewardIAPComplete(const std::string& productID, const ActionHandlerKey& key,
                                                      std::function<void()> action) {
  // Registered without a lifetime, so the expiry check in RunRewardAction does not cover it.
  // Whatever the action captures must stay valid until the caller unregisters it.
  AddRewardAction(productID, key, std::move(action), {eng::LifeToken{}, false});
}

void PurchaseManager::UnRegisterActionRewardIAPComplete(const std::string& productID, const ActionHandlerKey& key) {
  RemoveRewardAction(productID, key);
}

void PurchaseManager::RunRewardAction(const std::string& productID) {
  auto it = rewardActionsByProductId_.find(productID);
  if (it == rewardActionsByProductId_.end()) return;
  // Because the copy is what runs, an action removed by an earlier one is still called in this
  // round, and an action added meanwhile waits for the next round.
  const std::vector<RewardAction> snapshot = it->second;  // an action may unregister itself
  for (const RewardAction& a : snapshot) {
    // Actions bound to an engine object are skipped once that object is gone; calling them would
    // use a dangling target pointer.
    if (a.bound && a.life.expired()) continue;
    try {
      (*a.fn)();
    } catch (const std::exception& e) {
      // One failing action is logged and the following ones still run, so a broken screen does not
      // cost the others their update.
      eng::Log::Error("reward action of {} failed: {}", productID, e.what());
    }
  }
}

std::size_t PurchaseManager::RewardActionCount(const std::string& productID) const {
  auto it = rewardActionsByProductId_.find(productID);
  return it == rewardActionsByProductId_.end() ? 0 : it->second.size();
}

// ---------------------------------------------------------------- the web shop's login

namespace {
// The text after `"name":"` up to the next double quote, as the shop's record is searched.
std::optional<std::string> MemberText(const std::string& text, const std::string& name) {
  // For the text {"sub":"42"} and the name sub, the needle starts at 1 and is 5 long, the colon is
  // at 6, the opening quote at 7 and the closing one at 10. The result is the 2 characters from 8
  // on: 42.
  const std::string needle = "\"" + name + "\"";
  auto at = text.find(needle);
  if (at == std::string::npos) return std::nullopt;
  at = text.find(':', at + needle.size());
  if (at == std::string::npos) return std::nullopt;
  at = text.find('"', at + 1);
  if (at == std::string::npos) return std::nullopt;
  const auto end = text.find('"', at + 1);
  if (end == std::string::npos) return std::nullopt;
  return text.substr(at + 1, end - at - 1);
}

std::optional<std::string> DecodeBase64(const std::string& in) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  // Works on whole groups of four characters, so the caller has to add missing padding first.
  // Empty input gives an empty string, not a failure.
  if (in.size() % 4 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < in.size(); i += 4) {
    int v[4];
    for (int k = 0; k < 4; ++k) {
      const char c = in[i + k];
      if (c == '=') {
        // Padding may stand only in the third and fourth place of the last group.
        if (i + 4 != in.size() || k < 2) return std::nullopt;
        v[k] = -2;
      } else if ((v[k] = value(c)) < 0) {
        return std::nullopt;
      }
    }
    // Four 6-bit values make up to three bytes. For TQ== the values are 19 and 16: 19 shifted left
    // by 2 is 76, plus the top bits of 16, which is 1, gives 77, the letter M. Both padding marks
    // are negative, so no further byte is added.
    out += static_cast<char>((v[0] << 2) | (v[1] >> 4));
    if (v[2] >= 0) out += static_cast<char>(((v[1] & 15) << 4) | (v[2] >> 2));
    if (v[3] >= 0) {
      // Rejects a group such as TQ=A, where a character follows the padding.
      if (v[2] < 0) return std::nullopt;
      out += static_cast<char>(((v[2] & 3) << 6) | v[3]);
    }
  }
  return out;
}
}  // namespace

// Failure texts come back through the same string as a real id, so a caller has to compare against
// them before using the result as an id. The key that carries the project number is tried before
// the bare prefix.
std::string PurchaseManager::WebShopUserId() const {
  try {
    // The shop keeps its login in the plain settings store, as the platform does.
    const std::string projectKey = WebShopTokenKeyPrefix + "-" + std::to_string(WebShopProjectId);
    std::string data;
    if (eng::PlayerPrefs::HasKey(projectKey)) data = eng::PlayerPrefs::GetString(projectKey);
    else if (eng::PlayerPrefs::HasKey(WebShopTokenKeyPrefix)) data = eng::PlayerPrefs::GetString(WebShopTokenKeyPrefix);
    else return "No Token";
    if (data.empty()) return "Empty Token Data";
    const auto token = MemberText(data, "accessToken");
    if (!token) return "No AccessToken in Data";
    const auto dot = token->find('.');
    if (dot == std::string::npos) return "Invalid JWT Format";
    // Takes the part between the first and second dot. For h.p.s the dots are at 1 and 3, so the
    // length is 3 - 1 - 1 = 1 and the part is p. Without a second dot the length becomes huge and
    // substr stops at the end of the text.
    std::string part = token->substr(dot + 1, token->find('.', dot + 1) - dot - 1);
    // A JWT uses the URL form of Base64, with - and _ in place of + and / and without padding.
    // Both are put back for the decoder.
    std::replace(part.begin(), part.end(), '-', '+');
    std::replace(part.begin(), part.end(), '_', '/');
    // A part of 6 characters gets two padding marks and one of 7 gets one, making 8 either way. A
    // remainder of 1 is not possible in Base64; it stays unpadded and DecodeBase64 refuses it.
    if (part.size() % 4 == 2) part += "==";
    else if (part.size() % 4 == 3) part += "=";
    const auto claims = DecodeBase64(part);
    if (!claims) return "Error retrieving ID";
    const auto sub = MemberText(*claims, "sub");
    return sub ? *sub : "No Sub Claim";
  } catch (const std::exception&) {
    return "Error retrieving ID";
  }
}
