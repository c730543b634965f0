#pragma once
// The vertex list a graphic hands to the renderer: positions in the graphic's local space
// (the rect transform's pivot at the origin), colours, texture coordinates and triangles.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace eng {

struct UIVertex {
  Vector3 position{0.f};
  Color color = Color::white();
  Vector2 uv0{0.f};
  bool operator==(const UIVertex&) const = default;
};

class VertexHelper {
 public:
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  // Room for that many more vertices and indices (a generator that knows its counts).
  void Reserve(int moreVertices, int moreIndices) {
    vertices_.reserve(vertices_.size() + static_cast<std::size_t>(moreVertices));
    indices_.reserve(indices_.size() + static_cast<std::size_t>(moreIndices));
  }
  // `n` more vertices or indices to fill in place (a generator that writes its own arrays).
  UIVertex* AppendVertices(int n) {
    const std::size_t at = vertices_.size();
    vertices_.resize(at + static_cast<std::size_t>(n));
    return vertices_.data() + at;
  }
  std::uint32_t* AppendIndices(int n) {
    const std::size_t at = indices_.size();
    indices_.resize(at + static_cast<std::size_t>(n));
    return indices_.data() + at;
  }
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }

  void AddVert(const Vector3& position, const Color& color, const Vector2& uv) {
    vertices_.push_back(UIVertex{position, color, uv});
  }
  void AddVert(const UIVertex& v) { vertices_.push_back(v); }
  void AddTriangle(int a, int b, int c) {
    indices_.push_back(static_cast<std::uint32_t>(a));
    indices_.push_back(static_cast<std::uint32_t>(b));
    indices_.push_back(static_cast<std::uint32_t>(c));
  }
  // Four corners in order (bottom-left, top-left, top-right, bottom-right): two triangles.
  void AddUIVertexQuad(const UIVertex (&quad)[4]) {
    const int start = currentVertCount();
    for (const UIVertex& v : quad) AddVert(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
  }
  // An axis-aligned quad from min to max with uvs from uvMin to uvMax.
  void AddRect(const Vector2& min, const Vector2& max, const Color& color, const Vector2& uvMin = Vector2(0.f),
               const Vector2& uvMax = Vector2(1.f)) {
    const UIVertex q[4] = {{Vector3(min.x, min.y, 0.f), color, {uvMin.x, uvMin.y}},
                           {Vector3(min.x, max.y, 0.f), color, {uvMin.x, uvMax.y}},
                           {Vector3(max.x, max.y, 0.f), color, {uvMax.x, uvMax.y}},
                           {Vector3(max.x, min.y, 0.f), color, {uvMax.x, uvMin.y}}};
    AddUIVertexQuad(q);
  }

  UIVertex& vertex(int i) { return vertices_[static_cast<std::size_t>(i)]; }
  const UIVertex& vertex(int i) const { return vertices_[static_cast<std::size_t>(i)]; }
  std::vector<UIVertex>& vertices() { return vertices_; }
  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace eng
