// Buying, the delivered and failed roads, the grant queue and the restore.
#include <nlohmann/json.hpp>

#include "data/service/DataManager.h"
#include "data/storage/GameConfig.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/GameTimeManager.h"
#include "framework/shell/TextUtility.h"
#include "services/UserBehaviorTracker.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/ReceiptAndroid.h"
#include "ui/screens/shop/CheckShowRestorePack.h"

namespace sdk = eng::sdk;

namespace {
// Seconds between save attempts while a granted purchase waits for a durable save.
constexpr float kSaveRetrySeconds = 2.f;

// Subscriptions count as not consumable here, so they take the ownership check and can be granted
// by a restore.
bool IsConsumable(const IAPProduct& p) { return p.StoreProductType == StoreProductType::Consumable; }
}  // namespace

// ---------------------------------------------------------------- buying

bool PurchaseManager::VerifyProduct(const std::string& productId) const {
  // Needs the id both among the products the store returned and in the catalogue. It is const and
  // reads iapProductSO directly, so it fails until something has called Catalogue().
  if (productId.empty() || !productsById_.count(productId)) return false;
  const IAPProductSO* catalogue = iapProductSO.get();
  return catalogue && catalogue->GetIAPProductByProductID(productId) != nullptr;
}

void PurchaseManager::BuyProduct(const std::string& productId) {
  if (GameConfig::NoInternet()) {
    if (GameStateManager::Current() != GameState::None)
      if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupNoInternet();
    return;
  }
  // Called for its side effect: it loads the catalogue that VerifyProduct reads.
  Catalogue();
  if (!IsStoreInitialized() || purchaseInProgress_ || !VerifyProduct(productId)) return;
  eng::Log::Info("purchase of {} started", productId);
  // Returns without a result. The outcome arrives later through the listener, as a delivered
  // purchase or as a failure.
  storeController_->InitiatePurchase(productId);
}

// The order id is one of the two keys by which a repeated delivery is recognised, so an unreadable
// receipt falls back to the transaction id instead of failing.
std::string PurchaseManager::GetPlatformOrderId(const sdk::StoreProduct* product) {
  if (!product) return {};
  const std::string& fallback = product->transactionID;
  if (product->receipt.empty()) return fallback;
  try {
    // With exceptions switched off, malformed text yields a discarded value, which the next line
    // turns into the fallback.
    const nlohmann::json receipt = nlohmann::json::parse(product->receipt, nullptr, false);
    if (receipt.is_discarded() || !receipt.is_object()) return fallback;
    // A receipt without a Payload member is taken to be the payload itself. When the member exists
    // it has to be a string, which is then parsed in its place.
    std::string payload = product->receipt;
    if (auto it = receipt.find("Payload"); it != receipt.end()) {
      if (!it->is_string()) return fallback;
      payload = it->get<std::string>();
    }
    const ReceiptAndroid parsed(payload);
    return parsed.JsonData.orderId.empty() ? fallback : parsed.JsonData.orderId;
  } catch (const std::exception&) {
    return fallback;
  }
}

// ---------------------------------------------------------------- the delivered road

bool PurchaseManager::InFlight(const std::string& orderId, const std::string& transactionId) const {
  // Either id is enough for a match. Empty ids are skipped because EnqueueGrant inserts them as
  // well, and two unrelated purchases lacking an order id would otherwise look like the same one.
  return (!orderId.empty() && inFlight_.count(orderId)) || (!transactionId.empty() && inFlight_.count(transactionId));
}

// Removes one occurrence per id, matching the two inserts of EnqueueGrant. If the order id fell
// back to the transaction id T1, T1 was inserted twice and both copies go here. Erasing by value
// instead would also remove copies that belong to another grant.
void PurchaseManager::Forget(const std::string& orderId, const std::string& transactionId) {
  if (auto it = inFlight_.find(orderId); it != inFlight_.end()) inFlight_.erase(it);
  if (auto it = inFlight_.find(transactionId); it != inFlight_.end()) inFlight_.erase(it);
}

