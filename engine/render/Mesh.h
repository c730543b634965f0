#pragma once
// Geometry built by code or by the primitive makers: vertices, normals, texture coordinates,
// colours and triangles (three vertex indices each, clockwise seen from the front).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GpuMirror.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace eng {

// A range of the triangle list drawn with its own material slot (a text's glyph atlas and
// its sprite textures).
struct SubMesh {
  int firstIndex = 0;
  int indexCount = 0;
  bool operator==(const SubMesh&) const = default;
};

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name(std::move(name)) {}

  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<int> triangles;
  // Empty: the whole triangle list is one submesh. Slot s of a renderer draws submesh
  // min(s, count - 1) with material min(s, materials - 1).
  std::vector<SubMesh> subMeshes;
  int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  // The index range of submesh `i` (the whole list when there are none).
  SubMesh subMesh(int i) const;

  // Empties every array.
  void Clear();
  // The local box around the vertices (zero at the origin when there are none).
  void RecalculateBounds();
  // Smooth normals from the triangles' faces.
  void RecalculateNormals();
  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& b) { bounds_ = b; }
  // Call after changing the arrays so the backend re-uploads. Versions are unique across all
  // meshes, so a cache keyed by address never mistakes a new mesh for an old one.
  void MarkModified() { version_ = NextVersion(); }
  std::uint64_t version() const { return version_; }
  // What the backend keys the mesh's GPU buffers by; they are freed when the mesh goes.
  std::uint64_t mirrorId() const { return mirror_.id(); }
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  // Triangles refer only to existing vertices, and per-vertex arrays match in length (or are empty).
  bool IsValid(std::string* why = nullptr) const;

 private:
  static std::uint64_t NextVersion();
  Bounds bounds_;
  std::uint64_t version_ = NextVersion();
  GpuMirror mirror_;
};

// Primitive meshes, centred on the origin unless said otherwise.
namespace Primitives {
std::shared_ptr<Mesh> Box(const Vector3& size = Vec3::one);
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.f, int segments = 16);
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 16);
// In the xz plane, facing up.
std::shared_ptr<Mesh> Plane(float width = 10.f, float depth = 10.f, int cellsX = 1, int cellsZ = 1);
// In the xy plane, facing -z (towards a camera looking along +z).
std::shared_ptr<Mesh> Quad(float width = 1.f, float height = 1.f);
std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.f, int segments = 16);
// A flat ring in the xz plane.
std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius, int segments = 32);
// A drum rolling about x: a cylinder lying on its side with raised rims.
std::shared_ptr<Mesh> WheelDrum(float radius = 1.f, float width = 1.f, int segments = 24);
}  // namespace Primitives

}  // namespace eng
