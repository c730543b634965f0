/*
 * Each look starts as an empty root object, and Part hangs mesh children under it while Label
 * hangs text; the caller gets the root and places or reparents it. Plain shapes come from one mesh
 * set behind M() and plain colours from the cache in Solid, so looks share both and must not edit
 * them for one object's sake. Where a single part needs its own value, such as a bar's fill, the
 * builder sets a property block on that part's renderer. Sizes are baked into the positions and
 * scales, mostly so that a look stands on y = 0 of its root.
 */
#include "gameplay/looks/LookKit.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"

using namespace eng;

namespace LookKit {
namespace {

// Unit-sized shapes that the builders stretch through a part's local scale. Shapes whose
// proportions depend on an argument, like the road's plane, are made in their builder instead.
struct Meshes {
  std::shared_ptr<Mesh> box = Primitives::Box();
  std::shared_ptr<Mesh> sphere = Primitives::Sphere(0.5f, 12, 8);
  std::shared_ptr<Mesh> lowSphere = Primitives::Sphere(0.5f, 6, 3);
  std::shared_ptr<Mesh> cylinder = Primitives::Cylinder(0.5f, 1.f, 20);
  std::shared_ptr<Mesh> capsule = Primitives::Capsule(0.5f, 2.f, 12);
  std::shared_ptr<Mesh> cone = Primitives::Cone(0.5f, 1.f, 16);
  std::shared_ptr<Mesh> quad = Primitives::Quad();
  std::shared_ptr<Mesh> ring = Primitives::Ring(0.8f, 1.f, 32);
};
// Built on the first call rather than at program start, then kept until exit. The reference is
// const, but the meshes behind it are shared, so a change to one would show in each look that uses
// it.
const Meshes& M() {
  static const Meshes m;
  return m;
}

GameObject* Root(const char* name) { return GameObject::Create(name); }

}  // namespace

// The key compares the colour's floats exactly, so two nearly equal colours get two materials.
// Entries are never dropped: a colour that changes from frame to frame would grow the cache
// without end.
std::shared_ptr<Material> Solid(const Color& c, const char* shader) {
  static std::map<std::tuple<std::string, float, float, float, float>, std::shared_ptr<Material>> cache;
  auto key = std::make_tuple(std::string(shader), c.r, c.g, c.b, c.a);
  // Indexing inserts an empty pointer for a new key, and the test below fills it once. The
  // reference lets that assignment land in the map itself.
  auto& m = cache[key];
  if (!m) {
    m = Material::Create(shader, std::string("look ") + shader);
    m->SetColor(c);
  }
  return m;
}

std::shared_ptr<Texture2D> RoadTexture() {
  static std::shared_ptr<Texture2D> t = [] {
    auto tex = Texture2D::Checker(32, 16, Color(0.34f, 0.35f, 0.38f), Color(0.30f, 0.31f, 0.34f));
    // Lane markings down the middle columns.
    for (int y = 0; y < 32; ++y)
      if (y % 16 < 10)
        for (int x = 15; x < 17; ++x) tex->SetPixel(x, y, Color(0.9f, 0.9f, 0.85f));
    tex->filterMode = FilterMode::Point;
    tex->wrapMode = TextureWrapMode::Repeat;
    return tex;
  }();
  return t;
}

// Parents first and then sets the local values, so the numbers are relative to the parent. The
// renderer is returned because callers go on to set a property block or an outline on it.
MeshRenderer* Part(GameObject* parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                   const std::shared_ptr<Material>& material, const Vector3& p, const Vector3& e, const Vector3& s) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->SetLocalPosition(p);
  go->transform()->SetLocalEulerAngles(e);
  go->transform()->SetLocalScale(s);
  go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  MeshRenderer* r = go->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(material);
  return r;
}

