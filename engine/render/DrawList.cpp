/*
 * Gathers, per camera, the sorted list of things to draw. Build walks the cameras in ascending
 * depth, tests each registered renderer against layer mask and view volume, and adds one item per
 * submesh range plus an optional outline item, then sorts by queue and depth. PlaceWorldUnits
 * works on such a sorted list and finds where world canvas units fit between its items.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace eng {

// Conservative: a box that lies outside the view but not wholly beyond any single plane still
// counts as visible. Comparing with w instead of dividing by it keeps corners behind the camera
// usable.
bool BoundsInView(const Matrix4x4& vp, const Bounds& b) {
  Vector3 lo = b.min(), hi = b.max();
  // All eight corners outside one clip plane: culled.
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    Vector4 p = vp * Vector4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.f);
    if (p.x < -p.w) ++outside[0];
    if (p.x > p.w) ++outside[1];
    if (p.y < -p.w) ++outside[2];
    if (p.y > p.w) ++outside[3];
    if (p.z < -p.w) ++outside[4];
    if (p.z > p.w) ++outside[5];
  }
  for (int o : outside)
    if (o == 8) return false;
  return true;
}


// Each result is the number of items to draw before that unit. Items must already be sorted, since
// the scan stops at the first one that belongs after it. With world canvas queue items at depths
// 9, 5, 2, a unit at depth 5 gets 2: an item of equal depth is drawn first.
void PlaceWorldUnits(const std::vector<DrawItem>& items, const std::vector<float>& unitDepths,
                     std::vector<std::size_t>& before) {
  before.resize(unitDepths.size());
  for (std::size_t u = 0; u < unitDepths.size(); ++u) {
    const float d = unitDepths[u];
    std::size_t i = 0;
    while (i < items.size() && !(items[i].queue > kWorldCanvasQueue ||
                                 (items[i].queue == kWorldCanvasQueue && items[i].depth < d)))
      ++i;
    before[u] = i;
  }
}

void DrawListBuilder::Build(int width, int height, std::vector<CameraPass>& out) {
  stats_ = DrawStats();
  std::size_t used = 0;
  std::vector<Camera*>& cameras = cameras_;
  Camera::AllCameras(cameras);
  // Insertion sort by depth: stable, and no buffer for the handful of cameras.
  for (std::size_t i = 1; i < cameras.size(); ++i)
    for (std::size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j) std::swap(cameras[j], cameras[j - 1]);
  auto* registry = World::Current().FindService<RenderRegistry>();
  static const std::vector<Renderer*> kNone;
  const auto& renderers = registry ? registry->renderers() : kNone;

  for (Camera* cam : cameras) {
    cam->SetScreenSize(width, height);
    // Passes from the previous call are reused, so their item vectors keep their capacity; the
    // resize at the end drops the surplus.
    if (used == out.size()) out.emplace_back();
    CameraPass& pass = out[used++];
    pass.camera = cam;
    pass.view = cam->worldToCameraMatrix();
    pass.projection = cam->projectionMatrix();
    pass.pixelRect = cam->pixelRect();
    pass.items.clear();
    const Matrix4x4 vp = pass.projection * pass.view;
    const Vector3 camPos = cam->transform()->position(), camFwd = cam->transform()->forward();
    ++stats_.cameras;

    for (Renderer* r : renderers) {
      if (!r->isActiveAndEnabled()) continue;
      const GameObject* go = r->gameObject();
      // The mask keeps the shift within 0 to 31; layer 33 would test bit 1.
      if (!(cam->cullingMask & (1 << (go->layer & 31)))) continue;
      Matrix4x4 model = r->transform()->localToWorldMatrix();
      const Mesh* mesh = r->MeshForCamera(*cam, model);
      if (!mesh || mesh->triangles.empty()) continue;
      if (!BoundsInView(vp, TransformBounds(model, mesh->bounds()))) {
        ++stats_.culled;
        continue;
      }
      Vector3 centre = Vector3(model * Vector4(mesh->bounds().center, 1.f));
      // Distance along the view direction, not straight-line distance, taken once per renderer and
      // shared by all its items.
      float depth = glm::dot(centre - camPos, camFwd);
      const auto& mats = r->sharedMaterials();
      const std::size_t count =
          std::max({std::size_t{1}, mats.size(), static_cast<std::size_t>(mesh->subMeshCount())});
      // The last material covers the remaining submeshes: two materials on three submeshes give 0,
      // 1, 1.
      for (std::size_t i = 0; i < count; ++i) {
        const Material* mat = mats.empty() ? nullptr : mats[std::min(i, mats.size() - 1)].get();
        const SubMesh range = mesh->subMesh(static_cast<int>(i));
        if (range.indexCount <= 0) continue;
        DrawItem item;
        item.renderer = r;
        item.mesh = mesh;
        item.material = mat;
        item.materialIndex = i;
        item.firstIndex = range.firstIndex;
        item.indexCount = range.indexCount;
        item.model = model;
        // The sorting order shifts the queue itself, so it can also change the depth direction:
        // 2000 + 500 reaches 2500 and sorts back to front.
        item.queue = (mat ? mat->EffectiveRenderQueue() : 2000) + r->sortingOrder;
        item.depth = depth;
        pass.items.push_back(item);
        stats_.triangles += range.indexCount / 3;
      }
      if (r->outline) {
        DrawItem o;
        o.renderer = r;
        o.mesh = mesh;
        o.model = model;
        o.queue = 2450;  // after opaque, before transparent
        o.depth = depth;
        o.outlinePass = true;
        // One item spans the whole index list, whatever the number of submeshes.
        o.indexCount = static_cast<int>(mesh->triangles.size());
        pass.items.push_back(o);
      }
    }
    // Numbered before sorting, because the sort moves items and the comparison needs their
    // original positions.
    for (std::size_t i = 0; i < pass.items.size(); ++i) pass.items[i].order = static_cast<int>(i);
    // Gathering order breaks ties: stable without stable_sort's temporary buffer each frame.
    std::sort(pass.items.begin(), pass.items.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.queue != b.queue) return a.queue < b.queue;
      // Opaque front to back (less overdraw), transparent back to front (correct blending).
      if (a.depth != b.depth) return a.queue < 2500 ? a.depth < b.depth : a.depth > b.depth;
      return a.order < b.order;
    });
    stats_.drawCalls += static_cast<int>(pass.items.size());
  }
  out.resize(used);
}

}  // namespace eng
