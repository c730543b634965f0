/*
 * Reads a tagged shader value as the kind a caller wants, and keeps values in a vector sorted by
 * id. The readers accept the null that Find returns for a missing id, so a missing property and
 * one of the wrong kind both end in the fallback.
 */
#include "engine/render/ShaderValue.h"

#include <algorithm>

namespace eng {

ShaderPropertyType TypeOf(const ShaderValue& v) {
  // The case numbers are positions in the ShaderValue variant, so reordering its alternatives
  // means changing them here.
  switch (v.index()) {
    case 0: return ShaderPropertyType::Float;
    case 1: return ShaderPropertyType::Color;
    case 2: return ShaderPropertyType::Vector;
    default: return ShaderPropertyType::Texture;
  }
}

float AsFloat(const ShaderValue* v, float fallback) {
  const auto* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : fallback;
}

Color AsColor(const ShaderValue* v, const Color& fallback) {
  if (!v) return fallback;
  if (const auto* c = std::get_if<Color>(v)) return *c;
  if (const auto* vec = std::get_if<Vector4>(v)) return Color(*vec);
  return fallback;
}

Vector4 AsVector(const ShaderValue* v, const Vector4& fallback) {
  if (!v) return fallback;
  if (const auto* vec = std::get_if<Vector4>(v)) return *vec;
  if (const auto* c = std::get_if<Color>(v)) return c->ToVector4();
  return fallback;
}

void ShaderValueStore::Set(int id, ShaderValue v) {
  // Finds the first id not below the key: with ids 2, 5, 9, setting 7 inserts before 9 and setting
  // 5 overwrites.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const Entry& e, int key) { return e.id < key; });
  if (it != entries_.end() && it->id == id) {
    it->value = std::move(v);
  } else {
    entries_.insert(it, Entry{id, std::move(v)});
  }
}

const ShaderValue* ShaderValueStore::Find(int id) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const Entry& e, int key) { return e.id < key; });
  return it != entries_.end() && it->id == id ? &it->value : nullptr;
}

}  // namespace eng
