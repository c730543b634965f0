#pragma once
// Decorative gates that open and shut when scene events ask: a pair of doors that swing
// (GateController) or slide up and down (VerticalGateController). IsOpen changes only when
// the gate's event timer completes, so asking again while it moves restarts the timer.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/ConfiguredEvent.h"
#include "engine/reflect/FieldTable.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/sprite/Sprite.h"

namespace gate_detail {
// The portal shows the target sprite's texture as its swirl centre; the renderer defaults to
// the child named "Plane".
void ShowTargetOnPortal(eng::Component& gate, eng::Ref<eng::MeshRenderer>& portal, const eng::AssetRef<eng::Sprite>& sprite);

// The gate's event timer: IsOpen and the matching completion event change only when it ends.
template <typename Gate>
eng::Tween SettleAfterEvent(Gate& gate, bool opening) {
  return eng::Tween::Timer(&gate, gate.eventDuration).OnComplete([&gate, opening] {
    gate.IsOpen = opening;
    if (opening)
      gate.OnOpenComplete.Invoke();
    else
      gate.OnCloseComplete.Invoke();
  });
}

template <typename Gate>
void Toggle(Gate& gate) {
  if (gate.IsOpen)
    gate.CloseGate();
  else
    gate.OpenGate();
}
}  // namespace gate_detail

class GateController : public eng::Component {
 public:
  eng::Ref<eng::Transform> leftDoor;
  eng::Ref<eng::Transform> rightDoor;
  eng::Ref<eng::MeshRenderer> portalRenderer;
  eng::AssetRef<eng::Sprite> targetSprite;
  float openAngle = 90.f;
  float openDuration = 1.f;
  eng::Ease easeType = eng::Ease::OutBack;
  eng::Vector3 rotationAxis{0.f, 1.f, 0.f};
  float eventDuration = 2.f;
  eng::ConfiguredEvent<> OnOpenComplete;
  eng::ConfiguredEvent<> OnCloseComplete;
  bool IsOpen = false;

  static void Fields(eng::FieldTable<GateController>& t) {
    ENG_FIELD_LIST(t, leftDoor, rightDoor, portalRenderer, targetSprite, openAngle, openDuration, easeType, rotationAxis,
                   eventDuration, OnOpenComplete, OnCloseComplete);
  }

  void Start() override { gate_detail::ShowTargetOnPortal(*this, portalRenderer, targetSprite); }
  void OnDestroy() override { KillAll(); }
  bool WantsUpdate() const override { return false; }

  void OpenGate();
  void CloseGate();
  void ToggleGate() { gate_detail::Toggle(*this); }

 private:
  void Move(eng::Vector3 leftEuler, eng::Vector3 rightEuler, bool opening);
  void KillAll();
  eng::Tween left_, right_, timer_;
};

class VerticalGateController : public eng::Component {
 public:
  eng::Ref<eng::Transform> topDoor;
  eng::Ref<eng::Transform> bottomDoor;
  eng::Ref<eng::MeshRenderer> portalRenderer;
  eng::AssetRef<eng::Sprite> targetSprite;
  float topOpenDistance = 3.f;
  float bottomOpenDistance = 3.f;
  float openDuration = 1.f;
  eng::Ease easeType = eng::Ease::InSine;
  float eventDuration = 2.f;
  eng::ConfiguredEvent<> OnOpenComplete;
  eng::ConfiguredEvent<> OnCloseComplete;
  bool IsOpen = false;

  static void Fields(eng::FieldTable<VerticalGateController>& t) {
    ENG_FIELD_LIST(t, topDoor, bottomDoor, portalRenderer, targetSprite, topOpenDistance, bottomOpenDistance,
                   openDuration, easeType, eventDuration, OnOpenComplete, OnCloseComplete);
  }

  void Awake() override;
  void Start() override { gate_detail::ShowTargetOnPortal(*this, portalRenderer, targetSprite); }
  void OnDestroy() override { KillAll(); }
  bool WantsUpdate() const override { return false; }

  void OpenGate();
  void CloseGate();
  void ToggleGate() { gate_detail::Toggle(*this); }

 private:
  void Move(eng::Vector3 top, eng::Vector3 bottom, bool opening);
  void KillAll();
  eng::Vector3 topClosed_{}, bottomClosed_{};
  eng::Tween top_, bottom_, timer_;
};
