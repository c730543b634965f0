#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/devgui/DevGui.h"
#include "engine/input/InputSimulator.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/sdk/LocalPlatformStore.h"
#include "engine/sdk/LocalWebShop.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/HeadlessWorld.h"

using nlohmann::json;
using namespace eng::sdk;
using A = eng::StandIn::Answer;

namespace {

// Writes down every notice with the thread it came on; answers purchases as told.
class Journal final : public StoreListener {
 public:
  // Keeps the controller and the extensions, through which the tests buy, confirm and restore
  // afterwards.
  void OnInitialized(std::shared_ptr<StoreController> c, std::shared_ptr<StoreExtensionProvider> e) override {
    std::lock_guard lock(m);
    controller = c;
    extensions = e;
    Note("initialised");
  }
  void OnInitializeFailed(InitializationFailureReason r, std::optional<std::string> message) override {
    std::lock_guard lock(m);
    Note(std::string("init failed ") + ToString(r) + (message ? " " + *message : ""));
  }
  // Keeps a copy of the product and returns the preset answer: Pending leaves the purchase
  // unconfirmed, Complete confirms it.
  PurchaseProcessingResult ProcessPurchase(const StoreProduct& p) override {
    std::lock_guard lock(m);
    delivered.push_back(p);
    Note("delivered " + p.definition.id);
    return answer;
  }
  void OnPurchaseFailed(const std::optional<StoreProduct>& p, PurchaseFailureReason r) override {
    std::lock_guard lock(m);
    Note("failed " + (p ? p->definition.id : std::string("?")) + " " + ToString(r));
  }
  // Failures that carry a message come through this overload, and the message follows a colon in
  // the note. In both overloads a failure without a product is written as "?".
  void OnPurchaseFailed(const std::optional<StoreProduct>& p, const PurchaseFailureDescription& d) override {
    std::lock_guard lock(m);
    Note("failed " + (p ? p->definition.id : std::string("?")) + " " + ToString(d.reason) + ": " + d.message);
  }
  // Returns a copy made under the lock, so the caller can compare it even if a worker adds a note
  // meanwhile.
  std::vector<std::string> Notes() {
    std::lock_guard lock(m);
    return notes;
  }

  // Held by each callback while it writes. Tests read delivered, threads and controller directly,
  // which relies on Settle() having joined the workers.
  std::mutex m;
  std::vector<std::string> notes;
  // Runs parallel to notes: entry i is the thread that wrote note i.
  std::vector<std::thread::id> threads;
  std::vector<StoreProduct> delivered;
  std::shared_ptr<StoreController> controller;
  std::shared_ptr<StoreExtensionProvider> extensions;
  PurchaseProcessingResult answer = PurchaseProcessingResult::Pending;

 private:
  // Takes no lock itself. Its callers already hold m, and a std::mutex must not be locked twice by
  // one thread.
  void Note(std::string s) {
    notes.push_back(std::move(s));
    threads.push_back(std::this_thread::get_id());
  }
};

// The order matters, because tests read the product lists by index: gem_small is 0, remove_ads 1
// and energy_sub 2.
StoreConfiguration Catalogue() {
  StoreConfiguration c;
  c.AddProduct("gem_small", StoreProductKind::Consumable);
  c.AddProduct("remove_ads", StoreProductKind::NonConsumable);
  c.AddProduct("energy_sub", StoreProductKind::Subscription);
  return c;
}

class StoreStandInTest : public testing_support::HeadlessWorld {
 protected:
  LocalPlatformStore& store() { return world_->Service<LocalPlatformStore>(); }
  // Joins after each frame, not once at the end, so that work from one frame is done before the
  // next and a delay given in frames can be counted exactly.
  void Settle(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Step();
      store().JoinWorkers();
    }
  }
  // Initialises the store with a fresh journal and returns it with the controller set. Scripts,
  // prices and files that should affect initialisation must be in place before this call.
  std::shared_ptr<Journal> Ready() {
    auto j = std::make_shared<Journal>();
    store().Initialize(j, Catalogue());
    Settle();
    EXPECT_TRUE(j->controller);
    return j;
  }
};