GameObject* Road(float width, float length) {
  auto* root = Root("Road");
  static auto mat = [] {
    auto m = Material::Create("Dovaleth/Diffuse", "road");
    m->SetMainTexture(RoadTexture());
    return m;
  }();
  auto* r = Part(root, "Surface", Primitives::Plane(width, length), mat, {0, 0, length * 0.5f});
  // The texture spans the width once and repeats length / width times along the road, which keeps
  // its texels square: a road 10 wide and 50 long repeats it 5 times. The width must not be 0.
  r->sharedMaterial()->SetTextureScale("_MainTex", {1.f, length / width});
  return root;
}

GameObject* ConveyorBelt(float x, float length) {
  auto* root = Root("ConveyorBelt");
  Part(root, "Belt", M().box, Solid(Color(0.18f, 0.18f, 0.2f)), {x, 0.1f, length * 0.5f}, {}, {3.f, 0.2f, length});
  // Chevrons start 2 units in and follow every 6 units while still short of the end: a belt of 20
  // gets them at 2, 8 and 14, and one of 2 or less gets none. They sit at 0.22, just above the
  // belt's top at 0.2.
  for (float z = 2.f; z < length; z += 6.f)
    Part(root, "Chevron", M().cone, Solid(Color(0.95f, 0.75f, 0.1f), "Dovaleth/Unlit"), {x, 0.22f, z}, {90, 0, 0},
         {1.2f, 0.8f, 0.05f});
  return root;
}

// Spreads the slots evenly round a circle of radius 1.85 about the drum's axis, which runs along x
// at height 1.8. With no slots the loop is skipped, so nothing divides by zero and only the drum
// and arrow remain.
GameObject* Wheel(int slots) {
  auto* root = Root("Wheel");
  Part(root, "Drum", Primitives::WheelDrum(1.6f, 3.f), Solid(Color(0.55f, 0.35f, 0.2f)), {0, 1.8f, 0});
  const float pi = 3.14159265f;
  for (int i = 0; i < slots; ++i) {
    float a = 2.f * pi * static_cast<float>(i) / static_cast<float>(slots);
    // Slot 0 is at the top and the angle grows towards +z: with 8 slots, slot 2 is a quarter turn
    // on, at y 1.8 and z 1.85.
    Vector3 at(0.f, 1.8f + std::cos(a) * 1.85f, std::sin(a) * 1.85f);
    float deg = -a * 180.f / pi;
    Color cardColor = Color::HSVToRGB(static_cast<float>(i) / static_cast<float>(slots), 0.55f, 0.95f);
    // A stack of cards in each slot.
    for (int k = 0; k < 3; ++k) {
      auto* card = Part(root, "Card", M().box, Solid(cardColor), at + Vector3(0.f, 0.f, 0.f) * static_cast<float>(k),
                        {deg, 0, 0}, {2.2f - 0.2f * k, 0.08f, 1.1f});
      // Moves each card of a stack outwards from the drum's axis, to radii of 1.85, 1.94 and 2.04.
      // Scaling the position alone would also raise the 1.8 height of the axis, so that share is
      // taken off again.
      card->transform()->SetLocalPosition(at * (1.f + 0.05f * static_cast<float>(k)) - Vector3(0, 1.8f, 0) * 0.05f * static_cast<float>(k));
      // Only the outermost card of the top slot is outlined.
      if (i == 0 && k == 2) {
        card->outline = true;  // the slot about to fire flashes
        card->outlineColor = Color(1.f, 1.f, 0.4f);
      }
    }
  }
  Part(root, "AttackArrow", M().cone, Solid(Color(1.f, 0.3f, 0.2f), "Dovaleth/Unlit"), {0, 0.3f, 3.2f}, {90, 0, 0},
       {0.8f, 1.2f, 0.1f});
  return root;
}

