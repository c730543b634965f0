// Child process for the purchase kill test: buys a gem pack over the local store again and
// again, each purchase once the last one is confirmed.
// Usage: purchase_buyer_helper_main <profile folder> <mode>
//   loop       buys until killed
//   delivered  buys once and kills itself when a purchase is delivered to the game
//   granted    ... when a purchase is granted in memory (not yet saved)
//   saved      ... when a grant is saved, before its confirm
//   settle     buys nothing: takes the store's deliveries again and exits once all are confirmed
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "data/service/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdk/LocalPlatformStore.h"
#include "framework/shell/GameStateManager.h"
#include "ui/screens/PurchaseManager.h"

namespace {
bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string mode = argv[2];
  eng::WorldConfig config;
  config.profile = argv[1];
  config.fixedStep = 1.f / 60.f;
  eng::World world(config);
  eng::Application::SetInternetReachable(true);

  eng::Log::AddWatcher([mode](eng::LogLevel, std::string_view text) {
    const bool hit = (mode == "delivered" && Contains(text, " delivered (order ")) ||
                     (mode == "granted" && Contains(text, ") granted")) ||
                     (mode == "saved" && Contains(text, ") saved"));
    if (hit) ::raise(SIGKILL);
  });

  DataManager::InitData();
  if (!DataManager::ExistPlayerData) {
    // A new account starts without gems, so the gems count the packs granted.
    DataManager::PlayerData->Currency->Gem = 0;
    auto save = DataManager::SavePlayerData();
    while (save.IsPending()) world.Step();
  }
  eng::GameObject::Create("States")->AddComponent<GameStateManager>()->SetGameState(GameState::MainMenu);
  auto catalogue = std::make_shared<IAPProductSO>();
  IAPProduct gems;
  gems.Category = IAPCategory::Gem1000;
  gems.ProductID = "gem_1000";
  gems.Rewards = {{RewardType::Gem, 0, 1000}};
  gems.RealPrice = 0.99f;
  catalogue->IAPProductList = {gems};
  auto go = eng::GameObject::Create("Purchase");
  go->SetActive(false);
  PurchaseManager* pm = go->AddComponent<PurchaseManager>().Get();
  pm->iapProductSO = catalogue;
  go->SetActive(true);
  pm->StartInitIAPProduct();
  auto& store = world.Service<eng::sdk::LocalPlatformStore>();

  bool bought = false;
  bool ready = false;
  int idle = 0;
  // Bounded by real time, not by frames: on a loaded machine the save worker may need many more
  // frames than usual before a delivery is confirmed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    world.Step();
    std::this_thread::sleep_for(std::chrono::microseconds(300));  // the save file is written on a worker
    if (!pm->IsStoreInitialized()) continue;
    if (!ready) {
      // The parent times its random kills from here, not from the process start, which a
      // loaded machine (or a sanitizer build) can stretch past every kill moment.
      ready = true;
      std::ofstream(config.profile / "buyer_ready") << "ready\n";
    }
    const bool quiet = store.Unconfirmed().empty() && pm->QueuedGrantCount() == 0 &&
                       pm->UnconfirmedGrantCount() == 0 && DataManager::PendingSaves() == 0;
    if (mode == "settle") {
      idle = quiet ? idle + 1 : 0;
      if (idle > 30) return 0;
      continue;
    }
    if (quiet && (mode == "loop" || !bought)) {
      pm->BuyProduct("gem_1000");
      bought = true;
    }
  }
  return mode == "settle" ? 5 : 4;  // never settled, or the named point never came
}
