// The purchase road's main-thread cost in the frame a burst of deliveries arrives: 100
// deliveries over a 500-transaction history of 2 KB receipts, new payments (the first granted,
// the rest queued) and re-deliveries of known transactions (confirmed, not granted). Each
// figure is the time of the 100 hand-overs against the 16.7 ms frame (goal: within one frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "data/service/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/shell/GameStateManager.h"
#include "ui/screens/PurchaseManager.h"

namespace {

namespace sdk = eng::sdk;

std::filesystem::path TempProfile() {
  auto p = std::filesystem::temp_directory_path() / "dovaleth-bench-purchases";
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

std::string Receipt(int n) {
  // A store receipt of about 2 KB whose payload carries an order id.
  const std::string data = "{\\\"orderId\\\":\\\"ORD." + std::to_string(n) + "\\\",\\\"purchaseToken\\\":\\\"" +
                           std::string(1800, 't') + "\\\"}";
  return "{\"Store\":\"bench\",\"TransactionID\":\"tok-" + std::to_string(n) + "\",\"Payload\":\"{\\\"json\\\":\\\"" +
         data + "\\\"}\"}";
}

sdk::StoreProduct Delivery(int n) {
  sdk::StoreProduct p;
  p.definition.id = "gem_1000";
  p.transactionID = "tok-" + std::to_string(n);
  p.receipt = Receipt(n);
  p.metadata.localizedPrice = 0.99;
  p.metadata.isoCurrencyCode = "USD";
  return p;
}

void HundredDeliveries(benchmark::State& state, bool known) {
  eng::WorldConfig config;
  config.profile = TempProfile();
  config.fixedStep = 1.f / 60.f;
  eng::World world(config);
  eng::Application::SetInternetReachable(false);
  DataManager::InitData();
  eng::GameObject::Create("States")->AddComponent<GameStateManager>()->SetGameState(GameState::MainMenu);
  auto catalogue = std::make_shared<IAPProductSO>();
  IAPProduct gems;
  gems.Category = IAPCategory::Gem1000;
  gems.ProductID = "gem_1000";
  gems.Rewards = {{RewardType::Gem, 0, 1000}};
  catalogue->IAPProductList = {gems};
  auto go = eng::GameObject::Create("Purchase");
  go->SetActive(false);
  PurchaseManager* pm = go->AddComponent<PurchaseManager>().Get();
  pm->iapProductSO = catalogue;
  go->SetActive(true);

  int next = 0;
  double worstUs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A history of 500 earlier purchases, the known ones among them when asked.
    auto& history = *DataManager::PlayerData->TransactionDataList;
    history.clear();
    const int first = next;
    for (int i = 0; i < 500; ++i) {
      auto t = std::make_shared<TransactionData>();
      t->ProductId = "gem_1000";
      const int n = known && i >= 400 ? first + (i - 400) : 1000000 + i;
      t->TransactionId = "ORD." + std::to_string(n);
      t->Receipt = Receipt(n);
      history.push_back(t);
    }
    std::vector<sdk::StoreProduct> burst;
    for (int i = 0; i < 100; ++i) burst.push_back(Delivery(next++));
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    for (const auto& p : burst) pm->HandleDeliveredPurchase(p);
    const auto t1 = std::chrono::steady_clock::now();
    state.PauseTiming();
    worstUs = std::max(worstUs, std::chrono::duration<double, std::micro>(t1 - t0).count());
    // The queued grants run a frame apart; let them and their saves finish.
    for (int f = 0; f < 2000 && (pm->QueuedGrantCount() > 0 || DataManager::PendingSaves() > 0); ++f) world.Step();
    state.ResumeTiming();
  }
  state.counters["worst_us"] = worstUs;
  state.counters["frame_share_worst"] = worstUs / 16667.0;
  DataManager::Shutdown();
}

void BM_HundredNewDeliveriesOneFrame(benchmark::State& state) { HundredDeliveries(state, false); }
void BM_HundredKnownDeliveriesOneFrame(benchmark::State& state) { HundredDeliveries(state, true); }
BENCHMARK(BM_HundredNewDeliveriesOneFrame)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_HundredKnownDeliveriesOneFrame)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
