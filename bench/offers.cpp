// One main-menu entry's offer work on the main thread: the eight offer buttons' refresh at the
// menu's set-up, the five automatic offer checks and the valid-offer list over a 30-row offer
// table, for a player with a 500-transaction history and an appearance record per pack. The
// figure is the time per entry against the 16.7 ms frame (goal: 0.5 ms, 3 %), with the heap
// allocations of one entry.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <type_traits>

#include "bench/AllocationCounter.h"
#include "data/config/IAPProductSO.h"
#include "data/config/Offer1P1ConfigSO.h"
#include "data/config/OfferPackSO.h"
#include "data/config/OfferChainPackConfigSO.h"
#include "data/service/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "ui/screens/shop/offers/CheckShow1P1OfferPack.h"
#include "ui/screens/shop/offers/CheckShowOfferLayer.h"
#include "ui/screens/shop/offers/CheckShowOfferPet.h"
#include "ui/screens/shop/offers/CheckShowPremiumOffer.h"
#include "ui/screens/shop/offers/CheckShowOfferChainPack.h"
#include "ui/screens/menu/UIMainMenuLayer.h"
#include "ui/screens/shop/offers/MMOfferManager.h"
#include "ui/screens/shop/offers/MMOfferPackItem.h"
#include "ui/screens/shop/offers/OfferPackManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"

