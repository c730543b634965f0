#include "ui/screens/PurchaseManager.h"

#include <gtest/gtest.h>

#include "engine/async/StartTask.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/sdk/LocalPlatformStore.h"
#include "engine/sdk/LocalWebShop.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameTimeManager.h"
#include "support/HeadlessWorld.h"
#include "StoreDoubles.h"
#include "ui/screens/StoreServiceTypes.h"
#include "ui/screens/passes/GrowthFundManager.h"

using nlohmann::json;
using A = eng::StandIn::Answer;
namespace sdk = eng::sdk;

namespace {

// The type defaults to consumable, so only products of another kind need to name it.
IAPProduct Product(IAPCategory category, std::string id, StoreProductType type = StoreProductType::Consumable) {
  IAPProduct p;
  p.Category = category;
  p.ProductID = std::move(id);
  p.StoreProductType = type;
  return p;
}

class PurchaseManagerTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    catalogue_ = std::make_shared<IAPProductSO>();
    // Four entries, one of them with an empty id that must never reach a store. That is why the
    // tests expect three products, in this order.
    catalogue_->IAPProductList = {Product(IAPCategory::Gem1000, "gem_1000"),
                                  Product(IAPCategory::RemoveAds, "remove_ads", StoreProductType::NonConsumable),
                                  Product(IAPCategory::None, ""),
                                  Product(IAPCategory::EnergyPremiumSub, "energy_sub", StoreProductType::Subscription)};
    MakeService();
    // Collects the announced product ids in order and keeps duplicates, so a test can see both the
    // sequence and repeated announcements.
    packInfo_ = GameEventBus::OnReceivePackInfoFromStore.Add(kUnowned, [this](std::string id) { packInfo.push_back(id); });
  }
  void TearDown() override {
    // The handler captures the fixture, so it is removed while the fixture still exists.
    GameEventBus::OnReceivePackInfoFromStore.Remove(packInfo_);
    HeadlessWorld::TearDown();
  }
  // A new service in place of the old one (one lives at a time).
  void MakeService() {
    // Destroys the old service at once, so that it is gone before its successor wakes. The pointer
    // must be null or point to a live service here.
    if (pm_) eng::Object::DestroyImmediate(pm_->gameObject());
    auto go = eng::GameObject::Create("Purchase");
    // Kept inactive until the catalogue is set, because the service must find it when activated.
    go->SetActive(false);
    pm_ = go->AddComponent<PurchaseManager>().Get();
    pm_->iapProductSO = catalogue_;
    go->SetActive(true);
  }
  sdk::LocalPlatformStore& store() { return world_->Service<sdk::LocalPlatformStore>(); }
  sdk::LocalWebShop& shop() { return world_->Service<sdk::LocalWebShop>(); }
  // One frame for the store to answer on its thread, one for the main thread to take it.
  void Settle(int frames = 2) {
    // Each round steps a frame, then waits for the workers, so their answers are ready for the
    // next step no matter how fast the threads run. With the final step, 2 rounds make 3 frames.
    for (int i = 0; i < frames; ++i) {
      Step();
      store().JoinWorkers();
      shop().JoinWorkers();
    }
    Step();
  }

  std::shared_ptr<IAPProductSO> catalogue_;
  PurchaseManager* pm_ = nullptr;
  std::vector<std::string> packInfo;
  std::uint64_t packInfo_ = 0;
};

