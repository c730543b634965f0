// The stat gate and the speed board against unit hits: armour stripped one point a hit, then
// damage added to the value; plates thrown off from the last to the first, landing behind the
// gate, bouncing and sinking, and put back when the gate is used again; the panel's colour,
// text and icon by mode; the armour bar.
#include "gameplay/items/StatModifierGate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ShaderProperty.h"
#include "gameplay/GameplayAssetsWorld.h"
#include "gameplay/ItemHits.h"
#include "gameplay/components/HealthComponent.h"
#include "data/config/GameplayStatic.h"

namespace {

using testing_support::UnitHit;
class StatModifierGateTest : public GameplayAssetsWorld {
 protected:
  void TearDown() override {
    GameplayStatic::CurrentGameplayStatic = GameplayMode::None;
    GameplayAssetsWorld::TearDown();
  }
  // A gate with `plates` armour plates, a panel, a bar, a value text and an icon, built
  // inactive so that waking it captures the plates, as a template copy does.
  StatModifierGate* MakeGate(int plates, int armor, int value) {
    eng::GameObject* go = eng::GameObject::Create("Gate");
    go->SetActive(false);
    go->transform()->SetPosition({0.f, 1.f, 50.f});
    go->AddComponent<HealthComponent>()->maxHp = 1000;
    StatModifierGate* gate = go->AddComponent<StatModifierGate>().Get();
    eng::Transform* armour = eng::GameObject::Create("Armor", go->transform())->transform();
    for (int i = 0; i < plates; ++i) {
      eng::Transform* plate = eng::GameObject::Create("Plate" + std::to_string(i), armour)->transform();
      plate->SetLocalPosition({static_cast<float>(i) - 1.f, 1.f, 0.f});
    }
    gate->armorParent = armour;
    gate->gateRenderer = eng::GameObject::Create("Quad_Panel", go->transform())->AddComponent<eng::MeshRenderer>();
    eng::GameObject* bar = eng::GameObject::Create("Progress", go->transform());
    gate->hpBar = bar;
    gate->progressSprite = bar->AddComponent<eng::SpriteRenderer>();
    gate->valueText = eng::GameObject::Create("Value", go->transform())->AddComponent<eng::TextMesh3D>();
    gate->iconSprite = eng::GameObject::Create("Icon", go->transform())->AddComponent<eng::SpriteRenderer>();
    gate->sprites = {std::make_shared<eng::Sprite>(), std::make_shared<eng::Sprite>()};
    gate->Data.Type = StatType::FireRate;
    gate->Data.Armor = armor;
    gate->Data.Value = value;
    gate->OnValidate();
    go->SetActive(true);
    gate->Initialize();
    return gate;
  }
  static eng::Color PanelColor(const StatModifierGate* gate) {
    eng::MaterialPropertyBlock block;
    gate->gateRenderer->GetPropertyBlock(block);
    return block.GetColor(eng::ShaderProperty::PropertyToID("_Color"));
  }
  static float BarFill(const StatModifierGate* gate) {
    eng::MaterialPropertyBlock block;
    gate->progressSprite->GetPropertyBlock(block);
    return block.GetFloat(eng::ShaderProperty::PropertyToID("_FillAmount"));
  }
};

TEST_F(StatModifierGateTest, ArmourTakesOneHitEachWhateverTheDamageThenDamageAddsToTheValue) {
  GameplayStatic::CurrentGameplayStatic = GameplayMode::Main;
  StatModifierGate* gate = MakeGate(3, 3, -2);
  EXPECT_EQ(PanelColor(gate), gate->decreaseColor);
  for (int damage : {7, 1, 250}) UnitHit(gate, damage);
  EXPECT_EQ(gate->Data.Armor, 0);
  EXPECT_EQ(gate->Data.Value, -2);
  UnitHit(gate, 5);
  EXPECT_EQ(gate->Data.Value, 3);
  EXPECT_EQ(PanelColor(gate), gate->increaseColor);
  EXPECT_EQ(gate->valueText->text(), "3");
  // A hit that does no damage strips nothing.
  StatModifierGate* other = MakeGate(3, 2, 1);
  UnitHit(other, 0);
  EXPECT_EQ(other->Data.Armor, 2);
}

TEST_F(StatModifierGateTest, PlatesFallFromTheLastAsTheirShareOfArmourGoes) {
  StatModifierGate* gate = MakeGate(4, 8, 1);
  EXPECT_FLOAT_EQ(gate->ArmorPerPart(), 2.f);
  // Armour left after each hit, and the plates still standing: ceil(armour / 2).
  const int shown[] = {4, 3, 3, 2, 2, 1, 1, 0};
  for (int hit = 0; hit < 8; ++hit) {
    UnitHit(gate, 1);
    EXPECT_EQ(gate->PartsShown(), shown[hit]) << "at armour " << gate->Data.Armor;
  }
  const auto& parts = gate->ArmorParts();
  ASSERT_EQ(gate->DroppedParts().size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(gate->DroppedParts()[i].Get(), parts[3 - i].Transform.Get());
}

TEST_F(StatModifierGateTest, AThrownPlateLandsBehindTheGateBouncesAndSinksAndComesBackWithTheNextRun) {
  StatModifierGate* gate = MakeGate(2, 2, 1);
  eng::Transform* plate = gate->ArmorParts()[1].Transform.Get();
  const eng::Vector3 start = plate->position();
  UnitHit(gate, 1);
  EXPECT_EQ(plate->parent(), nullptr);
  Step(30);  // the throw
  const float ground = 1.f - 0.1f;
  EXPECT_NEAR(plate->position().y, ground, 0.05f);
  Step(20);  // the bounce, and into the pause before sinking
  EXPECT_NEAR(plate->position().y, ground, 1e-3f);
  const eng::Vector3 flat = plate->position() - start;
  EXPECT_LT(plate->position().z, start.z - 2.f);  // thrown backwards, within 20 degrees
  EXPECT_NEAR(std::hypot(flat.x, flat.z), gate->throwForce + 0.5f, 0.05f);
  Step(120);
  EXPECT_NEAR(plate->position().y, ground - 2.f, 1e-3f);

  // A new run of the gate puts every plate back where it stood.
  gate->Data.Armor = 2;
  gate->Initialize();
  EXPECT_EQ(plate->parent(), gate->armorParent.Get());
  EXPECT_EQ(plate->localPosition(), gate->ArmorParts()[1].LocalPosition);
  EXPECT_TRUE(plate->gameObject()->activeSelf());
  EXPECT_EQ(gate->PartsShown(), 2);
  EXPECT_TRUE(gate->DroppedParts().empty());
}

TEST_F(StatModifierGateTest, TextColourAndIconFollowTheValueByMode) {
  const struct {
    GameplayMode mode;
    int value;
    const char* text;
    bool cut;
    int sprite;  // -1: the icon is left alone
  } cases[] = {
      {GameplayMode::Main, -2, "2", true, -1},          {GameplayMode::Main, 0, "0", true, -1},
      {GameplayMode::Main, 3, "3", false, -1},          {GameplayMode::WaveDefense, -2, "-2", true, 1},
      {GameplayMode::WaveDefense, 0, "+0", true, 0},    {GameplayMode::WaveDefense, 3, "+3", false, 0},
      {GameplayMode::TowerAttack, 3, "", false, -1},    {GameplayMode::None, -1, "", true, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(eng::EnumToString(c.mode) + " " + std::to_string(c.value));
    GameplayStatic::CurrentGameplayStatic = c.mode;
    StatModifierGate* gate = MakeGate(0, 0, c.value);
    EXPECT_EQ(gate->valueText->text(), c.text);
    EXPECT_EQ(PanelColor(gate), c.cut ? gate->decreaseColor : gate->increaseColor);
    if (c.sprite < 0)
      EXPECT_EQ(gate->iconSprite->sprite(), nullptr);
    else
      EXPECT_EQ(gate->iconSprite->sprite(), gate->sprites[c.sprite]);
  }
}

TEST_F(StatModifierGateTest, TheBarEmptiesWithTheArmourAndHidesWithoutIt) {
  StatModifierGate* gate = MakeGate(2, 4, 1);
  EXPECT_TRUE(gate->hpBar->activeSelf());
  EXPECT_FLOAT_EQ(BarFill(gate), 0.792f);
  UnitHit(gate, 1);
  UnitHit(gate, 1);
  EXPECT_FLOAT_EQ(BarFill(gate), 0.662f);
  UnitHit(gate, 1);
  UnitHit(gate, 1);
  EXPECT_FALSE(gate->hpBar->activeSelf());
  EXPECT_FALSE(MakeGate(2, 0, 1)->hpBar->activeSelf());
}

}  // namespace
