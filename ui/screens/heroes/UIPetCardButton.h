#pragma once
// The extra slot's badge on the pet panel: shown exactly while the bought extra slot runs, and a
// tap opens its offer popup (which then tells the time left). Judged again when the slot's
// countdown ends and when a slot is bought.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/widgets/Button.h"

class UIPetCardButton : public eng::Component {
 public:
  eng::Ref<eng::Button> _button;  // on the badge's own object

  static void Fields(eng::FieldTable<UIPetCardButton>& t) { ENG_FIELD_LIST(t, _button); }
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;

  void Refresh();

 private:
  void OnClick();
  eng::UIEvent<>::Handle clickHandle_ = 0;
};
