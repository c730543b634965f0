// The hazards' templates of the default content: each loads, is the right kind of road item
// with a hit shape, and has the parts its behaviour moves wired up.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/components/HitComponent.h"
#include "gameplay/items/Guillotine.h"
#include "gameplay/items/SawItem.h"
#include "gameplay/items/SawRotate.h"
#include "gameplay/items/SpikeTrap.h"
#include "gameplay/items/SpinningTrap.h"
#include "gameplay/map/TemplateLibrary.h"
#include "support/HeadlessWorld.h"

namespace {

// Loads the hazard templates through the TemplateLibrary and checks their wiring without running
// them. The gameplay types are registered in SetUp, before any template is asked for. Load reports
// a missing template or hit component and still returns the pointer, so the test asserts it before
// reading the parts.
class TrapTemplatesTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    GameplayTypes::Register();
    HeadlessWorld::SetUp();
  }
  template <typename T>
  T* Load(const char* address) {
    T* item = TemplateLibrary::Instance()->Get<T>(address);
    EXPECT_NE(item, nullptr) << address;
    if (item) { EXPECT_NE(item->gameObject()->template GetComponent<HitComponent>(), nullptr) << address; }
    return item;
  }
};

TEST_F(TrapTemplatesTest, EachHazardLoadsWithItsMovingPartsWired) {
  Guillotine* g = Load<Guillotine>("templates/items/Guillotine");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->EntityType, EntityType::DeadlyObstacle);
  EXPECT_EQ(g->Data.Type, StatType::Character);
  ASSERT_TRUE(g->spawnPoint && g->bladeTransform && g->segmentPrefab);
  // The blade hangs under the spawn point, so its local height is measured from there.
  EXPECT_EQ(g->bladeTransform->parent(), g->spawnPoint.Get());
  // The segment is a model to copy from and stays inactive so that it is not seen itself.
  EXPECT_FALSE(g->segmentPrefab->activeSelf());

  SpikeTrap* spikes = Load<SpikeTrap>("templates/items/SpikeTrap");
  ASSERT_NE(spikes, nullptr);
  EXPECT_TRUE(spikes->spikeTransform);

  SawItem* saw = Load<SawItem>("templates/items/Saw");
  ASSERT_NE(saw, nullptr);
  // The sweep sits on the saw's own object, while the rotating part is searched for through the
  // hierarchy.
  EXPECT_NE(saw->gameObject()->GetComponent<SawMove>(), nullptr);
  EXPECT_NE(saw->gameObject()->GetComponentInChildren<SawRotate>(true), nullptr);

  SpinningTrap* spinner = Load<SpinningTrap>("templates/items/SpinningTrap");
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->EntityType, EntityType::Obstacle);
  EXPECT_NE(spinner->gameObject()->GetComponentInChildren<SawRotate>(true), nullptr);
}

}  // namespace
