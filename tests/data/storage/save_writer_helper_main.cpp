// Child process for the kill test: saves the player record in a loop as fast as it can,
// with the counter in several members so that a mixed or torn record would show.
// Usage: save_writer_helper_main <profile folder> <first counter>
#include <cstdlib>
#include <string>

#include "data/storage/LocalDatabaseManager.h"
#include "engine/core/World.h"
#include "support/SamplePlayerData.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  eng::WorldConfig config;
  config.profile = argv[1];
  config.fixedStep = 1.f / 60.f;
  eng::World world(config);
  SaveFileSystem files;
  auto paths = LocalDatabaseManager::CurrentPaths();
  for (long i = std::atol(argv[2]);; ++i) {
    auto p = testing_support::MakeSamplePlayerData(static_cast<int>(i % 5) + 1, 200);
    p->DeviceId = "kill-test";
    p->LevelDisplay = static_cast<int>(i);
    p->LastPurchaseUnixTime = i * 7;
    p->NickName = "n" + std::to_string(i);
    auto result = LocalDatabaseManager::WriteSaveBytes(files, paths, Serialize(p));
    if (!result.ok) return 3;
  }
}
