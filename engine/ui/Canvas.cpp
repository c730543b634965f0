#include "engine/ui/Canvas.h"

#include <atomic>

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/UiCanvasSystem.h"

namespace eng {

namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{SortingLayer::kDefault, SortingLayer::kTop};
  return layers;
}
void OrderChanged() {
  if (auto* sys = UiCanvasSystem::Current()) sys->MarkOrderDirty();
}
}  // namespace

int SortingLayer::Add(const std::string& name) {
  auto& l = Layers();
  auto it = std::find(l.begin(), l.end(), name);
  if (it == l.end()) it = l.insert(l.end() - 1, name);
  OrderChanged();
  return static_cast<int>(it - l.begin());
}

int SortingLayer::ValueOf(const std::string& name) {
  auto& l = Layers();
  auto it = std::find(l.begin(), l.end(), name);
  return it == l.end() ? 0 : static_cast<int>(it - l.begin());
}

bool SortingLayer::Exists(const std::string& name) {
  auto& l = Layers();
  return std::find(l.begin(), l.end(), name) != l.end();
}

std::vector<std::string> SortingLayer::Names() { return Layers(); }

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::SetRenderMode(RenderMode m) {
  renderMode_ = m;
  OrderChanged();
}

void Canvas::SetOverrideSorting(bool on) {
  if (on == overrideSorting_) return;
  overrideSorting_ = on;
  OrderChanged();
}

void Canvas::SetSortingOrder(std::int32_t order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  OrderChanged();
}

void Canvas::SetSortingLayerName(std::string name) {
  if (!SortingLayer::Exists(name)) Log::Warning("canvas '{}': no sorting layer '{}', drawn on Default", this->name(), name);
  sortingLayerName_ = std::move(name);
  OrderChanged();
}

void Canvas::SetScaleFactor(float f) { scaleFactor_ = f > 0.f ? f : 1.f; }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

namespace {
std::atomic<std::uint64_t> gCanvasRevision{0};
}

std::uint64_t Canvas::Revision() { return gCanvasRevision.load(std::memory_order_relaxed); }

Canvas* Canvas::Of(const GameObject* go) {
  for (const GameObject* g = go; g; g = g->ParentObject())
    for (const auto& c : g->components())
      if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->enabled() && !cv->IsDestroying()) return cv;
  return nullptr;
}

Canvas* Canvas::parentCanvas() const {
  GameObject* p = gameObject() ? gameObject()->ParentObject() : nullptr;
  return p ? Of(p) : nullptr;
}

bool Canvas::isRootCanvas() const { return parentCanvas() == nullptr; }

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = c->parentCanvas()) c = p;
  return const_cast<Canvas*>(c);
}

Canvas* Canvas::sortingCanvas() const {
  const Canvas* c = this;
  while (!c->overrideSorting_) {
    Canvas* p = c->parentCanvas();
    if (!p) break;
    c = p;
  }
  return const_cast<Canvas*>(c);
}

const Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* c = root->worldCamera.Get()) return c;
  if (root->renderMode_ == RenderMode::ScreenSpaceCamera) return nullptr;  // no camera: drawn as an overlay
  return Camera::main();
}

void Canvas::OnEnable() {
  ++gCanvasRevision;
  if (auto* sys = UiCanvasSystem::Current()) sys->AddCanvas(this);
  EventSystem::current();  // canvases take input from the first frame on
}

void Canvas::OnDisable() {
  ++gCanvasRevision;
  if (auto* sys = UiCanvasSystem::Current()) sys->RemoveCanvas(this);
}

void Canvas::OnDestroy() {
  ++gCanvasRevision;
  if (auto* sys = UiCanvasSystem::Current()) sys->RemoveCanvas(this);
}

void Canvas::OnTransformParentChanged() {
  ++gCanvasRevision;
  OrderChanged();
}

void Canvas::Fields(FieldTable<Canvas>& t) {
  t.Property<RenderMode>(
      "renderMode", [](const Canvas& c) { return c.renderMode_; }, [](Canvas& c, RenderMode m) { c.SetRenderMode(m); });
  t.Field("worldCamera", &Canvas::worldCamera);
  t.Field("planeDistance", &Canvas::planeDistance);
  t.Property<bool>(
      "overrideSorting", [](const Canvas& c) { return c.overrideSorting_; },
      [](Canvas& c, bool v) { c.SetOverrideSorting(v); });
  t.Property<std::int32_t>(
      "sortingOrder", [](const Canvas& c) { return c.sortingOrder_; },
      [](Canvas& c, std::int32_t v) { c.SetSortingOrder(v); });
  t.Property<std::string>(
      "sortingLayerName", [](const Canvas& c) { return c.sortingLayerName_; },
      [](Canvas& c, std::string v) { c.SetSortingLayerName(std::move(v)); });
  t.Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
}

}  // namespace eng
