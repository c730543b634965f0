#include "engine/sdk/LocalStore.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <limits>
#include <imgui.h>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/devgui/DevGui.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DurableLog.h"
#include "engine/storage/FileUtil.h"
#include "engine/reflect/JsonLimits.h"

namespace eng::sdk {

using nlohmann::json;

namespace {
constexpr const char* kReasonNames[] = {"PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",
                                        "SignatureInvalid",      "UserCancelled",           "PaymentDeclined",
                                        "DuplicateTransaction",  "Unknown"};
constexpr int kReasonCount = static_cast<int>(std::size(kReasonNames));

std::string RandomHex(int digits) {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < digits; ++i) s += kHex[rng() % 16];
  return s;
}

StoreProductKind KindOf(int v) {
  if (v == 1) return StoreProductKind::NonConsumable;
  if (v == 2) return StoreProductKind::Subscription;
  return StoreProductKind::Consumable;
}

json ToJson(const StoreProduct& p) {
  return {{"id", p.definition.id},
          {"storeSpecificId", p.definition.storeSpecificId},
          {"type", static_cast<int>(p.definition.type)},
          {"priceText", p.metadata.localizedPriceString},
          {"price", p.metadata.localizedPrice},
          {"currency", p.metadata.isoCurrencyCode},
          {"receipt", p.receipt},
          {"transactionID", p.transactionID}};
}

StoreProduct FromJson(const json& j) {
  StoreProduct p;
  p.definition.id = j.at("id").get<std::string>();
  p.definition.storeSpecificId = j.value("storeSpecificId", p.definition.id);
  p.definition.type = KindOf(static_cast<int>(
      JsonWholeNumberAt(j, "type", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0)));
  p.metadata.localizedPriceString = j.value("priceText", std::string());
  p.metadata.localizedPrice = j.value("price", 0.0);
  p.metadata.isoCurrencyCode = j.value("currency", std::string());
  p.receipt = j.at("receipt").get<std::string>();
  p.transactionID = j.at("transactionID").get<std::string>();
  p.hasReceipt = !p.receipt.empty();
  return p;
}

bool ReadPrice(const json& j, LocalStore::Price& out) {
  if (!j.is_object()) return false;
  out.text = j.value("text", std::string());
  out.value = j.value("value", 0.0);
  out.currency = j.value("currency", std::string());
  return true;
}
}  // namespace

const char* ToString(PurchaseFailureReason reason) {
  const int i = static_cast<int>(reason);
  return i >= 0 && i < kReasonCount ? kReasonNames[i] : "Unknown";
}

PurchaseFailureReason PurchaseFailureReasonFromString(const std::string& name) {
  for (int i = 0; i < kReasonCount; ++i)
    if (name == kReasonNames[i]) return static_cast<PurchaseFailureReason>(i);
  return PurchaseFailureReason::Unknown;
}

const char* ToString(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  return "PurchasingUnavailable";
}

// ---------------------------------------------------------------- controller and extensions

// Both hold the store weakly: a store that the World has ended answers nothing.
class LocalStore::Controller final : public StoreController {
 public:
  Controller(LocalStore* store, std::shared_ptr<std::atomic<bool>> alive, std::vector<StoreProduct> products)
      : store_(store), alive_(std::move(alive)), products_(std::move(products)) {}
  std::vector<StoreProduct> all() const override { return products_; }
  std::optional<StoreProduct> WithID(const std::string& id) const override {
    for (auto& p : products_)
      if (p.definition.id == id) return p;
    return std::nullopt;
  }
  void InitiatePurchase(const std::string& productId) override {
    if (*alive_) store_->InitiatePurchase(productId);
  }
  void ConfirmPendingPurchase(const StoreProduct& product) override {
    if (*alive_) store_->Confirm(product);
  }

 private:
  LocalStore* store_;
  std::shared_ptr<std::atomic<bool>> alive_;
  std::vector<StoreProduct> products_;
};

class LocalStore::Extensions final : public StoreExtensionProvider {
 public:
  Extensions(LocalStore* store, std::shared_ptr<std::atomic<bool>> alive) : store_(store), alive_(std::move(alive)) {}
  void RestoreTransactions(std::function<void(bool, std::string)> done) override {
    if (*alive_) store_->Restore(std::move(done));
  }

