#pragma once
// What the local platform store and the local web shop share: a store that registers
// products, initialises after a scripted delay, lists products with prices, takes purchases
// that stay pending until confirmed, fails them with a reason, restores owned products, and
// keeps its unconfirmed and owned purchases in the profile (sdk/<name>_purchases.json), so
// an unconfirmed purchase is delivered again at the next initialisation, in this process or
// the next. Notices come from the store's own threads.
//
// Script (sdk/<name>.json, see StandIn.h). Operations:
//   "Initialize"            "fail" with "code" 0 PurchasingUnavailable, 1 NoProductsAvailable,
//                           2 AppNotKnown (and a "message": the failure with a message)
//   "Purchase:<id>", then "Purchase"
//                           "succeed" delivers the purchase ("twice": delivered twice);
//                           "cancel" fails it as UserCancelled; "fail" with "result":
//                           {"reason": "PaymentDeclined"} (or "code", the reason's number),
//                           and a "message" for the failure with a description
//   "RestoreTransactions"   "fail" reports a failed restore
// Every delivery, confirm, failure and restore is also appended, one flushed JSON line each
// ("event", "store", "productId", "transactionID", "pid", and "detail"), to the durable log
// sdk/store_log.jsonl, which outlives the process (the in-memory record keeps 256 calls).
// Top-level "settings": {"prices": {"<id>": {"text": "25.000 ₫", "value": 25000,
// "currency": "VND"}}, "defaultPrice": {"text": "$0.99", "value": 0.99, "currency": "USD"},
// "unavailable": ["<id>", ...], "paymentSheet": true | false}.
//
// The payment sheet: as a device does, the store asks the player to confirm a purchase on a
// sheet of its own ("Payment": the product, its price, Buy / Cancel / Fail), drawn by the
// developer overlay. In a window it is shown by default and the player's answer replaces the
// script's; headless the script answers, unless "paymentSheet" is true, when an input script
// taps "DevGui/Payment/Buy" and tests call Approve / Decline / FailPayment. The answer is
// delivered in a later frame, as a scripted one is.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/sdk/StandIn.h"
#include "engine/sdk/StoreService.h"

namespace eng::sdk {

class LocalStore : public StandIn {
 public:
  struct Price {
    std::string text;
    double value = 0;
    std::string currency;
  };

  // `store` is the store's name in its receipts.
  LocalStore(World& world, std::string name, std::string store);
  ~LocalStore() override;

  // ---- for tests, the demo and the window
  void SetPrice(const std::string& productId, Price price);
  void SetDefaultPrice(Price price);
  void SetUnavailable(const std::string& productId, bool unavailable);
  // The products of the last Initialize, as registered.
  std::vector<ProductDefinition> Registered() const;
  bool Initialized() const;
  // Purchases delivered and not yet confirmed, oldest first.
  std::vector<StoreProduct> Unconfirmed() const;
  // Non-consumables and subscriptions confirmed (what a restore delivers again).
  std::set<std::string> Owned() const;
  // Delivers an earlier purchase (unconfirmed or confirmed) again, as stores sometimes do.
  // False when the store never made that transaction.
  bool DeliverAgain(const std::string& transactionId);
  // ---- the payment sheet
  enum class SheetMode { Auto, On, Off };  // Auto: shown when the game draws in a window
  void SetPaymentSheet(SheetMode mode);
  bool PaymentSheetShown() const;
  // The product on the sheet now (empty when none).
  std::string SheetProduct() const;
  // Answers the sheet as the player would; false when no sheet is open.
  bool Approve();
  bool Decline();
  bool FailPayment(PurchaseFailureReason reason = PurchaseFailureReason::PaymentDeclined);
  static constexpr const char* kSheetWindow = "Payment";

  std::filesystem::path StatePath() const;
  std::filesystem::path LogPath() const;

  // Parses a receipt's payload purchase data (the "json" member of "Payload"); null when it
  // does not read.
  static nlohmann::json PurchaseDataOf(const std::string& receipt);

 protected:
  // Initialize for both stores; `refuse` (when set) fails the initialisation as the store would.
  void InitializeStore(std::shared_ptr<StoreListener> listener, StoreConfiguration configuration,
                       std::optional<PurchaseFailureDescription> refuse = std::nullopt);
  const std::string& store() const { return store_; }

 private:
  class Controller;
  class Extensions;
  struct Purchase {
    StoreProduct product;
    bool confirmed = false;
  };

  void ReadSettings();
  void LoadState();
  void SaveState();  // holds mutex_
  StoreProduct Listed(const ProductDefinition& d) const;  // holds mutex_
  StoreProduct MakePurchase(const StoreProduct& listed);   // holds mutex_
  void InitiatePurchase(const std::string& productId);
  // What the store does with an answer to a purchase (scripted or the sheet's).
  void Answered(const std::shared_ptr<StoreListener>& listener, const StoreProduct& listed,
                const std::shared_ptr<std::optional<StoreProduct>>& made, const Answer& a);
  bool SheetWanted() const;
  void OpenSheet(const std::string& op, const StoreProduct& listed);
  bool AnswerSheet(Answer answer);
  void DrawSheet();
  void Confirm(const StoreProduct& product);
  void Restore(std::function<void(bool, std::string)> done);
  // Hands the purchase to the listener; a Complete answer confirms it at once.
  void DeliverPurchase(const std::shared_ptr<StoreListener>& listener, const StoreProduct& purchase);
  std::shared_ptr<StoreListener> Listener() const;
  // One line of the durable log, written and flushed to the disk before it returns.
  void Journal(const char* event, const std::string& productId, const std::string& transactionId,
               const std::string& detail = {});

  std::string store_;
  // Read by the controllers the store handed out: a store that is gone answers nothing.
  std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
  mutable std::mutex mutex_;
  std::mutex logMutex_;
  std::shared_ptr<StoreListener> listener_;
  std::vector<ProductDefinition> registered_;
  bool initialized_ = false;
  std::map<std::string, Price> prices_;
  Price defaultPrice_{"$0.99", 0.99, "USD"};
  std::set<std::string> unavailable_;
  // Every transaction made, by id (kept in the state file while unconfirmed or owned).
  std::map<std::string, Purchase> purchases_;
  std::vector<std::string> order_;  // transaction ids in the order they were made
  std::set<std::string> owned_;
  std::int64_t nextOrder_ = 1;
  SheetMode sheetMode_ = SheetMode::Auto;
  struct Sheet {
    std::string op;
    StoreProduct listed;
  };
  std::optional<Sheet> sheet_;     // main thread
  std::uint64_t sheetDrawer_ = 0;  // the overlay's drawer while a sheet is open
};

}  // namespace eng::sdk
