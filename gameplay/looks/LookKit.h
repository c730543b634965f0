#pragma once
// The game's looks built from primitives, shared by the gallery and by templates that want a
// look to copy: shared materials per colour (no texture per object), one mesh per shape.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"

namespace LookKit {

// One shared material per shader and colour.
std::shared_ptr<eng::Material> Solid(const eng::Color& c, const char* shader = "Dovaleth/Diffuse");
// The road's 32 x 32 point-filtered repeating texture.
std::shared_ptr<eng::Texture2D> RoadTexture();

// A child object drawing `mesh` with `material`, placed locally.
eng::MeshRenderer* Part(eng::GameObject* parent, const char* name, const std::shared_ptr<eng::Mesh>& mesh,
                        const std::shared_ptr<eng::Material>& material, const eng::Vector3& localPosition,
                        const eng::Vector3& localEuler = eng::Vector3(0.f), const eng::Vector3& localScale = eng::Vec3::one);

// A child text drawn in the world (rich text: colour tags and inline sprites work), centred
// on its local position; `points` as TextMesh3D counts them (ten to a world unit of em).
eng::TextMesh3D* Label(eng::GameObject* parent, const char* name, const std::string& text, const eng::Color& c,
                       float points, const eng::Vector3& localPosition, bool billboard = false);

eng::GameObject* Road(float width, float length);
eng::GameObject* ConveyorBelt(float x, float length);
eng::GameObject* Wheel(int slots);
eng::GameObject* CrowdUnit(const eng::Color& body, bool hero);
// `value` is the signed number on the panel.
eng::GameObject* StatGate(bool raise, int value = 0);
eng::GameObject* SpeedBoard();
eng::GameObject* CapacityFactory();
eng::GameObject* BrickPillar(int layers);
eng::GameObject* Saw();
eng::GameObject* SpikeTrap();
eng::GameObject* Enemy();
// `health` is the number shown above it (none when 0).
eng::GameObject* Tower(const eng::Color& c, float height, int health = 0);
eng::GameObject* EraGate();
eng::GameObject* Coin();
eng::GameObject* Gem();
eng::GameObject* Key();
eng::GameObject* MilestoneMarker();
eng::GameObject* HitBurst();
// A damage number: billboarded, orange, as flying hit texts show it.
eng::GameObject* DamageNumber(int amount);

}  // namespace LookKit
