/*
 * Gives each distinct property name one process-wide number, with a mutex guarding both directions
 * of the lookup.
 */
#include "engine/render/ShaderProperty.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace eng {
namespace {
struct Table {
  std::mutex mutex;
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};
Table& table() {
  static Table t;
  return t;
}
}  // namespace

int ShaderProperty::PropertyToID(std::string_view name) {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.ids.find(std::string(name));
  if (it != t.ids.end()) return it->second;
  // The first name gets id 1 and sits at names[0], hence the id - 1 in NameOf.
  int id = static_cast<int>(t.names.size()) + 1;  // 0 stays "no property"
  t.names.emplace_back(name);
  t.ids.emplace(std::string(name), id);
  return id;
}

// Returns a copy, so the result stays valid when the list grows after the lock is released.
std::string ShaderProperty::NameOf(int id) {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  if (id < 1 || id > static_cast<int>(t.names.size())) return {};
  return t.names[static_cast<std::size_t>(id - 1)];
}

}  // namespace eng
