#pragma once
// A looping scale pulse that draws attention to a badge or button. Stopping it (or starting
// it again) puts back the scale it captured at its start, so pulses never add up.
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/ConfiguredEvent.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

class NotifyScaleAnim : public eng::Component {
 public:
  float scaleValue = 1.2f;
  float duration = 0.5f;
  int loopCount = -1;  // -1: for ever
  bool ActiveOnStart = false;
  // Raised by the callers right after they start or stop the pulse.
  eng::ConfiguredEvent<> OnStartAnim;
  eng::ConfiguredEvent<> OnEndAnim;

  void StartScaleAnim();
  void StopScaleAnim();
  // Starts or stops the pulse and raises the matching event, so a badge whose mark the
  // events show and hide is seen exactly while it pulses.
  void SetPulsing(bool on);
  bool IsPlaying() const;

  void OnEnable() override;
  void OnDisable() override { StopScaleAnim(); }
  void OnDestroy() override { StopScaleAnim(); }

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<NotifyScaleAnim>& t) {
    ENG_FIELD_LIST(t, scaleValue, duration, loopCount, ActiveOnStart, OnStartAnim, OnEndAnim);
  }

 private:
  struct Motion {
    eng::Tween tween;
    eng::Vector3 captured;
  };
  std::vector<Motion> motionHandles_;
};
