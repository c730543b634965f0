#pragma once
// Base of the state handles: a component that keeps numbered looks of one UI element (image,
// text, rect, transform or layout sizes) and switches the element to one of them, at once or
// with tweens. The numbers mean what the owning widget decides; they need not be contiguous.
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Ease.h"

class AnimationStateBase : public eng::Component {
 public:
  float duration = 0.7f;
  eng::Ease ease = eng::Ease::OutBack;
  int defaultIndex = 0;

  virtual void PlayState() { SetupState(defaultIndex); }
  virtual void PlayStateSmooth() { SetupStateSmooth(defaultIndex); }
  virtual void SetupState(int stateIndex) = 0;
  // Only the rect and transform handles tween; the others apply at once.
  virtual void SetupStateSmooth(int stateIndex) { SetupState(stateIndex); }

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<AnimationStateBase>& t) { ENG_FIELD_LIST(t, duration, ease, defaultIndex); }

 protected:
  // The first record in list order with that number; null when there is none.
  template <typename S>
  static S* FindState(std::vector<S>& list, int index) {
    for (S& s : list)
      if (s.Index == index) return &s;
    return nullptr;
  }
  // The number after the last record's (list order, not the highest), 0 for an empty list.
  template <typename S>
  static int NextIndex(const std::vector<S>& list) {
    return list.empty() ? 0 : list.back().Index + 1;
  }
};
