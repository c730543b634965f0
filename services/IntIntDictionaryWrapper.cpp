/*
 * Turns the text of an int-to-int table into a vector of pairs by cutting it with Split and
 * reading each half with ParseNumber. The cut pieces are views into the caller's text and are used
 * only inside the constructor; what stays in _entries are plain integers.
 */
#include "services/IntIntDictionaryWrapper.h"

#include <charconv>
#include <string>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Keeps empty pieces, so n separators give n + 1 pieces: an empty text yields one empty piece and
// "1:2:3" yields three, which the constructor rejects.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = s.find(sep, start);
    if (at == std::string_view::npos) {
      out.push_back(s.substr(start));
      return out;
    }
    out.push_back(s.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

// White space inside the quotes is not trimmed and makes the number unreadable, as does anything
// left after the digits or a value outside 32 bits.
std::optional<std::int32_t> IntIntDictionaryWrapper::ParseNumber(std::string_view text) {
  std::string_view s = Trim(text);
  while (!s.empty() && s.front() == '"') s.remove_prefix(1);
  while (!s.empty() && s.back() == '"') s.remove_suffix(1);
  if (s.empty()) return std::nullopt;
  if (s.front() == '+') s.remove_prefix(1);  // from_chars takes '-' only
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

IntIntDictionaryWrapper::IntIntDictionaryWrapper(std::string_view text) {
  std::string_view s = Trim(text);
  if (s.empty()) return;
  while (!s.empty() && s.front() == '{') s.remove_prefix(1);
  while (!s.empty() && s.back() == '}') s.remove_suffix(1);
  // For {"1":300, "x":5, "1":180} the second piece is skipped and the third overwrites 300,
  // leaving the one entry 1 to 180.
  for (std::string_view piece : Split(s, ',')) {
    const auto parts = Split(piece, ':');
    if (parts.size() != 2) continue;
    const auto key = ParseNumber(parts[0]);
    const auto value = ParseNumber(parts[1]);
    if (!key || !value) continue;
    bool replaced = false;
    for (auto& [k, v] : _entries)
      if (k == *key) {
        v = *value;
        replaced = true;
        break;
      }
    if (!replaced) _entries.emplace_back(*key, *value);
  }
}

std::optional<std::int32_t> IntIntDictionaryWrapper::Find(std::int32_t key) const {
  for (const auto& [k, v] : _entries)
    if (k == key) return v;
  return std::nullopt;
}