// The size factor moves the body's centre along with its scale, so both kinds keep their feet at y
// 0: a soldier is 1 tall and a hero 1.3.
GameObject* CrowdUnit(const Color& body, bool hero) {
  auto* root = Root(hero ? "Hero" : "Soldier");
  float s = hero ? 1.3f : 1.f;
  Part(root, "Body", M().capsule, Solid(body), {0, 0.5f * s, 0}, {}, Vector3(0.5f * s));
  Part(root, "Weapon", M().box, Solid(Color(0.75f, 0.75f, 0.8f)), {0.3f * s, 0.6f * s, 0.2f}, {-30, 0, 0},
       {0.08f, 0.08f, 0.7f * s});
  if (hero) Part(root, "Crown", M().cone, Solid(Color(1.f, 0.85f, 0.2f)), {0, 1.15f * s, 0}, {}, {0.4f, 0.3f, 0.4f});
  return root;
}

// Placed like Part, but with a text component in place of a mesh. With billboard left false the
// text keeps its parent's facing, as the number on a gate's panel does.
TextMesh3D* Label(GameObject* parent, const char* name, const std::string& text, const Color& c, float points,
                  const Vector3& localPosition, bool billboard) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->SetLocalPosition(localPosition);
  TextMesh3D* t = go->AddComponent<TextMesh3D>();
  t->SetText(text);
  t->SetColor(c);
  t->SetFontSize(points);
  t->billboard = billboard;
  return t;
}

// The raise flag alone picks the colour, the root's name and the bar's fill; the number does not
// affect them. A caller must pass a value whose sign agrees with the flag.
GameObject* StatGate(bool raise, int value) {
  auto* root = Root(raise ? "StatGateRaise" : "StatGateCut");
  Color c = raise ? Color(0.f, 1.f, 1.f, 0.55f) : Color(1.f, 0.f, 0.f, 0.55f);
  Part(root, "Panel", M().box, Solid(c, "Dovaleth/Unlit"), {0, 1.5f, 0}, {}, {4.f, 3.f, 0.1f});
  // The posts are 0.2 wide and centred 2.1 out, so their inner faces meet the edges of the panel,
  // which is 4 wide.
  Part(root, "PostL", M().box, Solid(Color(0.3f, 0.3f, 0.35f)), {-2.1f, 1.5f, 0}, {}, {0.2f, 3.2f, 0.2f});
  Part(root, "PostR", M().box, Solid(Color(0.3f, 0.3f, 0.35f)), {2.1f, 1.5f, 0}, {}, {0.2f, 3.2f, 0.2f});
  for (int i = 0; i < 3; ++i)
    Part(root, "ArmorPlate", M().box, Solid(Color(0.6f, 0.62f, 0.66f)), {-1.f + i * 1.f, 0.4f, -0.12f}, {}, {0.8f, 0.6f, 0.08f});
  auto* bar = Part(root, "HpBar", M().quad, Solid(Color(0.2f, 0.9f, 0.3f), "Dovaleth/FillBar"), {0, 3.4f, -0.1f}, {},
                   {3.f, 0.25f, 1.f});
  // The fill goes into a block on this one renderer because the material from Solid is shared by
  // other bars of the same colour and would change them too.
  MaterialPropertyBlock block;
  block.SetFloat("_FillAmount", raise ? 0.792f : 0.6f);
  bar->SetPropertyBlock(block);
  // A plus sign is added by hand, while a minus comes with the number: 5 shows as +5 and -3 as -3.
  // At 0 no label is made. The text sits at z -0.15, in front of the panel's face at -0.05.
  if (value != 0) Label(root, "Value", (value > 0 ? "+" : "") + std::to_string(value), Color::white(), 16.f, {0, 1.8f, -0.15f});
  return root;
}

GameObject* SpeedBoard() {
  auto* root = Root("SpeedBoard");
  // The pad's top is at 0.055, and the flattened arrows are centred at 0.08 so that they show
  // above it.
  Part(root, "Pad", M().box, Solid(Color(0.1f, 0.4f, 0.9f)), {0, 0.03f, 0}, {}, {3.f, 0.05f, 3.f});
  for (int i = 0; i < 3; ++i)
    Part(root, "Arrow", M().cone, Solid(Color(0.9f, 0.95f, 1.f), "Dovaleth/Unlit"), {0, 0.08f, -0.9f + i * 0.9f},
         {90, 0, 0}, {1.4f, 0.7f, 0.04f});
  return root;
}

