#pragma once
// A selectable that runs its onClick listeners when clicked (press and release on it
// without a drag) or submitted, while interactable.
#include "engine/reflect/ConfiguredEvent.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/events/UIEvent.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  // Listeners added by code, and calls configured in the scene or template ("onClick"),
  // which run first.
  UIEvent<> onClick;
  ConfiguredEvent<> onClickCalls;

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  // Clicks from code (tests, tutorials), subject to interactability like a tap.
  void Press();

  static void Fields(FieldTable<Button>& t) {
    t.Base<Selectable>();
    t.Field("onClick", &Button::onClickCalls);
  }
};

}  // namespace eng
