#pragma once
// Base of every clickable button inside a screen: subclasses implement OnButtonClicked, which
// runs on every click of the platform button on the same object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/widgets/Button.h"

class ButtonBase : public eng::Component {
 public:
  eng::Ref<eng::Button> button;

  // Load-time default: the button on this object when none is set.
  void OnValidate() override;
  // Subscribes the click. A subclass that overrides it calls the base first.
  void Awake() override;
  void OnDestroy() override;

  virtual void OnButtonClicked() = 0;

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<ButtonBase>& t) { ENG_FIELD_LIST(t, button); }

 private:
  eng::Ref<eng::Button> subscribed_;
  eng::UIEvent<>::Handle clickHandle_ = 0;
};
