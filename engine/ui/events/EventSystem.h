#pragma once
// The UI's input processing, one per World: in the input phase of every frame it brings
// the canvases up to date, casts the primary pointer into them and sends pointer events
// (down, up, click, enter, exit, begin drag, drag, end drag, drop, scroll) and selection
// events. A click is a press and a release on the same handler without a drag; moving
// further than pixelDragThreshold from the press starts a drag, which cancels the click
// and goes to the nearest drag handler above the pressed object (a scroll list under a
// button).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/EventHandlers.h"

namespace eng {

class Canvas;

// Marks a canvas (and those nested in it) as taking pointer rays.
class GraphicRaycaster : public Component {
 public:
  bool WantsUpdate() const override { return false; }
  // Graphics facing away from the camera take no rays.
  bool ignoreReversedGraphics = true;
  static void Fields(FieldTable<GraphicRaycaster>& t) { ENG_FIELD_LIST(t, ignoreReversedGraphics); }
};

class EventSystem : public WorldService {
 public:
  explicit EventSystem(World& world);
  ~EventSystem() override;
  // The current World's event system (made on first use); null without a World.
  static EventSystem* current();

  float pixelDragThreshold = 10.f;
  // Seconds between presses that count as a double click.
  float doubleClickTime = 0.3f;
  // False: the frame hook stops processing (tests drive Process by hand).
  bool sendNavigationEvents = true;

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* go);
  bool alreadySelecting() const { return selecting_; }

  // Every raycast target under the point that takes rays, topmost first.
  void RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& out);
  RaycastResult RaycastTop(const Vector2& screenPoint);
  // True when the primary pointer is over a raycast target.
  bool IsPointerOverGameObject() const;
  const PointerEventData& pointer() const { return pointer_; }

  // One frame's processing (the input-phase hook runs it).
  void Process();

 private:
  void ProcessPress(bool pressed, bool released, GameObject* currentOver);
  void ProcessMove(GameObject* currentOver);
  void ProcessDrag();
  void HandlePointerExitAndEnter(GameObject* newEnter);
  void DeselectIfSelectionChanged(GameObject* currentOver);

  World& world_;
  World::HookId hook_ = 0;
  PointerEventData pointer_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  bool wasHeld_ = false;
};

}  // namespace eng