 private:
  LocalStore* store_;
  std::shared_ptr<std::atomic<bool>> alive_;
};

// ---------------------------------------------------------------- the store

LocalStore::LocalStore(World& world, std::string name, std::string store)
    : StandIn(world, std::move(name), true, true), store_(std::move(store)) {
  ReadSettings();
  LoadState();
}

LocalStore::~LocalStore() {
  if (sheetDrawer_)
    if (auto* gui = world().FindService<DevGui>()) gui->RemoveDrawer(sheetDrawer_);
  *alive_ = false;
  JoinWorkers();
}

std::filesystem::path LocalStore::StatePath() const {
  return world().app().profile / "sdk" / (name() + "_purchases.json");
}

std::filesystem::path LocalStore::LogPath() const { return world().app().profile / "sdk" / "store_log.jsonl"; }

void LocalStore::Journal(const char* event, const std::string& productId, const std::string& transactionId,
                         const std::string& detail) {
  json line = {{"event", event},
               {"store", name()},
               {"productId", productId},
               {"transactionID", transactionId},
               {"pid", static_cast<std::int64_t>(::getpid())}};
  if (!detail.empty()) line["detail"] = detail;
  std::lock_guard lock(logMutex_);
  std::string error;
  if (!AppendDurableLine(LogPath(), line.dump() + "\n", &error)) Log::Error("stand-in {}: store log: {}", name(), error);
}

void LocalStore::ReadSettings() {
  const auto path = world().app().profile / "sdk" / (name() + ".json");
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  std::string error;
  const json j = ParseJsonBounded(in, error);
  if (j.is_discarded() || !j.is_object()) return;  // the base already reported it
  auto it = j.find("settings");
  if (it == j.end() || !it->is_object()) return;
  try {
    std::lock_guard lock(mutex_);
    if (auto p = it->find("prices"); p != it->end() && p->is_object())
      for (auto& [id, v] : p->items()) {
        Price price;
        if (ReadPrice(v, price)) prices_[id] = price;
      }
    if (auto p = it->find("defaultPrice"); p != it->end()) ReadPrice(*p, defaultPrice_);
    if (auto u = it->find("unavailable"); u != it->end() && u->is_array())
      for (auto& id : *u) unavailable_.insert(id.get<std::string>());
    if (auto p = it->find("paymentSheet"); p != it->end() && p->is_boolean())
      sheetMode_ = p->get<bool>() ? SheetMode::On : SheetMode::Off;
  } catch (const json::exception& e) {
    Log::Error("stand-in {}: settings of {} ignored: {}", name(), path.string(), e.what());
  }
}

void LocalStore::LoadState() {
  std::string error;
  auto text = FileUtil::ReadAllText(StatePath(), &error);
  if (!text) return;  // a first run
  const json j = ParseJsonBounded(*text, error);
  try {
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("not a JSON object");
    std::lock_guard lock(mutex_);
    nextOrder_ = JsonWholeNumberAt(j, "nextOrder", 1, std::numeric_limits<std::int64_t>::max() / 2, 1);
    for (auto& e : j.value("purchases", json::array())) {
      Purchase p{FromJson(e.at("product")), e.value("confirmed", false)};
      // One transaction once, even where an edited or merged file lists it twice (it would be
      // delivered twice at start-up); a confirmation of either copy holds.
      if (auto known = purchases_.find(p.product.transactionID); known != purchases_.end()) {
        Log::Warning("stand-in {}: transaction {} listed twice in {}; kept once", name(), p.product.transactionID,
                     StatePath().string());
        known->second.confirmed = known->second.confirmed || p.confirmed;
        continue;
      }
      order_.push_back(p.product.transactionID);
      purchases_[p.product.transactionID] = std::move(p);
    }
    for (auto& id : j.value("owned", json::array())) owned_.insert(id.get<std::string>());
  } catch (const std::exception& e) {
    // A damaged state file loses nothing silently: it is set aside and reported.
    Log::Error("stand-in {}: purchase state {} unreadable ({}), set aside", name(), StatePath().string(), e.what());
    std::lock_guard lock(mutex_);
    purchases_.clear();
    order_.clear();
    owned_.clear();
    std::error_code ec;
    std::filesystem::rename(StatePath(), StatePath().string() + ".damaged", ec);
  }
}