namespace {

// The path is fixed, so whatever an earlier run saved there is deleted first and each call hands
// back an empty folder; remove_all takes a missing folder as nothing to do.
std::filesystem::path TempProfile() {
  auto p = std::filesystem::temp_directory_path() / "dovaleth-bench-offers";
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

// A menu button as the template makes one: its object, its button, then its rule.
template <typename T>
T* Button(const char* name, IAPCategory category, eng::Transform* parent = nullptr) {
  eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name, parent);
  // The object stays inactive until its category is set, so anything the item does on activation
  // already finds it.
  go->SetActive(false);
  go->AddComponent<eng::Button>();
  T* item = go->AddComponent<T>().Get();
  // A T that does not derive from MMOfferPackItem needs no iapCategory member: the branch is
  // dropped at compile time and the category argument goes unused.
  if constexpr (std::is_base_of_v<MMOfferPackItem, T>) item->iapCategory = category;
  go->SetActive(true);
  return item;
}

// Gives a check at most one frame to answer. One that is still pending after that step, or that
// failed, counts as not passed, and GetResult is read only once the task has succeeded.
bool Run(UIEventBase& e, eng::World& world) {
  eng::Task<bool> t = e.CheckRequire();
  if (!t.IsCompleted()) world.Step();
  return t.IsSucceeded() && t.GetResult();
}

void BM_MainMenuEntryOfferChecks(benchmark::State& state) {
  eng::WorldConfig config;
  config.profile = TempProfile();
  config.fixedStep = 1.f / 60.f;
  eng::World world(config);
  eng::Application::SetInternetReachable(false);
  DataManager::InitData();
  eng::GameObject::Create("States")->AddComponent<GameStateManager>()->SetGameState(GameState::MainMenu);
  // Taken after InitData, since the reference is bound to the record PlayerData points to at this
  // moment.
  auto& player = *DataManager::PlayerData;
  player.LevelDisplay = 30;
  player.LevelSaveData->TimeLineId = player.LevelSaveData->TimeLineIdDisplay = 3;
  player.LevelSaveData->EraId = 2;

  // Thirty era packs, six at the player's place; every one with a product and a record.
  IAPProductSO catalogue;
  auto table = std::make_shared<OfferPackSO>();
  for (int i = 0; i < 30; ++i) {
    // The 30 rows share 24 categories: row 24 gets 401 + 0 again, so rows 24 to 29 repeat the
    // categories of rows 0 to 5, each with its own product id.
    const auto category = static_cast<IAPCategory>(401 + (i % 24));
    OfferPackData row;
    row.iapCategory = category;
    row.Priority = 30 - i;
    row.condition.appearType = AppearPlaceType::MainMenu;
    // Rows divisible by five get timeline 3; the others get 1 + i % 3, which is 3 as well when i %
    // 3 is 2 (row 2, for example). With era 2 on every row, 14 of the 30 carry the timeline and
    // era the player has.
    row.condition.timelineAppear = i % 5 == 0 ? 3 : 1 + i % 3;
    row.condition.eraAppear = 2;
    table->offerPacks.push_back(row);
    IAPProduct p;
    p.Category = category;
    p.ProductID = "offer_" + std::to_string(i);
    p.ProductType = IAPProductType::OfferPack;
    catalogue.IAPProductList.push_back(p);
    DataManager::TrackPackAppearance(category);
  }
  auto& history = *player.TransactionDataList;
  for (int i = 0; i < 500; ++i) {
    auto t = std::make_shared<TransactionData>();
    // The ids run from gem_0 to gem_6 and match none of the offer_ products, so a search of the
    // history for a bought offer finds nothing.
    t->ProductId = "gem_" + std::to_string(i % 7);
    t->TransactionId = "ORD." + std::to_string(i);
    history.push_back(t);
  }
  GameEventBus::GetIAPProductByCategory.Add(kUnowned, [&catalogue](IAPCategory c) { return catalogue.GetIAPProductByCategory(c); });
  // Lets the saves of the set-up finish before anything is timed; the limit of 200 frames ends the
  // wait if they do not.
  for (int f = 0; f < 200 && DataManager::PendingSaves() > 0; ++f) world.Step();

  auto offersGo = eng::GameObject::Create("Offers");
  offersGo->SetActive(false);
  offersGo->AddComponent<OfferPackManager>()->offerPackSO = table;
  offersGo->SetActive(true);
  auto* offerLayer = eng::GameObject::Create("OfferLayer")->AddComponent<CheckShowOfferLayer>().Get();
  auto* special = eng::GameObject::Create("Special")->AddComponent<CheckShowSpecialOfferPack>().Get();
  special->specialOfferPackConfigSO = std::make_shared<SpecialOfferPackConfigSO>();
  special->specialOfferPackConfigSO->specialOfferPackConfigData.resize(9);
  auto* oneOne = eng::GameObject::Create("1P1")->AddComponent<CheckShow1P1OfferPack>().Get();
  oneOne->offer1P1ConfigSO = std::make_shared<Offer1P1ConfigSO>();
  auto* premium = eng::GameObject::Create("Premium")->AddComponent<CheckShowPremiumOffer>().Get();
  premium->FunctionLock = FunctionLock::Shop;
  premium->packRequirement.requiredCategories = {IAPCategory::TimeLine3_Era2};
  auto* pet = eng::GameObject::Create("Pet")->AddComponent<CheckShowOfferPet>().Get();
  pet->iapCategory = IAPCategory::TimeLine2_Era2;

  eng::GameObject* menuOffers = eng::GameObject::CreateWith<eng::RectTransform>("MenuOffers");
  menuOffers->SetActive(false);
  auto* bundles = menuOffers->AddComponent<MMOfferManager>().Get();
  menuOffers->SetActive(true);
  Button<MMAgeOfferPackItem>("Era", IAPCategory::None, menuOffers->transform());
  Button<MMStarterPackItem>("Starter", IAPCategory::TimeLine1_Era2, menuOffers->transform());
  Button<MMPackBundleBase>("Bundle", IAPCategory::TimeLine3_Era2, menuOffers->transform());
  Button<MMOffer1P1Pack>("1P1", IAPCategory::Offer1P1Pack, menuOffers->transform());
  Button<MMOfferSpecialOfferPack>("Special", IAPCategory::SpecialOfferPack1, menuOffers->transform());
  Button<MMPetBundleButton>("Pets", IAPCategory::PetBundlePack1, menuOffers->transform());
  Button<MMRemoveAdsItem>("RemoveAds", IAPCategory::RemoveAds, menuOffers->transform());
  Button<MMWeekendSaleButton>("WeekendSale", IAPCategory::None, menuOffers->transform());
  // Called here because the manager's object was activated before it had any children, so its
  // activation could not have seen the eight buttons.
  bundles->GetAllPackMenuBundle();
  // One frame outside the loop, so that work put off to the first step is not charged to the first
  // entry.
  world.Step();

  long long allocations = 0;
  int passed = 0;
  for (auto _ : state) {
    // Every run of the queue counts as the first after a new era, so the table is walked.
    offerLayer->checkCount = 0;
    // Cleared for the same reason: what the previous iteration left in the special check must not
    // shorten this one.
    special->lastShownLevel = 0;
    // Read after the two resets, so the count covers only the raise, the five checks and the list.
    const long long before = g_allocations.load();
    UIMainMenuLayer::OnLayerInit.Invoke();
    // C++ leaves the order of the operands of + open, so no check may count on another having run
    // before it. Each one that does not answer at once adds a world step to the measured time, at
    // most five per entry.
    passed = Run(*offerLayer, world) + Run(*special, world) + Run(*oneOne, world) + Run(*premium, world) + Run(*pet, world);
    benchmark::DoNotOptimize(OfferPackManager::Existing()->GetValidOfferPacks());
    allocations = g_allocations.load() - before;
  }
  // Both counters hold the values of the last iteration, not a sum or a mean, since the loop
  // overwrites them each time.
  state.counters["allocations_per_entry"] = static_cast<double>(allocations);
  state.counters["checks_passed"] = passed;
  // Runs while the world is still alive; the world is destroyed only when the function returns.
  DataManager::Shutdown();
}

}  // namespace

// Without manual time the library times the whole loop body, the resets and counter reads
// included. In this unit the 0.5 ms goal reads as 500.
BENCHMARK(BM_MainMenuEntryOfferChecks)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