TEST_F(PurchaseManagerTest, AFailedFirstInitialisationLeavesTheStoreUninitialisedUntilTheSecondCall) {
  // The queued answers are used in order, one for each call: the first initialisation fails and
  // the second succeeds.
  store().QueueAnswers("Initialize", {A::Fail(0, "billing unavailable"), A::Succeed()});
  pm_->StartInitIAPProduct();
  Settle(4);
  EXPECT_EQ(store().CountOf("Initialize"), 1);
  EXPECT_FALSE(pm_->IsStoreInitialized());
  EXPECT_TRUE(pm_->productsById().empty());
  EXPECT_TRUE(packInfo.empty());
  // More frames pass without a call from the test, to show that the count stays at 1.
  Settle(4);
  EXPECT_EQ(store().CountOf("Initialize"), 1) << "no retry of its own";

  pm_->StartInitIAPProduct();  // the last loading step asks again
  Settle(4);
  ASSERT_TRUE(pm_->IsStoreInitialized());
  EXPECT_EQ(pm_->productsById().size(), 3u);
  EXPECT_EQ(packInfo, (std::vector<std::string>{"gem_1000", "remove_ads", "energy_sub"}));

  pm_->StartInitIAPProduct();  // initialised: nothing more is asked of the store
  Settle(2);
  // The third call adds nothing: the two counted are the failed attempt and the one that
  // succeeded.
  EXPECT_EQ(store().CountOf("Initialize"), 2);
  EXPECT_EQ(store().CountOf("InitializeServices"), 1) << "the services started once";
}

TEST_F(PurchaseManagerTest, ASecondCallerWaitsFrameByFrameForTheServicesTheFirstStarted) {
  A slow = A::Succeed();
  // The delay keeps the services starting while the second caller arrives. Settle(3) passes 4
  // frames, so both tasks are still pending; Settle(4) adds 5 more, which is past the delay.
  slow.delayFrames = 5;
  store().SetAnswer("InitializeServices", slow);
  auto first = eng::StartTask(pm_, pm_->InitializeStoreServicesAsync());
  auto second = eng::StartTask(pm_, pm_->InitializeStoreServicesAsync());
  Settle(3);
  EXPECT_EQ(first.Status(), eng::TaskStatus::Pending);
  EXPECT_EQ(second.Status(), eng::TaskStatus::Pending);
  Settle(4);
  EXPECT_EQ(first.Status(), eng::TaskStatus::Succeeded);
  EXPECT_EQ(second.Status(), eng::TaskStatus::Succeeded);
  EXPECT_EQ(store().CountOf("InitializeServices"), 1);

  auto third = eng::StartTask(pm_, pm_->InitializeStoreServicesAsync());
  // Checked without a frame in between, so the task must finish inside the call that starts it.
  EXPECT_EQ(third.Status(), eng::TaskStatus::Succeeded) << "already started: at once";
}

TEST_F(PurchaseManagerTest, FailingServicesAreDroppedAndTheStoreStillInitialises) {
  // A failure of the platform services is not passed on: initialisation goes ahead, the task
  // succeeds and the store is asked once.
  store().SetAnswer("InitializeServices", A::Fail(3, "no services"));
  auto init = eng::StartTask(pm_, pm_->InitializePurchasing());
  Settle(4);
  EXPECT_EQ(init.Status(), eng::TaskStatus::Succeeded);
  EXPECT_EQ(store().CountOf("Initialize"), 1);
  EXPECT_TRUE(pm_->IsStoreInitialized());
}

TEST_F(PurchaseManagerTest, ProductsAreRegisteredConsumableForThePlatformStoreAndByTypeForTheWebShop) {
  using K = sdk::StoreProductKind;
  // The platform store gets all three as consumables, even the subscription. The web shop keeps
  // the subscription as it is but still gets the non-consumable product as a consumable.
  struct Case {
    int useWebShop;
    std::vector<K> kinds;
  } cases[] = {{0, {K::Consumable, K::Consumable, K::Consumable}},
               {1, {K::Consumable, K::Consumable, K::Subscription}}};
  for (const auto& c : cases) {
    // An initialised service does not switch stores, so each case needs a new one. The setting is
    // written after the service is made and before initialisation starts, and must still take
    // effect.
    MakeService();
    eng::PlayerPrefs::SetInt("use_webshop", c.useWebShop);
    pm_->StartInitIAPProduct();
    Settle(3);
    EXPECT_EQ(pm_->CurrentPaymentProvider, c.useWebShop ? PaymentProvider::WebShop : PaymentProvider::StandardIAP);
    const auto registered = c.useWebShop ? shop().Registered() : store().Registered();
    std::vector<K> kinds;
    std::vector<std::string> ids;
    for (auto& d : registered) {
      kinds.push_back(d.type);
      ids.push_back(d.id);
      // The same id is used on both sides; no product is given a separate id for a store.
      EXPECT_EQ(d.storeSpecificId, d.id);
    }
    EXPECT_EQ(kinds, c.kinds) << c.useWebShop;
    EXPECT_EQ(ids, (std::vector<std::string>{"gem_1000", "remove_ads", "energy_sub"})) << "empty entries skipped";
  }
  EXPECT_EQ(store().CountOf("InitializeServices"), 1) << "the web shop needs no platform services";
  // An initialised store stays the one that serves, whatever the provider says later.
  pm_->SetPaymentProvider(false);
  // Asks again after the provider was changed. Each store keeps the single initialisation it got
  // from its own case above, so neither was asked a second time.
  pm_->StartInitIAPProduct();
  Settle(3);
  EXPECT_EQ(store().CountOf("Initialize"), 1);
  EXPECT_EQ(shop().CountOf("Initialize"), 1);
}

