/*
 * Keeps a mesh's arrays, bounds and version together, and builds primitive shapes from code. Each
 * primitive fills a Builder, which appends vertices and triangles to a new mesh, and ends in
 * Done(), where the bounds are measured. Face, Side and Cap add whole surfaces to the same
 * Builder, so their indices start after the vertices already there. Copying, clearing and
 * recomputing normals draw a new version, while code that edits the arrays directly must call
 * MarkModified() itself. Bounds do not follow vertex edits until RecalculateBounds() or
 * SetBounds() runs.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace eng {

std::uint64_t Mesh::NextVersion() { return GpuMirror::NextId(); }

// version_ and mirror_ are not copied: their default initialisers give the copy a fresh version
// and a mirror of its own.
Mesh::Mesh(const Mesh& other)
    : name(other.name), vertices(other.vertices), normals(other.normals), uv(other.uv), colors(other.colors),
      triangles(other.triangles), subMeshes(other.subMeshes), bounds_(other.bounds_) {}

SubMesh Mesh::subMesh(int i) const {
  // With no submeshes, any index yields the whole list. Otherwise i is clamped: with 2 submeshes,
  // 5 gives the last and -1 the first.
  if (subMeshes.empty()) return {0, static_cast<int>(triangles.size())};
  return subMeshes[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(subMeshes.size()) - 1))];
}

Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  name = other.name;
  vertices = other.vertices;
  normals = other.normals;
  uv = other.uv;
  colors = other.colors;
  triangles = other.triangles;
  subMeshes = other.subMeshes;
  bounds_ = other.bounds_;
  // mirror_ stays this mesh's own, so the new version is what shows that the contents behind it
  // changed.
  MarkModified();
  return *this;
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  colors.clear();
  triangles.clear();
  subMeshes.clear();
  bounds_ = Bounds();
  MarkModified();
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = Bounds();
    return;
  }
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const auto& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3(0.f));
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    auto a = static_cast<std::size_t>(triangles[i]), b = static_cast<std::size_t>(triangles[i + 1]),
         c = static_cast<std::size_t>(triangles[i + 2]);
    // A negative index becomes a huge size_t in the casts above, so one comparison rejects both
    // ends of the range.
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Left-handed, clockwise front faces: (b - a) x (c - a) points out.
    Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    // The cross product is not normalised. Its length is twice the triangle's area and weights the
    // average, so a triangle of area 2 pulls four times as hard as one of area 0.5.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) {
    float len = glm::length(n);
    // A vertex that no triangle uses, or whose faces cancel out, has a sum near zero. It gets up,
    // because dividing by that length could give NaN.
    n = len > 1e-12f ? n / len : Vec3::up;
  }
  MarkModified();
}

// Reports the first broken rule through `why`, which is left untouched when the mesh passes.
bool Mesh::IsValid(std::string* why) const {
  auto fail = [&](const char* m) {
    if (why) *why = m;
    return false;
  };
  if (triangles.size() % 3) return fail("triangle count is not a multiple of three");
  for (int t : triangles)
    if (t < 0 || static_cast<std::size_t>(t) >= vertices.size()) return fail("triangle index out of range");
  // Ranges must cover whole triangles. Signs are tested first, so the casts cannot wrap, and
  // adding as size_t avoids int overflow. A range of 6 indices from 6 needs a list of at least 12.
  for (const SubMesh& sm : subMeshes)
    if (sm.firstIndex < 0 || sm.indexCount < 0 || sm.firstIndex % 3 || sm.indexCount % 3 ||
        static_cast<std::size_t>(sm.firstIndex) + static_cast<std::size_t>(sm.indexCount) > triangles.size())
      return fail("submesh range outside the triangles");
  auto matches = [&](std::size_t n) { return n == 0 || n == vertices.size(); };
  if (!matches(normals.size()) || !matches(uv.size()) || !matches(colors.size()))
    return fail("per-vertex arrays differ in length");
  return true;
}

namespace Primitives {
namespace {
constexpr float kPi = 3.14159265358979f;

// Holds the mesh while it is filled. V() keeps vertices, normals and uv equal in length, and
// returns the index that Tri() and Quad() expect.
struct Builder {
  std::shared_ptr<Mesh> m;
  explicit Builder(const char* name) : m(std::make_shared<Mesh>(name)) {}
  int V(const Vector3& p, const Vector3& n, const Vector2& t) {
    m->vertices.push_back(p);
    m->normals.push_back(n);
    m->uv.push_back(t);
    return static_cast<int>(m->vertices.size()) - 1;
  }
  // Clockwise seen from the side the normal points to.
  void Tri(int a, int b, int c) { m->triangles.insert(m->triangles.end(), {a, b, c}); }
  // a b c d around the quad, clockwise seen from the front.
  void Quad(int a, int b, int c, int d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  std::shared_ptr<Mesh> Done() {
    m->RecalculateBounds();
    return m;
  }
};

// A face: centre, two half-axes u (right) and v (up) seen from the front, normal n = u x v side.
void Face(Builder& b, const Vector3& c, const Vector3& u, const Vector3& v, const Vector3& n) {
  // Corners are not shared between faces, so each face keeps a flat normal. For Box's back face
  // with h = (1, 1, 1) they run (-1, -1, -1), (-1, 1, -1), (1, 1, -1), (1, -1, -1).
  int i0 = b.V(c - u - v, n, {0, 0});
  int i1 = b.V(c - u + v, n, {0, 1});
  int i2 = b.V(c + u + v, n, {1, 1});
  int i3 = b.V(c + u - v, n, {1, 0});
  b.Quad(i0, i1, i2, i3);
}

// A ring of side faces between two circles (y0 radius r0, y1 radius r1), normals outwards.
void Side(Builder& b, float r0, float y0, float r1, float y1, int segs, float v0 = 0.f, float v1 = 1.f) {
  int base = static_cast<int>(b.m->vertices.size());
  // How far the normal leans up: r0 = 1, r1 = 0 and a height of 2 give 0.5, and a straight wall
  // gives 0. The floor on the height avoids dividing by zero.
  float slope = (r0 - r1) / std::max(1e-6f, y1 - y0);
  // The loop includes segs, so the first column is repeated with u = 1. Reusing the u = 0 vertices
  // would run the texture backwards across the last segment.
  for (int i = 0; i <= segs; ++i) {
    float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(segs);
    Vector3 dir(std::sin(a), 0.f, std::cos(a));
    Vector3 n = glm::normalize(Vector3(dir.x, slope, dir.z));
    float u = static_cast<float>(i) / static_cast<float>(segs);
    b.V(dir * r0 + Vector3(0, y0, 0), n, {u, v0});
    b.V(dir * r1 + Vector3(0, y1, 0), n, {u, v1});
  }
  for (int i = 0; i < segs; ++i) {
    int a = base + i * 2;
    // Going round by +angle moves from +z towards +x: clockwise seen from outside, bottom-top-top-bottom.
    b.Quad(a, a + 2, a + 3, a + 1);
  }
}

// A disc at height y facing up (+1) or down (-1).
void Cap(Builder& b, float r, float y, float facing, int segs) {
  Vector3 n(0.f, facing, 0.f);
  // The cap has vertices of its own, so its edge with a side wall stays hard. Its uv is a circle
  // centred in the texture.
  int centre = b.V({0, y, 0}, n, {0.5f, 0.5f});
  int base = static_cast<int>(b.m->vertices.size());
  for (int i = 0; i <= segs; ++i) {
    float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(segs);
    b.V({std::sin(a) * r, y, std::cos(a) * r}, n, {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
  }
  for (int i = 0; i < segs; ++i) {
    // A growing angle runs clockwise seen from above, so a cap facing down swaps the last two
    // corners.
    if (facing > 0)
      b.Tri(centre, base + i, base + i + 1);
    else
      b.Tri(centre, base + i + 1, base + i);
  }
}
}  // namespace

std::shared_ptr<Mesh> Box(const Vector3& size) {
  Builder b("Box");
  Vector3 h = size * 0.5f;
  Face(b, {0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, Vec3::back);
  Face(b, {0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0}, Vec3::forward);
  Face(b, {h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, Vec3::right);
  Face(b, {-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, Vec3::left);
  Face(b, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, Vec3::up);
  Face(b, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, Vec3::down);
  return b.Done();
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
  Builder b("Sphere");
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  for (int r = 0; r <= rings; ++r) {
    float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the bottom
    for (int s = 0; s <= segments; ++s) {
      float th = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      // The unit direction serves as the normal too. Each pole row repeats one point segments + 1
      // times, so every column has its own u there.
      Vector3 n(std::sin(phi) * std::sin(th), -std::cos(phi), std::sin(phi) * std::cos(th));
      b.V(n * radius, n, {static_cast<float>(s) / segments, static_cast<float>(r) / rings});
    }
  }
  int row = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      int a = r * row + s;
      // Next to a pole, one triangle of each quad collapses to no area. The default 16 segments
      // and 12 rings give 17 * 13 = 221 vertices and 384 triangles, collapsed ones included.
      b.Quad(a, a + 1, a + row + 1, a + row);
    }
  return b.Done();
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
  Builder b("Cylinder");
  segments = std::max(3, segments);
  Side(b, radius, -height * 0.5f, radius, height * 0.5f, segments);
  Cap(b, radius, height * 0.5f, 1.f, segments);
  Cap(b, radius, -height * 0.5f, -1.f, segments);
  return b.Done();
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments) {
  Builder b("Capsule");
  segments = std::max(3, segments);
  // The height includes both round ends: radius 0.5 and height 2 give half = 0.5, a straight part
  // 1 long. A height under twice the radius gives 0, and the shape becomes a sphere.
  float half = std::max(0.f, height * 0.5f - radius);
  const int arcs = 6;
  // Stacked rings from the bottom pole to the top pole, with the straight middle between.
  std::vector<std::pair<float, float>> rows;  // (radius, y)
  std::vector<float> slopeY;
  for (int i = 0; i <= arcs; ++i) {
    float phi = 0.5f * kPi * static_cast<float>(i) / arcs;
    rows.push_back({std::sin(phi) * radius, -half - std::cos(phi) * radius});
    slopeY.push_back(-std::cos(phi));
  }
  for (int i = 0; i <= arcs; ++i) {
    float phi = 0.5f * kPi * static_cast<float>(i) / arcs;
    rows.push_back({std::cos(phi) * radius, half + std::sin(phi) * radius});
    slopeY.push_back(std::sin(phi));
  }
  int row = segments + 1;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    float ny = slopeY[r];
    float nr = std::sqrt(std::max(0.f, 1.f - ny * ny));
    for (int s = 0; s <= segments; ++s) {
      float th = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      Vector3 dir(std::sin(th), 0.f, std::cos(th));
      b.V(dir * rows[r].first + Vector3(0, rows[r].second, 0), glm::normalize(dir * nr + Vector3(0, ny, 0) + Vector3(0, 1e-9f, 0)),
          {static_cast<float>(s) / segments, static_cast<float>(r) / static_cast<float>(rows.size() - 1)});
    }
  }
  // Rows 6 and 7 are the two equators, so the quads between them form the straight wall without a
  // special case.
  for (std::size_t r = 0; r + 1 < rows.size(); ++r)
    for (int s = 0; s < segments; ++s) {
      int a = static_cast<int>(r) * row + s;
      b.Quad(a, a + 1, a + row + 1, a + row);
    }
  return b.Done();
}

std::shared_ptr<Mesh> Plane(float width, float depth, int cellsX, int cellsZ) {
  Builder b("Plane");
  cellsX = std::max(1, cellsX);
  cellsZ = std::max(1, cellsZ);
  for (int z = 0; z <= cellsZ; ++z)
    for (int x = 0; x <= cellsX; ++x) {
      float u = static_cast<float>(x) / cellsX, v = static_cast<float>(z) / cellsZ;
      b.V({(u - 0.5f) * width, 0.f, (v - 0.5f) * depth}, Vec3::up, {u, v});
    }
  int row = cellsX + 1;
  for (int z = 0; z < cellsZ; ++z)
    for (int x = 0; x < cellsX; ++x) {
      int a = z * row + x;
      b.Quad(a, a + row, a + row + 1, a + 1);
    }
  return b.Done();
}

std::shared_ptr<Mesh> Quad(float width, float height) {
  Builder b("Quad");
  Face(b, Vec3::zero, {width * 0.5f, 0, 0}, {0, height * 0.5f, 0}, Vec3::back);
  return b.Done();
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
  Builder b("Cone");
  segments = std::max(3, segments);
  // The base lies at y = 0 and the tip at y = height. The tip is repeated for each column, since
  // one shared vertex could hold just one of the sloped normals.
  Side(b, radius, 0.f, 0.f, height, segments);
  Cap(b, radius, 0.f, -1.f, segments);
  return b.Done();
}

std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius, int segments) {
  Builder b("Ring");
  segments = std::max(3, segments);
  for (int i = 0; i <= segments; ++i) {
    float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    Vector3 dir(std::sin(a), 0.f, std::cos(a));
    float u = static_cast<float>(i) / segments;
    b.V(dir * innerRadius, Vec3::up, {u, 0.f});
    b.V(dir * outerRadius, Vec3::up, {u, 1.f});
  }
  for (int i = 0; i < segments; ++i) {
    int a = i * 2;
    b.Quad(a, a + 1, a + 3, a + 2);
  }
  return b.Done();
}

std::shared_ptr<Mesh> WheelDrum(float radius, float width, int segments) {
  // Built standing along y, then turned so its axis is x.
  Builder b("WheelDrum");
  segments = std::max(6, segments);
  // Radius 1 and width 1 give rims of radius 1.08 and width 0.08, with the drum between -0.42 and
  // 0.42.
  float hw = width * 0.5f, rim = radius * 1.08f, rimW = width * 0.08f;
  Side(b, rim, -hw, rim, -hw + rimW, segments);
  Side(b, radius, -hw + rimW, radius, hw - rimW, segments);
  Side(b, rim, hw - rimW, rim, hw, segments);
  Cap(b, rim, hw, 1.f, segments);
  Cap(b, rim, -hw, -1.f, segments);
  // y -> x, x -> -y: a quarter turn about z (keeps the winding).
  for (auto& v : b.m->vertices) v = Vector3(v.y, -v.x, v.z);
  for (auto& n : b.m->normals) n = Vector3(n.y, -n.x, n.z);
  // Bounds are measured after the turn, so they fit the final orientation.
  return b.Done();
}

}  // namespace Primitives
}  // namespace eng
