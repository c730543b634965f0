/*
 * Lays out one sample of many LookKit pieces in a fixed scene for viewing. Register ties Build to
 * the scene name, so nothing is made until that scene is built. Build sets up the camera, then
 * places the pieces in rows that run away from it along z.
 */
#include "tools/gallery/RenderGallery.h"

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "gameplay/looks/LookKit.h"

using namespace eng;

namespace {
// Overwrites the root's position and whole rotation, so anything a LookKit function set there is
// lost. Returns the same object so calls can be nested, as the reward label at the end does.
GameObject* Place(GameObject* go, const Vector3& at, float yaw = 0.f) {
  go->transform()->SetPosition(at);
  go->transform()->SetEulerAngles({0.f, yaw, 0.f});
  return go;
}
}  // namespace

void RenderGallery::Register() {
  SceneManager::RegisterScene("render_gallery", [](Scene&) { Build(); });
}

void RenderGallery::Build() {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  Camera* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 55.f;
  cam->farClipPlane = 400.f;
  cam->backgroundColor = Color(0.55f, 0.75f, 0.95f);
  camGo->transform()->SetPosition({0.f, 14.f, -14.f});
  // From 14 up and 14 behind the origin, aiming at z 14 tilts the view down by about 27 degrees
  // (14 down over 28 forward).
  camGo->transform()->LookAt(Vector3(0.f, 0.f, 14.f));

  Place(LookKit::Road(14.f, 350.f), {0, 0, -10});
  // Both belts are placed at the same point; what tells them apart is the argument, -8.5 or 8.5,
  // not the position.
  Place(LookKit::ConveyorBelt(-8.5f, 350.f), {0, 0, -10});
  Place(LookKit::ConveyorBelt(8.5f, 350.f), {0, 0, -10});
  Place(LookKit::Wheel(8), {0, 0, 0});
  Place(LookKit::CrowdUnit(Color(0.2f, 0.5f, 1.f), false), {-3, 0, 3});
  Place(LookKit::CrowdUnit(Color(0.2f, 0.5f, 1.f), false), {-2, 0, 4});
  Place(LookKit::CrowdUnit(Color(0.9f, 0.7f, 0.1f), true), {3, 0, 3.5f});
  Place(LookKit::SpeedBoard(), {0, 0, 7});
  Place(LookKit::StatGate(true, 25), {-3.5f, 0, 11});
  Place(LookKit::StatGate(false, -10), {3.5f, 0, 11});
  Place(LookKit::Coin(), {-1.5f, 0, 8});
  Place(LookKit::Gem(), {0, 0, 8.5f});
  Place(LookKit::Key(), {1.5f, 0, 8});
  Place(LookKit::SpikeTrap(), {-4, 0, 15});
  Place(LookKit::Saw(), {4, 0, 15});
  // The half turn points the piece's own +z back towards the camera, which looks along +z. The
  // enemy below is turned the same way; the other pieces keep the default yaw of 0.
  Place(LookKit::CapacityFactory(), {-4.5f, 0, 21}, 180.f);
  Place(LookKit::BrickPillar(6), {4.5f, 0, 20});
  Place(LookKit::Enemy(), {0, 0, 18}, 180.f);
  Place(LookKit::Tower(Color(0.9f, 0.8f, 0.2f), 5.f, 1500), {-4, 0, 28});
  Place(LookKit::Tower(Color(0.85f, 0.25f, 0.25f), 6.f, 800), {4, 0, 28});
  Place(LookKit::EraGate(), {0, 0, 34});
  Place(LookKit::MilestoneMarker(), {-6.5f, 0, 26});
  Place(LookKit::HitBurst(), {0, 1.5f, 5});
  Place(LookKit::DamageNumber(120), {-2.f, 3.f, 6});
  // A reward count with its currency's sprite inline, over the gem.
  LookKit::Label(Place(GameObject::Create("GemReward"), {0, 1.6f, 8.5f}), "Count", "<sprite name=gem> 50", Color::white(),
                 8.f, {0, 0, 0}, true);
}