GameObject* CapacityFactory() {
  auto* root = Root("CapacityFactory");
  Part(root, "Hall", M().box, Solid(Color(0.7f, 0.55f, 0.35f)), {0, 1.5f, 0}, {}, {5.f, 3.f, 4.f});
  for (int i = 0; i < 6; ++i) {
    auto* unit = CrowdUnit(Color(0.2f, 0.5f, 1.f), false);
    unit->transform()->SetParent(root->transform(), false);
    // Fills two rows of three on the roof, whose height is 3: unit 4 is column 1 of row 1, so it
    // stands at x 0 and z 0.8.
    unit->transform()->SetLocalPosition({-1.6f + (i % 3) * 1.6f, 3.f, -0.8f + (i / 3) * 1.6f});
    unit->transform()->SetLocalScale(Vector3(0.6f));
  }
  for (int i = 0; i < 3; ++i) {
    auto* arrow = Part(root, "Arrow", M().cone, Solid(Color(0.2f, 1.f, 0.4f)), {0, 0.6f + i * 0.8f, -2.05f}, {0, 0, 0},
                       {0.9f, 0.6f, 0.05f});
    // The three arrows share one material, so their brightness has to be set per renderer. They
    // lie just outside the hall's front face at z -2.
    MaterialPropertyBlock block;
    block.SetFloat("_Brightness", i == 2 ? 10.f : 1.5f);  // the wave's crest brightens
    arrow->SetPropertyBlock(block);
  }
  return root;
}

GameObject* BrickPillar(int layers) {
  auto* root = Root("BrickPillar");
  const float pi = 3.14159265f;
  for (int l = 0; l < layers; ++l)
    for (int i = 0; i < 8; ++i) {
      // Bricks are 45 degrees apart, and odd layers are turned by half a brick, 22.5 degrees, so
      // the joints of neighbouring layers do not line up. Layers are 0.4 apart with bricks 0.36
      // high, which leaves a thin gap.
      float a = 2.f * pi * (static_cast<float>(i) + (l % 2) * 0.5f) / 8.f;
      Part(root, "Brick", M().box, Solid(Color(0.72f, 0.3f, 0.2f)), {std::sin(a) * 0.9f, 0.2f + l * 0.4f, std::cos(a) * 0.9f},
           {0, a * 180.f / pi, 0}, {0.7f, 0.36f, 0.35f});
    }
  return root;
}

GameObject* Saw() {
  auto* root = Root("Saw");
  // The quarter turn about z lays the cylinder's axis along x, so the disc stands upright in the
  // direction of z. Its radius of 1.1 about height 1.2 leaves 0.1 of clearance below.
  Part(root, "Blade", M().cylinder, Solid(Color(0.8f, 0.8f, 0.85f)), {0, 1.2f, 0}, {0, 0, 90}, {2.2f, 0.08f, 2.2f});
  Part(root, "Hub", M().cylinder, Solid(Color(0.3f, 0.3f, 0.3f)), {0, 1.2f, 0}, {0, 0, 90}, {0.5f, 0.2f, 0.5f});
  return root;
}

GameObject* SpikeTrap() {
  auto* root = Root("SpikeTrap");
  Part(root, "Base", M().box, Solid(Color(0.25f, 0.25f, 0.28f)), {0, 0.05f, 0}, {}, {3.f, 0.1f, 1.5f});
  for (int i = 0; i < 5; ++i)
    Part(root, "Spike", M().cone, Solid(Color(0.85f, 0.85f, 0.9f)), {-1.2f + i * 0.6f, 0.1f, 0}, {}, {0.3f, 0.7f, 0.3f});
  return root;
}

