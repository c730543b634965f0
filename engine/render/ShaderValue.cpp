#include "engine/render/ShaderValue.h"

#include <algorithm>

namespace eng {

ShaderPropertyType TypeOf(const ShaderValue& v) {
  switch (v.index()) {
    case 0: return ShaderPropertyType::Float;
    case 1: return ShaderPropertyType::Color;
    case 2: return ShaderPropertyType::Vector;
    default: return ShaderPropertyType::Texture;
  }
}

void ShaderValueStore::Set(int id, ShaderValue v) {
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