TEST_F(StoreStandInTest, InitialisesAfterTheScriptedDelayOnItsOwnThreadOrFailsWithTheReason) {
  // One answer for each of the two Initialize() calls: the first fails with number 2, which is
  // reported as AppNotKnown, and the second succeeds after three frames.
  store().QueueAnswers("Initialize", {A::Fail(2, "no such app"), [] {
                                        A a = A::Succeed();
                                        a.delayFrames = 3;
                                        return a;
                                      }()});
  auto j = std::make_shared<Journal>();
  store().Initialize(j, Catalogue());
  EXPECT_TRUE(j->Notes().empty()) << "never inside the call";
  Settle();
  EXPECT_EQ(j->Notes(), std::vector<std::string>{"init failed AppNotKnown no such app"});
  EXPECT_FALSE(store().Initialized());

  store().Initialize(j, Catalogue());
  Settle(2);
  // The one note is still the earlier failure. Two of the three frames have passed, and the next
  // Settle() brings the success.
  EXPECT_EQ(j->Notes().size(), 1u) << "the delay is three frames";
  Settle();
  ASSERT_EQ(j->Notes().back(), "initialised");
  EXPECT_NE(j->threads.back(), std::this_thread::get_id());
  EXPECT_EQ(store().CountOf("Initialize"), 2);
  // The recorded call keeps its arguments, here the three products of the catalogue.
  EXPECT_EQ(store().CallsOf("Initialize").back().args["products"].size(), 3u);
}

TEST_F(StoreStandInTest, ListsRegisteredProductsWithTheirLocalPrices) {
  store().SetPrice("gem_small", {"25.000 ₫", 25000, "VND"});
  store().SetUnavailable("energy_sub", true);
  auto j = Ready();
  const auto all = j->controller->all();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].metadata.localizedPriceString, "25.000 ₫");
  EXPECT_DOUBLE_EQ(all[0].metadata.localizedPrice, 25000);
  EXPECT_EQ(all[0].metadata.isoCurrencyCode, "VND");
  // No price was set for remove_ads, so it shows the store's default.
  EXPECT_EQ(all[1].metadata.localizedPriceString, "$0.99");
  EXPECT_EQ(all[1].definition.type, StoreProductKind::NonConsumable);
  // An unavailable product is still listed, with the flag cleared, whereas an id that was never
  // registered is not found at all.
  EXPECT_FALSE(all[2].availableToPurchase);
  EXPECT_FALSE(j->controller->WithID("unknown"));
}

TEST_F(StoreStandInTest, APurchaseStaysPendingUntilConfirmedAndCarriesItsReceipt) {
  auto j = Ready();
  j->controller->InitiatePurchase("remove_ads");
  Settle();
  ASSERT_EQ(j->delivered.size(), 1u);
  // A copy, not a reference, since a later delivery could make the vector move its elements.
  const StoreProduct p = j->delivered[0];
  EXPECT_FALSE(p.transactionID.empty());
  const json receipt = json::parse(p.receipt);
  EXPECT_EQ(receipt["Store"], "PlatformStore");
  EXPECT_EQ(receipt["TransactionID"], p.transactionID);
  // The purchase data sits deeper in the receipt. Its purchaseToken is the transaction id again,
  // so product, receipt and data can be matched by that one id.
  const json data = LocalStore::PurchaseDataOf(p.receipt);
  EXPECT_EQ(data["productId"], "remove_ads");
  EXPECT_EQ(data["purchaseToken"], p.transactionID);
  EXPECT_FALSE(data["orderId"].get<std::string>().empty());
  EXPECT_EQ(store().Unconfirmed().size(), 1u);
  // A delivered purchase is not owned yet; confirming it takes the product off the unconfirmed
  // list and puts it among the owned ones.
  EXPECT_TRUE(store().Owned().empty());

  // A second purchase of a product still pending is refused.
  j->controller->InitiatePurchase("remove_ads");
  Settle();
  EXPECT_EQ(j->Notes().back(), "failed remove_ads ExistingPurchasePending");

  j->controller->ConfirmPendingPurchase(p);
  // Confirming takes effect inside the call, so no Settle() is needed before these checks.
  EXPECT_TRUE(store().Unconfirmed().empty());
  EXPECT_EQ(store().Owned(), std::set<std::string>{"remove_ads"});
  j->controller->InitiatePurchase("remove_ads");
  Settle();
  // The reason changes with the state: ExistingPurchasePending while the purchase was unconfirmed,
  // DuplicateTransaction now that the non-consumable is owned.
  EXPECT_EQ(j->Notes().back(), "failed remove_ads DuplicateTransaction");
}

