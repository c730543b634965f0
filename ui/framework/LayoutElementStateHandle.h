#pragma once
// Layout-size looks: the seven values of a layout element.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "ui/framework/AnimationStateBase.h"

struct LayoutElementStateData {
  int Index = 0;
  float minWidth = 0.f, minHeight = 0.f;
  float preferredWidth = -1.f, preferredHeight = -1.f;
  float flexibleWidth = 1.f, flexibleHeight = 1.f;
  int layoutPriority = 0;
  ENG_FIELDS(LayoutElementStateData, Index, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth,
             flexibleHeight, layoutPriority)
};

class LayoutElementStateHandle : public AnimationStateBase {
 public:
  eng::Ref<eng::LayoutElement> layoutElement;
  std::vector<LayoutElementStateData> stateDatas;

  void SetupState(int stateIndex) override;
  // Authoring: one state 0 from the element (the layout defaults without one).
  void Reset();
  // Authoring: appends the element's current values as the next number.
  void SaveCurrentState();

  static void Fields(eng::FieldTable<LayoutElementStateHandle>& t) {
    t.Base<AnimationStateBase>();
    ENG_FIELD_LIST(t, layoutElement, stateDatas);
  }

 private:
  eng::LayoutElement* Element();
  static LayoutElementStateData Capture(const eng::LayoutElement& e, int index);
};