void LocalStore::SaveState() {
  json list = json::array();
  for (auto& id : order_) {
    const Purchase& p = purchases_.at(id);
    // Confirmed consumables are finished business; the rest is what the store must remember.
    if (p.confirmed && p.product.definition.type == StoreProductKind::Consumable) continue;
    list.push_back({{"product", ToJson(p.product)}, {"confirmed", p.confirmed}});
  }
  const json j = {{"nextOrder", nextOrder_}, {"purchases", list}, {"owned", owned_}};
  if (auto r = FileUtil::WriteAtomic(StatePath(), j.dump(1)); !r)
    Log::Error("stand-in {}: purchase state not written: {}", name(), r.error);
}

void LocalStore::SetPrice(const std::string& productId, Price price) {
  std::lock_guard lock(mutex_);
  prices_[productId] = std::move(price);
}

void LocalStore::SetDefaultPrice(Price price) {
  std::lock_guard lock(mutex_);
  defaultPrice_ = std::move(price);
}

void LocalStore::SetUnavailable(const std::string& productId, bool unavailable) {
  std::lock_guard lock(mutex_);
  if (unavailable) unavailable_.insert(productId);
  else unavailable_.erase(productId);
}

std::vector<ProductDefinition> LocalStore::Registered() const {
  std::lock_guard lock(mutex_);
  return registered_;
}

bool LocalStore::Initialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

std::vector<StoreProduct> LocalStore::Unconfirmed() const {
  std::lock_guard lock(mutex_);
  std::vector<StoreProduct> out;
  for (auto& id : order_)
    if (!purchases_.at(id).confirmed) out.push_back(purchases_.at(id).product);
  return out;
}

std::set<std::string> LocalStore::Owned() const {
  std::lock_guard lock(mutex_);
  return owned_;
}

std::shared_ptr<StoreListener> LocalStore::Listener() const {
  std::lock_guard lock(mutex_);
  return listener_;
}

StoreProduct LocalStore::Listed(const ProductDefinition& d) const {
  StoreProduct p;
  p.definition = d;
  auto it = prices_.find(d.id);
  const Price& price = it == prices_.end() ? defaultPrice_ : it->second;
  p.metadata.localizedPriceString = price.text;
  p.metadata.localizedPrice = price.value;
  p.metadata.isoCurrencyCode = price.currency;
  p.metadata.localizedTitle = d.id;
  p.availableToPurchase = unavailable_.count(d.id) == 0;
  return p;
}

StoreProduct LocalStore::MakePurchase(const StoreProduct& listed) {
  StoreProduct p = listed;
  const std::int64_t n = nextOrder_++;
  const std::string token = RandomHex(24);
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  const json data = {{"orderId", "ORD." + std::to_string(1000 + n) + "-" + RandomHex(4)},
                     {"packageName", "com.dovaleth.game"},
                     {"productId", p.definition.storeSpecificId},
                     {"purchaseTime", now},
                     {"purchaseState", 0},
                     {"purchaseToken", token},
                     {"quantity", 1},
                     {"acknowledged", false}};
  const json payload = {{"json", data.dump()}, {"signature", ""}, {"skuDetails", json::array()}};
  p.transactionID = token;
  p.receipt = json{{"Store", store_}, {"TransactionID", token}, {"Payload", payload.dump()}}.dump();
  p.hasReceipt = true;
  return p;
}

json LocalStore::PurchaseDataOf(const std::string& receipt) {
  std::string error;
  const json outer = ParseJsonBounded(receipt, error);
  if (!outer.is_object() || !outer.contains("Payload") || !outer["Payload"].is_string()) return nullptr;
  const json payload = ParseJsonBounded(outer["Payload"].get_ref<const std::string&>(), error);
  if (!payload.is_object() || !payload.contains("json") || !payload["json"].is_string()) return nullptr;
  const json data = ParseJsonBounded(payload["json"].get_ref<const std::string&>(), error);
  return data.is_discarded() ? json(nullptr) : data;
}