TEST_F(PurchaseManagerTest, TheWebShopModuleIsBuiltFromSettingsAtWarningsAndOutOfSandbox) {
  eng::PlayerPrefs::SetInt("use_webshop", 1);
  // The settings are written before initialisation, which is when they have to reach the shop's
  // module.
  pm_->WebShopProjectId = 654321;
  pm_->WebShopLoginId = "3f1e2d4c-5b6a-4789-8abc-0123456789ab";
  pm_->StartInitIAPProduct();
  Settle(3);
  ASSERT_TRUE(pm_->IsStoreInitialized());
  EXPECT_FALSE(pm_->IsSandbox());
  const auto settings = shop().ModuleSettings();
  EXPECT_EQ(settings.projectNumber, 654321);
  EXPECT_EQ(settings.loginId, "3f1e2d4c-5b6a-4789-8abc-0123456789ab");
  EXPECT_EQ(settings.logLevel, sdk::WebShopLogLevel::Warning);
  // The shop signed the device in; its user id reads back from the stored login.
  EXPECT_EQ(pm_->WebShopUserId().rfind("guest-", 0), 0u) << pm_->WebShopUserId();
}

TEST_F(PurchaseManagerTest, TheMainSceneSetsTheWebShopSettingsAndDeveloperShortcut) {
  // The template below names its components by string, so the types have to be registered before
  // it is read.
  StoreServiceTypes::Register();
  // The fixture's service goes first, as the template brings its own and only one may live at a
  // time.
  eng::Object::DestroyImmediate(pm_->gameObject());
  eng::OrderedJson node = {
      {"name", "Services"},
      {"components",
       {{{"type", "PurchaseManager"}, {"WebShopProjectId", 222333}, {"WebShopLogLevel", "Info"}},
        {{"type", "GrowthFundManager"}}}}};
  std::string error;
  auto t = eng::Template::FromJson(node, "services", &error);
  ASSERT_TRUE(t) << error;
  auto go = eng::Instantiate(*t);
  // Rebinds the fixture's pointer to the service from the template, so that MakeService later
  // destroys this one.
  pm_ = go->GetComponent<PurchaseManager>();
  ASSERT_NE(pm_, nullptr);
  EXPECT_EQ(pm_->WebShopProjectId, 222333);
  EXPECT_EQ(pm_->WebShopLogLevel, sdk::WebShopLogLevel::Info);
  EXPECT_EQ(PurchaseManager::Instance(), pm_);
  EXPECT_FALSE(go->GetComponent<GrowthFundManager>()->DeveloperShortcut) << "off unless a developer build asks";
  // A service made without the scene's values logs at warnings.
  MakeService();
  EXPECT_EQ(pm_->WebShopLogLevel, sdk::WebShopLogLevel::Warning);
}

using shop_test::ListedController;
using shop_test::NoExtensions;