// Ends the store's responsibility for the purchase, so it may be called only when the grant is
// saved or nothing is owed. Without a controller the purchase stays pending, and a later delivery
// finds it in the record.
void PurchaseManager::Confirm(const sdk::StoreProduct& purchase, const std::string& why) {
  if (!storeController_) {
    eng::Log::Warning("purchase {} ({}) not confirmed: the store is gone", purchase.definition.id,
                      purchase.transactionID);
    return;
  }
  storeController_->ConfirmPendingPurchase(purchase);
  eng::Log::Info("purchase {} ({}) confirmed: {}", purchase.definition.id, purchase.transactionID, why);
}

// The order of the checks matters. InFlight comes before HasTransaction because a grant can
// already be in the record but not yet saved; confirming it then could lose the purchase in a
// crash. Ownership and restore are looked at only for transactions that are not known yet.
void PurchaseManager::HandleDeliveredPurchase(const sdk::StoreProduct& purchase) {
  const std::string& id = purchase.definition.id;
  if (id.empty()) return;
  const IAPProductSO* catalogue = Catalogue();
  const IAPProduct* product = catalogue ? catalogue->GetIAPProductByProductID(id) : nullptr;
  if (!product || product->ProductID.empty()) {
    eng::Log::Warning("purchase {} ({}) delivered for no catalogue product: left pending", id, purchase.transactionID);
    return;
  }
  const std::string orderId = GetPlatformOrderId(&purchase);
  eng::Log::Info("purchase {} delivered (order {}, transaction {})", id, orderId, purchase.transactionID);
  // Known transactions first, non-consumables included: a re-delivery is never a new payment.
  if (InFlight(orderId, purchase.transactionID)) {
    eng::Log::Info("purchase {} ({}) already on its way: the delivery again is dropped", id, orderId);
    return;
  }
  if (DataManager::HasTransaction(orderId, purchase.transactionID, purchase.receipt)) {
    // Not in flight, so its grant is durable (saved in this session or read from the file).
    Confirm(purchase, "granted before");
    return;
  }
  if (!IsConsumable(*product) && DataManager::HasPurchaseAny({id})) {
    // A new payment for a product the player owns: the store refunds what stays unconfirmed.
    eng::Log::Warning("purchase {} ({}) of an owned product: not granted, left unconfirmed", id, orderId);
    return;
  }
  if (isRestoring_ && IsConsumable(*product)) {
    Confirm(purchase, "restored consumable, not granted");
    return;
  }
  Grant grant;
  grant.purchase = purchase;
  // A restored purchase is tracked under its transaction id, not the order id from its receipt.
  grant.orderId = isRestoring_ ? purchase.transactionID : orderId;
  grant.restored = isRestoring_;
  EnqueueGrant(std::move(grant));
}

void PurchaseManager::EnqueueGrant(Grant grant) {
  // The ids are registered before the pump, which may run the grant at once and already remove
  // them again.
  inFlight_.insert(grant.orderId);
  inFlight_.insert(grant.purchase.transactionID);
  grants_.push_back(std::move(grant));
  PumpGrants();
}

// Starts at most one grant, in order of arrival. Calling it at a wrong moment does nothing, so
// callers need not check first.
void PurchaseManager::PumpGrants() {
  if (grantRunning_ || grants_.empty()) return;
  Grant next = std::move(grants_.front());
  grants_.pop_front();
  RunGrant(std::move(next));
}

eng::Task<void> PurchaseManager::PumpNextFrame() {
  auto wait = eng::NextFrame();
  co_await wait;
  // Cleared before the pump: a grant that finishes inside PumpGrants must be able to schedule the
  // next frame's pump, or the rest of the queue would stand still.
  pumpScheduled_ = false;
  PumpGrants();
}

