/*
 * Ties a name string to each UI component type, one registry call per type, all in a single
 * function that keeps no state of its own. The strings match the C++ class names but are separate
 * text: renaming a class leaves its string as it was, and changing a string changes the name that
 * files must use.
 */
#include "engine/ui/UiTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Toggle.h"

namespace eng {

void UiTypes::Register() {
  // RectTransform is the one type here that goes through RegisterTransform; the rest are
  // registered as ordinary components.
  RegisterTransform<RectTransform>("RectTransform");
  RegisterComponent<Canvas>("Canvas");
  RegisterComponent<CanvasGroup>("CanvasGroup");
  RegisterComponent<CanvasScaler>("CanvasScaler");
  RegisterComponent<RectMask2D>("RectMask2D");
  RegisterComponent<Mask>("Mask");
  RegisterComponent<Graphic>("Graphic");
  RegisterComponent<Image>("Image");
  RegisterComponent<Text>("Text");
  // Declared in the event system's header. RaycastAll drops a graphic with no enabled raycaster on
  // it or above it within its root canvas, so a canvas built from a file needs this name to
  // receive pointer input.
  RegisterComponent<GraphicRaycaster>("GraphicRaycaster");
  RegisterComponent<LayoutElement>("LayoutElement");
  RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
  RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
  RegisterComponent<ContentSizeFitter>("ContentSizeFitter");
  RegisterComponent<Selectable>("Selectable");
  RegisterComponent<Button>("Button");
  RegisterComponent<Toggle>("Toggle");
  RegisterComponent<ToggleGroup>("ToggleGroup");
  RegisterComponent<Slider>("Slider");
  RegisterComponent<ScrollRect>("ScrollRect");
  RegisterComponent<InputField>("InputField");
  RegisterComponent<Dropdown>("Dropdown");
  RegisterComponent<EventTrigger>("EventTrigger");
}

}  // namespace eng