void LocalStore::InitializeStore(std::shared_ptr<StoreListener> listener, StoreConfiguration configuration,
                                 std::optional<PurchaseFailureDescription> refuse) {
  json args = json::array();
  for (auto& d : configuration.products)
    args.push_back({{"id", d.id}, {"storeSpecificId", d.storeSpecificId}, {"type", static_cast<int>(d.type)}});
  {
    std::lock_guard lock(mutex_);
    listener_ = listener;
    registered_ = configuration.products;
  }
  auto deliver = [this, listener, products = std::move(configuration.products)](const Answer& a) {
    if (!listener) return;
    if (!a.Succeeded()) {
      const auto reason = static_cast<InitializationFailureReason>(std::clamp(a.code, 0, 2));
      std::optional<std::string> message;
      if (!a.message.empty()) message = a.message;
      listener->OnInitializeFailed(reason, message);
      return;
    }
    std::vector<StoreProduct> listed;
    std::vector<StoreProduct> again;
    {
      std::lock_guard lock(mutex_);
      initialized_ = true;
      for (auto& d : products) listed.push_back(Listed(d));
      for (auto& id : order_)
        if (!purchases_.at(id).confirmed) again.push_back(purchases_.at(id).product);
    }
    auto controller = std::make_shared<Controller>(this, alive_, std::move(listed));
    auto extensions = std::make_shared<Extensions>(this, alive_);
    listener->OnInitialized(controller, extensions);
    // What was bought and never confirmed comes back now.
    for (auto& p : again) DeliverPurchase(listener, p);
  };
  if (refuse) {
    Answer a = Answer::Fail(static_cast<int>(InitializationFailureReason::AppNotKnown), refuse->message);
    CallWith("Initialize", {{"products", std::move(args)}}, a, std::move(deliver));
  } else {
    Call("Initialize", {{"products", std::move(args)}}, std::move(deliver));
  }
}

void LocalStore::DeliverPurchase(const std::shared_ptr<StoreListener>& listener, const StoreProduct& purchase) {
  if (!listener) return;
  Journal("deliver", purchase.definition.id, purchase.transactionID);
  if (listener->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete) Confirm(purchase);
}

void LocalStore::InitiatePurchase(const std::string& productId) {
  std::optional<StoreProduct> listed;
  std::optional<PurchaseFailureReason> refused;
  {
    std::lock_guard lock(mutex_);
    for (auto& d : registered_)
      if (d.id == productId) listed = Listed(d);
    if (!listed || !listed->availableToPurchase) {
      refused = PurchaseFailureReason::ProductUnavailable;
    } else {
      for (auto& id : order_) {
        const Purchase& p = purchases_.at(id);
        if (!p.confirmed && p.product.definition.id == productId) refused = PurchaseFailureReason::ExistingPurchasePending;
      }
      if (!refused && listed->definition.type != StoreProductKind::Consumable && owned_.count(productId))
        refused = PurchaseFailureReason::DuplicateTransaction;
    }
  }
  const json args = {{"productId", productId}};
  auto listener = Listener();
  if (refused) {
    const auto reason = *refused;
    CallWith("Purchase", args, Answer::Fail(static_cast<int>(reason)), [this, listener, listed, reason, productId](const Answer&) {
      Journal("fail", productId, "", ToString(reason));
      if (listener) listener->OnPurchaseFailed(listed, reason);
    });
    return;
  }
  const std::string op = Scripted("Purchase:" + productId) ? "Purchase:" + productId : "Purchase";
  if (SheetWanted()) {
    OpenSheet(op, *listed);
    return;
  }
  // The transaction is made when the store answers, once: a second delivery repeats it.
  auto made = std::make_shared<std::optional<StoreProduct>>();
  Call(op, args, [this, listener, listed, made](const Answer& a) { Answered(listener, *listed, made, a); });
}

