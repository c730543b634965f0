/*
 * Turns the primary pointer's state into UI events once a frame. Process refreshes the canvases,
 * casts the pointer to find the object under it, then runs press, move, drag and release handling
 * in that order, and ends with scroll and the selected object's update. These steps share one
 * PointerEventData, which carries the press, drag and hover targets from frame to frame and is
 * also what pointer handlers receive. Handlers may destroy objects, so targets are held as Ref and
 * read again after calls that run handlers.
 */
#include "engine/ui/events/EventSystem.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiCanvasSystem.h"

namespace eng {

EventSystem::EventSystem(World& world) : world_(world) {
  InputState::Current();  // the backend's hook runs before ours
  // The hook captures this, so the destructor has to remove it before the object goes away.
  hook_ = world_.AddFrameHook(FramePhase::Input, [this] {
    if (sendNavigationEvents) Process();
  });
}

EventSystem::~EventSystem() { world_.RemoveFrameHook(hook_); }

EventSystem* EventSystem::current() {
  World* w = World::CurrentOrNull();
  return w ? &w->Service<EventSystem>() : nullptr;
}

// Sends deselect to the old object, then select to the new one; null just clears the selection.
// During OnDeselect currentSelectedGameObject still returns the old object, during OnSelect the
// new one. A call made from inside either handler is ignored.
void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selecting_) return;  // a select handler selecting again would recurse
  if (go == selected_.Get()) return;
  selecting_ = true;
  BaseEventData e;
  if (GameObject* old = selected_.Get())
    ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(e); });
  selected_ = Ref<GameObject>(go);
  if (go) ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(e); });
  selecting_ = false;
}

namespace {

// Walks from the graphic up to the root canvas. The stop test comes last in the loop, so a
// raycaster on the root canvas's own object still counts.
bool HasRaycaster(const Canvas* batchCanvas, const Graphic* g) {
  // A raycaster on the graphic's canvas or any canvas above it.
  for (const GameObject* o = g->gameObject(); o; o = o->ParentObject()) {
    bool canvasHere = false;
    for (const auto& c : o->components()) {
      if (dynamic_cast<const GraphicRaycaster*>(c.get()) && c->isActiveAndEnabled()) return true;
      if (dynamic_cast<const Canvas*>(c.get())) canvasHere = true;
    }
    (void)canvasHere;
    if (o == batchCanvas->rootCanvas()->gameObject()) break;
  }
  return false;
}

}  // namespace

// Collects hits by walking the draw order backwards, batches and then graphics within each, so
// what is drawn last comes first and no sort is needed. The cheap flag tests run before the
// geometric ones, and the graphic's own Raycast has the last word.
void EventSystem::RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& out) {
  out.clear();
  UiCanvasSystem* sys = UiCanvasSystem::Current();
  if (!sys) return;
  const auto& order = sys->DrawOrder();
  for (auto b = order.rbegin(); b != order.rend(); ++b) {
    const Canvas* canvas = b->canvas;
    if (!canvas->isActiveAndEnabled()) continue;
    const Camera* cam = canvas->eventCamera();
    for (auto it = b->graphics.rbegin(); it != b->graphics.rend(); ++it) {
      Graphic* g = *it;
      if (!g->raycastTarget() || g->culled() || g->depth() < 0 || !g->isActiveAndEnabled()) continue;
      RectTransform* rt = g->rectTransform();
      if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, cam, g->raycastPadding)) continue;
      if (!HasRaycaster(canvas, g)) continue;
      // A canvas without an event camera skips both tests, as there is no viewpoint to compare
      // with.
      if (cam) {
        // Behind the camera, or facing away from it.
        const Vector3 toRect = rt->position() - cam->transform()->position();
        if (glm::dot(toRect, cam->transform()->forward()) <= 0.f) continue;
        // A rect that faces the camera has its forward along the camera's: unrotated the dot
        // product is 1 and it stays, turned half round it is -1 and it is skipped.
        if (glm::dot(rt->forward(), cam->transform()->forward()) < 0.f) continue;
      }
      if (!g->Raycast(screenPoint, cam)) continue;
      RaycastResult r;
      r.gameObject = Ref<GameObject>(g->gameObject());
      r.graphic = g;
      r.canvas = const_cast<Canvas*>(canvas);
      r.depth = g->depth();
      r.sortingLayer = canvas->sortingLayerValue();
      r.sortingOrder = canvas->sortingOrder();
      r.screenPosition = screenPoint;
      RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, screenPoint, cam, r.worldPosition);
      out.push_back(r);
    }
  }
}

