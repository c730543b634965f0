#pragma once
// An on/off selectable. In a group, at most one toggle is on; a group that does not allow
// switching off keeps one on. SetIsOnWithoutNotify changes the state without running the
// value-changed listeners (screens restoring saved choices).
#include <vector>

#include "engine/reflect/FieldTable.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/events/UIEvent.h"

namespace eng {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  enum class ToggleTransition { None, Fade };
  ENG_ENUM_TABLE_MEMBER(ToggleTransition, None, Fade)

  ToggleTransition toggleTransition = ToggleTransition::Fade;
  Ref<Graphic> graphic;  // the check mark, faded in when on
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Fields(FieldTable<Toggle>& t);

 private:
  void Set(bool on, bool notify);
  void PlayEffect(bool instant);
  void InternalToggle();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
 public:
  bool WantsUpdate() const override { return false; }
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // `on` was switched on: every other toggle goes off (with or without notification).
  void NotifyToggleOn(Toggle* on, bool sendCallback = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // One on when switching off is not allowed; never more than one.
  void EnsureValidState();

  void Start() override { EnsureValidState(); }
  void OnEnable() override { EnsureValidState(); }
  static void Fields(FieldTable<ToggleGroup>& t) { ENG_FIELD_LIST(t, allowSwitchOff); }

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng
