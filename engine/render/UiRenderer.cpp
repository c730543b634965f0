#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvasSystem.h"

namespace eng {
namespace {

// World point of a canvas to screen pixels: overlays are in pixels already.
Vector2 ToScreen(const Canvas& canvas, const Vector3& world) {
  if (canvas.renderMode() == RenderMode::ScreenSpaceOverlay) return {world.x, world.y};
  const Camera* cam = canvas.eventCamera();
  if (!cam) cam = Camera::main();
  if (!cam) return {world.x, world.y};
  Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

void Scissor(const Canvas& canvas, const Rect& clip, int out[4]) {
  Vector2 a = ToScreen(canvas, {clip.xMin(), clip.yMin(), 0.f});
  Vector2 b = ToScreen(canvas, {clip.xMax(), clip.yMax(), 0.f});
  float x0 = std::floor(std::min(a.x, b.x)), y0 = std::floor(std::min(a.y, b.y));
  float x1 = std::ceil(std::max(a.x, b.x)), y1 = std::ceil(std::max(a.y, b.y));
  out[0] = static_cast<int>(x0);
  out[1] = static_cast<int>(y0);
  out[2] = std::max(0, static_cast<int>(x1 - x0));
  out[3] = std::max(0, static_cast<int>(y1 - y0));
}

}  // namespace

void UiRenderer::Append(const TextureData* texture, bool clipped, const int* scissor, int canvas) {
  const int first = static_cast<int>(vertices_.size());
  if (!batches_.empty()) {
    UiBatch& last = batches_.back();
    bool same = last.texture == texture && last.clipped == clipped && last.canvas == canvas &&
                (!clipped || std::equal(scissor, scissor + 4, last.scissor));
    if (same) return;  // the caller's vertices extend the last batch
  }
  UiBatch b;
  b.texture = texture;
  b.clipped = clipped;
  if (clipped) std::copy(scissor, scissor + 4, b.scissor);
  b.firstVertex = first;
  b.canvas = canvas;
  batches_.push_back(b);
}

void UiRenderer::Build(int, int) {
  vertices_.clear();
  batches_.clear();
  UiCanvasSystem* ui = UiCanvasSystem::Current();
  if (!ui) return;
  ui->Update();
  const auto& order = ui->DrawOrder();
  int canvasIndex = 0;
  for (const CanvasBatch& unit : order) {
    const Canvas* canvas = unit.canvas;
    if (!canvas || !canvas->isActiveAndEnabled()) {
      ++canvasIndex;
      continue;
    }
    for (Graphic* g : unit.graphics) {
      if (!g || !g->isActiveAndEnabled() || g->culled() || !g->rectTransform()) continue;
      const VertexHelper& vh = g->mesh();
      if (vh.indices().empty()) continue;
      const Color mul = g->drawMultiplier();
      if (mul.a <= 0.f) continue;
      const Matrix4x4 m = g->rectTransform()->localToWorldMatrix();
      int scissor[4] = {0, 0, 0, 0};
      const bool clipped = g->hasClip();
      if (clipped) Scissor(*canvas, g->clipRect(), scissor);

      // A text draws one range per texture; other graphics draw all with one texture.
      struct Range {
        const TextureData* texture;
        int first, count;
      };
      Range single{nullptr, 0, static_cast<int>(vh.indices().size())};
      std::vector<Range> ranges;
      if (auto* text = dynamic_cast<Text*>(g)) {
        for (const auto& sub : text->subMeshes()) ranges.push_back({sub.texture, sub.firstIndex, sub.indexCount});
      } else {
        if (auto* image = dynamic_cast<Image*>(g)) single.texture = image->texture();
        ranges.push_back(single);
      }
      for (const Range& r : ranges) {
        Append(r.texture, clipped, scissor, canvasIndex);
        const int end = std::min<int>(r.first + r.count, static_cast<int>(vh.indices().size()));
        for (int i = r.first; i < end; ++i) {
          const UIVertex& v = vh.vertex(static_cast<int>(vh.indices()[static_cast<std::size_t>(i)]));
          Vector3 w = Vector3(m * Vector4(v.position, 1.f));
          Vector2 s = ToScreen(*canvas, w);
          Color c = v.color * mul;
          vertices_.push_back({s.x, s.y, v.uv0.x, v.uv0.y, c.r, c.g, c.b, c.a});
        }
        batches_.back().vertexCount = static_cast<int>(vertices_.size()) - batches_.back().firstVertex;
      }
    }
    ++canvasIndex;
  }
  // Batches that ended up empty (a range with no indices) draw nothing.
  std::erase_if(batches_, [](const UiBatch& b) { return b.vertexCount == 0; });
}

}  // namespace eng
