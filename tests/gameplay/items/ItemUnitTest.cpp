// The component list of a road item template: listed by path, or taken from the object.
#include "gameplay/items/ItemUnit.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "gameplay/GameplayAssetsWorld.h"
#include "gameplay/components/DropCurrencyEffect.h"
#include "gameplay/components/GamePlayTutElement.h"
#include "gameplay/components/HealthComponent.h"
#include "gameplay/items/StatModifierGate.h"

namespace {

// Checks how an item's "_components" list becomes references to components. Templates are loaded
// by name and instantiated, and the resolved list is compared with what the object itself returns.
// The same list is then followed through a clone and back into JSON. Malformed entries go through
// Template::FromJson, which must refuse the template and explain why.
class ItemUnitTemplateTest : public GameplayAssetsWorld {
 protected:
  eng::GameObject* Spawn(const std::string& name) {
    auto t = eng::Template::Load(name);
    EXPECT_NE(t, nullptr) << name;
    return t ? eng::Instantiate(*t) : nullptr;
  }
};

TEST_F(ItemUnitTemplateTest, ListedComponentsResolveIntoTheInstance) {
  eng::GameObject* go = Spawn("items/Listed");
  ASSERT_NE(go, nullptr);
  auto* gate = go->GetComponent<StatModifierGate>();
  ASSERT_NE(gate, nullptr);
  auto* hint = go->transform()->Find("Hint")->gameObject()->GetComponent<GamePlayTutElement>();
  const auto& list = gate->Components();
  ASSERT_EQ(list.size(), 3u);
  // "." names the first component of the node with the capability; a typed entry picks one.
  EXPECT_EQ(list[0].Get(), go->GetComponent<HealthComponent>());
  EXPECT_EQ(list[1].Get(), go->GetComponent<DropCurrencyEffect>());
  EXPECT_EQ(list[2].Get(), hint);

  // A clone's list points into the clone.
  eng::GameObject* copy = eng::Instantiate(go);
  const auto& copied = copy->GetComponent<StatModifierGate>()->Components();
  ASSERT_EQ(copied.size(), 3u);
  EXPECT_EQ(copied[0].Get(), copy->GetComponent<HealthComponent>());
  EXPECT_EQ(copied[1].Get(), copy->GetComponent<DropCurrencyEffect>());
  EXPECT_EQ(copied[2].Get(), copy->transform()->Find("Hint")->gameObject()->GetComponent<GamePlayTutElement>());

  // Written back in the same forms.
  eng::WriteContext ctx;
  // Node paths are written relative to this transform, which is what turns the gate's own node
  // into "." and the child into "Hint".
  ctx.origin = go->transform();
  const auto written = eng::WriteFields(*gate, ctx)["_components"];
  // The drop effect needs the typed form: a bare "." would resolve to the health component, which
  // comes first on that node.
  EXPECT_EQ(written, eng::OrderedJson::parse(R"([".", {"node": ".", "component": "DropCurrencyEffect"}, "Hint"])"));
}

TEST_F(ItemUnitTemplateTest, AnEmptyListTakesEveryComponentOfTheObject) {
  eng::GameObject* go = Spawn("items/Unlisted");
  ASSERT_NE(go, nullptr);
  const auto& list = go->GetComponent<ItemUnit>()->Components();
  const auto drops = go->GetComponents<DropCurrencyEffect>();
  // Two components of one type, so the list is seen to keep both instead of one per type.
  ASSERT_EQ(drops.size(), 2u);
  // In the object's order; components of children are not the item's own.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Get(), go->GetComponent<HealthComponent>());
  EXPECT_EQ(list[1].Get(), drops[0]);
  EXPECT_EQ(list[2].Get(), drops[1]);
}

TEST_F(ItemUnitTemplateTest, ListEntriesMustNameCapabilities) {
  // Each entry is raw JSON with its own quotes, pasted into the list as it stands; problem is a
  // part of the expected message, not the whole of it.
  const struct {
    const char* entry;
    const char* problem;
  } cases[] = {
      {R"("Nowhere")", "Nowhere"},
      {R"(".")", "no component of the expected type"},  // the root holds only the item itself
      {R"({"node": ".", "component": "ItemUnit"})", "does not have the expected capability"},
      {R"({"node": ".", "component": "NoSuchType"})", "not a registered component type"},
      {R"({"node": "."})", "expected {"},
      {R"(3)", "expected a node path"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // Wraps the entry in a template with a single ItemUnit, so for the last case the list reads
    // [3] and nothing else in the document can be at fault.
    const auto j = eng::OrderedJson::parse(std::string(R"({"name": "Bad", "components": [{"type": "ItemUnit", "_components": [)") +
                                           c.entry + "]}]}");
    std::string error;
    // A bad entry rejects the whole template: the result is null and the reason is left in error.
    EXPECT_EQ(eng::Template::FromJson(j, "bad.json", &error), nullptr);
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
}

}  // namespace