TEST_F(StoreStandInTest, FailuresCarryTheScriptedReason) {
  // The second row gives the reason as a number, where 5 is PaymentDeclined. The third gives it by
  // name in the result, and its message brings it through the overload with a description.
  struct Case {
    A answer;
    std::string note;
  } cases[] = {
      {A::Cancel(), "failed gem_small UserCancelled"},
      {A::Fail(5), "failed gem_small PaymentDeclined"},
      {[] {
         A a = A::Fail(0, "card expired");
         a.result = {{"reason", "PaymentDeclined"}};
         return a;
       }(),
       "failed gem_small PaymentDeclined: card expired"},
  };
  auto j = Ready();
  for (const auto& c : cases) {
    // The operation name includes the product id, which ties the answer to gem_small; other tests
    // script the plain "Purchase".
    store().SetAnswer("Purchase:gem_small", c.answer);
    j->controller->InitiatePurchase("gem_small");
    Settle();
    EXPECT_EQ(j->Notes().back(), c.note);
  }
  j->controller->InitiatePurchase("not_registered");
  Settle();
  // An id outside the catalogue has no product to pass along, hence the question mark.
  EXPECT_EQ(j->Notes().back(), "failed ? ProductUnavailable");
  EXPECT_TRUE(j->delivered.empty());
}

TEST_F(StoreStandInTest, ADoubleDeliveryRepeatsOneTransaction) {
  A twice = A::Succeed();
  twice.twice = true;
  store().SetAnswer("Purchase", twice);
  auto j = Ready();
  j->controller->InitiatePurchase("gem_small");
  Settle(2);
  ASSERT_EQ(j->delivered.size(), 2u);
  // Both deliveries carry one transaction id, which is how a listener can tell a repeat from a new
  // purchase. The store also counts them as one unconfirmed purchase.
  EXPECT_EQ(j->delivered[0].transactionID, j->delivered[1].transactionID);
  EXPECT_EQ(store().Unconfirmed().size(), 1u);

  // Returns whether the transaction was found. The further delivery is checked after the next
  // Settle().
  EXPECT_TRUE(store().DeliverAgain(j->delivered[0].transactionID));
  EXPECT_FALSE(store().DeliverAgain("no-such-transaction"));
  Settle();
  EXPECT_EQ(j->delivered.size(), 3u);
}

