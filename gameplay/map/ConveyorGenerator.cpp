/*
 * Builds a flat ribbon mesh from world points and moves its texture offset each frame. Awake must
 * run first, as it makes the mesh that the Build methods fill and the material that Update
 * scrolls; Start then builds the optional straight belt. Each build replaces the ribbon before it.
 */
#include "gameplay/map/ConveyorGenerator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

void ConveyorGenerator::Awake() {
  // Templates carry no renderers; the belt brings its own.
  eng::GameObject* go = gameObject();
  meshFilter = go->GetComponent<eng::MeshFilter>();
  if (!meshFilter) meshFilter = go->AddComponent<eng::MeshFilter>();
  meshRenderer = go->GetComponent<eng::MeshRenderer>();
  if (!meshRenderer) meshRenderer = go->AddComponent<eng::MeshRenderer>();
  // Each belt owns its mesh, so rebuilding one leaves the others alone.
  mesh = std::make_shared<eng::Mesh>("StraightConveyor");
  if (eng::MeshFilter* f = meshFilter.Get()) f->SetSharedMesh(mesh);
  SetupAutoMaterial();
}

void ConveyorGenerator::SetupAutoMaterial() {
  auto texture = std::make_shared<eng::Texture2D>(32, 32, "ConveyorStripes");
  texture->filterMode = eng::FilterMode::Point;
  texture->wrapMode = eng::TextureWrapMode::Repeat;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) texture->SetPixel(x, y, y < 16 ? color1 : color2);
  texture->Apply();
  // The material is also the belt's own, because Update writes the scroll offset into it.
  auto material = eng::Material::Create("Dovaleth/Diffuse", "ConveyorBelt");
  material->SetMainTexture(texture);
  if (eng::MeshRenderer* r = meshRenderer.Get()) r->SetSharedMaterial(material);
}

void ConveyorGenerator::Update() {
  eng::MeshRenderer* r = meshRenderer.Get();
  if (r == nullptr) return;
  const auto& material = r->sharedMaterial();
  if (!material) return;
  eng::Vector2 o = material->mainTextureOffset();
  // The remainder keeps the offset between -1 and 1 so it does not lose precision over time. From
  // -0.99, a step of 0.02 gives -0.01 instead of -1.01, which looks the same on a repeating
  // texture.
  o.y = std::fmod(o.y - scrollSpeed * eng::Time::deltaTime(), 1.f);
  material->SetMainTextureOffset(o);
}

void ConveyorGenerator::BuildStraight(float length) {
  if (length <= 0.f) return;
  const eng::Vector3 p = transform()->position();
  BuildFromPoints({p, p + eng::Vector3(0.f, 0.f, length)});
}

void ConveyorGenerator::BuildFromChildren() {
  std::vector<eng::Vector3> points;
  for (eng::Transform* child : transform()->children()) points.push_back(child->position());
  if (points.size() >= 2) BuildFromPoints(points);
}

// With fewer than two points, or before Awake, it returns early and the old ribbon stays.
void ConveyorGenerator::BuildFromPoints(const std::vector<eng::Vector3>& points) {
  if (points.size() < 2 || !mesh) return;
  const eng::Vector3 origin = transform()->position();
  // The ribbon runs at the component's own x; the points only give height and distance.
  const float c = origin.x + offsetX;
  const float half = width * 0.5f;
  const std::size_t n = points.size();
  mesh->Clear();
  mesh->vertices.reserve(2 * n);
  mesh->uv.reserve(2 * n);
  for (const eng::Vector3& p : points) {
    // Measured along z from the first point, so slopes do not add to it: at density 2, a point 3
    // units on gets 6.
    const float v = segmentDensity * (p.z - points.front().z);
    // Points come in world space, and taking off the origin makes them relative to the component.
    mesh->vertices.push_back(eng::Vector3(c - half, p.y, p.z) - origin);
    mesh->vertices.push_back(eng::Vector3(c + half, p.y, p.z) - origin);
    mesh->uv.emplace_back(0.f, v);
    mesh->uv.emplace_back(1.f, v);
  }
  mesh->triangles.reserve(6 * (n - 1));
  for (int k = 0; k + 1 < static_cast<int>(n); ++k) {
    const int a = 2 * k;
    // Two triangles per stretch between neighbouring points, which own vertices 2k (left) and 2k +
    // 1 (right): stretch 1 uses 2, 4, 3 and 3, 4, 5.
    mesh->triangles.insert(mesh->triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  mesh->normals.assign(2 * n, eng::Vec3::up);
  mesh->RecalculateBounds();
  mesh->MarkModified();
}
