/*
 * Stores a material's own property values over a shader and answers reads through Resolve, which
 * looks at the material first and the shader's defaults second. Calls by name turn the name into
 * an id and forward to the id version. Setters for values, shader and keywords end in Touch, which
 * moves version(). MaterialPropertyBlock shares the value store type but has neither shader nor
 * version.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/render/ShaderProperty.h"

namespace eng {
namespace {
// Atomic, so the count holds when materials are made and destroyed on different threads. Both
// constructors must raise it, because the destructor lowers it for either kind.
std::atomic<int> gLive{0};
int Id(std::string_view name) { return ShaderProperty::PropertyToID(name); }
// "_MainTex" becomes "_MainTex_ST"; the string is built anew on each call.
int StId(std::string_view texName) { return Id(std::string(texName) + "_ST"); }
}  // namespace

// A null shader becomes the default one here and in SetShader, since later code uses shader_
// without a null test.
Material::Material(std::shared_ptr<const Shader> shader, std::string name)
    : shader_(shader ? std::move(shader) : Shader::Default()), name_(std::move(name)) {
  ++gLive;
}

// The version is not copied: the new material starts again at 1, so versions of two materials say
// nothing about each other. Copying a copy adds the suffix a second time.
Material::Material(const Material& other)
    : shader_(other.shader_), name_(other.name_ + " (Instance)"), values_(other.values_),
      keywords_(other.keywords_) {
  renderQueue = other.renderQueue;
  ++gLive;
}

Material::~Material() { --gLive; }

int Material::LiveCount() { return gLive.load(); }

std::shared_ptr<Material> Material::Create(std::string_view shaderName, std::string name) {
  auto s = Shader::Find(shaderName);
  // An unknown name is not fatal: the null goes on to the constructor, which picks the default
  // shader.
  if (!s) Log::Warning("unknown shader '{}', using the default", shaderName);
  return std::make_shared<Material>(std::move(s), std::move(name));
}

// Values set on the material survive the switch, while unset ones now read the new shader's
// defaults.
void Material::SetShader(std::shared_ptr<const Shader> s) {
  shader_ = s ? std::move(s) : Shader::Default();
  Touch();
}

bool Material::HasProperty(int id) const { return values_.Has(id) || shader_->FindProperty(id); }
bool Material::HasProperty(std::string_view name) const { return HasProperty(Id(name)); }

// The pointer leads into this material's store or its shader, so read it at once and don't keep it
// across a change to either.
const ShaderValue* Material::Resolve(int id) const {
  if (const auto* v = values_.Find(id)) return v;
  if (const auto* p = shader_->FindProperty(id)) return &p->defaultValue;
  return nullptr;
}

template <typename T>
T Material::Get(int id, T fallback) const {
  const auto* v = Resolve(id);
  if (!v) return fallback;
  // A value of another type counts as missing: asking for a texture where a float is stored gives
  // the fallback.
  if (const auto* t = std::get_if<T>(v)) return *t;
  return fallback;
}

// Touch runs even when the new value equals the old one, so setting the same value each frame
// still moves the version.
void Material::SetFloat(int id, float v) { values_.Set(id, v); Touch(); }
void Material::SetFloat(std::string_view name, float v) { SetFloat(Id(name), v); }
float Material::GetFloat(int id) const { return AsFloat(Resolve(id)); }
float Material::GetFloat(std::string_view name) const { return GetFloat(Id(name)); }
void Material::SetColor(int id, const Color& c) { values_.Set(id, c); Touch(); }
void Material::SetColor(std::string_view name, const Color& c) { SetColor(Id(name), c); }
Color Material::GetColor(int id) const { return AsColor(Resolve(id), Color::clear()); }
Color Material::GetColor(std::string_view name) const { return GetColor(Id(name)); }
void Material::SetVector(int id, const Vector4& v) { values_.Set(id, v); Touch(); }
void Material::SetVector(std::string_view name, const Vector4& v) { SetVector(Id(name), v); }
Vector4 Material::GetVector(int id) const { return AsVector(Resolve(id)); }
Vector4 Material::GetVector(std::string_view name) const { return GetVector(Id(name)); }
void Material::SetTexture(int id, std::shared_ptr<Texture2D> t) { values_.Set(id, std::move(t)); Touch(); }
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> t) { SetTexture(Id(name), std::move(t)); }
std::shared_ptr<Texture2D> Material::GetTexture(int id) const {
  return Get<std::shared_ptr<Texture2D>>(id, nullptr);
}
std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const { return GetTexture(Id(name)); }

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
  Vector4 st = GetVector(StId(name));
  // An unset property starts from scale 1 and offset 0, because a zero scale would shrink the
  // texture to one texel. Offset (0.25, 0) is then stored as (1, 1, 0.25, 0).
  if (!Resolve(StId(name))) st = Vector4(1.f, 1.f, 0.f, 0.f);
  SetVector(StId(name), Vector4(st.x, st.y, offset.x, offset.y));
}
Vector2 Material::GetTextureOffset(std::string_view name) const {
  Vector4 st = GetVector(StId(name));
  return {st.z, st.w};
}
void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
  Vector4 st = Resolve(StId(name)) ? GetVector(StId(name)) : Vector4(1.f, 1.f, 0.f, 0.f);
  // Only xy change, so an earlier offset stays: scale (2, 2) over (1, 1, 0.25, 0) gives (2, 2,
  // 0.25, 0).
  SetVector(StId(name), Vector4(scale.x, scale.y, st.z, st.w));
}
Vector2 Material::GetTextureScale(std::string_view name) const {
  if (!Resolve(StId(name))) return {1.f, 1.f};
  Vector4 st = GetVector(StId(name));
  return {st.x, st.y};
}

Color Material::color() const { return GetColor("_Color"); }
void Material::SetColor(const Color& c) { SetColor("_Color", c); }
std::shared_ptr<Texture2D> Material::mainTexture() const { return GetTexture("_MainTex"); }
void Material::SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }

void Material::EnableKeyword(const std::string& k) {
  // The version moves only when the set really changes, so enabling a keyword twice causes no
  // second rebuild.
  if (keywords_.insert(k).second) Touch();
}
void Material::DisableKeyword(const std::string& k) {
  if (keywords_.erase(k)) Touch();
}

int Material::EffectiveRenderQueue() const {
  // Zero is a valid explicit queue; only negative values defer to the shader.
  if (renderQueue >= 0) return renderQueue;
  return shader_->transparent() ? 3000 : 2000;
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float v) { SetFloat(Id(name), v); }
void MaterialPropertyBlock::SetColor(std::string_view name, const Color& c) { SetColor(Id(name), c); }
void MaterialPropertyBlock::SetVector(std::string_view name, const Vector4& v) { SetVector(Id(name), v); }
void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture2D> t) {
  SetTexture(Id(name), std::move(t));
}
// These reads see the block's own values only. A property it does not hold comes back as the
// conversion's fallback, not as the material's value or the shader's default, so HasProperty is
// the way to tell unset from set.
float MaterialPropertyBlock::GetFloat(int id) const { return AsFloat(values_.Find(id)); }
Color MaterialPropertyBlock::GetColor(int id) const { return AsColor(values_.Find(id), Color::clear()); }
Vector4 MaterialPropertyBlock::GetVector(int id) const { return AsVector(values_.Find(id)); }

}  // namespace eng
