#pragma once
// A shader and its property values. Shared by every renderer that names it; a renderer's own
// copy (Renderer::material) is a separate Material. Values the material does not set read as
// the shader's defaults.
#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/Shader.h"
#include "engine/render/ShaderValue.h"

namespace eng {

class Material {
 public:
  explicit Material(std::shared_ptr<const Shader> shader, std::string name = {});
  static std::shared_ptr<Material> Create(std::string_view shaderName, std::string name = {});
  // A copy with the same shader and values, named "<name> (Instance)".
  Material(const Material& other);
  Material& operator=(const Material&) = delete;
  ~Material();

  const std::shared_ptr<const Shader>& shader() const { return shader_; }
  void SetShader(std::shared_ptr<const Shader> s);
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  // Declared by the shader, or set on this material.
  bool HasProperty(int id) const;
  bool HasProperty(std::string_view name) const;

  void SetFloat(int id, float v);
  void SetFloat(std::string_view name, float v);
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const;
  void SetColor(int id, const Color& c);
  void SetColor(std::string_view name, const Color& c);
  Color GetColor(int id) const;
  Color GetColor(std::string_view name) const;
  void SetVector(int id, const Vector4& v);
  void SetVector(std::string_view name, const Vector4& v);
  Vector4 GetVector(int id) const;
  Vector4 GetVector(std::string_view name) const;
  void SetTexture(int id, std::shared_ptr<Texture2D> t);
  void SetTexture(std::string_view name, std::shared_ptr<Texture2D> t);
  std::shared_ptr<Texture2D> GetTexture(int id) const;
  std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
  // Tiling and offset of a texture property live in "<name>_ST" (scale xy, offset zw).
  void SetTextureOffset(std::string_view name, const Vector2& offset);
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureScale(std::string_view name, const Vector2& scale);
  Vector2 GetTextureScale(std::string_view name) const;

  // "_Color" and "_MainTex".
  Color color() const;
  void SetColor(const Color& c);
  std::shared_ptr<Texture2D> mainTexture() const;
  void SetMainTexture(std::shared_ptr<Texture2D> t);
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }

  void EnableKeyword(const std::string& k);
  void DisableKeyword(const std::string& k);
  bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) != 0; }
  const std::set<std::string>& keywords() const { return keywords_; }

  int renderQueue = -1;  // -1: the shader's (opaque 2000, transparent 3000)
  int EffectiveRenderQueue() const;

  // The value drawing uses: this material's, else the shader's default, else null.
  const ShaderValue* Resolve(int id) const;
  const ShaderValueStore& values() const { return values_; }
  // Moves on every change, so batches know when to rebuild.
  std::uint64_t version() const { return version_; }

  // Materials alive in the process (tests check that owners free their copies).
  static int LiveCount();

 private:
  template <typename T>
  T Get(int id, T fallback) const;
  void Touch() { ++version_; }
  std::shared_ptr<const Shader> shader_;
  std::string name_;
  ShaderValueStore values_;
  std::set<std::string> keywords_;
  std::uint64_t version_ = 1;
};

// Per-renderer overrides of material values that copy no material (Renderer::SetPropertyBlock).
class MaterialPropertyBlock {
 public:
  void SetFloat(int id, float v) { values_.Set(id, v); }
  void SetFloat(std::string_view name, float v);
  void SetColor(int id, const Color& c) { values_.Set(id, c); }
  void SetColor(std::string_view name, const Color& c);
  void SetVector(int id, const Vector4& v) { values_.Set(id, v); }
  void SetVector(std::string_view name, const Vector4& v);
  void SetTexture(int id, std::shared_ptr<Texture2D> t) { values_.Set(id, std::move(t)); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture2D> t);
  float GetFloat(int id) const;
  Color GetColor(int id) const;
  Vector4 GetVector(int id) const;
  bool HasProperty(int id) const { return values_.Has(id); }
  void Clear() { values_.Clear(); }
  bool isEmpty() const { return values_.empty(); }
  const ShaderValueStore& values() const { return values_; }

 private:
  ShaderValueStore values_;
};

}  // namespace eng