void PurchaseManager::FinishGrant() {
  // A delivery that arrives before the scheduled frame may pump the queue first. The scheduled
  // pump then finds grantRunning_ set and leaves the queue alone.
  grantRunning_ = false;
  // The next grant opens its reward popup a frame after the last one closed, with a request
  // of its own.
  if (!grants_.empty() && !pumpScheduled_) {
    pumpScheduled_ = true;
    eng::StartTask(this, PumpNextFrame()).Forget();
  }
}

// Takes one grant through to its end or parks it until the main menu. A grant that goes ahead
// holds grantRunning_ until finish is called, possibly long after this function has returned. The
// product is looked up again because the grant may have waited since its delivery.
void PurchaseManager::RunGrant(Grant grant) {
  const sdk::StoreProduct& purchase = grant.purchase;
  const std::string& id = purchase.definition.id;
  const IAPProductSO* catalogue = Catalogue();
  const IAPProduct* product = catalogue ? catalogue->GetIAPProductByProductID(id) : nullptr;
  if (!grant.restored && !grant.fromQueue && GameStateManager::Current() == GameState::None) {
    // Before the main menu: granted by the main menu's first event, confirmed once that
    // grant is saved; an exit before leaves it to the store's next delivery.
    eng::Log::Info("purchase {} ({}) queued for the main menu", id, grant.orderId);
    eng::Ref<PurchaseManager> self(this);
    // The ids stay in inFlight_ while the grant is parked, so the store delivering it again does
    // not add a second one.
    CheckShowRestorePack::CachedEvents.push_back([self, grant](std::function<void()> done) {
      PurchaseManager* pm = self.Get();
      if (!pm) {
        // The event's completion is called even without a service, so whoever runs the cached
        // events is not left waiting for it.
        if (done) done();
        return;
      }
      Grant queued = grant;
      queued.fromQueue = true;
      queued.queueDone = std::move(done);
      // Pushed directly and not through EnqueueGrant: the ids are already registered, and
      // inserting them again would leave copies behind after Forget.
      pm->grants_.push_back(std::move(queued));
      pm->PumpGrants();
    });
    // Tracked now, as the payment has been made. The check at the end of this function leaves
    // queued grants out, so the payment is not reported a second time.
    if (product) TrackingPurchase(purchase, product->RealPrice, purchase.receipt, grant.orderId);
    // grantRunning_ was not set for the parked grant, so the next one waiting can go straight on.
    PumpGrants();
    return;
  }
  grantRunning_ = true;
  std::function<void()> queueDone = std::move(grant.queueDone);
  // Once, however the grant ends (a failure and a late popup close must not finish it twice).
  auto finished = std::make_shared<bool>(false);
  auto finish = [this, queueDone, finished] {
    if (*finished) return;
    *finished = true;
    // Runs while grantRunning_ is still true. If the completion leads straight to another cached
    // grant, that one is only queued, and FinishGrant then schedules it for the next frame.
    if (queueDone) queueDone();
    FinishGrant();
  };
  if (grant.fromQueue) {
    // The record may have changed since it was queued (the account choice can replace it).
    Forget(grant.orderId, purchase.transactionID);
    if (DataManager::HasTransaction(grant.orderId, purchase.transactionID, purchase.receipt)) {
      Confirm(purchase, "granted before");
      finish();
      return;
    }
    inFlight_.insert(grant.orderId);
    inFlight_.insert(purchase.transactionID);
  }
  if (!product) {
    eng::Log::Error("purchase {} ({}) left the catalogue before its grant: left pending", id, grant.orderId);
    eng::CrashReports::Report("purchase not granted: no catalogue product", id);
    // Frees the ids so that a later delivery, perhaps with the product back in the catalogue, is
    // not dropped as already on its way.
    Forget(grant.orderId, purchase.transactionID);
    finish();
    return;
  }
  bool granted = false;
  // Blocks BuyProduct while the grant call below runs; restored purchases do not block it. The
  // flag is cleared as soon as the call returns, while grantRunning_ keeps the other grants
  // waiting until finish.
  purchaseInProgress_ = !grant.restored;
  eng::Ref<PurchaseManager> self(this);
  // Reward actions and the success event run before finish, so they are done before the next grant
  // can start. The Ref is checked first because finish uses the raw this pointer.
  auto onDone = [self, product, finish] {
    if (PurchaseManager* pm = self.Get()) {
      pm->OnPurchaseComplete(product);
      finish();
    }
  };
  try {
    granted = DataManager::OnBuyPurchaseSuccess(product, purchase.receipt, grant.orderId, onDone);
  } catch (const std::exception& e) {
    eng::Log::Error("purchase {} ({}) grant failed: {}", id, grant.orderId, e.what());
    eng::CrashReports::Report("purchase grant failed", e.what());
    // Whether its credits landed is unknown: left pending, the next delivery meets the
    // record as it is saved.
    finish();
  }
  purchaseInProgress_ = false;
  if (granted) {
    eng::Log::Info("purchase {} ({}) granted", id, grant.orderId);
    // Granted but not yet saved: the ids remain in inFlight_ until ConfirmWhenDurable removes
    // them, so a delivery in between is dropped rather than confirmed too early.
    awaitingDurable_.insert(purchase.transactionID);
    eng::StartTask(this, ConfirmWhenDurable(purchase, grant.orderId)).Forget();
  } else {
    // Nothing will confirm this purchase, so its ids are released and the store's next delivery is
    // judged afresh.
    Forget(grant.orderId, purchase.transactionID);
  }
  // A restored purchase is not a new payment, and a queued one was tracked when it was parked.
  if (!grant.restored && !grant.fromQueue) TrackingPurchase(purchase, product->RealPrice, purchase.receipt, grant.orderId);
}

