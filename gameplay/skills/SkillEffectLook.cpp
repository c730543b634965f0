/*
 * Builds one primitive under its own object from the look name, color and size. These must be set
 * before Awake runs, because the shape is built once and later changes to them are not picked up.
 */
#include "gameplay/skills/SkillEffectLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/looks/LookKit.h"

void SkillEffectLook::Awake() {
  if (built_) return;
  built_ = true;
  eng::GameObject* self = gameObject();
  const float s = size;
  const auto glow = LookKit::Solid(color, "Dovaleth/Unlit");
  if (look == "Beam") {
    // A one-unit length centred at z 0.5 runs from 0 to 1, so stretching along z keeps the near
    // end on the object. Size changes only the thickness.
    LookKit::Part(self, "Bolt", eng::Primitives::Box(), glow, {0.f, 0.f, 0.5f}, {}, {0.25f * s, 0.25f * s, 1.f});
  } else if (look == "Spark") {
    LookKit::Part(self, "Flash", eng::Primitives::Sphere(0.5f, 8, 6), glow, {0.f, 0.5f * s, 0.f}, {}, eng::Vector3(s));
  } else if (look == "Ring") {
    LookKit::Part(self, "Disc", eng::Primitives::Cylinder(s, 0.05f), glow, {0.f, 0.05f, 0.f});
  } else if (look == "Wall") {
    // The panel has a fixed alpha, whatever the color's own. At size 2 it is 6 high and centred at
    // 3, so its foot stays at the object's height.
    const eng::Color c(color.r, color.g, color.b, 0.45f);
    LookKit::Part(self, "Panel", eng::Primitives::Box(), LookKit::Solid(c, "Dovaleth/Unlit"), {0.f, 1.5f * s, 0.f}, {},
                  {4.f * s, 3.f * s, 0.15f});
  } else if (look == "Fist") {
    LookKit::Part(self, "Block", eng::Primitives::Box(), glow, {0.f, 2.5f * s, 0.f}, {}, eng::Vector3(1.2f * s));
  } else if (look == "Slash") {
    LookKit::Part(self, "Blade", eng::Primitives::Box(), glow, {0.f, 1.f * s, 0.f}, {0.f, 0.f, 45.f},
                  {0.1f, 2.5f * s, 0.1f});
  } else if (!look.empty()) {
    eng::Log::Warning("SkillEffectLook: no look named '{}' on '{}'", look, self->name());
  }
}