TEST_F(StoreStandInTest, UnconfirmedPurchasesComeBackAtTheNextInitialisationEvenInTheNextProcess) {
  auto j = Ready();
  j->controller->InitiatePurchase("gem_small");
  Settle();
  ASSERT_EQ(j->delivered.size(), 1u);
  // Kept to compare across the relaunch: the purchase must return under its old transaction id,
  // not as a new one.
  const std::string tx = j->delivered[0].transactionID;

  // From here on store() is asked for anew, and what it knows of the purchase has to come from the
  // profile. The old journal and its controller are not used again.
  Relaunch();
  auto again = std::make_shared<Journal>();
  again->answer = PurchaseProcessingResult::Complete;
  store().Initialize(again, Catalogue());
  Settle();
  EXPECT_EQ(again->Notes(), (std::vector<std::string>{"initialised", "delivered gem_small"}));
  ASSERT_EQ(again->delivered.size(), 1u);
  EXPECT_EQ(again->delivered[0].transactionID, tx);
  EXPECT_TRUE(store().Unconfirmed().empty()) << "a Complete answer confirms";

  store().Initialize(again, Catalogue());
  Settle();
  // The Complete answer has already confirmed the purchase, so initialising once more delivers
  // nothing.
  EXPECT_EQ(again->delivered.size(), 1u);
}

TEST_F(StoreStandInTest, ATransactionListedTwiceInTheStateFileComesBackOnce) {
  auto j = Ready();
  j->controller->InitiatePurchase("gem_small");
  Settle();
  ASSERT_EQ(j->delivered.size(), 1u);
  const auto state = profile() / "sdk" / "store_purchases.json";
  json file = json::parse(std::ifstream(state));
  ASSERT_EQ(file["purchases"].size(), 1u);
  // The second entry is an exact copy and so has the same transaction id. Loading folds the two
  // into one: a single delivery and a single unconfirmed purchase.
  file["purchases"].push_back(file["purchases"][0]);
  std::ofstream(state) << file.dump();

  Relaunch();
  auto again = std::make_shared<Journal>();
  store().Initialize(again, Catalogue());
  Settle();
  EXPECT_EQ(again->Notes(), (std::vector<std::string>{"initialised", "delivered gem_small"}));
  EXPECT_EQ(store().Unconfirmed().size(), 1u);
}

TEST_F(StoreStandInTest, ADamagedStateFileIsSetAsideAndReported) {
  // A state file with one unconfirmed purchase, then damaged in one way per row.
  auto first = Ready();
  first->controller->InitiatePurchase("gem_small");
  Settle();
  ASSERT_EQ(first->delivered.size(), 1u);
  const auto state = profile() / "sdk" / "store_purchases.json";
  // Stays unchanged, so each row below damages its own copy of the same intact state.
  const json good = json::parse(std::ifstream(state));
  // Apart from the first row the text is valid JSON with one field of an unusable value: a number
  // too large, a fraction, or text where a whole number belongs.
  const std::vector<std::pair<const char*, std::function<std::string()>>> rows = {
      {"not JSON", [] { return std::string("{not json"); }},
       {"order past any whole number", [&] { json f = good; f["nextOrder"] = 1e300; return f.dump(); }},
       {"order a fraction", [&] { json f = good; f["nextOrder"] = 2.5; return f.dump(); }},
       {"order a text", [&] { json f = good; f["nextOrder"] = "7"; return f.dump(); }},
       {"product kind past any whole number", [&] {
          json f = good;
          f["purchases"][0]["product"]["type"] = -1e300;
          return f.dump();
        }}};
  for (const auto& [what, text] : rows) {
    SCOPED_TRACE(what);
    // The copy set aside for the previous row must go first, or the check that it exists would
    // pass on the old file.
    std::filesystem::remove(profile() / "sdk" / "store_purchases.json.damaged");
    // The damaged text is in place before Relaunch(), so the store asked for afterwards is the one
    // that meets it.
    std::ofstream(state, std::ios::trunc) << text();
    Relaunch();
    auto j = std::make_shared<Journal>();
    store().Initialize(j, Catalogue());
    Settle();
    // Nothing is salvaged: even where only nextOrder is bad and the purchase entry is intact, the
    // store starts empty.
    EXPECT_TRUE(store().Unconfirmed().empty());
    EXPECT_TRUE(j->delivered.empty());
    EXPECT_TRUE(std::filesystem::exists(profile() / "sdk" / "store_purchases.json.damaged"));
  }
  // An unknown kind is no damage: the purchase comes back, as a consumable.
  json f = good;
  // 9 is a whole number that matches no kind, unlike the -1e300 above, which no integer type can
  // hold.
  f["purchases"][0]["product"]["type"] = 9;
  std::ofstream(state, std::ios::trunc) << f.dump();
  Relaunch();
  auto j = std::make_shared<Journal>();
  store().Initialize(j, Catalogue());
  Settle();
  EXPECT_EQ(j->Notes(), (std::vector<std::string>{"initialised", "delivered gem_small"}));
}

