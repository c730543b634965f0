#pragma once
// Bounds for JSON the game reads from files it does not ship (the profile's settings and
// stand-in scripts, input scripts, downloaded content and replies). A text nested deeper than any
// file of the game is refused before it is parsed, so a hostile file cannot exhaust the stack of
// the recursive readers and copies that walk the parsed tree; a number is range-checked where it
// is read, never narrowed.
#include <cstdint>
#include <istream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Deeper than any configuration, template, scene or script of the game (they stay below 20).
inline constexpr int kMaxJsonDepth = 128;

// Whether the arrays and objects of the JSON text nest at most `maxDepth` deep (texts skipped).
inline bool JsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth) {
  int depth = 0;
  bool inText = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inText) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// Parses `text` without exceptions. On failure returns a discarded value and sets `error` to
// "not valid JSON" or "nested deeper than N levels".
template <typename Json = nlohmann::json>
Json ParseJsonBounded(std::string_view text, std::string& error, int maxDepth = kMaxJsonDepth) {
  if (!JsonDepthWithin(text, maxDepth)) {
    error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return Json(nlohmann::detail::value_t::discarded);
  }
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) error = "not valid JSON";
  return j;
}

// As the library's throwing parse, refusing text nested deeper than the bound as well
// (std::invalid_argument).
template <typename Json = nlohmann::json>
Json ParseJsonChecked(std::string_view text, int maxDepth = kMaxJsonDepth) {
  if (!JsonDepthWithin(text, maxDepth))
    throw std::invalid_argument("JSON nested deeper than " + std::to_string(maxDepth) + " levels");
  return Json::parse(text.begin(), text.end());
}

// A whole number from `lo` to `hi` (a fraction, 1e300 or a text is not one); false otherwise.
inline bool JsonWholeNumberIn(const nlohmann::json& j, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
  if (j.is_number_unsigned()) {
    const std::uint64_t u = j.get<std::uint64_t>();
    if (hi < 0 || u > static_cast<std::uint64_t>(hi)) return false;
    out = static_cast<std::int64_t>(u);
    return out >= lo;
  }
  if (!j.is_number_integer()) return false;
  out = j.get<std::int64_t>();
  return out >= lo && out <= hi;
}

// The whole number under `key` of object `j`, from `lo` to `hi`; `fallback` where the key is
// missing (without one, a missing key throws too). Anything else throws std::runtime_error naming
// the key: a state file edited by hand or cut short must not narrow 1e300 into an int.
inline std::int64_t JsonWholeNumberAt(const nlohmann::json& j, const char* key, std::int64_t lo, std::int64_t hi,
                                      std::optional<std::int64_t> fallback = std::nullopt) {
  const auto it = j.find(key);
  if (it == j.end()) {
    if (fallback) return *fallback;
    throw std::runtime_error(std::string("\"") + key + "\" is missing");
  }
  std::int64_t out = 0;
  if (!JsonWholeNumberIn(*it, lo, hi, out))
    throw std::runtime_error(std::string("\"") + key + "\" is not a whole number from " + std::to_string(lo) +
                             " to " + std::to_string(hi));
  return out;
}

// The rest of a stream, parsed as above.
template <typename Json = nlohmann::json>
Json ParseJsonBounded(std::istream& in, std::string& error, int maxDepth = kMaxJsonDepth) {
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseJsonBounded<Json>(text, error, maxDepth);
}

}  // namespace eng
