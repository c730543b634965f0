/*
 * Builds a small model from coloured primitive parts under its own object, once, choosing the
 * parts by the text in look. The meshes come from one set that is shared by the copies, and
 * LookKit::Solid supplies the material of each part. An empty look draws nothing, and an unknown
 * one only logs a warning.
 */
#include "gameplay/wheel/CrowdLook.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "gameplay/looks/LookKit.h"

namespace {

// One mesh per shape for every copy.
struct Shapes {
  std::shared_ptr<eng::Mesh> capsule = eng::Primitives::Capsule(0.5f, 2.f, 12);
  std::shared_ptr<eng::Mesh> box = eng::Primitives::Box();
  std::shared_ptr<eng::Mesh> cone = eng::Primitives::Cone(0.5f, 1.f, 12);
  std::shared_ptr<eng::Mesh> ball = eng::Primitives::Sphere(0.5f, 10, 8);
  std::shared_ptr<eng::Mesh> disc = eng::Primitives::Cylinder(0.5f, 0.1f, 16);
};
// The set is made on the first call rather than at program start and then lives until the program
// ends.
const Shapes& S() {
  static const Shapes s;
  return s;
}

}  // namespace

void CrowdLook::Awake() {
  if (built_) return;
  built_ = true;
  eng::GameObject* self = gameObject();
  const float s = size;
  const eng::Color steel(0.75f, 0.75f, 0.8f);
  if (look == "Soldier") {
    LookKit::Part(self, "Body", S().capsule, LookKit::Solid(color), {0.f, 0.5f * s, 0.f}, {}, eng::Vector3(0.5f * s));
  } else if (look == "Hero") {
    // The body and the crown's height follow h, but the crown's own scale follows s: at size 2, h
    // is 2.6 and the crown sits at 2.99.
    const float h = 1.3f * s;
    LookKit::Part(self, "Body", S().capsule, LookKit::Solid(color), {0.f, 0.5f * h, 0.f}, {}, eng::Vector3(0.5f * h));
    LookKit::Part(self, "Crown", S().cone, LookKit::Solid(eng::Color(1.f, 0.85f, 0.2f)), {0.f, 1.15f * h, 0.f}, {},
                  {0.4f * s, 0.3f * s, 0.4f * s});
  } else if (look == "Blade") {
    // Held forward and tipped up, from the hand's holder.
    LookKit::Part(self, "Blade", S().box, LookKit::Solid(color), {0.f, 0.f, 0.2f * s}, {-30.f, 0.f, 0.f},
                  {0.08f * s, 0.08f * s, 0.7f * s});
  } else if (look == "Shield") {
    LookKit::Part(self, "Shield", S().disc, LookKit::Solid(color), {0.f, 0.f, 0.f}, {0.f, 0.f, 90.f},
                  {0.6f * s, 1.f, 0.6f * s});
  } else if (look == "Pet") {
    // At size 1 the ball's radius of 0.5 shrinks to 0.4 and it is lifted by 0.4, so it rests on
    // the object's origin.
    LookKit::Part(self, "Body", S().ball, LookKit::Solid(color), {0.f, 0.4f * s, 0.f}, {}, eng::Vector3(0.8f * s));
    for (float side : {-1.f, 1.f})
      LookKit::Part(self, "Ear", S().cone, LookKit::Solid(eng::Color(color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, color.a)), {0.22f * side * s, 0.85f * s, 0.f}, {},
                    eng::Vector3(0.25f * s));
    LookKit::Part(self, "Muzzle", S().ball, LookKit::Solid(steel), {0.f, 0.4f * s, 0.4f * s}, {}, eng::Vector3(0.2f * s));
  } else if (look == "PetShot") {
    LookKit::Part(self, "Ball", S().ball, LookKit::Solid(color, "Dovaleth/Unlit"), {0.f, 0.f, 0.f}, {},
                  eng::Vector3(0.35f * s));
  } else if (!look.empty()) {
    eng::Log::Warning("CrowdLook: no look named '{}' on '{}'", look, self->name());
  }
}