void LocalStore::Answered(const std::shared_ptr<StoreListener>& listener, const StoreProduct& listed,
                          const std::shared_ptr<std::optional<StoreProduct>>& made, const Answer& a) {
  if (a.outcome == Outcome::Cancel || !a.Succeeded()) {
    PurchaseFailureReason reason = PurchaseFailureReason::UserCancelled;
    if (a.outcome == Outcome::Fail) {
      reason = a.code >= 0 && a.code < kReasonCount ? static_cast<PurchaseFailureReason>(a.code)
                                                     : PurchaseFailureReason::Unknown;
      if (a.result.is_object() && a.result.contains("reason"))
        reason = PurchaseFailureReasonFromString(a.result.value("reason", std::string()));
    }
    Journal("fail", listed.definition.id, "", ToString(reason));
    if (!listener) return;
    if (a.message.empty()) {
      listener->OnPurchaseFailed(listed, reason);
    } else {
      PurchaseFailureDescription d{listed.definition.id, reason, a.message};
      listener->OnPurchaseFailed(listed, d);
    }
    return;
  }
  StoreProduct purchase;
  {
    std::lock_guard lock(mutex_);
    if (!*made) {
      *made = MakePurchase(listed);
      const std::string& id = (*made)->transactionID;
      purchases_[id] = Purchase{**made, false};
      order_.push_back(id);
      SaveState();
    }
    purchase = **made;
  }
  DeliverPurchase(listener, purchase);
}

// ---------------------------------------------------------------- the payment sheet

void LocalStore::SetPaymentSheet(SheetMode mode) {
  std::lock_guard lock(mutex_);
  sheetMode_ = mode;
}

bool LocalStore::SheetWanted() const {
  SheetMode mode;
  {
    std::lock_guard lock(mutex_);
    mode = sheetMode_;
  }
  if (mode != SheetMode::Auto) return mode == SheetMode::On;
  auto* rs = world().FindService<RenderSystem>();
  return rs && std::string_view(rs->backend().name()) == "window";
}

bool LocalStore::PaymentSheetShown() const { return sheet_.has_value(); }

std::string LocalStore::SheetProduct() const { return sheet_ ? sheet_->listed.definition.id : std::string(); }

void LocalStore::OpenSheet(const std::string& op, const StoreProduct& listed) {
  if (sheet_) {
    // One sheet at a time, as on a device: a second purchase waits for none.
    const std::string id = listed.definition.id;
    auto listener = Listener();
    CallWith("Purchase", {{"productId", id}}, Answer::Fail(static_cast<int>(PurchaseFailureReason::ExistingPurchasePending)),
             [this, listener, listed, id](const Answer&) {
               Journal("fail", id, "", ToString(PurchaseFailureReason::ExistingPurchasePending));
               if (listener) listener->OnPurchaseFailed(listed, PurchaseFailureReason::ExistingPurchasePending);
             });
    return;
  }
  sheet_ = Sheet{op, listed};
  Log::Info("stand-in {}: payment sheet for {} ({})", name(), listed.definition.id, listed.metadata.localizedPriceString);
  sheetDrawer_ = world().Service<DevGui>().AddDrawer([this] { DrawSheet(); });
}

bool LocalStore::AnswerSheet(Answer answer) {
  if (!sheet_) return false;
  Sheet sheet = std::move(*sheet_);
  sheet_.reset();
  if (auto* gui = world().FindService<DevGui>()) gui->RemoveDrawer(sheetDrawer_);
  sheetDrawer_ = 0;
  auto listener = Listener();
  auto made = std::make_shared<std::optional<StoreProduct>>();
  const json args = {{"productId", sheet.listed.definition.id}, {"sheet", true}};
  CallWith(sheet.op, args, std::move(answer), [this, listener, listed = sheet.listed, made](const Answer& a) {
    Answered(listener, listed, made, a);
  });
  return true;
}

bool LocalStore::Approve() { return AnswerSheet(Answer::Succeed()); }

bool LocalStore::Decline() { return AnswerSheet(Answer::Cancel()); }

bool LocalStore::FailPayment(PurchaseFailureReason reason) { return AnswerSheet(Answer::Fail(static_cast<int>(reason))); }