TEST_F(StoreStandInTest, RestoreDeliversOwnedProductsAgain) {
  auto j = Ready();
  // Complete confirms both purchases as they are delivered, so remove_ads is owned before the
  // restore starts.
  j->answer = PurchaseProcessingResult::Complete;
  j->controller->InitiatePurchase("remove_ads");
  j->controller->InitiatePurchase("gem_small");
  Settle();
  ASSERT_EQ(j->delivered.size(), 2u);
  std::optional<bool> ok;
  j->extensions->RestoreTransactions([&](bool success, std::string) { ok = success; });
  Settle();
  ASSERT_EQ(ok, true);
  // Two purchases and one restored product: the restored one comes through ProcessPurchase like a
  // new delivery.
  ASSERT_EQ(j->delivered.size(), 3u);
  EXPECT_EQ(j->delivered[2].definition.id, "remove_ads") << "consumables are not restored";

  store().SetAnswer("RestoreTransactions", A::Fail(1, "offline"));
  j->extensions->RestoreTransactions([&](bool success, std::string) { ok = success; });
  Settle();
  // ok still held true from the first restore, so false can only come from the second callback.
  EXPECT_EQ(ok, false);
}

TEST_F(StoreStandInTest, PlatformServicesStartAsScripted) {
  std::vector<TaskResult> results;
  store().QueueAnswers("InitializeServices", {A::Fail(1), A::Succeed()});
  store().InitializeServices("production", [&](TaskResult r) { results.push_back(r); });
  // The state changes inside the call, before any frame has run.
  EXPECT_EQ(store().servicesState(), ServicesState::Initializing);
  Settle();
  // A failure returns to Uninitialized instead of staying in Initializing, and the second call
  // then succeeds.
  EXPECT_EQ(store().servicesState(), ServicesState::Uninitialized);
  store().InitializeServices("production", [&](TaskResult r) { results.push_back(r); });
  Settle();
  EXPECT_EQ(results, (std::vector<TaskResult>{TaskResult::Faulted, TaskResult::Completed}));
  EXPECT_EQ(store().servicesState(), ServicesState::Initialized);
  EXPECT_EQ(store().CallsOf("InitializeServices")[0].args["environment"], "production");
}

TEST_F(StoreStandInTest, ScriptFileSetsPricesAndAnswers) {
  std::filesystem::create_directories(profile() / "sdk");
  // The script has to exist before Ready() first asks for the store. gem_small has its own price,
  // and defaultPrice covers products without an entry, such as remove_ads.
  std::ofstream(profile() / "sdk" / "store.json") << R"({
    "operations": {"Purchase": {"answer": "cancel"}},
    "settings": {"prices": {"gem_small": {"text": "49.000 ₫", "value": 49000, "currency": "VND"}},
                 "defaultPrice": {"text": "1,99 €", "value": 1.99, "currency": "EUR"}}})";
  auto j = Ready();
  EXPECT_EQ(j->controller->WithID("gem_small")->metadata.isoCurrencyCode, "VND");
  EXPECT_EQ(j->controller->WithID("remove_ads")->metadata.localizedPriceString, "1,99 €");
  j->controller->InitiatePurchase("gem_small");
  Settle();
  EXPECT_EQ(j->Notes().back(), "failed gem_small UserCancelled");
}

// ---------------------------------------------------------------- the web shop

