#pragma once
// What every drawn component shares: its materials (shared, or its own copy made on first
// request and freed with it), a property block that overrides material values without
// copying, world bounds, an outline and a sorting order.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class Camera;

class Renderer : public Component {
 public:
  ~Renderer() override;
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;

  // The first shared material (null when none).
  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> m);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
  // This renderer's own copy of the first material, made once on first request (from the
  // shared one, or the default shader) and put in its place; later calls return the same copy.
  std::shared_ptr<Material> material();
  std::vector<std::shared_ptr<Material>> materials();
  bool HasOwnMaterial(std::size_t index = 0) const;

  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; ++version_; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  // A block for one material slot only (a submesh's texture); it wins over the renderer's.
  void SetPropertyBlock(const MaterialPropertyBlock& block, std::size_t slot);
  void GetPropertyBlock(MaterialPropertyBlock& out, std::size_t slot) const;
  bool HasPropertyBlock() const { return !block_.isEmpty(); }
  // A renderer-wide or slot block: its values may differ from its materials'.
  bool HasAnyPropertyBlock() const;
  const MaterialPropertyBlock& propertyBlock() const { return block_; }
  // The value drawing uses for slot `index`: the slot's block, the renderer's block, else the
  // material's (the last material serves slots past the end).
  const ShaderValue* ResolveProperty(int id, std::size_t index = 0) const;
  Color ResolveColor(int id, std::size_t index = 0) const;
  float ResolveFloat(int id, std::size_t index = 0) const;

  // The mesh drawn for `camera` and its model matrix (set `model`; it starts as the object's).
  // Renderers that build geometry per view (lines, particles, sprites) fill `scratch()`.
  virtual const Mesh* MeshForCamera(const Camera& camera, Matrix4x4& model) const { return nullptr; }

  // World-space box of what it draws.
  virtual Bounds bounds() const;
  virtual Bounds localBounds() const { return Bounds(); }

  bool outline = false;
  Color outlineColor = Color::white();
  float outlineWidth = 0.04f;
  int sortingOrder = 0;
  bool castShadows = false;

  // Moves when materials or the block change (batches rebuild on it).
  std::uint64_t version() const { return version_; }

 protected:
  // For subclasses whose shape changes bounds.
  void Touch() { ++version_; }
  // A mesh this renderer rebuilds for drawing, kept between frames (no per-frame allocation).
  Mesh& scratch() const;

 private:
  friend class RenderRegistry;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> own_;
  MaterialPropertyBlock block_;
  std::vector<MaterialPropertyBlock> slotBlocks_;
  std::uint64_t version_ = 1;
  World* world_ = nullptr;
  mutable std::unique_ptr<Mesh> scratch_;
  int registryIndex_ = -1;
};

// Every live renderer of a World, for the backends. Registration is O(1) both ways.
class RenderRegistry : public WorldService {
 public:
  explicit RenderRegistry(World&) {}
  ~RenderRegistry() override;
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  void Add(Renderer* r);
  void Remove(Renderer* r);

 private:
  std::vector<Renderer*> renderers_;
};

// The world box of a local box under a transform's matrix.
Bounds TransformBounds(const Matrix4x4& localToWorld, const Bounds& local);

}  // namespace eng
