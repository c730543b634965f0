/*
 * Dresses the nodes of a wheel, card, gun or aura with primitive parts, once, when the object
 * wakes, picking what to build by look. A wheel node that is not found is skipped, so a partial
 * template gives a partial look. For cards, the built face is also handed to the sibling CardUnit
 * as its renderer. Separately, CardMaterial serves coloured face materials by address from a cache
 * that lives as long as the program.
 */
#include "gameplay/wheel/WheelLook.h"

#include <cctype>
#include <functional>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/wheel/CardUnit.h"
#include "gameplay/looks/LookKit.h"

namespace {

// The card face and the slot frames share these sizes: a frame adds 0.2 to each, which leaves a
// rim of 0.1 on every side of the card.
constexpr float kCardWidth = 2.2f;
constexpr float kCardDepth = 1.1f;

eng::GameObject* Node(eng::Transform* root, const char* path) {
  eng::Transform* t = root->Find(path);
  return t ? t->gameObject() : nullptr;
}

}  // namespace

std::shared_ptr<eng::Material> WheelLook::CardMaterial(const std::string& address) {
  if (address.empty()) return nullptr;
  // Callers with the same address get the same material object, so changing it for one card
  // changes it for the others.
  static std::map<std::string, std::shared_ptr<eng::Material>> cache;
  auto it = cache.find(address);
  if (it != cache.end()) return it->second;
  // Levels walk round the colour wheel; other names take a hue from their text.
  std::size_t digits = address.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(address[digits - 1]))) --digits;
  // An address ending in 3 gets the hue (3 - 1) * 0.13 = 0.26.
  float hue = 0.f;
  if (digits < address.size())
    hue = static_cast<float>(std::stoi(address.substr(digits)) - 1) * 0.13f;
  else
    hue = static_cast<float>(std::hash<std::string>{}(address) % 1000u) / 1000.f;
  // Drops whole turns of the colour wheel: level 9 gives 8 * 0.13 = 1.04, which becomes about
  // 0.04.
  hue -= static_cast<float>(static_cast<int>(hue));
  auto m = LookKit::Solid(eng::Color::HSVToRGB(hue, 0.6f, 0.95f));
  cache.emplace(address, m);
  return m;
}

void WheelLook::Awake() {
  if (built_) return;
  built_ = true;
  if (look == "Wheel") {
    BuildWheel();
  } else if (look == "Card") {
    BuildCard(false);
  } else if (look == "HeroCard") {
    BuildCard(true);
  } else if (look == "Gun") {
    eng::GameObject* self = gameObject();
    // The turn of 90 degrees about x lays the upright cylinder along the gun's forward axis.
    LookKit::Part(self, "Barrel", eng::Primitives::Cylinder(0.18f * size, 1.4f * size), LookKit::Solid(color),
                  {0.f, 0.3f * size, 0.5f * size}, {90.f, 0.f, 0.f});
    LookKit::Part(self, "Stock", eng::Primitives::Box(), LookKit::Solid(color * 0.6f), {0.f, 0.2f * size, -0.2f * size},
                  {}, {0.5f * size, 0.4f * size, 0.6f * size});
  } else if (look == "Aura") {
    LookKit::Part(gameObject(), "Glow", eng::Primitives::Cylinder(1.3f * size, 0.05f), LookKit::Solid(color, "Dovaleth/Unlit"),
                  {0.f, -0.05f, 0.f});
  } else if (!look.empty()) {
    eng::Log::Warning("WheelLook: no look named '{}' on '{}'", look, gameObject()->name());
  }
}

