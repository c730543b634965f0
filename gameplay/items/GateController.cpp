/*
 * Drives swinging and sliding gates by one scheme: a request that IsOpen already satisfies is
 * ignored, otherwise Move kills the running tweens and starts the doors and the event timer. With
 * the default durations the doors stop after 1 second and IsOpen changes after 2.
 */
#include "gameplay/items/GateController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

void gate_detail::ShowTargetOnPortal(eng::Component& gate, eng::Ref<eng::MeshRenderer>& portal,
                                     const eng::AssetRef<eng::Sprite>& sprite) {
  // The renderer found is stored in the gate's own field, so the child is looked up only while
  // that is empty.
  if (!portal)
    if (eng::Transform* plane = gate.transform()->FindChild("Plane"))
      portal = eng::Ref<eng::MeshRenderer>(plane->gameObject()->GetComponent<eng::MeshRenderer>());
  if (!portal || sprite.empty()) return;
  std::shared_ptr<eng::Sprite> s = sprite.Get();
  if (!s || !s->texture()) return;
  if (std::shared_ptr<eng::Material> m = portal->material()) m->SetTexture("_CenterTex", std::make_shared<eng::Texture2D>(s->texture()));
}

// ---- swinging doors

void GateController::KillAll() {
  left_.Kill();
  right_.Kill();
  // The timer's callback holds the gate by reference, so it must be killed before the gate is
  // destroyed.
  timer_.Kill();
}

void GateController::Move(eng::Vector3 leftEuler, eng::Vector3 rightEuler, bool opening) {
  KillAll();
  if (leftDoor) left_ = eng::Tween::LocalRotate(leftDoor.Get(), leftEuler, openDuration).SetEase(easeType).SetLink(this);
  if (rightDoor)
    right_ = eng::Tween::LocalRotate(rightDoor.Get(), rightEuler, openDuration).SetEase(easeType).SetLink(this);
  // The timer runs even if a door is unset.
  timer_ = gate_detail::SettleAfterEvent(*this, opening);
}

void GateController::OpenGate() {
  if (IsOpen) return;
  // The doors turn opposite ways: by default the left to -90 degrees about y, the right to 90.
  Move(-openAngle * rotationAxis, openAngle * rotationAxis, true);
}

void GateController::CloseGate() {
  // While the gate is still opening IsOpen is false, so a close request is ignored until the timer
  // ends.
  if (!IsOpen) return;
  Move({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, false);
}

// ---- sliding doors

void VerticalGateController::Awake() {
  // The closed positions are read once and serve as the base for every move, so the doors must
  // stand closed here.
  if (topDoor) topClosed_ = topDoor->localPosition();
  if (bottomDoor) bottomClosed_ = bottomDoor->localPosition();
}

void VerticalGateController::KillAll() {
  top_.Kill();
  bottom_.Kill();
  timer_.Kill();
}

void VerticalGateController::Move(eng::Vector3 top, eng::Vector3 bottom, bool opening) {
  KillAll();
  if (topDoor) top_ = eng::Tween::LocalMove(topDoor.Get(), top, openDuration).SetEase(easeType).SetLink(topDoor.Get());
  if (bottomDoor)
    bottom_ = eng::Tween::LocalMove(bottomDoor.Get(), bottom, openDuration).SetEase(easeType).SetLink(bottomDoor.Get());
  timer_ = gate_detail::SettleAfterEvent(*this, opening);
}

void VerticalGateController::OpenGate() {
  if (IsOpen) return;
  Move(topClosed_ + eng::Vector3(0.f, topOpenDistance, 0.f), bottomClosed_ - eng::Vector3(0.f, bottomOpenDistance, 0.f), true);
}

void VerticalGateController::CloseGate() {
  if (!IsOpen) return;
  Move(topClosed_, bottomClosed_, false);
}