TEST_F(PurchaseManagerTest, TheFirstStoreProductOfAnIdIsKeptAndEveryListedProductIsAnnounced) {
  auto controller = std::make_shared<ListedController>();
  // One id is listed twice with different prices. The map keeps the first price and ends with 2
  // products, while the announcements count 3.
  for (auto [id, price] : {std::pair{"gem_1000", "25.000 ₫"}, {"remove_ads", "$2.99"}, {"gem_1000", "$0.99"}}) {
    sdk::StoreProduct p;
    p.definition.id = id;
    p.metadata.localizedPriceString = price;
    controller->products.push_back(p);
  }
  // Calls the store's callback directly with a prepared controller, so no worker or frame is
  // involved.
  pm_->OnInitialized(controller, std::make_shared<NoExtensions>());
  EXPECT_TRUE(pm_->IsStoreInitialized());
  EXPECT_EQ(pm_->productsById().size(), 2u);
  EXPECT_EQ(pm_->productsById().at("gem_1000").metadata.localizedPriceString, "25.000 ₫");
  EXPECT_EQ(packInfo, (std::vector<std::string>{"gem_1000", "remove_ads", "gem_1000"}));
}

TEST_F(PurchaseManagerTest, TheBusAnswersProductQueriesFromTheCatalogueWhileTheServiceLives) {
  eng::Object::DestroyImmediate(pm_->gameObject());
  pm_ = nullptr;
  // An earlier answerer that returns null for every category. If the new service did not replace
  // it, the query for the gem product could not return an entry.
  auto earlier = GameEventBus::GetIAPProductByCategory.Add(kUnowned, [](IAPCategory) -> const IAPProduct* { return nullptr; });
  MakeService();  // replaces what the queries held
  const IAPProduct* gem = GameEventBus::GetIAPProductByCategory.Ask(IAPCategory::Gem1000);
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(gem->ProductID, "gem_1000");
  ASSERT_NE(GameEventBus::GetIAPProductById.Ask("remove_ads"), nullptr);
  EXPECT_EQ(GameEventBus::GetIAPProductById.Ask("remove_ads")->Category, IAPCategory::RemoveAds);
  EXPECT_EQ(GameEventBus::GetIAPProductById.Ask("missing"), nullptr);
  EXPECT_EQ(GameEventBus::GetIAPProductByCategory.Ask(IAPCategory::Gem3300), nullptr);

  eng::Object::DestroyImmediate(pm_->gameObject());
  // With the service destroyed nobody answers, and the query gives null rather than a pointer into
  // its catalogue.
  EXPECT_EQ(GameEventBus::GetIAPProductByCategory.Ask(IAPCategory::Gem1000), nullptr);
  GameEventBus::GetIAPProductByCategory.Remove(earlier);  // gone already; removing is harmless
}

// Writes which of its methods ran.
class Seller : public eng::Component {
 public:
  void Hide() { journal->push_back(name + ".Hide"); }
  void Close() { journal->push_back(name + ".Close"); }
  // Borrowed from the test, and it must be set before an action runs, as both methods write
  // through it unchecked.
  std::vector<std::string>* journal = nullptr;
  std::string name;
};