void LocalStore::DrawSheet() {
  if (!sheet_) return;
  const ImGuiIO& io = ImGui::GetIO();
  const ImVec2 size(std::min(io.DisplaySize.x - 40.f, io.DisplaySize.x * 0.8f), 0.f);  // its height fits the content
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(size, ImGuiCond_Always);
  ImGui::SetNextWindowFocus();
  const int flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                    ImGuiWindowFlags_NoSavedSettings;
  // The title names the store, the ids keep the window the same for scripts.
  const std::string title = std::string(kSheetWindow) + "##" + name();
  if (devgui::Begin(title.c_str(), nullptr, flags)) {
    const StoreProduct& p = sheet_->listed;
    devgui::Text(p.metadata.localizedTitle.empty() ? p.definition.id : p.metadata.localizedTitle);
    devgui::Text(p.metadata.localizedPriceString);
    ImGui::TextDisabled("%s", store_.c_str());
    ImGui::Separator();
    const float w = (ImGui::GetContentRegionAvail().x - 2.f * ImGui::GetStyle().ItemSpacing.x) / 3.f;
    bool buy = devgui::Button("Buy", Vector2(w, 0.f));
    ImGui::SameLine();
    bool cancel = devgui::Button("Cancel", Vector2(w, 0.f));
    ImGui::SameLine();
    bool fail = devgui::Button("Fail", Vector2(w, 0.f));
    devgui::End();
    // Answered after the window ends: the answer removes this drawer.
    if (buy) Approve();
    else if (cancel) Decline();
    else if (fail) FailPayment();
  } else {
    devgui::End();
  }
}

void LocalStore::Confirm(const StoreProduct& product) {
  Record("ConfirmPendingPurchase", {{"productId", product.definition.id}, {"transactionID", product.transactionID}});
  bool again = false;
  {
    std::lock_guard lock(mutex_);
    auto it = purchases_.find(product.transactionID);
    again = it == purchases_.end() || it->second.confirmed;
  }
  if (again) {
    Journal("confirm", product.definition.id, product.transactionID, "again");
    return;
  }
  // Journaled before the state records it: a process killed between the two leaves the purchase
  // unconfirmed in the state, so the next start delivers and confirms it once more, and the
  // journal never lacks a confirm the state holds.
  Journal("confirm", product.definition.id, product.transactionID);
  std::lock_guard lock(mutex_);
  auto it = purchases_.find(product.transactionID);
  if (it == purchases_.end() || it->second.confirmed) return;
  it->second.confirmed = true;
  if (it->second.product.definition.type != StoreProductKind::Consumable)
    owned_.insert(it->second.product.definition.id);
  SaveState();
}

bool LocalStore::DeliverAgain(const std::string& transactionId) {
  StoreProduct purchase;
  {
    std::lock_guard lock(mutex_);
    auto it = purchases_.find(transactionId);
    if (it == purchases_.end()) return false;
    purchase = it->second.product;
  }
  auto listener = Listener();
  CallWith("DeliverAgain", {{"transactionID", transactionId}}, Answer::Succeed(),
           [this, listener, purchase](const Answer&) { DeliverPurchase(listener, purchase); });
  return true;
}

void LocalStore::Restore(std::function<void(bool, std::string)> done) {
  auto listener = Listener();
  Call("RestoreTransactions", json::object(), [this, listener, done = std::move(done)](const Answer& a) {
    if (!a.Succeeded()) {
      Journal("restore", "", "", "failed");
      if (done) done(false, a.message.empty() ? std::string("restore failed") : a.message);
      return;
    }
    std::vector<StoreProduct> owned;
    {
      std::lock_guard lock(mutex_);
      for (auto& id : order_) {
        const Purchase& p = purchases_.at(id);
        if (p.confirmed && owned_.count(p.product.definition.id)) owned.push_back(p.product);
      }
    }
    Journal("restore", "", "", "succeeded: " + std::to_string(owned.size()) + " owned");
    for (auto& p : owned) DeliverPurchase(listener, p);
    if (done) done(true, {});
  });
}

}  // namespace eng::sdk
