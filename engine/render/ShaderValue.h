#pragma once
// One shader property value and a small store of them, shared by materials and property blocks.
#include <memory>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Texture.h"

namespace eng {

enum class ShaderPropertyType { Float, Color, Vector, Texture };

using ShaderValue = std::variant<float, Color, Vector4, std::shared_ptr<Texture2D>>;

ShaderPropertyType TypeOf(const ShaderValue& v);
// A value read as a number, a colour or a vector (colours and vectors read as each other);
// `fallback` when there is none or it is of another kind.
float AsFloat(const ShaderValue* v, float fallback = 0.f);
Color AsColor(const ShaderValue* v, const Color& fallback);
Vector4 AsVector(const ShaderValue* v, const Vector4& fallback = Vector4(0.f));

// Property id -> value, kept sorted by id: few entries, cheap copies, no per-lookup hashing.
class ShaderValueStore {
 public:
  void Set(int id, ShaderValue v);
  const ShaderValue* Find(int id) const;
  bool Has(int id) const { return Find(id) != nullptr; }
  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  struct Entry {
    int id;
    ShaderValue value;
  };
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace eng
