/*
 * Turns the changes marked during a frame into placed, sorted, clipped and rebuilt graphics. Marks
 * only queue work; Update, run from the Render hook, does it in an order where each step feeds the
 * next: fitting sets the canvas rects that layouts fill, and the order pass collects the masked
 * graphics that clipping then walks. Layout roots, graphics and canvases are queued as Ref
 * handles, so one destroyed while waiting reads as null and is skipped. The layoutQueued_ and
 * queued_ flags on the objects mirror the queues and must be cleared whenever an entry leaves.
 */
#include "engine/ui/UiCanvasSystem.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/platform/Screen.h"

namespace eng {

UiCanvasSystem::UiCanvasSystem(World& world) : world_(world) {
  hook_ = world_.AddFrameHook(FramePhase::Render, [this] { Update(); });
}

namespace {
// The last answer on a World's own thread: every graphic change asks, and the service
// lookup hashes a type name. The serial tells a new World at a freed one's address apart.
thread_local UiCanvasSystem* gLastSystem = nullptr;
thread_local std::uint64_t gLastSerial = 0;
}  // namespace

UiCanvasSystem::~UiCanvasSystem() {
  // The hook's lambda holds this, so it must be gone before the system is.
  world_.RemoveFrameHook(hook_);
  // A system made later for the same tree must be able to queue these roots again.
  for (auto& r : dirtyLayouts_)
    if (RectTransform* rt = r.Get()) rt->layoutQueued_ = false;
  // Drops the cached answer so that Current on this thread cannot hand out a freed system.
  if (gLastSystem == this) {
    gLastSystem = nullptr;
    gLastSerial = 0;
  }
}

// Null when no World is current. The cached pointer counts only while the World's serial matches;
// threads other than the World's main one bypass the cache and look the service up each time.
UiCanvasSystem* UiCanvasSystem::Current() {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  if (!w->IsMainThread()) return &w->Service<UiCanvasSystem>();
  if (gLastSystem && gLastSerial == w->serial()) return gLastSystem;
  UiCanvasSystem* sys = &w->Service<UiCanvasSystem>();
  gLastSystem = sys;
  gLastSerial = w->serial();
  return sys;
}

void UiCanvasSystem::MarkLayoutRoot(RectTransform* root) {
  // Only the root now being rebuilt is ignored. Other roots marked during a rebuild join the queue
  // and are taken in the next round.
  if (rebuildingLayout_ && root == currentRoot_) return;  // this rebuild is setting it
  if (root->layoutQueued_) return;
  root->layoutQueued_ = true;
  dirtyLayouts_.emplace_back(root);
}

void UiCanvasSystem::MarkGraphicDirty(Graphic* g) {
  if (g->queued_) return;
  g->queued_ = true;
  dirtyGraphics_.emplace_back(g);
}

void UiCanvasSystem::AddCanvas(Canvas* c) {
  for (auto& r : canvases_)
    if (r.Get() == c) return;
  canvases_.emplace_back(c);
  orderDirty_ = true;
}

// Also sweeps out entries whose canvas has since been destroyed.
void UiCanvasSystem::RemoveCanvas(Canvas* c) {
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                 [&](const Ref<Canvas>& r) { return r.Get() == c || !r.Get(); }),
                  canvases_.end());
  orderDirty_ = true;
}

void UiCanvasSystem::NotifyGroupsChanged(GameObject* under) {
  if (!under) return;
  // Listeners are gathered as handles before the first is called, because a callback may add,
  // remove or destroy components and so upset a walk in progress.
  std::vector<Ref<Component>> hear;
  std::vector<GameObject*> stack{under};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    for (const auto& c : g->components())
      if (dynamic_cast<ICanvasGroupListener*>(c.get())) hear.emplace_back(c.get());
    for (Transform* t : g->transform()->children()) stack.push_back(t->gameObject());
  }
  for (auto& r : hear)
    if (Component* c = r.Get()) dynamic_cast<ICanvasGroupListener*>(c)->OnCanvasGroupChanged();
}

void UiCanvasSystem::Update() {
  FitCanvases();
  RebuildLayouts();
  // Must come before UpdateClipping, which walks the clipped_ list that RebuildOrder refills.
  if (orderDirty_) RebuildOrder();
  UpdateClipping();
  // The queue is moved out first, so a graphic marked during a Rebuild lands in a fresh list for
  // the next Update instead of growing the one being looped over.
  auto dirty = std::move(dirtyGraphics_);
  dirtyGraphics_.clear();
  for (auto& r : dirty) {
    Graphic* g = r.Get();
    if (!g) continue;
    // Cleared before the active check and before Rebuild: a graphic skipped as inactive, or
    // dirtied again while rebuilding, can then be queued again.
    g->queued_ = false;
    if (g->isActiveAndEnabled() && g->verticesDirty()) g->Rebuild();
  }
}