GameObject* Enemy() {
  auto* root = Root("Enemy");
  Part(root, "Body", M().capsule, Solid(Color(0.55f, 0.2f, 0.6f)), {0, 0.8f, 0}, {}, Vector3(0.8f));
  auto* bar = Part(root, "HealthBar", M().quad, Solid(Color(1.f, 0.2f, 0.2f), "Dovaleth/FillBar"), {0, 2.2f, 0}, {},
                   {1.4f, 0.18f, 1.f});
  MaterialPropertyBlock block;
  block.SetFloat("_FillAmount", 0.65f);
  bar->SetPropertyBlock(block);
  // The thrown weapon's arc.
  GameObject* arc = GameObject::Create("ThrowArc");
  arc->transform()->SetParent(root->transform(), false);
  LineRenderer* line = arc->AddComponent<LineRenderer>();
  std::vector<Vector3> pts;
  for (int i = 0; i <= 12; ++i) {
    float t = static_cast<float>(i) / 12.f;
    // A parabola from height 1.2 back to 1.2 over 6 units towards -z. Halfway, t = 0.5 gives 1.2 +
    // 4 * 0.25 * 2 = 3.2 at z -3, which is where the axe below is placed; change both together.
    pts.push_back({0.f, 1.2f + 4.f * t * (1.f - t) * 2.f, -t * 6.f});
  }
  // The points are relative to the arc object, so the line follows the enemy when it moves.
  line->useWorldSpace = false;
  line->SetPositions(std::move(pts));
  line->startWidth = line->endWidth = 0.12f;
  line->startColor = Color(1.f, 0.6f, 0.1f);
  line->endColor = Color(1.f, 0.6f, 0.1f, 0.2f);
  line->SetSharedMaterial(Solid(Color::white(), "Dovaleth/Line"));
  Part(root, "Axe", M().box, Solid(Color(0.7f, 0.7f, 0.75f)), {0, 3.2f, -3.f}, {0, 0, 45}, {0.5f, 0.5f, 0.1f});
  return root;
}

GameObject* Tower(const Color& c, float height, int health) {
  auto* root = Root("Tower");
  Part(root, "Column", M().cylinder, Solid(c), {0, height * 0.5f, 0}, {}, {2.f, height, 2.f});
  Part(root, "Roof", M().cone, Solid(c * 0.8f), {0, height, 0}, {}, {2.4f, 1.2f, 2.4f});
  // The label is left out for negative health as well as for 0. Its height follows the tower's,
  // which keeps it above the roof.
  if (health > 0) Label(root, "Health", std::to_string(health), Color::white(), 10.f, {0, height + 1.8f, 0}, true);
  return root;
}

GameObject* EraGate() {
  auto* root = Root("EraGate");
  auto stone = Solid(Color(0.6f, 0.58f, 0.55f));
  Part(root, "PillarL", M().box, stone, {-2.5f, 2.5f, 0}, {}, {0.8f, 5.f, 0.8f});
  Part(root, "PillarR", M().box, stone, {2.5f, 2.5f, 0}, {}, {0.8f, 5.f, 0.8f});
  Part(root, "Lintel", M().box, stone, {0, 5.2f, 0}, {}, {6.f, 0.8f, 0.9f});
  // Made once and shared by the gates, since Solid sets only a colour and this material also needs
  // a texture.
  static auto swirl = [] {
    auto m = Material::Create("Dovaleth/Swirl", "era gate swirl");
    m->SetColor(Color(0.6f, 0.4f, 1.f, 0.9f));
    m->SetTexture("_CenterTex", Texture2D::Checker(32, 4, Color(0.2f, 0.1f, 0.6f), Color(0.8f, 0.7f, 1.f)));
    return m;
  }();
  // Fits the opening exactly: the pillars' inner faces are at x -2.1 and 2.1, and the lintel's
  // underside is at 4.8.
  Part(root, "Portal", M().quad, swirl, {0, 2.4f, 0}, {}, {4.2f, 4.8f, 1.f});
  return root;
}

