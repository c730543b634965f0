#pragma once
// Pointer and selection events and the handler interfaces components implement to get
// them. The event system sends each event to the first object, from the one under the
// pointer up through its parents, that has an enabled component with the handler.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace eng {

class Camera;
class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
  Ref<GameObject> gameObject;
  Graphic* graphic = nullptr;  // valid in the frame of the raycast
  Canvas* canvas = nullptr;    // its sorting canvas
  int depth = -1;              // draw order; higher is on top
  int sortingLayer = 0;
  int sortingOrder = 0;
  Vector2 screenPosition{0.f};
  Vector3 worldPosition{0.f};
  bool isValid() const { return gameObject.Get() != nullptr; }
};

class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }
  Ref<GameObject> selectedObject;

 private:
  bool used_ = false;
};

enum class PointerButton { Left, Right, Middle };

class PointerEventData : public BaseEventData {
 public:
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  Vector2 position{0.f};
  Vector2 delta{0.f};
  Vector2 pressPosition{0.f};
  Vector2 scrollDelta{0.f};
  int clickCount = 0;
  double clickTime = 0.0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  Ref<GameObject> pointerEnter;     // under the pointer (the handler found for enter)
  Ref<GameObject> pointerPress;     // took the down (or would take the click)
  Ref<GameObject> rawPointerPress;  // the object hit at the press
  Ref<GameObject> pointerClick;     // would take the click
  Ref<GameObject> pointerDrag;      // takes the drag
  Ref<GameObject> lastPress;
  std::vector<Ref<GameObject>> hovered;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  const Camera* pressEventCamera = nullptr;
  const Camera* enterEventCamera = nullptr;
  bool IsPointerMoving() const { return delta.x != 0.f || delta.y != 0.f; }
};

class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDeselect(BaseEventData& e) = 0;
};
// Every frame to the selected object (an input field reads keys here).
class IUpdateSelectedHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnUpdateSelected(BaseEventData& e) = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSubmit(BaseEventData& e) = 0;
};
class ICancelHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnCancel(BaseEventData& e) = 0;
};

}  // namespace eng
