/*
 * Holds the name rules that pair export record members with configuration fields, by trimming
 * prefixes and suffixes and adjusting the first letter.
 */
#include "content/export/AddressableAutoMapper.h"

#include <cctype>

namespace content_detail {
bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}
}  // namespace content_detail

std::string AddressableAutoMapper::GetExportFieldName(std::string_view name) {
  if (!name.empty() && name.front() == '_') name.remove_prefix(1);
  std::string out(name);
  // The cast to unsigned char is required: toupper is undefined for negative values.
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

std::string AddressableAutoMapper::GetBaseFieldName(std::string_view name) {
  if (content_detail::EndsWith(name, "Addresses")) return std::string(name.substr(0, name.size() - 9));
  if (content_detail::EndsWith(name, "Address")) return std::string(name.substr(0, name.size() - 7));
  return std::string(name);
}

std::vector<std::string> AddressableAutoMapper::BaseNameCandidates(std::string_view memberName) {
  const std::string base = GetBaseFieldName(memberName);
  std::string lower = base;
  if (!lower.empty()) lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
  // "EraAddresses" gives Era, _Era, era, Eras, _Eras, eras; callers stop at the first existing
  // field, so order decides.
  return {base, "_" + base, lower, base + "s", "_" + base + "s", lower + "s"};
}