RaycastResult EventSystem::RaycastTop(const Vector2& screenPoint) {
  std::vector<RaycastResult> hits;
  RaycastAll(screenPoint, hits);
  // With no hit the default result has a null object, so isValid() is false.
  return hits.empty() ? RaycastResult{} : hits.front();
}

// Answers from the raycast stored by the last Process, which is an empty result in a frame without
// press, hold, release or scroll.
bool EventSystem::IsPointerOverGameObject() const { return pointer_.pointerCurrentRaycast.isValid(); }

// Moving from B in Panel > A > B to C in Panel > C exits B, then A, and enters C; Panel hears
// nothing. A null target exits everything. If the old target has been destroyed, the remaining
// hovered objects are exited and the whole new chain is entered.
void EventSystem::HandlePointerExitAndEnter(GameObject* newEnter) {
  // Exit everything hovered that is not an ancestor of (or) the new target; enter the rest.
  if (!newEnter || !pointer_.pointerEnter.Get()) {
    // A copy, because handlers receive pointer_ itself and could change the list during the loop.
    auto hovered = pointer_.hovered;
    for (auto& h : hovered)
      if (GameObject* g = h.Get())
        ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(pointer_); });
    pointer_.hovered.clear();
    if (!newEnter) {
      pointer_.pointerEnter = nullptr;
      return;
    }
  }
  if (pointer_.pointerEnter.Get() == newEnter) return;
  // The common ancestor stays entered.
  GameObject* common = nullptr;
  // Finds the nearest object that is in both parent chains; it stays null when the two share no
  // ancestor, and then both chains are walked to their roots.
  for (GameObject* a = pointer_.pointerEnter.Get(); a && !common; a = a->ParentObject())
    for (GameObject* b = newEnter; b; b = b->ParentObject())
      if (a == b) {
        common = a;
        break;
      }
  for (GameObject* t = pointer_.pointerEnter.Get(); t && t != common; t = t->ParentObject()) {
    // The exit handler may destroy t, and then its parent can no longer be followed.
    Ref<GameObject> alive(t);
    ExecuteEvents::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(pointer_); });
    pointer_.hovered.erase(std::remove_if(pointer_.hovered.begin(), pointer_.hovered.end(),
                                          [&](const Ref<GameObject>& r) { return r.Get() == t || !r.Get(); }),
                           pointer_.hovered.end());
    if (!alive) break;
  }
  pointer_.pointerEnter = Ref<GameObject>(newEnter);
  // Gathered before any enter handler runs, since a handler may destroy or reparent objects in the
  // chain.
  std::vector<Ref<GameObject>> chain;
  for (GameObject* t = newEnter; t && t != common; t = t->ParentObject()) chain.emplace_back(t);
  for (auto& r : chain) {
    GameObject* t = r.Get();
    if (!t) continue;
    ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(pointer_); });
    pointer_.hovered.push_back(r);
  }
}

// Clears the selection when the press lands outside the selected object, empty space included. It
// does not select the new handler.
void EventSystem::DeselectIfSelectionChanged(GameObject* currentOver) {
  GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOver);
  if (handler != selected_.Get()) SetSelectedGameObject(nullptr);
}

void EventSystem::ProcessPress(bool pressed, bool released, GameObject* currentOver) {
  PointerEventData& e = pointer_;
  if (pressed) {
    e.eligibleForClick = true;
    // A new touch can land far from the last position; a zero delta keeps ProcessDrag idle in the
    // press frame.
    e.delta = Vector2(0.f);
    e.dragging = false;
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    e.pressEventCamera = e.pointerCurrentRaycast.canvas ? e.pointerCurrentRaycast.canvas->eventCamera() : nullptr;
    // The deselect, exit, enter and down handlers below may destroy the object, so it is read
    // through the Ref each time.
    Ref<GameObject> over(currentOver);
    DeselectIfSelectionChanged(currentOver);
    if (e.pointerEnter.Get() != over.Get()) HandlePointerExitAndEnter(over.Get());
    GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get());
    // An object that takes clicks but not downs still becomes the pressed object, so click
    // counting works for it.
    if (!newPressed) newPressed = newClick;
    const double now = world_.time().unscaledTime;
    if (newPressed && newPressed == e.lastPress.Get()) {
      // With doubleClickTime 0.3, presses at 1.0 and 1.2 s count 1 and 2; a third at 1.6 s is 0.4
      // s later and counts 1 again. Unscaled time keeps this independent of game speed.
      e.clickCount = now - e.clickTime < doubleClickTime ? e.clickCount + 1 : 1;
    } else {
      e.clickCount = 1;
    }
    e.pointerPress = Ref<GameObject>(newPressed);
    e.rawPointerPress = over;
    e.pointerClick = Ref<GameObject>(newClick);
    e.clickTime = now;
    e.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over.Get()));
    // Runs after useDragThreshold was set to true, so a handler can clear it here to make the drag
    // start on the first movement.
    if (GameObject* d = e.pointerDrag.Get())
      ExecuteEvents::Execute<IInitializePotentialDragHandler>(
          d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
  }
  if (released) {
    if (GameObject* p = e.pointerPress.Get())
      ExecuteEvents::Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // The click needs the same handler under the release as under the press; the up event above
    // goes to the pressed object wherever the pointer is.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOver);
    if (GameObject* c = e.pointerClick.Get(); c && c == clickHandler && e.eligibleForClick)
      ExecuteEvents::Execute<IPointerClickHandler>(c, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    // Drop precedes end drag and the clearing of pointerDrag, so the receiver can still read what
    // was dragged.
    if (e.pointerDrag.Get() && e.dragging)
      ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOver, [&](IDropHandler& h) { h.OnDrop(e); });
    // Kept for the next press's click count; it is null if a drag took the press over.
    e.lastPress = e.pointerPress;
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerClick = nullptr;
    if (GameObject* d = e.pointerDrag.Get(); d && e.dragging)
      ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.dragging = false;
    e.pointerDrag = nullptr;
    // A touch leaves when the finger lifts.
    HandlePointerExitAndEnter(nullptr);
  }
}

