/*
 * Awake picks a branch by the look's name and builds that look under its own object. Some branches
 * take a finished object from LookKit and reparent it, while others add parts directly. The
 * meaning of size depends on the branch: the belt's length, the tower's height, a multiplier for
 * several others, and no effect on the rest.
 */
#include "gameplay/map/KitLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "gameplay/looks/LookKit.h"

namespace {
// Brings a kit look's root under this object, so it moves along with it.
void Adopt(eng::GameObject* part, eng::Transform* parent) {
  if (part == nullptr) return;
  part->transform()->SetParent(parent, false);
}

// Places 24 trees on each side by formula instead of at random, so copies look alike.
void Scenery(eng::GameObject* self, const eng::Color& grass) {
  const auto ground = eng::Primitives::Plane(280.f, 800.f);
  const auto cone = eng::Primitives::Cone(1.5f, 4.f);
  const auto trunk = eng::Primitives::Cylinder(0.3f, 1.f);
  // Under the road too, so no sky shows in front of its start.
  LookKit::Part(self, "Ground", ground, LookKit::Solid(grass), {0.f, -0.05f, 300.f});
  for (float side : {-1.f, 1.f}) {
    for (int i = 0; i < 24; ++i) {
      // Trees are 16 apart, and the right side is shifted by 7 so that the two rows do not mirror
      // each other.
      const float z = -20.f + 16.f * static_cast<float>(i) + (side > 0 ? 7.f : 0.f);
      // Multiplying by 7 and taking the remainder by 5 scatters the distances over five steps from
      // 14 to 24. Tree 3 on the right gets 21 % 5 = 1, so x is 16.5, with z at 35.
      const float x = side * (14.f + static_cast<float>((i * 7) % 5) * 2.5f);
      LookKit::Part(self, "Trunk", trunk, LookKit::Solid(eng::Color(0.45f, 0.3f, 0.15f)), {x, 0.5f, z});
      LookKit::Part(self, "Tree", cone, LookKit::Solid(grass * 0.75f), {x, 2.8f, z});
    }
  }
}
}  // namespace

void KitLook::Awake() {
  if (built_) return;
  // Set before the look is known, so changing the name after Awake builds nothing.
  built_ = true;
  eng::GameObject* self = gameObject();
  eng::Transform* t = transform();
  if (look == "RoadStretch") {
    // One unit of road along +z; the stretch's own z scale gives it its length.
    LookKit::Part(self, "Surface", eng::Primitives::Plane(14.f, 1.f), LookKit::Solid(color), {0.f, 0.f, 0.5f});
    LookKit::Part(self, "LaneMark", eng::Primitives::Box(), LookKit::Solid(eng::Color(0.9f, 0.9f, 0.85f), "Dovaleth/Unlit"),
                  {0.f, 0.01f, 0.5f}, {}, {0.25f, 0.02f, 1.f});
  } else if (look == "Belt") {
    Adopt(LookKit::ConveyorBelt(0.f, size), t);
  } else if (look == "Tower") {
    Adopt(LookKit::Tower(color, size), t);
  } else if (look == "EraGate") {
    Adopt(LookKit::EraGate(), t);
  } else if (look == "Wall") {
    // The centre is at half the height, so the wall's foot stays at y 0 for any size.
    LookKit::Part(self, "Wall", eng::Primitives::Box(), LookKit::Solid(color), {0.f, 0.75f * size, 0.f}, {},
                  {3.f * size, 1.5f * size, 0.8f * size});
  } else if (look == "Rock") {
    // Height 0.8 about a centre at 0.3 sinks the rock's lowest tenth of a unit into the ground at
    // size 1.
    LookKit::Part(self, "Rock", eng::Primitives::Sphere(0.5f, 6, 4), LookKit::Solid(color), {0.f, 0.3f * size, 0.f}, {},
                  {1.4f * size, 0.8f * size, 1.1f * size});
  } else if (look == "Saw") {
    Adopt(LookKit::Saw(), t);
  } else if (look == "SpikeBase") {
    LookKit::Part(self, "Base", eng::Primitives::Box(), LookKit::Solid(eng::Color(0.25f, 0.25f, 0.28f)), {0.f, 0.05f, 0.f}, {},
                  {3.f * size, 0.1f, 1.5f * size});
  } else if (look == "Spikes") {
    // The spikes hang below their own origin at -0.35, apart from the base, which is a look of its
    // own.
    const auto cone = eng::Primitives::Cone(0.5f, 1.f, 12);
    for (int i = 0; i < 5; ++i)
      LookKit::Part(self, "Spike", cone, LookKit::Solid(color), {(-1.2f + 0.6f * static_cast<float>(i)) * size, -0.35f, 0.f},
                    {}, {0.3f * size, 0.7f, 0.3f * size});
  } else if (look == "GuillotineFrame") {
    const auto post = eng::Primitives::Box();
    for (float x : {-2.2f, 2.2f})
      LookKit::Part(self, "Post", post, LookKit::Solid(color), {x * size, 6.f, 0.f}, {}, {0.3f, 12.f, 0.3f});
    // The beam's underside is at 11.95, slightly below the posts' tops at 12, so no gap shows.
    // Size widens the frame but leaves its height alone.
    LookKit::Part(self, "Beam", post, LookKit::Solid(color), {0.f, 12.1f, 0.f}, {}, {4.8f * size, 0.3f, 0.4f});
  } else if (look == "GuillotineBlade") {
    LookKit::Part(self, "Blade", eng::Primitives::Box(), LookKit::Solid(color), {0.f, -0.4f, 0.f}, {0.f, 0.f, 8.f},
                  {3.6f * size, 0.8f, 0.08f});
  } else if (look == "RopeSegment") {
    // Hangs down from its top, so a y scale shortens it from the bottom.
    LookKit::Part(self, "Rope", eng::Primitives::Cylinder(0.5f, 1.f, 8), LookKit::Solid(color), {0.f, -0.25f, 0.f}, {},
                  {0.12f, 0.5f, 0.12f});
  } else if (look == "SpinningBar") {
    LookKit::Part(self, "Hub", eng::Primitives::Cylinder(0.5f, 1.f, 16), LookKit::Solid(color * 0.6f), {0.f, 0.6f, 0.f}, {},
                  {0.8f, 1.2f, 0.8f});
    // Size only lengthens the bar; its thickness and the hub stay as they are.
    LookKit::Part(self, "Bar", eng::Primitives::Box(), LookKit::Solid(color), {0.f, 1.f, 0.f}, {}, {6.f * size, 0.3f, 0.3f});
  } else if (look == "Milestone") {
    Adopt(LookKit::MilestoneMarker(), t);
  } else if (look == "Scenery") {
    Scenery(self, color);
  } else if (!look.empty()) {
    eng::Log::Warning("KitLook: no look named '{}' on '{}'", look, self->name());
  }
}
