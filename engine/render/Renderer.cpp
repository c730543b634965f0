/*
 * Keeps the materials, overrides and registration that drawn components share. Two parallel lists
 * hold each slot's material and whether it is this renderer's own copy; asking for a material to
 * edit replaces a shared one with a copy, while setting a shared one clears the mark. Lookups go
 * from the slot block to the renderer block to the material. Awake enters the renderer in its
 * world's registry, and the index stored in the renderer lets it leave without a search.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ShaderProperty.h"

namespace eng {

Renderer::~Renderer() {
  // Covers a renderer that is destroyed while still registered; after OnDestroy the index is -1
  // and this is skipped. FindService is used so that teardown does not ask for a new registry.
  if (registryIndex_ >= 0 && world_) {
    if (auto* reg = world_->FindService<RenderRegistry>()) reg->Remove(this);
  }
}

void Renderer::Awake() {
  world_ = &World::Current();
  world_->Service<RenderRegistry>().Add(this);
}

void Renderer::OnDestroy() {
  if (registryIndex_ >= 0 && world_) {
    if (auto* reg = world_->FindService<RenderRegistry>()) reg->Remove(this);
  }
  // Our own copies go with us; shared materials stay with whoever else holds them.
  for (std::size_t i = 0; i < materials_.size(); ++i)
    if (own_[i]) materials_[i].reset();
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    own_.push_back(false);
  } else {
    // Only slot 0 changes. Clearing its mark means the next material() call copies the new
    // material instead of handing out the shared one.
    materials_[0] = std::move(m);
    own_[0] = false;
  }
  Touch();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
  materials_ = std::move(m);
  // own_ must stay as long as materials_, as both are read with the same index.
  own_.assign(materials_.size(), false);
  Touch();
}

std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty()) {
    materials_.push_back(nullptr);
    own_.push_back(false);
  }
  if (!own_[0]) {
    // A null slot gets a new material on the default shader, so the result is never null.
    materials_[0] = materials_[0] ? std::make_shared<Material>(*materials_[0])
                                  : std::make_shared<Material>(Shader::Default(), "Default (Instance)");
    own_[0] = true;
    Touch();
  }
  return materials_[0];
}

// Copies each slot that is still shared. Unlike material(), it adds no slot to an empty list and
// returns it empty.
std::vector<std::shared_ptr<Material>> Renderer::materials() {
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    if (own_[i]) continue;
    materials_[i] = materials_[i] ? std::make_shared<Material>(*materials_[i])
                                  : std::make_shared<Material>(Shader::Default());
    own_[i] = true;
  }
  Touch();
  return materials_;
}

bool Renderer::HasOwnMaterial(std::size_t index) const { return index < own_.size() && own_[index]; }

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, std::size_t slot) {
  // Slots skipped over get empty blocks: setting slot 3 first makes four entries, and 0 to 2
  // override nothing.
  if (slotBlocks_.size() <= slot) slotBlocks_.resize(slot + 1);
  slotBlocks_[slot] = block;
  ++version_;
}

bool Renderer::HasAnyPropertyBlock() const {
  if (!block_.isEmpty()) return true;
  for (const auto& b : slotBlocks_)
    if (!b.isEmpty()) return true;
  return false;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out, std::size_t slot) const {
  out = slot < slotBlocks_.size() ? slotBlocks_[slot] : MaterialPropertyBlock();
}

const ShaderValue* Renderer::ResolveProperty(int id, std::size_t index) const {
  if (index < slotBlocks_.size())
    if (const auto* v = slotBlocks_[index].values().Find(id)) return v;
  if (const auto* v = block_.values().Find(id)) return v;
  if (materials_.empty()) return nullptr;
  // Only the material index is clamped, not the block index: with two materials, index 5 reads
  // slot block 5 if there is one, but material 1. The empty check above keeps size() - 1 from
  // wrapping.
  const auto& m = materials_[std::min(index, materials_.size() - 1)];
  return m ? m->Resolve(id) : nullptr;
}

Color Renderer::ResolveColor(int id, std::size_t index) const {
  return AsColor(ResolveProperty(id, index), Color::white());
}

float Renderer::ResolveFloat(int id, std::size_t index) const { return AsFloat(ResolveProperty(id, index)); }

Mesh& Renderer::scratch() const {
  // Made on first use, so renderers that never build geometry allocate none. Later calls return
  // the same mesh, so refilling it overwrites what was there.
  if (!scratch_) scratch_ = std::make_unique<Mesh>("scratch");
  return *scratch_;
}

Bounds Renderer::bounds() const {
  const Transform* t = transform();
  if (!t) return localBounds();
  return TransformBounds(t->localToWorldMatrix(), localBounds());
}

Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
  // The w of 1 makes the matrix's translation count for the centre; the extents below leave it
  // out.
  Vector3 c = Vector3(m * Vector4(local.center, 1.f));
  // For example, a quarter turn about z takes extents (2, 1, 0) to (1, 2, 0); without absolute
  // values the -1 in the matrix would give a negative extent.
  Vector3 e = local.extents;
  // The extents of a box under a linear map: the absolute matrix applied to them.
  Vector3 ext(std::abs(m[0][0]) * e.x + std::abs(m[1][0]) * e.y + std::abs(m[2][0]) * e.z,
              std::abs(m[0][1]) * e.x + std::abs(m[1][1]) * e.y + std::abs(m[2][1]) * e.z,
              std::abs(m[0][2]) * e.x + std::abs(m[1][2]) * e.y + std::abs(m[2][2]) * e.z);
  Bounds b;
  b.center = c;
  b.extents = ext;
  return b;
}

RenderRegistry::~RenderRegistry() {
  // Renderers may outlive the registry; an index of -1 makes their later cleanup skip it.
  for (auto* r : renderers_) r->registryIndex_ = -1;
}

void RenderRegistry::Add(Renderer* r) {
  if (r->registryIndex_ >= 0) return;
  r->registryIndex_ = static_cast<int>(renderers_.size());
  renderers_.push_back(r);
}

void RenderRegistry::Remove(Renderer* r) {
  int i = r->registryIndex_;
  // The pointer comparison ignores a renderer whose index belongs to another registry.
  if (i < 0 || i >= static_cast<int>(renderers_.size()) || renderers_[static_cast<std::size_t>(i)] != r) return;
  // The last entry fills the gap, so order is not kept: removing B from A, B, C, D gives A, D, C.
  // When r is itself the last, the next line writes its index back, so the reset to -1 must come
  // at the end.
  renderers_[static_cast<std::size_t>(i)] = renderers_.back();
  renderers_[static_cast<std::size_t>(i)]->registryIndex_ = i;
  renderers_.pop_back();
  r->registryIndex_ = -1;
}

}  // namespace eng
