/*
 * Turns gesture calls into ScriptedInput entries for the current World's null backend, and
 * resolves node paths to screen points. The gestures share one route: Make sets the kind, the
 * caller fills the fields that kind uses, and Queue stamps the frame and enqueues. A path is
 * stored unresolved; the backend calls ScreenPointOf when the event fires, and TakesPointer while
 * an event waits for its node. When another backend is in use the gestures have no effect.
 */
#include "engine/input/InputSimulator.h"

#include "engine/core/GameObject.h"
#include "engine/devgui/DevGui.h"
#include "engine/input/InputState.h"
#include "engine/input/NullInputBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiCanvasSystem.h"
#include "engine/ui/events/EventSystem.h"

namespace eng {

NullInputBackend* InputSimulator::Backend() {
  InputState* s = InputState::Current();
  // The cast gives null for a backend of another type as well as for no backend.
  return s ? dynamic_cast<NullInputBackend*>(s->backend()) : nullptr;
}

namespace {
// The node a script path names and the screen point of its centre; null with the reason for a
// path that names no active rect node (developer-overlay items are not nodes: see ScreenPointOf).
GameObject* NodeAndPoint(const std::string& path, Vector2& out, std::string& error) {
  GameObject* go = GameObject::Find(path);
  if (!go) {
    error = "no active node at '" + path + "'";
    return nullptr;
  }
  // A node with a plain transform has no rect and so no centre to aim at.
  auto* rt = dynamic_cast<RectTransform*>(go->transform());
  if (!rt) {
    error = "'" + path + "' has no rect";
    return nullptr;
  }
  // Positions must be those of this frame's layout.
  if (auto* sys = UiCanvasSystem::Current()) sys->Update();
  Canvas* canvas = Canvas::Of(go);
  const Camera* cam = canvas ? canvas->eventCamera() : nullptr;
  const Rect r = rt->rect();
  // The centre is in the node's local space, so it is carried to world space before the projection
  // to the screen.
  out = RectTransformUtility::WorldToScreenPoint(cam, rt->TransformPoint(Vector3(r.center(), 0.f)));
  return go;
}

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool IsDevGuiPath(const std::string& path) { return path.rfind(DevGui::kPathPrefix, 0) == 0; }
}  // namespace

bool InputSimulator::ScreenPointOf(const std::string& path, Vector2& out, std::string& error) {
  // "DevGui/<window>/<label>": an item the developer overlay drew in its last frame.
  if (IsDevGuiPath(path)) {
    const DevGui* gui = DevGui::Existing();
    if (!gui) {
      error = "no developer overlay for '" + path + "'";
      return false;
    }
    return gui->ScreenPointOf(path.substr(std::char_traits<char>::length(DevGui::kPathPrefix)), out, error);
  }
  return NodeAndPoint(path, out, error) != nullptr;
}

bool InputSimulator::TakesPointer(const std::string& path) {
  Vector2 at;
  std::string error;
  // Overlay items are not nodes, so the raycast below cannot find them; having a screen point is
  // the test instead.
  if (IsDevGuiPath(path)) return ScreenPointOf(path, at, error);
  GameObject* go = NodeAndPoint(path, at, error);
  EventSystem* events = EventSystem::current();
  if (!go || !events) return false;
  const RaycastResult top = events->RaycastTop(at);
  const GameObject* hit = top.gameObject.Get();
  // The top hit is often a child, such as the label on a button, so ancestry is tested rather than
  // equality. An unrelated node lying over the centre gives false.
  return hit != nullptr && hit->transform()->IsChildOf(go->transform());
}

namespace {
// An event queued during frame 10 is due from frame 11. A non-null backend implies a current
// World, so World::Current() may be called here.
void Queue(ScriptedInput e) {
  if (NullInputBackend* b = InputSimulator::Backend()) {
    e.after = 0;
    e.frame = World::Current().time().frameCount + 1;
    b->Enqueue(std::move(e));
  }
}
ScriptedInput Make(ScriptedInput::Kind k) {
  ScriptedInput e;
  e.kind = k;
  return e;
}
}  // namespace

void InputSimulator::Tap(const std::string& path) {
  auto e = Make(ScriptedInput::Kind::Tap);
  e.path = path;
  Queue(std::move(e));
}
void InputSimulator::TapAt(const Vector2& point) {
  auto e = Make(ScriptedInput::Kind::Tap);
  e.point = point;
  Queue(std::move(e));
}
void InputSimulator::Drag(const std::string& path, const Vector2& delta, int frames) {
  auto e = Make(ScriptedInput::Kind::Drag);
  e.path = path;
  e.delta = delta;
  // A drag needs at least one move step: with 0, Expand would schedule none, and a negative count
  // would date the release before the press.
  e.frames = frames < 1 ? 1 : frames;
  Queue(std::move(e));
}
void InputSimulator::DragFrom(const Vector2& point, const Vector2& delta, int frames) {
  auto e = Make(ScriptedInput::Kind::Drag);
  e.point = point;
  e.delta = delta;
  e.frames = frames < 1 ? 1 : frames;
  Queue(std::move(e));
}
// Queues no release, so button 0 stays held across frames until something releases it.
void InputSimulator::Down(const Vector2& point) {
  auto e = Make(ScriptedInput::Kind::Down);
  e.point = point;
  Queue(std::move(e));
}
void InputSimulator::Move(const Vector2& point) {
  auto e = Make(ScriptedInput::Kind::Move);
  e.point = point;
  Queue(std::move(e));
}
void InputSimulator::Up(const Vector2& point) {
  auto e = Make(ScriptedInput::Kind::Up);
  e.point = point;
  Queue(std::move(e));
}
void InputSimulator::Type(const std::string& utf8) {
  auto e = Make(ScriptedInput::Kind::Text);
  e.text = utf8;
  Queue(std::move(e));
}
// One call gives both the press and the release, which Expand schedules one frame apart.
void InputSimulator::PressKey(KeyCode key) {
  auto e = Make(ScriptedInput::Kind::Key);
  e.key = key;
  Queue(std::move(e));
}
void InputSimulator::Scroll(const Vector2& delta) {
  auto e = Make(ScriptedInput::Kind::Scroll);
  e.delta = delta;
  Queue(std::move(e));
}

}  // namespace eng
