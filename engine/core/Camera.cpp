#include "engine/core/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace eng {

namespace {
// The cameras of active objects in hierarchy order, as FindObjectsByType lists them.
void FindCameras(World& world, std::vector<Camera*>& out) {
  out.clear();
  world.ForEachObject(
      [&out](GameObject* g) {
        if (auto* c = dynamic_cast<Camera*>(static_cast<Component*>(g->transform()))) out.push_back(c);
        for (const auto& comp : g->components())
          if (!comp->IsDestroying())
            if (auto* c = dynamic_cast<Camera*>(comp.get())) out.push_back(c);
        return true;
      },
      false);
}

// Enabled, on an active object, and no destroy asked of it or of an object above it.
bool Usable(const Camera* c) {
  if (c->IsDestroying() || !c->isActiveAndEnabled()) return false;
  for (const GameObject* g = c->gameObject(); g; g = g->ParentObject())
    if (g->IsDestroying()) return false;
  return true;
}

// Every camera alive, with the World it was made in.
struct LiveCamera {
  Camera* camera;
  World* world;
};
std::vector<LiveCamera>& LiveCameras() {
  static std::vector<LiveCamera> live;
  return live;
}

// Where the walk of FindCameras meets a camera: its scene (ordinary scenes in the order they
// were made, the objects kept across loads last), the sibling places from its root down, and
// its place among its object's components.
struct CameraPlace {
  int scene = 0;
  std::vector<int> path;
  int component = 0;
  bool operator<(const CameraPlace& o) const {
    if (scene != o.scene) return scene < o.scene;
    if (path != o.path) return path < o.path;  // an object comes before the objects under it
    return component < o.component;
  }
};

// The list FindCameras makes, from the cameras this World made rather than from every object:
// the cameras the walk would reach (an active object in a scene it visits, no destroy asked of
// it or above it), in the walk's order. False when a camera is on an object of no scene: the
// walk decides then.
bool ListKnownCameras(World& world, std::vector<Camera*>& out, std::vector<std::pair<CameraPlace, Camera*>>& scratch) {
  scratch.clear();
  for (const LiveCamera& live : LiveCameras()) {
    Camera* c = live.camera;
    GameObject* go = c->gameObject();
    if (live.world != &world || go == nullptr || c->IsDestroying() || !go->activeInHierarchy()) continue;
    bool destroying = false;
    for (const GameObject* g = go; g && !destroying; g = g->ParentObject()) destroying = g->IsDestroying();
    if (destroying) continue;
    Scene* scene = go->scene();
    if (scene == nullptr) return false;
    if (!scene->isLoaded() && scene != world.buildTargetScene()) continue;
    CameraPlace place;
    place.scene = scene->handle() < 0 ? std::numeric_limits<int>::max() : scene->handle();
    for (const Transform* t = go->transform(); t; t = t->parent()) place.path.push_back(t->GetSiblingIndex());
    std::reverse(place.path.begin(), place.path.end());
    const auto& components = go->components();
    for (std::size_t i = 0; i < components.size(); ++i)
      if (components[i].get() == c) place.component = static_cast<int>(i) + 1;  // 0: the transform itself
    scratch.emplace_back(std::move(place), c);
  }
  std::stable_sort(scratch.begin(), scratch.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  out.clear();
  for (const auto& entry : scratch) out.push_back(entry.second);
  return true;
}

// That list, found again only when objects, components or the hierarchy changed: cameras are
// asked for every frame, and objects change nearly every frame of a run.
class CameraDirectory : public WorldService {
 public:
  explicit CameraDirectory(World& world) : world_(world) {}
  const std::vector<Camera*>& All() {
    if (known_ && version_ == world_.objectsVersion()) return all_;
    if (!ListKnownCameras(world_, all_, places_)) FindCameras(world_, all_);
    version_ = world_.objectsVersion();
    known_ = true;
    return all_;
  }

 private:
  World& world_;
  std::vector<Camera*> all_;
  std::vector<std::pair<CameraPlace, Camera*>> places_;
  std::uint64_t version_ = 0;
  bool known_ = false;
};

template <typename F>
void ForEachCamera(F&& f) {
  World* w = World::CurrentOrNull();
  if (!w) return;
  // A World tearing down makes no new service: it walks its tree as it stands.
  std::vector<Camera*> found;
  const std::vector<Camera*>* all = &found;
  if (auto* directory = w->FindService<CameraDirectory>()) all = &directory->All();
  else if (!w->quitting()) all = &w->Service<CameraDirectory>().All();
  else FindCameras(*w, found);
  for (Camera* c : *all)
    if (Usable(c) && !f(c)) return;
}
}  // namespace

Camera::Camera() { LiveCameras().push_back({this, World::CurrentOrNull()}); }

Camera::~Camera() {
  auto& live = LiveCameras();
  std::erase_if(live, [this](const LiveCamera& l) { return l.camera == this; });
}

Camera* Camera::main() {
  Camera* found = nullptr;
  ForEachCamera([&found](Camera* c) {
    if (c->gameObject()->tag == "MainCamera") found = c;
    return found == nullptr;
  });
  return found;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  AllCameras(out);
  return out;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
  out.clear();
  ForEachCamera([&out](Camera* c) {
    out.push_back(c);
    return true;
  });
}

void Camera::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

Rect Camera::pixelRect() const {
  // The viewport rectangle clipped to the screen.
  const float x0 = Mathf::Clamp01(rect.xMin()), x1 = Mathf::Clamp01(rect.xMax());
  const float y0 = Mathf::Clamp01(rect.yMin()), y1 = Mathf::Clamp01(rect.yMax());
  return Rect::MinMaxRect(x0 * screenWidth_, y0 * screenHeight_, x1 * screenWidth_, y1 * screenHeight_);
}

int Camera::pixelWidth() const { return std::max(1, static_cast<int>(std::lround(pixelRect().width))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(std::lround(pixelRect().height))); }

float Camera::aspect() const {
  if (aspect_ > 0.f) return aspect_;
  const Rect r = pixelRect();
  if (r.height <= 0.f || r.width <= 0.f) return 1.f;
  return r.width / r.height;
}

namespace {

// Half extents of the view at distance 1 (perspective) or absolute (orthographic).
Vector2 HalfExtents(const Camera& c) {
  const float h = c.orthographic ? c.orthographicSize : std::tan(c.fieldOfView * 0.5f * Mathf::Deg2Rad);
  return {h * c.aspect(), h};
}

}  // namespace

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform* t = transform();
  const Vector3 local = glm::inverse(t->rotation()) * (world - t->position());
  const Vector2 ext = HalfExtents(*this);
  Vector2 ndc;
  if (orthographic) {
    ndc = {local.x / ext.x, local.y / ext.y};
  } else {
    // On the camera plane the point has no projection: send it to infinity on its side.
    const float z = local.z != 0.f ? local.z : 1e-30f;
    ndc = {local.x / (z * ext.x), local.y / (z * ext.y)};
  }
  return {(ndc.x + 1.f) * 0.5f, (ndc.y + 1.f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  const Transform* t = transform();
  const Vector2 ext = HalfExtents(*this);
  const Vector2 ndc(v.x * 2.f - 1.f, v.y * 2.f - 1.f);
  Vector3 local;
  if (orthographic) local = {ndc.x * ext.x, ndc.y * ext.y, v.z};
  else local = {ndc.x * ext.x * v.z, ndc.y * ext.y * v.z, v.z};
  return t->position() + t->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  const Rect r = pixelRect();
  return {r.width != 0.f ? (s.x - r.x) / r.width : 0.f, r.height != 0.f ? (s.y - r.y) / r.height : 0.f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  const Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  if (orthographic) return Ray(nearPoint, transform()->forward());
  return Ray(nearPoint, nearPoint - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  const Matrix4x4 camToWorld = glm::translate(Matrix4x4(1.f), t->position()) * glm::mat4_cast(t->rotation());
  return glm::inverse(camToWorld);
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    const float h = orthographicSize, w = h * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(fieldOfView * Mathf::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

}  // namespace eng
