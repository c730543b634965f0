/*
 * Dresses a road item with primitive meshes, labels and bar sprites chosen by the text in `look`.
 * Awake picks the branch, and the larger looks have helper functions that take the object and its
 * colour. A helper builds its parts under the object, then looks up the gameplay component and
 * fills only the references that are still unset, so one already assigned on the item wins over
 * the generated part. Where the component is absent the parts are drawn all the same and nothing
 * is handed over. Meshes come from one shared set, so building another item adds parts but no new
 * shapes.
 */
#include "gameplay/items/ItemLook.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/enemies/EnemyUnit.h"
#include "gameplay/items/CapacityIncreaseFactory.h"
#include "gameplay/items/CapacityIncreasePillar.h"
#include "gameplay/items/CashTowerController.h"
#include "gameplay/items/DiamondSpike.h"
#include "gameplay/items/SoldierBall.h"
#include "gameplay/items/StatModifierGate.h"
#include "gameplay/looks/LookKit.h"

namespace {

// Roughly unit-sized shapes, so the scale passed to LookKit::Part reads as the part's size: `ball`
// at scale 2.4 is 2.4 across. `capsule` is 2 tall before scaling and `disc` only 0.1 thick, so
// their y scales are factors and not heights.
struct Shapes {
  std::shared_ptr<eng::Mesh> box = eng::Primitives::Box();
  std::shared_ptr<eng::Mesh> ball = eng::Primitives::Sphere(0.5f, 12, 8);
  std::shared_ptr<eng::Mesh> gem = eng::Primitives::Sphere(0.5f, 6, 3);
  std::shared_ptr<eng::Mesh> capsule = eng::Primitives::Capsule(0.5f, 2.f, 12);
  std::shared_ptr<eng::Mesh> cylinder = eng::Primitives::Cylinder(0.5f, 1.f, 20);
  std::shared_ptr<eng::Mesh> cone = eng::Primitives::Cone(0.5f, 1.f, 16);
  std::shared_ptr<eng::Mesh> disc = eng::Primitives::Cylinder(0.5f, 0.1f, 24);
};
const Shapes& S() {
  // Built on the first call, not at program start, and then shared by every item until the program
  // exits.
  static const Shapes s;
  return s;
}

const eng::Color kSteel(0.6f, 0.62f, 0.66f);
const eng::Color kPost(0.3f, 0.3f, 0.35f);

// A health or armour bar above an item: a sprite the FillBar shader cuts at "_FillAmount".
eng::SpriteRenderer* Bar(eng::GameObject* parent, const char* name, const eng::Color& c, eng::Vector3 at,
                         eng::Vector3 scale) {
  eng::GameObject* go = eng::GameObject::Create(name, parent->transform());
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalScale(scale);
  eng::SpriteRenderer* bar = go->AddComponent<eng::SpriteRenderer>().Get();
  // The part of the bar that shows depends on this material's shader, so another shader would draw
  // it whole whatever the fill.
  bar->SetSharedMaterial(LookKit::Solid(c, "Dovaleth/FillBar"));
  return bar;
}

// Builds the panel, posts, number and bar before it looks at the gate component. The panel spans x
// -2 to 2, and the 0.2 wide posts centred at 2.1 either side begin just where it ends.
void StatGateLook(eng::GameObject* self, const eng::Color& c) {
  auto* gate = self->GetComponent<StatModifierGate>();
  // The item's own alpha is replaced by 0.55, so the panel has the same opacity for every colour.
  eng::MeshRenderer* panel = LookKit::Part(self, "Quad_Panel", S().box, LookKit::Solid(eng::Color(c.r, c.g, c.b, 0.55f), "Dovaleth/Unlit"),
                                           {0.f, 1.5f, 0.f}, {}, {4.f, 3.f, 0.1f});
  LookKit::Part(self, "PostL", S().box, LookKit::Solid(kPost), {-2.1f, 1.5f, 0.f}, {}, {0.2f, 3.2f, 0.2f});
  LookKit::Part(self, "PostR", S().box, LookKit::Solid(kPost), {2.1f, 1.5f, 0.f}, {}, {0.2f, 3.2f, 0.2f});
  // Starts with empty text. At z -0.15 it stands in front of the panel, whose face is at -0.05.
  eng::TextMesh3D* value = LookKit::Label(self, "Value", "", eng::Color::white(), 16.f, {0.f, 1.8f, -0.15f});
  eng::SpriteRenderer* bar = Bar(self, "Progress", eng::Color(0.2f, 0.9f, 0.3f), {0.f, 3.4f, -0.1f}, {3.f, 0.25f, 1.f});
  if (gate == nullptr) return;
  if (!gate->gateRenderer) gate->gateRenderer = panel;
  if (!gate->valueText) gate->valueText = value;
  if (!gate->progressSprite) gate->progressSprite = bar;
  // `progressSprite` and `hpBar` lead to the same bar, one as its renderer and the other as its
  // object, so hiding the object hides the fill too.
  if (!gate->hpBar) gate->hpBar = bar->gameObject();
  // Each plate of the template gets its slab.
  if (eng::Transform* armour = gate->armorParent.Get())
    for (int i = 0; i < armour->childCount(); ++i)
      LookKit::Part(armour->GetChild(i)->gameObject(), "Slab", S().box, LookKit::Solid(kSteel), {}, {}, {0.8f, 0.6f, 0.08f});
}

// Everything vertical follows `height`. With 6, the column is centred at 3 and runs from 0 to 6,
// the roof is placed at 6 and the health number at 7.8. Widths stay fixed, so a larger tower is
// taller but not thicker.
void CashTowerLook(eng::GameObject* self, const eng::Color& c, float height) {
  auto* tower = self->GetComponent<CashTowerController>();
  // The column is white and becomes BaseMesh; the item's colour appears on the roof alone,
  // darkened.
  eng::MeshRenderer* column = LookKit::Part(self, "Column", S().cylinder, LookKit::Solid(eng::Color::white()),
                                            {0.f, height * 0.5f, 0.f}, {}, {2.f, height, 2.f});
  LookKit::Part(self, "Roof", S().cone, LookKit::Solid(c * 0.8f), {0.f, height, 0.f}, {}, {2.4f, 1.2f, 2.4f});
  eng::TextMesh3D* health = LookKit::Label(self, "Health", "", eng::Color::white(), 10.f, {0.f, height + 1.8f, 0.f}, true);
  if (tower == nullptr) return;
  if (!tower->BaseMesh) tower->BaseMesh = column;
  if (!tower->healthTxt) tower->healthTxt = health;
}

// A factory hall with soldiers' slots on its roof, arrows up its front, a level bar and an
// armour shell while armour remains.
void CapacityFactoryLook(eng::GameObject* self, const eng::Color& c) {
  LookKit::Part(self, "Hall", S().box, LookKit::Solid(c), {0.f, 1.5f, 0.f}, {}, {6.f, 3.f, 4.f});
  LookKit::Part(self, "Roof", S().box, LookKit::Solid(c * 0.7f), {0.f, 3.1f, 0.f}, {}, {6.4f, 0.2f, 4.4f});
  std::vector<eng::Ref<eng::Renderer>> arrows;
  // The three arrows stand at heights 0.6, 1.4 and 2.2, and z -2.05 puts them just before the
  // hall's front face at -2.
  for (int i = 0; i < 3; ++i)
    arrows.emplace_back(LookKit::Part(self, "Arrow", S().cone, LookKit::Solid(eng::Color(1.f, 0.85f, 0.2f), "Dovaleth/Unlit"),
                                      {0.f, 0.6f + 0.8f * static_cast<float>(i), -2.05f}, {}, {0.6f, 0.5f, 0.1f}));
  eng::TextMesh3D* level = LookKit::Label(self, "Level", "", eng::Color::white(), 12.f, {0.f, 5.6f, 0.f}, true);
  eng::SpriteRenderer* bar = Bar(self, "Progress", eng::Color(0.3f, 0.8f, 1.f), {0.f, 5.f, 0.f}, {4.f, 0.3f, 1.f});
  auto* factory = self->GetComponent<CapacityIncreaseFactory>();
  if (factory == nullptr) return;
  // The list is taken whole or not at all: a factory that already lists even one arrow keeps its
  // own list.
  if (factory->arrows.empty()) factory->arrows = arrows;
  if (!factory->valueText) factory->valueText = level;
  if (!factory->progressSprite) factory->progressSprite = bar;
  if (eng::GameObject* armour = factory->armorParent.Get()) {
    // The shell hangs under the armour object, so it goes wherever that object goes. At 6.6 by 3.4
    // by 4.6, centred 1.6 up, it reaches from -0.1 to 3.3 and encloses both the hall and its
    // slightly wider roof, which tops out at 3.2. Enlarging either means enlarging the shell.
    LookKit::Part(armour, "Shell", S().box, LookKit::Solid(kSteel), {0.f, 1.6f, 0.f}, {}, {6.6f, 3.4f, 4.6f});
    // Placed at z -2.5 because the shell's front is at -2.3; nearer to the centre the number would
    // be hidden inside it.
    eng::TextMesh3D* text = LookKit::Label(armour, "Armor", "", eng::Color::white(), 14.f, {0.f, 1.8f, -2.5f});
    if (!factory->armorText) factory->armorText = text;
  }
}

// The pillar's inner column (its bricks come with its layers), its armour and number.
void CapacityPillarLook(eng::GameObject* self, const eng::Color& c) {
  eng::MeshRenderer* inside = LookKit::Part(self, "Inside", S().cylinder, LookKit::Solid(c), {0.f, 2.f, 0.f}, {}, {2.f, 4.f, 2.f});
  // Parented to the pillar and not to its armour object, so the number does not depend on the
  // shell being there.
  eng::TextMesh3D* health = LookKit::Label(self, "Armor", "", eng::Color::white(), 12.f, {0.f, 5.4f, 0.f}, true);
  auto* pillar = self->GetComponent<CapacityIncreasePillar>();
  if (pillar == nullptr) return;
  if (!pillar->insideLayerRenderer) pillar->insideLayerRenderer = inside;
  if (!pillar->healthText) pillar->healthText = health;
  // The shell is 3.2 across against the column's 2, which leaves a ring 0.6 wide between them, and
  // it stands slightly taller than the column at both ends.
  if (eng::GameObject* armour = pillar->armorObject.Get())
    LookKit::Part(armour, "Shell", S().cylinder, LookKit::Solid(kSteel), {0.f, 2.1f, 0.f}, {}, {3.2f, 4.3f, 3.2f});
}

// The capsule is 2 tall, so a scale of 0.8 * s makes it 1.6 * s, and a centre at 0.8 * s sets its
// foot at the item's origin for every size. The bar widens and rises with `s` but keeps its
// thickness of 0.18.
void EnemyLook(eng::GameObject* self, const eng::Color& c, float s) {
  LookKit::Part(self, "Body", S().capsule, LookKit::Solid(c), {0.f, 0.8f * s, 0.f}, {}, eng::Vector3(0.8f * s));
  eng::SpriteRenderer* bar = Bar(self, "HealthBar", eng::Color(1.f, 0.2f, 0.2f), {0.f, 2.2f * s, 0.f}, {1.4f * s, 0.18f, 1.f});
  auto* enemy = self->GetComponent<EnemyUnit>();
  if (enemy == nullptr) return;
  if (!enemy->hpBarRenderer) enemy->hpBarRenderer = bar;
  if (!enemy->hpBarObject) enemy->hpBarObject = bar->gameObject();
}

}  // namespace

