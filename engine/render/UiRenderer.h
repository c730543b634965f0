#pragma once
// Turns the UI tree into draw batches: canvases bottom to top (sorting layer, order,
// hierarchy), each graphic's vertices in screen pixels with its tint and group alpha,
// runs of one texture and one clip rectangle merged into one batch. The batches are the
// same with every backend; the GL backend draws them after the scene.
#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/sprite/TextureData.h"

namespace eng {

struct UiVertex {
  float x, y;  // screen pixels, origin bottom-left
  float u, v;
  float r, g, b, a;
};

struct UiBatch {
  const TextureData* texture = nullptr;  // null: plain white
  bool clipped = false;
  int scissor[4] = {0, 0, 0, 0};  // x, y, width, height in pixels
  int firstVertex = 0;
  int vertexCount = 0;
  int canvas = 0;  // index of the sorting unit it came from
};

class UiRenderer {
 public:
  // Gathers the current World's UI for a target of the given pixel size.
  void Build(int width, int height);
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }
  int quadCount() const { return static_cast<int>(vertices_.size() / 6); }

 private:
  void Append(const TextureData* texture, bool clipped, const int* scissor, int canvas);
  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
};

}  // namespace eng