// The parameters are taken by value because the coroutine outlives the grant it was started from.
eng::Task<void> PurchaseManager::ConfirmWhenDurable(sdk::StoreProduct purchase, std::string orderId) {
  bool reported = false;
  for (;;) {
    // A save asked for now takes its snapshot after the grant: its success makes it durable.
    auto save = DataManager::SavePlayerData();
    const bool ok = co_await save;
    if (ok) break;
    // Reports the first failure only, while the attempts go on. If two saves fail and the third
    // succeeds, there is one report, two waits of 2 seconds and then the confirm.
    if (!reported) {
      eng::Log::Error("purchase {} ({}) granted but not saved: left pending until a save succeeds",
                      purchase.definition.id, orderId);
      eng::CrashReports::Report("purchase grant not saved", purchase.definition.id + " " + orderId);
      reported = true;
    }
    auto retry = eng::Delay(kSaveRetrySeconds, true);
    co_await retry;
  }
  eng::Log::Info("purchase {} ({}) saved", purchase.definition.id, orderId);
  // Confirmed before the ids are forgotten. A delivery arriving after Forget finds the saved
  // record and is confirmed from there.
  Confirm(purchase, "grant saved");
  awaitingDurable_.erase(purchase.transactionID);
  Forget(orderId, purchase.transactionID);
}

// RunRewardAction logs the standard exceptions of its actions, so one of those does not keep the
// success event from being raised. A product without registered actions still raises it.
void PurchaseManager::OnPurchaseComplete(const IAPProduct* product) {
  if (!product) return;
  RunRewardAction(product->ProductID);
  if (GameEventBus::OnPurchaseSuccess) GameEventBus::OnPurchaseSuccess.Invoke(product);
}

// Price carries the catalogue's amount and Value the store's localized one. Status 1 marks a
// success; FailureTracking fills the same record with 0.
void PurchaseManager::TrackingPurchase(const sdk::StoreProduct& product, float realPrice, const std::string& receipt,
                                       const std::string& transactionId) {
  IAPTrackingData data;
  data.RegionPrice = product.metadata.isoCurrencyCode;
  data.CurrencyCode = product.metadata.isoCurrencyCode;
  data.Price = realPrice;
  data.Value = product.metadata.localizedPrice;
  data.ProductId = product.definition.id;
  data.TransactionId = transactionId;
  data.Receipt = receipt;
  data.Status = 1;
  UserBehaviorTracker::SendIAPSuccessTracking(data);
}

