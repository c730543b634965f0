// Child process for the account-choice kill test: on a profile whose save holds the old local
// record, adopts a chosen record as the account choice does, then keeps running frames until
// it is killed. Its file flushes are slowed, so a kill often lands while the chosen record is
// still on its way to disk.
// Usage: account_choice_helper_main <profile folder>
#include <chrono>
#include <thread>

#include "data/service/DataManager.h"
#include "data/storage/LocalDatabaseManager.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "support/SamplePlayerData.h"

namespace {

class SlowFlushes : public SaveFileSystem {
 public:
  std::string Sync(int handle) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    return SaveFileSystem::Sync(handle);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  eng::WorldConfig config;
  config.profile = argv[1];
  config.fixedStep = 1.f / 60.f;
  config.internetReachable = false;
  eng::World world(config);
  LocalDatabaseManager::SetFileSystem(std::make_shared<SlowFlushes>());
  DataManager::InitData();
  if (!DataManager::ExistPlayerData) return 3;  // the parent wrote the old record first
  auto chosen = testing_support::MakeSamplePlayerData(3, 200);
  chosen->LevelDisplay = 50;
  chosen->NickName = "chosen";
  DataManager::SetPlayerDataOverride(chosen);
  for (;;) {
    world.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
