/*
 * Registers the shared test components by name and points the engine at the test assets for the
 * length of one test.
 */
#include "support/ReflectTestTypes.h"

#include <cstdlib>

#include "engine/reflect/MethodRegistry.h"
#include "support/TestPaths.h"

namespace testing_support {

std::vector<std::string>& HookJournal() {
  // One journal serves the whole process, so entries outlive a test unless cleared.
  static std::vector<std::string> journal;
  return journal;
}

void RegisterReflectTestTypes() {
  eng::RegisterComponent<Probe>("Probe");
  eng::RegisterComponent<Door>("Door");
  eng::RegisterComponent<Button>("PanelButton");
  eng::RegisterComponent<Finder>("Finder");
  eng::RegisterMethod<Door>("Open", &Door::Open);
  eng::RegisterMethod<Door>("SetSpeed", &Door::SetSpeed);
  eng::RegisterMethod<Door>("SetCount", &Door::SetCount);
  eng::RegisterMethod<Door>("Label", &Door::Label);
  eng::RegisterMethod<Door>("Link", &Door::Link);
  eng::RegisterMethod<Door>("LinkProbe", &Door::LinkProbe);
}

void AssetsWorld::SetUp() {
  if (const char* a = std::getenv("DOVALETH_ASSETS")) {
    hadAssets_ = true;
    // Copied, because the setenv below may invalidate the pointer from getenv; the flag separates
    // an empty earlier value from an unset one.
    previousAssets_ = a;
  }
  ::setenv("DOVALETH_ASSETS", (TestDataDir() + "/engine/data/assets").c_str(), 1);
  RegisterReflectTestTypes();
  HookJournal().clear();
  HeadlessWorld::SetUp();
}

void AssetsWorld::TearDown() {
  HeadlessWorld::TearDown();
  // Cleared after the world is gone, since tearing down objects can still add hook entries.
  HookJournal().clear();
  if (hadAssets_)
    ::setenv("DOVALETH_ASSETS", previousAssets_.c_str(), 1);
  else
    ::unsetenv("DOVALETH_ASSETS");
}

}  // namespace testing_support