// ---------------------------------------------------------------- the failed road

IAPTrackingData PurchaseManager::FailureTracking(const std::optional<sdk::StoreProduct>& product,
                                                 sdk::PurchaseFailureReason reason) {
  // The product may be missing or no longer listed. The fields then fall back to empty texts and
  // zero prices, so the failure can still be sent with its reason.
  IAPTrackingData data;
  data.ProductId = product ? product->definition.id : std::string();
  const IAPProductSO* catalogue = Catalogue();
  const IAPProduct* listed = catalogue ? catalogue->GetIAPProductByProductID(data.ProductId) : nullptr;
  data.Price = listed ? listed->RealPrice : 0.0;
  data.Value = product ? product->metadata.localizedPrice : 0.0;
  data.CurrencyCode = product ? product->metadata.isoCurrencyCode : std::string();
  data.RegionPrice = data.CurrencyCode;
  data.FailReason = sdk::ToString(reason);
  data.Status = 0;
  return data;
}

void PurchaseManager::OnPurchaseFailedLogic(const std::optional<sdk::StoreProduct>& product,
                                            sdk::PurchaseFailureReason reason) {
  // Cleared before the cancel check, so a player who backs out can buy again. A cancel is neither
  // logged nor tracked.
  purchaseInProgress_ = false;
  if (reason == sdk::PurchaseFailureReason::UserCancelled) return;
  IAPTrackingData data = FailureTracking(product, reason);
  eng::Log::Info("purchase of {} failed: {}", data.ProductId, data.FailReason);
  UserBehaviorTracker::SendIAPSuccessTracking(data);
}

// ---------------------------------------------------------------- restore

void PurchaseManager::RestorePurchases() {
  // The key is set by the first successful restore. It is checked before the store and the
  // platform, so a repeated request gets the failure popup, outside start-up, whatever their
  // state.
  if (eng::PlayerPrefs::HasKey(restoreDoneKey)) {
    if (GameStateManager::Current() != GameState::None)
      if (LayerManager* layers = LayerManager::Instance())
        layers->ShowPopupFeedbackLayer(TextUtility::GetI2("ui_notify_restorefail"), "");
    return;
  }
  if (!IsStoreInitialized() || !eng::SystemInfo::IsApplePlatform()) return;
  // Set before the request, since HandleDeliveredPurchase reads it to tell restored purchases from
  // new ones as they arrive.
  isRestoring_ = true;
  eng::Ref<PurchaseManager> self(this);
  storeExtensions_->RestoreTransactions([self](bool success, std::string error) {
    // The result goes to the main thread like the deliveries, so isRestoring_ is changed on the
    // thread that reads it.
    GameTimeManager::ExecuteOnMainThread([self, success, error] {
      if (PurchaseManager* pm = self.Get()) pm->OnRestoreResult(success, error);
    });
  });
}

void PurchaseManager::OnRestoreResult(bool success, const std::string& error) {
  // Cleared on success and failure alike; otherwise later consumable purchases would be confirmed
  // without a grant. A failed restore does not set the key, so the player can try again.
  isRestoring_ = false;
  if (success) {
    eng::PlayerPrefs::SetInt(restoreDoneKey, 1);
    eng::Log::Info("purchases restored");
    return;
  }
  eng::Log::Warning("restore of purchases failed: {}", error);
  if (GameStateManager::Current() != GameState::None)
    if (LayerManager* layers = LayerManager::Instance())
      layers->ShowPopupFeedbackLayer(TextUtility::GetI2("ui_notify_restorefail"), "");
}
