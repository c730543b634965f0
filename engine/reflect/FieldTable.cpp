/*
 * Supplies the non-template support for reading and writing fields: error texts, relative node
 * paths and file loading. A read failure becomes a FieldError prefixed with whatever location the
 * context holds. File loading reports failure through its return value and an error text instead,
 * checking nesting depth before it parses.
 */
#include "engine/reflect/FieldCodecs.h"

#include <fstream>

#include "engine/reflect/JsonLimits.h"

namespace eng {

// With source "a.json" and path "levels[2]" this gives "a.json: levels[2]"; if both are empty the
// result is empty and Fail throws the bare problem.
std::string ReadContext::Where() const {
  if (path.empty()) return source;
  return source.empty() ? path : source + ": " + path;
}

void ReadContext::Fail(std::string_view problem) const {
  std::string where = Where();
  throw FieldError(where.empty() ? std::string(problem) : where + ": " + std::string(problem));
}

namespace {
template <typename J>
std::string TypeNameOf(const J& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "a whole number";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    // Binary and discarded values end up here.
    default: return "an unsupported value";
  }
}
}  // namespace

std::string JsonTypeName(const Json& j) { return TypeNameOf(j); }
std::string JsonTypeName(const OrderedJson& j) { return TypeNameOf(j); }

std::string RelativeNodePath(const Transform* from, const Transform* to) {
  if (!from || !to) return {};
  if (from == to) return ".";
  // The nearest ancestor of `to` that is also an ancestor of `from` (or `from` itself).
  std::vector<const Transform*> down;
  const Transform* common = to;
  while (common && !from->IsChildOf(common)) {
    down.push_back(common);
    common = common->parent();
  }
  std::string path;
  if (!common) {
    path = "/";
  } else {
    // One "../" per step up from `from`. From Root/A to Root/B/Leaf, `down` holds Leaf then B, so
    // the reversed walk below yields "../B/Leaf/", trimmed to "../B/Leaf".
    for (const Transform* t = from; t != common; t = t->parent()) path += "../";
  }
  for (auto it = down.rbegin(); it != down.rend(); ++it) {
    path += (*it)->gameObject()->name();
    path += '/';
  }
  if (!path.empty() && path.back() == '/' && path.size() > 1) path.pop_back();
  return path;
}

bool ReadJsonFile(const std::filesystem::path& file, OrderedJson& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot open the file";
    return false;
  }
  // Read straight into the text (a string stream would copy it once more).
  std::string text;
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<std::size_t>(in.gcount()));
  // Reaching the end of the file also sets failbit, so only badbit tells a real read error from a
  // normal finish.
  if (in.bad()) {
    error = file.string() + ": read failed";
    return false;
  }
  // Must precede the parse, which would otherwise build the deep tree first.
  if (!JsonDepthWithin(text)) {
    error = file.string() + ": not valid JSON (nested deeper than " + std::to_string(kMaxJsonDepth) + " levels)";
    return false;
  }
  try {
    // A parse error throws before the assignment, so `out` keeps its earlier value on every
    // failure path.
    out = OrderedJson::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    error = file.string() + ": not valid JSON (" + e.what() + ")";
    return false;
  }
  return true;
}

}  // namespace eng
