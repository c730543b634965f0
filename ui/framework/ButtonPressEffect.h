#pragma once
// Press feedback by colour: while the selectable it follows is pressed, every listed graphic
// takes its press colour; on release its normal colour.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/widgets/Selectable.h"
#include "ui/framework/ClickEffectImage.h"

class ButtonPressEffect : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
 public:
  eng::Ref<eng::Selectable> selectable;
  std::vector<ClickEffectImage> effectImages;

  // Stores the flag and paints every image with its normal (true) or press (false) colour.
  void SetInteractable(bool interactable);
  bool isInteractable() const { return isInteractable_; }
  // Authoring: one entry per graphic under this object, coloured like the selectable.
  void QuickSetup();

  void Awake() override;
  void OnPointerDown(eng::PointerEventData&) override;
  void OnPointerUp(eng::PointerEventData&) override;

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<ButtonPressEffect>& t) { ENG_FIELD_LIST(t, selectable, effectImages); }

 private:
  bool CanPaint() const;
  void Paint(bool pressed);
  bool isInteractable_ = true;
};
