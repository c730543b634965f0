#pragma once
// A slide switch showing the state of the button on its object (IButtonState): the knob
// moves between its off (0) and on (1) positions, the background takes the on or off colour
// and the status text reads the localised "ui_setting_on" or "ui_setting_off". Its click
// handler runs after the button's own, so it sees the new state.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/RectTransformStateHandle.h"
#include "ui/screens/settings/IButtonState.h"

class SlideButton : public eng::Component {
 public:
  eng::Ref<RectTransformStateHandle> _rectTransformStateHandle;
  eng::Ref<eng::Image> backgroundImage;
  eng::Ref<eng::Text> statusText;
  eng::Ref<eng::Button> button;
  eng::Color onColor{0.f, 1.f, 0.f, 1.f};
  eng::Color offColor{0.5f, 0.5f, 0.5f, 1.f};

  bool IsOn() const { return isOn_; }
  // `animate` is accepted for callers and has no effect: the knob moves at once.
  void SetState(bool state, bool animate);
  void UpdateVisuals();

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<SlideButton>& t) {
    ENG_FIELD_LIST(t, _rectTransformStateHandle, backgroundImage, statusText, button, onColor, offColor);
  }

 private:
  bool GetState() const;
  void OnToggle();
  IButtonState* buttonState_ = nullptr;
  eng::Ref<eng::Component> stateOwner_;  // the component behind buttonState_
  eng::Ref<eng::Button> subscribed_;
  eng::UIEvent<>::Handle clickHandle_ = 0;
  bool isOn_ = false;
};