void WheelLook::BuildWheel() {
  eng::Transform* root = transform();
  if (eng::GameObject* body = Node(root, "FullBody")) {
    LookKit::Part(body, "Drum", eng::Primitives::WheelDrum(1.6f * size, 3.f * size), LookKit::Solid(color), {0.f, 1.8f, 0.f});
    for (int k = 0; k < 32; ++k) {
      eng::Transform* slot = body->transform()->Find("Slot" + std::to_string(k));
      // Slots must be numbered from 0 without gaps: if Slot5 is missing, the loop ends and Slot6
      // gets neither frame nor peg.
      if (slot == nullptr) break;
      if (eng::GameObject* outline = Node(slot, "Outline"))
        LookKit::Part(outline, "Frame", eng::Primitives::Box(), LookKit::Solid(eng::Color(1.f, 0.95f, 0.4f), "Dovaleth/Unlit"),
                      {0.f, -0.03f, 0.f}, {}, {kCardWidth + 0.2f, 0.02f, kCardDepth + 0.2f});
      if (eng::GameObject* anchor = Node(slot, "Anchor"))
        LookKit::Part(anchor, "Peg", eng::Primitives::Box(), LookKit::Solid(eng::Color(0.25f, 0.2f, 0.15f)),
                      {0.f, -0.05f, 0.f}, {}, {0.3f, 0.1f, 0.3f});
    }
  }
  const eng::Color red(1.f, 0.3f, 0.2f);
  // The shaft is one unit long with its centre at 0.5, so it starts at the node's origin and a z
  // scale on the node lengthens it forward only.
  if (eng::GameObject* a = Node(root, "FullBody/Arrow/Body"))
    LookKit::Part(a, "Shaft", eng::Primitives::Box(), LookKit::Solid(red, "Dovaleth/Unlit"), {0.f, 0.f, 0.5f}, {},
                  {0.25f, 0.02f, 1.f});
  if (eng::GameObject* a = Node(root, "FullBody/Arrow/BonusLine"))
    LookKit::Part(a, "Bonus", eng::Primitives::Box(), LookKit::Solid(eng::Color(1.f, 0.75f, 0.2f), "Dovaleth/Unlit"),
                  {0.f, 0.f, 0.5f}, {}, {0.25f, 0.02f, 1.f});
  // After the turn about x, the cone's 1.2 runs forward and its 0.1 becomes the height, which
  // gives a flat arrowhead.
  if (eng::GameObject* a = Node(root, "FullBody/Arrow/Head"))
    LookKit::Part(a, "Tip", eng::Primitives::Cone(), LookKit::Solid(red, "Dovaleth/Unlit"), {0.f, 0.f, 0.3f}, {90.f, 0.f, 0.f},
                  {0.8f, 1.2f, 0.1f});
  if (eng::GameObject* a = Node(root, "FullBody/Arrow/LimitLine"))
    LookKit::Part(a, "Line", eng::Primitives::Box(), LookKit::Solid(eng::Color(1.f, 1.f, 1.f), "Dovaleth/Unlit"), {}, {},
                  {3.f, 0.02f, 0.08f});
  if (eng::GameObject* a = Node(root, "FullBody/Arrow/MaxRangeTxt"))
    LookKit::Label(a, "Text", "MAX", eng::Color(1.f, 1.f, 1.f), 6.f, {0.f, 0.3f, 0.f}, true);
  if (eng::GameObject* gun = Node(root, "FullBody/GunAnchor/DefaultGun")) {
    LookKit::Part(gun, "Barrel", eng::Primitives::Cylinder(0.15f, 1.2f), LookKit::Solid(eng::Color(0.3f, 0.3f, 0.35f)),
                  {0.f, 0.3f, 0.5f}, {90.f, 0.f, 0.f});
  }
}

void WheelLook::BuildCard(bool hero) {
  eng::GameObject* self = gameObject();
  // A hero card has a fixed face colour and ignores color.
  const eng::Color face = hero ? eng::Color(1.f, 0.8f, 0.25f) : color;
  eng::MeshRenderer* card = LookKit::Part(self, "Face", eng::Primitives::Box(), LookKit::Solid(face), {0.f, 0.04f, 0.f},
                                          {}, {kCardWidth, 0.08f, kCardDepth});
  card->outlineColor = eng::Color(1.f, 1.f, 0.4f);
  if (hero)
    LookKit::Part(self, "Crown", eng::Primitives::Cone(0.25f, 0.35f), LookKit::Solid(eng::Color(1.f, 0.9f, 0.3f)),
                  {0.f, 0.25f, 0.f});
  // One renderer serves as both mesh and outline. An effect point that is already set is kept;
  // otherwise the face's transform takes its place.
  if (CardUnit* unit = self->GetComponent<CardUnit>()) {
    unit->meshRenderer = card;
    unit->outlineRenderer = card;
    if (!unit->effectPointTransform) unit->effectPointTransform = card->transform();
  }
}
