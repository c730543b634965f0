#include "engine/render/TextMesh3D.h"

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

TextMesh3D::TextMesh3D() {
  settings_.enableWordWrapping = false;
  settings_.horizontalAlignment = HorizontalAlignment::Center;
  settings_.verticalAlignment = VerticalAlignment::Middle;
  settings_.fontSize = 36.f;
  SetSharedMaterial(Material::Create("Dovaleth/Text", "3D text"));
}

void TextMesh3D::SetText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  dirty_ = true;
  Touch();
}

void TextMesh3D::SetColor(const Color& c) {
  settings_.color = c;
  dirty_ = true;
  Touch();
}

void TextMesh3D::SetFontSize(float points) {
  settings_.fontSize = points;
  dirty_ = true;
  Touch();
}

void TextMesh3D::SetAlignment(HorizontalAlignment h, VerticalAlignment v) {
  settings_.horizontalAlignment = h;
  settings_.verticalAlignment = v;
  dirty_ = true;
}

const TextInfo& TextMesh3D::textInfo() {
  Refresh();
  return info_;
}

void TextMesh3D::Refresh() const {
  if (!dirty_ && !info_.UVsStale()) return;
  // Laid out in points around the origin, then scaled to world units into the scratch mesh.
  const float size = 4096.f;
  layout_.Generate(text_, settings_, Rect(-size / 2, -size / 2, size, size), info_);
  Mesh& m = scratch();
  m.Clear();
  const float k = 1.f / kPointsPerUnit;
  // One submesh per texture: the glyph atlas of each face, and each sprite texture of the
  // inline sprites. Each slot gets its texture through its own property block.
  auto* self = const_cast<TextMesh3D*>(this);
  std::size_t slot = 0;
  for (const auto& part : info_.meshInfo) {
    const TextureData* texture = part.texture();
    if (part.vertices.empty() || !texture) continue;
    const int base = static_cast<int>(m.vertices.size());
    const int firstIndex = static_cast<int>(m.triangles.size());
    for (const auto& v : part.vertices) m.vertices.push_back(Vector3(v.x * k, v.y * k, 0.f));
    m.uv.insert(m.uv.end(), part.uvs.begin(), part.uvs.end());
    m.colors.insert(m.colors.end(), part.colors.begin(), part.colors.end());
    m.uv.resize(m.vertices.size(), Vector2(0.f));
    m.colors.resize(m.vertices.size(), settings_.color);
    for (auto t : part.triangles) m.triangles.push_back(base + static_cast<int>(t));
    m.subMeshes.push_back({firstIndex, static_cast<int>(m.triangles.size()) - firstIndex});
    if (slotTextures_.size() <= slot) slotTextures_.resize(slot + 1);
    auto& wrapped = slotTextures_[slot];
    if (!wrapped || wrapped->data().get() != texture) {
      // Atlases live with their font and sprite textures with their table: a handle that owns nothing.
      auto data = part.isSprite() ? part.spriteTexture
                                  : std::shared_ptr<TextureData>(std::shared_ptr<void>(), const_cast<TextureData*>(texture));
      wrapped = std::make_shared<Texture2D>(std::move(data));
      wrapped->wrapMode = TextureWrapMode::Clamp;
      MaterialPropertyBlock block;
      block.SetTexture("_MainTex", wrapped);
      self->SetPropertyBlock(block, slot);
    }
    ++slot;
  }
  // Slots past the parts draw nothing (their submesh is empty).
  for (std::size_t s = slot; s < slotTextures_.size(); ++s) m.subMeshes.push_back({static_cast<int>(m.triangles.size()), 0});
  m.normals.assign(m.vertices.size(), Vec3::back);
  m.RecalculateBounds();
  m.MarkModified();
  dirty_ = false;
}

const Mesh* TextMesh3D::MeshForCamera(const Camera& camera, Matrix4x4& model) const {
  Refresh();
  if (billboard) {
    // Keep position and scale; take the camera's rotation so the text faces the view.
    const Transform* t = transform();
    model = glm::translate(Matrix4x4(1.f), t->position()) * glm::mat4_cast(camera.transform()->rotation()) *
            glm::scale(Matrix4x4(1.f), t->lossyScale());
  }
  return &scratch();
}

Bounds TextMesh3D::localBounds() const {
  Refresh();
  return scratch().bounds();
}

}  // namespace eng