void ItemLook::Awake() {
  if (built_) return;
  // Set before building, so a repeated Awake adds no second set. It also means that later changes
  // to look, color or size do not redraw the item.
  built_ = true;
  eng::GameObject* self = gameObject();
  const float s = size;
  // Names must match exactly, including case. Gates, the speed board, the capacity factory and
  // pillar, and the finish line have fixed measures and ignore `size`; the other looks scale with
  // it.
  if (look == "StatGate") {
    StatGateLook(self, color);
  } else if (look == "SpeedBoard") {
    // The board comes ready-made from the kit and takes neither color nor size. If the kit returns
    // null, the item stays bare without a warning.
    if (eng::GameObject* board = LookKit::SpeedBoard()) board->transform()->SetParent(transform(), false);
  } else if (look == "CapacityGate") {
    LookKit::Part(self, "PostL", S().box, LookKit::Solid(kPost), {-2.6f, 1.6f, 0.f}, {}, {0.3f, 3.2f, 0.3f});
    LookKit::Part(self, "PostR", S().box, LookKit::Solid(kPost), {2.6f, 1.6f, 0.f}, {}, {0.3f, 3.2f, 0.3f});
    LookKit::Part(self, "Panel", S().box, LookKit::Solid(eng::Color(color.r, color.g, color.b, 0.45f), "Dovaleth/Unlit"),
                  {0.f, 1.6f, 0.f}, {}, {5.f, 3.f, 0.1f});
  } else if (look == "SoldierBall") {
    // The centre height is half the diameter, so the ball rests on the item's origin: at size 1 it
    // is 2.4 across and centred at 1.2.
    LookKit::Part(self, "Ball", S().ball, LookKit::Solid(color), {0.f, 1.2f * s, 0.f}, {}, eng::Vector3(2.4f * s));
    eng::TextMesh3D* health = LookKit::Label(self, "Health", "", eng::Color::white(), 10.f, {0.f, 4.2f * s, 0.f}, true);
    auto* ball = self->GetComponent<SoldierBall>();
    if (ball && !ball->healthText) ball->healthText = health;
    if (ball)
      if (SawRotate* wheel = ball->wheelRotate.Get())
        LookKit::Part(wheel->gameObject(), "Rim", S().disc, LookKit::Solid(kSteel), {}, {90.f, 0.f, 0.f},
                      {2.8f * s, 1.f, 2.8f * s});
  } else if (look == "DiamondSpike") {
    LookKit::Part(self, "Spike", S().cone, LookKit::Solid(color), {0.f, 1.5f * s, 0.f}, {}, {1.6f * s, 3.f * s, 1.6f * s});
    if (auto* spike = self->GetComponent<DiamondSpike>())
      for (const auto& at : spike->_diamondSpawnPositions)
        if (eng::Transform* t = at.Get())
          LookKit::Part(t->gameObject(), "Gem", S().gem, LookKit::Solid(eng::Color(0.2f, 0.9f, 0.5f)), {}, {},
                        eng::Vector3(0.5f * s));
  } else if (look == "Diamond") {
    LookKit::Part(self, "Stone", S().gem, LookKit::Solid(color), {}, {}, {0.5f * s, 0.65f * s, 0.5f * s});
  } else if (look == "Coin") {
    // The y scale stays 1, so a larger coin gets wider but not thicker than the disc's 0.1.
    LookKit::Part(self, "Coin", S().disc, LookKit::Solid(color), {}, {}, {0.9f * s, 1.f, 0.9f * s});
  } else if (look == "CashTower") {
    CashTowerLook(self, color, 6.f * s);
  } else if (look == "CapacityFactory") {
    CapacityFactoryLook(self, color);
  } else if (look == "CapacityPillar") {
    CapacityPillarLook(self, color);
  } else if (look == "Brick") {
    LookKit::Part(self, "Brick", S().box, LookKit::Solid(color), {}, {}, {0.6f * s, 0.4f * s, 0.3f * s});
  } else if (look == "Enemy") {
    EnemyLook(self, color, s);
  } else if (look == "Weapon") {
    // Turned 45 degrees about z, the square head stands on a corner, near the top of the haft.
    LookKit::Part(self, "Head", S().box, LookKit::Solid(kSteel), {0.f, 0.25f * s, 0.f}, {0.f, 0.f, 45.f},
                  {0.5f * s, 0.5f * s, 0.1f * s});
    LookKit::Part(self, "Haft", S().box, LookKit::Solid(eng::Color(0.45f, 0.3f, 0.15f)), {}, {}, {0.08f * s, 0.8f * s, 0.08f * s});
  } else if (look == "FinishLine") {
    // The slab is 0.02 thick and raised by 0.02, so it lies from 0.01 to 0.03 and does not
    // coincide with a surface at the item's own height.
    LookKit::Part(self, "Line", S().box, LookKit::Solid(color, "Dovaleth/Unlit"), {0.f, 0.02f, 0.f}, {}, {14.f, 0.02f, 0.6f});
  } else if (!look.empty()) {
    // An empty name is accepted silently as an item without a look; only an unknown name is
    // reported, and it draws nothing.
    eng::Log::Warning("ItemLook: no look named '{}' on '{}'", look, self->name());
  }
}