class WebShopStandInTest : public testing_support::HeadlessWorld {
 protected:
  LocalWebShop& shop() { return world_->Service<LocalWebShop>(); }
  void Settle() {
    Step();
    shop().JoinWorkers();
  }
};

TEST_F(WebShopStandInTest, NeedsItsModuleSettingsAndKeepsAGuestLoginWithAnUnsignedToken) {
  auto j = std::make_shared<Journal>();
  // No module settings have been given yet, so this attempt is the one that must fail.
  shop().Initialize(j, Catalogue());
  Settle();
  ASSERT_EQ(j->Notes().size(), 1u);
  // rfind with position 0 tests for a prefix, so the message after the reason may vary without
  // failing the test.
  EXPECT_EQ(j->Notes()[0].rfind("init failed AppNotKnown", 0), 0u) << j->Notes()[0];

  WebShopModuleSettings s;
  s.projectNumber = 123456;
  s.loginId = "6d2b1a50-0c3e-4a8e-9a51-2f5b0c9d7e11";
  shop().SetModuleSettings(s);
  shop().Initialize(j, Catalogue());
  Settle();
  EXPECT_EQ(j->Notes().back(), "initialised");
  // Product kinds survive registration; index 2 is energy_sub in the catalogue.
  EXPECT_EQ(shop().Registered()[2].type, StoreProductKind::Subscription);

  // The login record is JSON text in PlayerPrefs, under a key that ends in the project number.
  const std::string record = eng::PlayerPrefs::GetString(WebShopService::TokenKey(123456));
  const std::string token = json::parse(record)["accessToken"];
  // The token has three parts divided by dots, the last being the signature. If there is no dot at
  // all, first + 1 wraps to 0 and the second search fails too, so the one assertion below covers
  // both dots.
  const auto first = token.find('.'), second = token.find('.', first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(token.substr(second + 1), "") << "unsigned: no signature";
  EXPECT_EQ(WebShopService::TokenKey(123456), "webshop_login_token-123456");
}

TEST_F(WebShopStandInTest, Base64UrlHasNoPaddingAndTheUrlAlphabet) {
  // "f" becomes "Zg" where standard Base64 would pad it to "Zg==". The bytes FB FF hit the two
  // letters that differ: "+/8=" in the standard alphabet is "-_8" here.
  struct Case {
    std::string in, out;
  } cases[] = {{"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"\xfb\xff", "-_8"}};
  for (const auto& c : cases) EXPECT_EQ(LocalWebShop::Base64Url(c.in), c.out) << c.in;
}

// The payment sheet: the player's answer on the overlay replaces the script's, by a tap on
// its buttons (real headless overlay frames) or through the test calls.
TEST_F(StoreStandInTest, ThePaymentSheetAnswersInPlaceOfTheScript) {
  store().SetPrice("gem_small", {"25.000 ₫", 25000, "VND"});
  store().SetAnswer("Purchase", A::Fail(5));  // the sheet's answer wins over this
  // Forces the sheet, which a headless run would otherwise not show.
  store().SetPaymentSheet(LocalStore::SheetMode::On);
  auto j = Ready();
  // Each row answers in one way: by tapping the named button, or through answer when tap is empty.
  // unconfirmed is the number expected right after the answer, 1 for a delivery and 0 for a
  // refusal.
  struct Case {
    std::string tap;  // empty: answered through the test call
    std::function<bool()> answer;
    std::string note;
    std::size_t unconfirmed;
  } cases[] = {
      {"DevGui/Payment/Buy", nullptr, "delivered gem_small", 1},
      {"DevGui/Payment/Cancel", nullptr, "failed gem_small UserCancelled", 0},
      {"DevGui/Payment/Fail", nullptr, "failed gem_small PaymentDeclined", 0},
      {"", [this] { return store().Approve(); }, "delivered gem_small", 1},
      {"", [this] { return store().Decline(); }, "failed gem_small UserCancelled", 0},
      {"", [this] { return store().FailPayment(PurchaseFailureReason::PurchasingUnavailable); },
       "failed gem_small PurchasingUnavailable", 0},
  };
  for (const auto& c : cases) {
    // Remembered before the purchase, so the check below can show that the open sheet has added no
    // note.
    const std::size_t notes = j->Notes().size();
    j->controller->InitiatePurchase("gem_small");
    Settle(2);
    ASSERT_TRUE(store().PaymentSheetShown()) << c.note;
    EXPECT_EQ(store().SheetProduct(), "gem_small");
    EXPECT_EQ(j->Notes().size(), notes) << "nothing is answered while the sheet waits";
    const auto* price = eng::DevGui::Current()->Find("Payment/25.000 ₫");
    EXPECT_TRUE(price) << "the sheet shows the store's price text";
    if (c.tap.empty()) {
      ASSERT_TRUE(c.answer());
    } else {
      // The tap goes in as input, and the frames stepped by the next Settle() let the overlay act
      // on it.
      eng::InputSimulator::Tap(c.tap);
    }
    Settle(4);
    EXPECT_FALSE(store().PaymentSheetShown());
    EXPECT_EQ(j->Notes().back(), c.note) << (c.tap.empty() ? "call" : c.tap);
    EXPECT_EQ(store().Unconfirmed().size(), c.unconfirmed) << c.note;
    // Clears what this row delivered. Otherwise the next purchase of gem_small would be refused as
    // ExistingPurchasePending and no sheet would open for it.
    for (const auto& p : store().Unconfirmed()) j->controller->ConfirmPendingPurchase(p);
  }
  EXPECT_FALSE(store().Approve()) << "no sheet, no answer";
  EXPECT_TRUE(eng::DevGui::Current()->windows().empty()) << "the sheet's window closes with it";
}

TEST_F(StoreStandInTest, ASecondPurchaseWhileTheSheetIsOpenIsRefusedAndHeadlessRunsWithoutOne) {
  store().SetPaymentSheet(LocalStore::SheetMode::On);
  auto j = Ready();
  j->controller->InitiatePurchase("gem_small");
  // Started before any frame has run, and refused although it is a different product: one waiting
  // sheet blocks further purchases.
  j->controller->InitiatePurchase("remove_ads");
  Settle(2);
  EXPECT_EQ(j->Notes().back(), "failed remove_ads ExistingPurchasePending");
  // The refusal leaves the first purchase alone, and its sheet can still be approved.
  EXPECT_EQ(store().SheetProduct(), "gem_small");
  ASSERT_TRUE(store().Approve());
  Settle();
  EXPECT_EQ(j->Notes().back(), "delivered gem_small");

  // Left to itself a headless store shows no sheet: the script answers.
  store().SetPaymentSheet(LocalStore::SheetMode::Auto);
  // gem_small is delivered but still unconfirmed. That blocks a repeat of the same product, not a
  // purchase of another one once the sheet is closed.
  j->controller->InitiatePurchase("remove_ads");
  Settle();
  EXPECT_FALSE(store().PaymentSheetShown());
  EXPECT_EQ(j->Notes().back(), "delivered remove_ads");
}

TEST_F(StoreStandInTest, TheScriptSettingsTurnTheSheetOn) {
  std::filesystem::create_directories(profile() / "sdk");
  // The setting in the file turns the sheet on without a SetPaymentSheet() call, so it has to be
  // written before Ready() asks for the store.
  std::ofstream(profile() / "sdk" / "store.json") << R"({"settings": {"paymentSheet": true}})";
  auto j = Ready();
  j->controller->InitiatePurchase("gem_small");
  Settle(2);
  // The purchase is left waiting on purpose: with no answer given, the sheet is still open after
  // two frames.
  EXPECT_TRUE(store().PaymentSheetShown());
}

}  // namespace
