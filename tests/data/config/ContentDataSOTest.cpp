// A placed object's override list applied to its spawned item.
#include "data/config/ContentDataSO.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "gameplay/components/DropCurrencyEffect.h"
#include "gameplay/components/HealthComponent.h"
#include "gameplay/items/StatModifierGate.h"
#include "support/HeadlessWorld.h"

namespace {

// Keeps pointers to the components of the gate built last. Every call to Gate replaces health and
// drop, so checks on an earlier gate's components must come before the next call.
class PlacedOverridesTest : public testing_support::HeadlessWorld {
 protected:
  // A gate with a health component and a cash drop listed.
  StatModifierGate* Gate() {
    eng::GameObject* go = eng::GameObject::Create("Gate");
    StatModifierGate* gate = go->AddComponent<StatModifierGate>();
    health = go->AddComponent<HealthComponent>();
    drop = go->AddComponent<DropCurrencyEffect>();
    // Overrides find components through this list, so being attached to the object is not enough.
    gate->_components = {health, drop};
    return gate;
  }
  HealthComponent* health = nullptr;
  DropCurrencyEffect* drop = nullptr;
};

std::shared_ptr<FireGateOverride> Fire(int value, float left) {
  auto o = std::make_shared<FireGateOverride>();
  o->Value = value;
  o->LeftOffset = left;
  return o;
}

// Both fire overrides write the same fields, so the second leaves -2 and 0.5 in place of 3 and -1.
// The null slot between them is skipped, and the health override reaches the component rather than
// the gate.
TEST_F(PlacedOverridesTest, EachSetOverrideAppliesInOrderAndLaterOnesWin) {
  SpawnableObject placed;
  auto hp = std::make_shared<HealthComponentOverride>();
  hp->maxHp = 30;
  placed.propertyOverrides = {Fire(3, -1.f), nullptr, hp, Fire(-2, 0.5f)};
  auto* gate = Gate();
  placed.ApplyPropertyOverrides(gate);
  EXPECT_EQ(gate->Data.Value, -2);
  EXPECT_FLOAT_EQ(gate->LeftOffset, 0.5f);
  EXPECT_EQ(health->GetMaxHealth(), 30);

  placed.ApplyPropertyOverrides(nullptr);  // nothing to write to
  SpawnableObject bare;
  // Building this gate repoints health, so the 100 below is the new component's default and not
  // the 30 written above.
  auto* untouched = Gate();
  bare.ApplyPropertyOverrides(untouched);
  EXPECT_EQ(untouched->Data.Value, 0);
  EXPECT_EQ(health->GetMaxHealth(), 100);
}

// Reads the JSON text straight into a ContentDataSO and applies it to a gate built here, not to
// one made from the named prefab.
TEST_F(PlacedOverridesTest, ContentFileOverridesReachTheSpawnedItem) {
  const auto j = eng::OrderedJson::parse(R"({
    "ContentId": 4,
    "SpawnableObjects": [{
      "Prefab": "templates/items/FireRateGate",
      "PositionOnMap": 12.5,
      "propertyOverrides": [
        {"$kind": "FireGateOverride", "overrideValue": false, "Value": -4, "Armor": 1,
         "LeftOffset": -2, "RightOffset": 2},
        null,
        {"$kind": "HealthComponentOverride", "maxHp": 25},
        {"$kind": "DropCurrencyEffectOverride", "CurrencyValue": [50, 60]},
        {"$kind": "SpeedBoardOverride", "Value": 9}
      ]
    }]
  })");
  ContentDataSO content;
  eng::ReadFields(j, content, "content.json");
  ASSERT_EQ(content.SpawnableObjects.size(), 1u);
  auto* gate = Gate();
  content.SpawnableObjects[0].ApplyPropertyOverrides(gate);
  EXPECT_EQ(gate->Data.Value, -4);  // the board override passes the gate by
  EXPECT_EQ(gate->Data.Armor, 1);
  EXPECT_FLOAT_EQ(gate->LeftOffset, -2.f);
  EXPECT_FLOAT_EQ(gate->RightOffset, 2.f);
  EXPECT_EQ(health->GetMaxHealth(), 25);
  // Setting maxHp sets the current health as well, so the item starts full at 25.
  EXPECT_EQ(health->GetCurrentHealth(), 25);
  EXPECT_EQ(drop->CurrencyValue, eng::Vector2(50.f, 60.f));
}

}  // namespace
