/*
 * Recolours a mesh in two passes: the first finds the range of x, the second blends each vertex by
 * its place in it. Enabling, disabling and validation mark the graphic dirty to have the mesh
 * built again.
 */
#include "ui/framework/HorizontalGradientRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/VertexHelper.h"

void HorizontalGradientRenderer::Refresh() {
  if (eng::Graphic* g = gameObject()->GetComponent<eng::Graphic>()) g->SetVerticesDirty();
}

void HorizontalGradientRenderer::ModifyMesh(eng::VertexHelper& vh) {
  if (!isActiveAndEnabled()) return;
  std::vector<eng::UIVertex>& verts = vh.vertices();
  if (verts.empty()) return;
  float minX = verts.front().position.x, maxX = minX;
  for (const eng::UIVertex& v : verts) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
  }
  const float width = maxX - minX;
  for (eng::UIVertex& v : verts) {
    // With x from -50 to 150, a vertex at 0 gets t 0.25; a mesh without width becomes leftColor
    // throughout.
    const float t = width > 0.f ? std::clamp((v.position.x - minX) / width, 0.f, 1.f) : 0.f;
    v.color = eng::Color::LerpUnclamped(leftColor, rightColor, t);
  }
}