void EventSystem::ProcessMove(GameObject* currentOver) {
  // Touch screens: enter and exit only while pressed (a finger does not hover).
  if (!Input::GetMouseButton(0)) return;
  if (pointer_.pointerEnter.Get() != currentOver) HandlePointerExitAndEnter(currentOver);
}

void EventSystem::ProcessDrag() {
  PointerEventData& e = pointer_;
  GameObject* drag = e.pointerDrag.Get();
  if (!drag || !e.IsPointerMoving()) return;
  if (!e.dragging) {
    const Vector2 d = e.position - e.pressPosition;
    // Measured from the press, so slow movement adds up. With a threshold of 10, an offset of (6,
    // 8) gives 100 >= 100 and starts the drag; (6, 7) gives 85 and does not.
    if (!e.useDragThreshold || glm::dot(d, d) >= pixelDragThreshold * pixelDragThreshold) {
      Ref<GameObject> alive(drag);
      ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
      e.dragging = true;
      // A drag is never also a click, even on an object that takes both.
      e.eligibleForClick = false;
      drag = alive.Get();
    }
  }
  if (!e.dragging || !drag) return;
  // The drag takes the press: the pressed object hears its release now and no click.
  if (GameObject* p = e.pointerPress.Get(); p != drag) {
    if (p) ExecuteEvents::Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
  }
  // Read again because the up handler may have destroyed the drag target.
  if (GameObject* d = e.pointerDrag.Get())
    ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Process() {
  // Brings the canvases up to date first, so the raycast works on the current draw order.
  if (auto* sys = UiCanvasSystem::Current()) sys->Update();
  const PrimaryPointer p = Input::primaryPointer();
  PointerEventData& e = pointer_;
  e.Reset();
  // Must precede the next line, which overwrites the previous position.
  e.delta = p.position - e.position;
  e.position = p.position;
  e.scrollDelta = Input::mouseScrollDelta();
  // Without a press in progress there is nothing to cast for a touch screen, except a scroll.
  const bool active = p.down || p.held || p.up || e.scrollDelta != Vector2(0.f);
  GameObject* over = nullptr;
  if (active) {
    e.pointerCurrentRaycast = RaycastTop(e.position);
    over = e.pointerCurrentRaycast.gameObject.Get();
  } else {
    e.pointerCurrentRaycast = RaycastResult{};
  }
  Ref<GameObject> overRef(over);
  ProcessPress(p.down, false, over);
  if (!p.up) {
    ProcessMove(overRef.Get());
    ProcessDrag();
  } else {
    // Movement in the release frame still reaches the drag before it ends.
    ProcessDrag();
    ProcessPress(false, true, overRef.Get());
  }
  if (e.scrollDelta != Vector2(0.f))
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(overRef.Get(), [&](IScrollHandler& h) { h.OnScroll(e); });
  // Read after the pointer events, so an object selected in this frame gets its update in the same
  // frame.
  if (GameObject* s = selected_.Get()) {
    BaseEventData be;
    ExecuteEvents::Execute<IUpdateSelectedHandler>(s, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(be); });
  }
  wasHeld_ = p.held;
}

}  // namespace eng