void UiCanvasSystem::FitCanvases() {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  for (auto& ref : canvases_) {
    Canvas* c = ref.Get();
    if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    RectTransform* rt = c->rectTransform();
    if (!rt) continue;
    // The scaler runs before scaleFactor is read, so a scale it sets already counts in this pass.
    if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) scaler->Handle();
    const float s = c->scaleFactor();
    // A camera canvas falls back to the main camera; with neither, cam stays null and the canvas
    // is placed like an overlay.
    const Camera* cam = c->renderMode() == RenderMode::ScreenSpaceCamera
                            ? (c->worldCamera.Get() ? c->worldCamera.Get() : Camera::main())
                            : nullptr;
    if (c->renderMode() == RenderMode::WorldSpace) continue;
    rt->SetAnchors(Vector2(0.f), Vector2(0.f));
    rt->SetPivot(Vector2(0.5f));
    // The size is divided by s and the overlay scale multiplies it back. At 1920 x 1080 with s = 2
    // the rect is 960 x 540 units, and a local scale of 2 makes it cover the screen again.
    rt->SetSizeDelta(Vector2(w, h) / s);
    if (!cam) {
      // Overlay: world coordinates are screen pixels.
      rt->SetLocalRotation(kIdentityRotation);
      rt->SetLocalScale(Vector3(s, s, 1.f));
      rt->SetPosition(Vector3(w * 0.5f, h * 0.5f, 0.f));
      continue;
    }
    // Camera: the plane at planeDistance in front of the camera, filling its view.
    const float d = c->planeDistance;
    // Height of the view at distance d. With d = 10 and a 60 degree field of view it is 2 * 10 *
    // tan(30) = 11.55 world units; at h = 1080 and s = 2, k is about 0.0214, and the 540 unit rect
    // times k gives 11.55 again.
    const float worldHeight =
        cam->orthographic ? 2.f * cam->orthographicSize : 2.f * d * std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    const float k = worldHeight / h * s;
    const Transform* ct = cam->transform();
    rt->SetRotation(ct->rotation());
    rt->SetLocalScale(Vector3(k, k, k));
    rt->SetPosition(ct->position() + ct->forward() * d);
  }
}

void UiCanvasSystem::RebuildLayouts() {
  // Rebuilding may mark further roots, hence the rounds. The limit of four stops layouts that keep
  // dirtying each other from hanging the frame; what remains stays queued for the next Update.
  for (int round = 0; round < 4 && !dirtyLayouts_.empty(); ++round) {
    std::vector<RectTransform*> roots;
    for (auto& r : dirtyLayouts_) {
      RectTransform* rt = r.Get();
      if (!rt) continue;
      rt->layoutQueued_ = false;
      if (rt->gameObject()->activeInHierarchy()) roots.push_back(rt);
    }
    dirtyLayouts_.clear();
    auto depth = [](const Transform* t) {
      int d = 0;
      for (; t; t = t->parent()) ++d;
      return d;
    };
    // Outer roots go first, since rebuilding one can resize the inner roots that are rebuilt after
    // it.
    std::stable_sort(roots.begin(), roots.end(),
                     [&](const RectTransform* a, const RectTransform* b) { return depth(a) < depth(b); });
    rebuildingLayout_ = true;
    for (RectTransform* rt : roots) {
      Ref<RectTransform> alive(rt);
      if (!alive) continue;
      currentRoot_ = rt;
      LayoutRebuilder::Rebuild(rt);
      ++layoutRebuilds;
    }
    currentRoot_ = nullptr;
    rebuildingLayout_ = false;
  }
}

