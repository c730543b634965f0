#pragma once
// What a frame draws, gathered once from the scene for whichever backend runs: per enabled
// camera (in depth order) the visible renderers with their mesh, material and matrix, sorted
// opaque front to back, then transparent back to front.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace eng {

struct DrawItem {
  const Renderer* renderer = nullptr;
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  std::size_t materialIndex = 0;  // the renderer's slot (material and submesh)
  int firstIndex = 0;             // the submesh's range of the triangle list
  int indexCount = 0;
  Matrix4x4 model{1.f};
  int queue = 2000;
  float depth = 0.f;  // distance along the camera's forward axis
  bool outlinePass = false;
  int order = 0;  // place in gathering order
};

struct CameraPass {
  const Camera* camera = nullptr;
  Matrix4x4 view{1.f};
  Matrix4x4 projection{1.f};
  Rect pixelRect;
  std::vector<DrawItem> items;
};

struct DrawStats {
  int cameras = 0;
  int drawCalls = 0;
  int triangles = 0;
  int culled = 0;
};

// Where world-canvas units draw among a pass's sorted items: each unit sits in the
// transparent queue (3000), after opaque items and earlier queues, back to front among that
// queue's items by its depth along the camera. `before[u]` is the index of the item unit u
// draws before (items.size(): after them all).
void PlaceWorldUnits(const std::vector<DrawItem>& items, const std::vector<float>& unitDepths,
                     std::vector<std::size_t>& before);
constexpr int kWorldCanvasQueue = 3000;

class DrawListBuilder {
 public:
  // Gathers the passes of the current World for a target of `width` x `height` pixels.
  void Build(int width, int height, std::vector<CameraPass>& out);
  const DrawStats& stats() const { return stats_; }

 private:
  DrawStats stats_;
  std::vector<Camera*> cameras_;  // kept between frames
};

// The camera's frustum against a world box (conservative: true when unsure).
bool BoundsInView(const Matrix4x4& viewProjection, const Bounds& b);

}  // namespace eng