GameObject* Coin() {
  auto* root = Root("Coin");
  // Turned about x so the coin stands on its rim with its faces along z.
  Part(root, "Disc", M().cylinder, Solid(Color(1.f, 0.8f, 0.15f)), {0, 0.5f, 0}, {90, 0, 0}, {0.8f, 0.1f, 0.8f});
  return root;
}

GameObject* Gem() {
  auto* root = Root("Gem");
  // The coarse sphere is used for its visible facets.
  Part(root, "Stone", M().lowSphere, Solid(Color(0.2f, 0.9f, 0.5f)), {0, 0.5f, 0}, {}, {0.7f, 0.9f, 0.7f});
  return root;
}

GameObject* Key() {
  auto* root = Root("Key");
  auto gold = Solid(Color(0.95f, 0.7f, 0.2f));
  // Has a ring mesh of its own because the shared one has a much thinner band for its size.
  Part(root, "Bow", Primitives::Ring(0.18f, 0.32f, 16), gold, {0, 0.8f, 0}, {90, 0, 0});
  Part(root, "Shank", M().box, gold, {0, 0.4f, 0}, {}, {0.1f, 0.6f, 0.1f});
  Part(root, "Bit", M().box, gold, {0.12f, 0.15f, 0}, {}, {0.2f, 0.1f, 0.1f});
  return root;
}

GameObject* MilestoneMarker() {
  auto* root = Root("MilestoneMarker");
  Part(root, "Pole", M().cylinder, Solid(Color(0.9f, 0.9f, 0.9f)), {0, 1.5f, 0}, {}, {0.15f, 3.f, 0.15f});
  static auto flag = [] {
    auto m = Material::Create("Dovaleth/FlagWave", "milestone flag");
    m->SetColor(Color(1.f, 0.35f, 0.2f));
    return m;
  }();
  // The flag is 1.6 wide and centred at 0.8, so one edge meets the pole, and its top is level with
  // the pole's at 3.
  Part(root, "Flag", Primitives::Plane(1.6f, 1.f, 8, 4), flag, {0.8f, 2.5f, 0}, {-90, 0, 0});
  Part(root, "Ring", M().ring, Solid(Color(1.f, 1.f, 1.f, 0.7f), "Dovaleth/Unlit"), {0, 0.02f, 0}, {}, {2.f, 1.f, 2.f});
  return root;
}

// The burst repeats for as long as the object lives, so whoever wants a single hit must stop or
// destroy it.
GameObject* HitBurst() {
  auto* root = Root("HitBurst");
  ParticleSystem* ps = root->AddComponent<ParticleSystem>();
  // A fixed seed makes the burst come out the same on each run.
  ps->randomSeed = 11;
  ps->main.duration = 1.f;
  ps->main.loop = true;
  ps->main.startLifetime = MinMaxFloat(0.6f, 1.f);
  ps->main.startSpeed = MinMaxFloat(2.f, 4.f);
  ps->main.startSize = MinMaxFloat(0.15f, 0.3f);
  ps->main.startColor = Color(1.f, 0.8f, 0.3f);
  ps->main.gravityModifier = 0.5f;
  // With no steady rate, particles come only from the burst of 30 at the start of each one-second
  // loop. Lifetimes end at 1 second at the latest, so bursts hardly overlap.
  ps->emission.rateOverTime = 0.f;
  ps->emission.bursts.push_back({0.f, 30, 30, 1, 0.01f});
  ps->shape.shapeType = ParticleShapeType::Sphere;
  ps->shape.radius = 0.2f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = {{0.f, Color::white()}, {1.f, Color(1.f, 0.3f, 0.1f, 0.f)}};
  root->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(Solid(Color::white(), "Dovaleth/Particle"));
  return root;
}

// Expects the damage as a positive count, since the minus is put in front here: 25 shows as -25.
GameObject* DamageNumber(int amount) {
  auto* root = Root("DamageNumber");
  Label(root, "Amount", "-" + std::to_string(amount), Color(1.f, 0.55f, 0.1f), 12.f, {0, 0, 0}, true);
  return root;
}

}  // namespace LookKit
