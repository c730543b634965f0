#pragma once
// A road item that sways across the road: x swings from `leftOffset` to the left to
// `rightOffset` to the right. The road item sets both from its own offsets.
#include "gameplay/components/BaseComponent.h"
#include "gameplay/components/IOscillator.h"

class OscillatorComponent : public BaseComponent, public virtual IOscillator {
 public:
  float leftOffset = 2.f;
  float rightOffset = 5.f;

  static void Fields(eng::FieldTable<OscillatorComponent>& t) {
    t.Base<BaseComponent>();
    ENG_FIELD_LIST(t, leftOffset, rightOffset);
  }

  float LeftOffset() const override { return leftOffset; }
  float RightOffset() const override { return rightOffset; }
  void Setup(float leftOffs, float rightOffs) override {
    leftOffset = leftOffs;
    rightOffset = rightOffs;
  }
};
