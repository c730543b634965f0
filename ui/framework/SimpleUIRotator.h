#pragma once
// Spins an element about z at `rotationSpeed` degrees a second; a stop keeps the angle.
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/IUIAnimation.h"

class SimpleUIRotator : public IUIAnimation {
 public:
  eng::Ref<eng::RectTransform> targetUI;  // this object's rectangle when empty
  float rotationSpeed = 90.f;
  bool rotateOnStart = true;

  void Play() override { isRotating_ = true; }
  void Stop() override { isRotating_ = false; }
  void StartRotation() { Play(); }
  void StopRotation() { Stop(); }
  bool IsPlaying() const { return isRotating_; }

  void Start() override;
  void Update() override;

  static void Fields(eng::FieldTable<SimpleUIRotator>& t) { ENG_FIELD_LIST(t, targetUI, rotationSpeed, rotateOnStart); }

 private:
  bool isRotating_ = false;
};
