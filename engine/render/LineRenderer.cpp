/*
 * Turns a list of points into a flat strip of triangles that faces the camera. MeshForCamera
 * rebuilds it on each call from the current points, widths and colours, so the mesh it returns is
 * scratch data that a later call can overwrite. Drawing and bounds() both start from
 * WorldPositions, which applies the transform only when the points are local.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"

namespace eng {

void LineRenderer::SetPositionCount(int n) {
  positions_.resize(static_cast<std::size_t>(std::max(0, n)), Vector3(0.f));
  Touch();
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index < 0 || index >= positionCount()) return;
  positions_[static_cast<std::size_t>(index)] = p;
  Touch();
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3(0.f);
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vector3> p) {
  positions_ = std::move(p);
  Touch();
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace || !transform()) return positions_;
  std::vector<Vector3> out;
  out.reserve(positions_.size());
  for (const auto& p : positions_) out.push_back(transform()->TransformPoint(p));
  return out;
}

Bounds LineRenderer::bounds() const {
  auto pts = WorldPositions();
  // With no points the result is a box of zero size at the transform, or at the origin without
  // one.
  if (pts.empty()) return Bounds(transform() ? transform()->position() : Vector3(0.f), Vector3(0.f));
  Bounds b(pts[0], Vector3(0.f));
  for (const auto& p : pts) b.Encapsulate(p);
  b.Expand(std::max(startWidth, endWidth));
  return b;
}

Bounds LineRenderer::localBounds() const {
  if (positions_.empty()) return Bounds();
  Bounds b(positions_[0], Vector3(0.f));
  for (const auto& p : positions_) b.Encapsulate(p);
  return b;
}

void LineRenderer::BuildMesh(const Vector3& viewDirection, Mesh& out) const {
  out.Clear();
  auto pts = WorldPositions();
  // Repeating the first point gives the closing segment its own length, so t reaches 1 back at the
  // start.
  if (loop && pts.size() > 2) pts.push_back(pts.front());
  if (pts.size() < 2) return;
  // Length along the line for colour, width and texture coordinates.
  std::vector<float> along(pts.size(), 0.f);
  for (std::size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
  // The floor avoids a division by zero when the points all coincide.
  float total = std::max(1e-6f, along.back());
  for (std::size_t i = 0; i < pts.size(); ++i) {
    Vector3 dir = i + 1 < pts.size() ? pts[i + 1] - pts[i] : pts[i] - pts[i - 1];
    // Inner points use the direction between their neighbours, so both adjoining segments share
    // one pair of vertices and the strip has no gap at a bend.
    if (i > 0 && i + 1 < pts.size()) dir = pts[i + 1] - pts[i - 1];
    Vector3 side = glm::cross(viewDirection, dir);
    float len = glm::length(side);
    // The cross product vanishes where the line runs along the view or points coincide; dividing
    // by it would give NaN vertices.
    side = len > 1e-6f ? side / len : Vec3::up;
    float t = along[i] / total;
    float w = startWidth + (endWidth - startWidth) * t;
    Color c = Color::LerpUnclamped(startColor, endColor, t);
    // Tile counts in start widths: 0.5 along a line of width 0.1 gives u = 5.
    float u = textureMode == LineTextureMode::Tile ? along[i] / std::max(1e-6f, startWidth) : t;
    out.vertices.push_back(pts[i] - side * (w * 0.5f));
    out.vertices.push_back(pts[i] + side * (w * 0.5f));
    out.uv.push_back({u, 0.f});
    out.uv.push_back({u, 1.f});
    out.colors.push_back(c);
    out.colors.push_back(c);
    out.normals.push_back(-viewDirection);
    out.normals.push_back(-viewDirection);
  }
  for (int i = 0; i + 1 < static_cast<int>(pts.size()); ++i) {
    int a = i * 2;
    // Even vertices lie on the minus side and odd ones on the plus side, so the first segment is
    // (0, 1, 3) and (0, 3, 2).
    out.triangles.insert(out.triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  out.RecalculateBounds();
}

}  // namespace eng

namespace eng {

const Mesh* LineRenderer::MeshForCamera(const Camera& camera, Matrix4x4& model) const {
  BuildMesh(camera.transform()->forward(), scratch());
  model = Matrix4x4(1.f);  // built in world space
  return &scratch();
}

}  // namespace eng
