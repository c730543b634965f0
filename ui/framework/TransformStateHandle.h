#pragma once
// Transform looks in world space: position, rotation and local scale. A smooth change is one
// sequence of three joined tweens on game time.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "ui/framework/AnimationStateBase.h"

struct TransformStateData {
  int Index = 0;
  eng::Vector3 position{0.f};
  eng::Quaternion rotation{1.f, 0.f, 0.f, 0.f};
  eng::Vector3 localScale{1.f};
  ENG_FIELDS(TransformStateData, Index, position, rotation, localScale)
};

class TransformStateHandle : public AnimationStateBase {
 public:
  eng::Ref<eng::Transform> transformComponent;
  std::vector<TransformStateData> stateDatas;

  void SetupState(int stateIndex) override;
  void SetupStateSmooth(int stateIndex) override;
  bool IsAnimating() const { return motionHandle_.IsActive(); }

  // Authoring: one state 0 from the transform; SaveCurrentState appends the next number.
  void Reset();
  void SaveCurrentState();

  void OnValidate() override;
  void OnDestroy() override { motionHandle_.Kill(); }
  static void Fields(eng::FieldTable<TransformStateHandle>& t) {
    t.Base<AnimationStateBase>();
    ENG_FIELD_LIST(t, transformComponent, stateDatas);
  }

 private:
  TransformStateData Capture(int index) const;
  eng::Sequence motionHandle_;
};
