#pragma once
// A strip through points with a width and colour that run from start to end. The texture
// repeats along the line (tile mode) or stretches over it; its offset scrolls through the
// material's or the property block's "_MainTex_ST".
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace eng {

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Renderer {
 public:
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  LineTextureMode textureMode = LineTextureMode::Stretch;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int n);
  void SetPosition(int index, const Vector3& p);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> p);
  const std::vector<Vector3>& positions() const { return positions_; }

  Bounds bounds() const override;
  Bounds localBounds() const override;
  // The strip as triangles in world space, facing `viewDirection` (the camera's forward).
  void BuildMesh(const Vector3& viewDirection, Mesh& out) const;
  const Mesh* MeshForCamera(const Camera& camera, Matrix4x4& model) const override;

 private:
  std::vector<Vector3> WorldPositions() const;
  std::vector<Vector3> positions_;
};

}  // namespace eng