// Actions are kept as a list for each product id, so the same seller and method can stand in it
// more than once and each entry runs in its place.
TEST_F(PurchaseManagerTest, RewardActionsRunInOrderTwiceWhenRegisteredTwiceAndRemovalTakesTheLast) {
  std::vector<std::string> journal;
  auto* a = eng::GameObject::Create("A")->AddComponent<Seller>().Get();
  auto* b = eng::GameObject::Create("B")->AddComponent<Seller>().Get();
  a->journal = b->journal = &journal;
  a->name = "a";
  b->name = "b";

  pm_->RegisterActionRewardIAPComplete("gem_1000", a, &Seller::Hide);
  pm_->RegisterActionRewardIAPComplete("gem_1000", b, &Seller::Close);
  pm_->RegisterActionRewardIAPComplete("gem_1000", a, &Seller::Hide);
  pm_->RegisterActionRewardIAPComplete("", a, &Seller::Hide);
  // Neither the empty id above nor a null seller adds an action to this product, so three entries
  // run.
  pm_->RegisterActionRewardIAPComplete("gem_1000", static_cast<Seller*>(nullptr), &Seller::Hide);
  pm_->RunRewardAction("gem_1000");
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Hide", "b.Close", "a.Hide"}));

  // The last a.Hide goes; b.Close stays where it was.
  journal.clear();
  // Removal searches from the end: of a.Hide, b.Close, a.Hide the third goes. Taking the first
  // instead would leave b.Close ahead of a.Hide.
  pm_->UnRegisterActionRewardIAPComplete("gem_1000", a, &Seller::Hide);
  // Both the method and the seller must match, so a.Close does not remove b.Close. An unknown
  // product id is ignored as well.
  pm_->UnRegisterActionRewardIAPComplete("gem_1000", a, &Seller::Close);  // never registered
  pm_->UnRegisterActionRewardIAPComplete("unknown", a, &Seller::Hide);
  pm_->RunRewardAction("gem_1000");
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Hide", "b.Close"}));

  // A dead seller's action is skipped; removing the last entries drops the id.
  journal.clear();
  eng::Object::DestroyImmediate(b->gameObject());
  pm_->RunRewardAction("gem_1000");
  EXPECT_EQ(journal, std::vector<std::string>{"a.Hide"});
  pm_->UnRegisterActionRewardIAPComplete("gem_1000", a, &Seller::Hide);
  // The one entry left is that of the destroyed seller: running skips it but does not remove it
  // from the list.
  EXPECT_EQ(pm_->RewardActionCount("gem_1000"), 1u);
  // A lambda cannot be compared with another, so an owner and a number identify it. The same key
  // must be used to remove it.
  const auto key = ActionHandlerKey::User(pm_, 7);
  pm_->RegisterActionRewardIAPComplete("remove_ads", key, [&] { journal.push_back("keyed"); });
  pm_->UnRegisterActionRewardIAPComplete("remove_ads", key);
  EXPECT_EQ(pm_->RewardActionCount("remove_ads"), 0u);
}

TEST_F(PurchaseManagerTest, WebShopUserIdReadsTheSubClaimOrSaysWhatIsMissing) {
  // The login is stored under the prefix and the project id joined by a dash; the bare prefix is a
  // second place to look, as the last case shows.
  const std::string key = std::string(sdk::WebShopService::kTokenKeyPrefix) + "-" + std::to_string(pm_->WebShopProjectId);
  const std::string prefix = sdk::WebShopService::kTokenKeyPrefix;
  // Builds a stored login around an unsigned token, which is enough because these cases only read
  // its claims.
  auto record = [](const json& claims) {
    return json{{"accessToken", sdk::LocalWebShop::UnsignedJwt(claims)}}.dump();
  };
  // The cases follow the reading step by step: entry present, token present, three parts separated
  // by dots, payload decodable, claim present. Each failing step has its own text, so the user id
  // call returns a readable reason instead of throwing.
  struct Case {
    std::string key, value, expected;
  } cases[] = {
      {"", "", "No Token"},
      {key, "", "Empty Token Data"},
      {key, R"({"refreshToken":"r"})", "No AccessToken in Data"},
      {key, R"({"accessToken":"nodots"})", "Invalid JWT Format"},
      {key, record({{"iss", "shop"}}), "No Sub Claim"},
      {key, R"({"accessToken":"a.%%%.c"})", "Error retrieving ID"},
      {key, record({{"sub", "user-42"}}), "user-42"},
      {key, record({{"sub", "ab"}, {"n", 1}}), "ab"},   // a payload whose length needs "=" padding
      {prefix, record({{"sub", "from-prefix"}}), "from-prefix"},
  };
  for (const auto& c : cases) {
    // Both places are emptied for every case. A login left under the full key by an earlier case
    // could otherwise answer in place of the one under the bare prefix.
    eng::PlayerPrefs::DeleteKey(key);
    eng::PlayerPrefs::DeleteKey(prefix);
    if (!c.key.empty()) eng::PlayerPrefs::SetString(c.key, c.value);
    EXPECT_EQ(pm_->WebShopUserId(), c.expected) << c.value;
  }
}

}  // namespace