namespace {

// Sibling indices from the scene root down: hierarchy order as a sortable key.
std::vector<int> HierarchyKey(const GameObject* go) {
  std::vector<int> key;
  for (const Transform* t = go->transform(); t; t = t->parent()) key.push_back(t->GetSiblingIndex());
  // Collected from the leaf up, so reversed. A node with sibling index 3 under 0 under root 2
  // gives {2, 0, 3}; compared as vectors, a parent {2, 0} sorts before its child.
  std::reverse(key.begin(), key.end());
  return key;
}

// A disabled canvas above still counts; only one being destroyed does not.
bool HasCanvasAbove(const GameObject* go) {
  for (const GameObject* g = go->ParentObject(); g; g = g->ParentObject())
    for (const auto& c : g->components())
      if (dynamic_cast<const Canvas*>(c.get()) && !c->IsDestroying()) return true;
  return false;
}

// Collects graphics parent first, siblings in order, which is their draw order. Batches are named
// by index, not by reference, because push_back may move them.
struct Walker {
  std::vector<CanvasBatch>& batches;
  std::vector<Graphic*>& clipped;  // graphics under a rect mask: their clipping follows the masks
  void Walk(GameObject* g, std::size_t batch, bool start, bool underMask) {
    // Checking activeSelf is enough: the walk starts at an active canvas and never goes below an
    // inactive object.
    if (!g->activeSelf()) return;
    // The starting canvas already has its batch from RebuildOrder, so only canvases below it are
    // examined.
    if (!start) {
      for (const auto& c : g->components()) {
        auto* cv = dynamic_cast<Canvas*>(c.get());
        if (!cv || cv->IsDestroying()) continue;
        if (!cv->enabled()) return;  // a disabled canvas hides what it holds
        if (cv->overrideSorting()) {
          batches.push_back(CanvasBatch{cv, {}});
          batch = batches.size() - 1;
          underMask = false;  // masks do not reach into a canvas that sorts itself
        }
      }
    }
    // Done before the graphics are gathered, so one on the mask's own object goes into clipped as
    // well.
    for (const auto& c : g->components())
      if (dynamic_cast<RectMask2D*>(c.get()) && c->enabled() && !c->IsDestroying()) underMask = true;
    for (const auto& c : g->components())
      if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->enabled() && !gr->IsDestroying()) {
        batches[batch].graphics.push_back(gr);
        if (underMask)
          clipped.push_back(gr);
        else
          RectMask2D::ApplyClipping(*gr);  // clears any clip it had
      }
    for (Transform* t : g->transform()->children()) Walk(t->gameObject(), batch, false, underMask);
  }
};

}  // namespace

void UiCanvasSystem::RebuildOrder() {
  orderDirty_ = false;
  // Graphics that are no longer drawn keep -1; those still drawn get a new number below.
  for (auto& r : drawn_)
    if (Graphic* g = r.Get()) g->depth_ = -1;
  drawn_.clear();
  order_.clear();
  clipped_.clear();
  Walker walker{order_, clipped_};
  for (auto& ref : canvases_) {
    Canvas* c = ref.Get();
    // Only topmost canvases start a walk. Starting at nested ones too would collect their graphics
    // twice.
    if (!c || !c->isActiveAndEnabled() || HasCanvasAbove(c->gameObject())) continue;
    order_.push_back(CanvasBatch{c, {}});
    walker.Walk(c->gameObject(), order_.size() - 1, true, false);
  }
  struct Key {
    int mode, layer;
    std::int32_t order;
    std::vector<int> path;
  };
  std::vector<std::pair<Key, std::size_t>> keys;
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const Canvas* c = order_[i].canvas;
    // Overlay canvases sort last and so draw over the camera and world ones, whatever their layer
    // or order.
    const int mode = c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
    keys.push_back({Key{mode, c->sortingLayerValue(), c->sortingOrder(), HierarchyKey(c->gameObject())}, i});
  }
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
    const Key& x = a.first;
    const Key& y = b.first;
    if (x.mode != y.mode) return x.mode < y.mode;
    if (x.layer != y.layer) return x.layer < y.layer;
    if (x.order != y.order) return x.order < y.order;
    return x.path < y.path;
  });
  std::vector<CanvasBatch> sorted;
  sorted.reserve(order_.size());
  for (auto& k : keys) sorted.push_back(std::move(order_[k.second]));
  order_ = std::move(sorted);
  // Numbering runs on across batches, so a higher depth_ is drawn later anywhere in the UI.
  int depth = 0;
  for (auto& b : order_)
    for (Graphic* g : b.graphics) {
      g->depth_ = depth++;
      drawn_.emplace_back(g);
    }
}

// The returned reference is to the live list, whose contents are replaced by the next rebuild.
const std::vector<CanvasBatch>& UiCanvasSystem::DrawOrder() {
  if (orderDirty_) RebuildOrder();
  return order_;
}

void UiCanvasSystem::UpdateClipping() {
  // Masks and what they hold move every frame (scrolling): only graphics under one are redone.
  for (Graphic* g : clipped_) RectMask2D::ApplyClipping(*g);
}

}  // namespace eng
