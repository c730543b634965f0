/*
 * Turns the catalogue's JSON into three linked maps and answers lookups from them. Parse fills
 * bundles, then entries, then labels, and checks each reference against the map filled before it.
 * A failure returns nothing, so a half-filled catalogue does not reach the caller. Locate and
 * LocationOf rely on those checks: they follow label to entry to bundle with at(), which would
 * throw on a broken link.
 */
#include "engine/content/ContentCatalog.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {

// Its result is always false, which lets the checks in Parse record the reason and leave in one
// statement.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// A relative path of plain segments: no root, no "." or "..", no back-slash, no empty segment.
bool IsInsideFolder(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The bound is <= so that a trailing slash is caught: for "a/" the last pass starts at 2, the
  // length, and finds an empty segment. "bundles/eras_t2.bundle" yields two segments, then start
  // becomes 23, past its length of 22, and the loop ends.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

// `key` of `object` as text into `out`, or `fallback` when it is missing; false when it is there
// and not a text.
bool TextOr(const nlohmann::json& object, const char* key, const std::string& fallback, std::string& out) {
  const auto it = object.find(key);
  if (it == object.end()) {
    out = fallback;
    return true;
  }
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

}  // namespace

// Upper-case digits are refused because digests are compared as plain text and also name the cache
// files, where a different case would be a different name.
bool ContentCatalog::IsLowerHexDigest(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::optional<ContentCatalog> ContentCatalog::Parse(std::string_view json, std::string folderUrl, std::string* error) {
  ContentCatalog c;
  // The slash is added once here, so each bundle's address below is a plain join. An empty folder
  // address stays empty and leaves the bundle addresses relative.
  if (!folderUrl.empty() && folderUrl.back() != '/') folderUrl += '/';
  c.folderUrl_ = std::move(folderUrl);
  auto ok = [&]() -> bool {
    // With exceptions turned off, bad JSON comes back as a discarded value rather than a throw.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Fail(error, "the catalogue is not a JSON object");
    const auto& bundles = doc.value("bundles", nlohmann::json::object());
    const auto& entries = doc.value("entries", nlohmann::json::object());
    const auto& labels = doc.value("labels", nlohmann::json::object());
    if (!bundles.is_object() || !entries.is_object() || !labels.is_object())
      return Fail(error, "\"bundles\", \"entries\" and \"labels\" must be objects");
    for (const auto& [name, b] : bundles.items()) {
      if (!b.is_object() || !b.contains("file") || !b["file"].is_string())
        return Fail(error, "bundle '" + name + "' has no \"file\"");
      ContentBundleInfo info;
      info.name = name;
      info.file = b["file"].get<std::string>();
      if (!IsInsideFolder(info.file)) return Fail(error, "bundle '" + name + "': '" + info.file + "' leaves the catalogue's folder");
      // An unsigned number too large for 64 signed bits turns negative in this conversion, so it
      // is refused along with real negatives.
      if (!b.contains("size") || !b["size"].is_number_integer() || b["size"].get<std::int64_t>() < 0)
        return Fail(error, "bundle '" + name + "' has no size of zero or more");
      info.size = b["size"].get<std::int64_t>();
      // A missing "md5" falls back to empty text, which then fails the digest test; the digest is
      // therefore required.
      if (!TextOr(b, "md5", std::string(), info.md5) || !IsLowerHexDigest(info.md5))
        return Fail(error, "bundle '" + name + "' has no lower-case MD5");
      info.url = c.folderUrl_ + info.file;
      c.bundles_.emplace(name, std::move(info));
    }
    for (const auto& [address, e] : entries.items()) {
      if (!e.is_object() || !e.contains("bundle") || !e["bundle"].is_string())
        return Fail(error, "entry '" + address + "' names no bundle");
      Entry entry{e["bundle"].get<std::string>(), address, std::string()};
      // An entry without "entry" is stored in its bundle under its own address. A missing "type"
      // is allowed and stays empty.
      if (!TextOr(e, "entry", address, entry.entry) || !TextOr(e, "type", std::string(), entry.type))
        return Fail(error, "entry '" + address + "': \"entry\" and \"type\" must be texts");
      if (!c.bundles_.count(entry.bundle)) return Fail(error, "entry '" + address + "' is in unknown bundle '" + entry.bundle + "'");
      if (entry.entry.empty()) return Fail(error, "entry '" + address + "' has an empty name in its bundle");
      c.entries_.emplace(address, std::move(entry));
    }
    for (const auto& [label, list] : labels.items()) {
      if (!list.is_array()) return Fail(error, "label '" + label + "' is not a list");
      std::vector<std::string> addresses;
      for (const auto& a : list) {
        // Labels can name entry addresses only, not other labels, so Locate needs a single step to
        // expand them.
        if (!a.is_string() || !c.entries_.count(a.get<std::string>()))
          return Fail(error, "label '" + label + "' names an unknown entry");
        addresses.push_back(a.get<std::string>());
      }
      c.labels_.emplace(label, std::move(addresses));
    }
    return true;
  };
  try {
    if (!ok()) return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    // Every member is checked before it is read; this only keeps a slip from escaping as a crash.
    Fail(error, std::string("the catalogue is malformed: ") + e.what());
    return std::nullopt;
  }
  return c;
}

ContentLocation ContentCatalog::LocationOf(const std::string& address, const Entry& e) const {
  const ContentBundleInfo& b = bundles_.at(e.bundle);
  return ContentLocation{address, b.url, b.name, e.entry, e.type, b.size, b.md5};
}

// An address and a label may share a name; the entry's own location then comes first, followed by
// the label's. Nothing removes duplicates, so an asset can appear twice.
std::vector<ContentLocation> ContentCatalog::Locate(const std::string& key) const {
  std::vector<ContentLocation> out;
  if (auto e = entries_.find(key); e != entries_.end()) out.push_back(LocationOf(key, e->second));
  if (auto l = labels_.find(key); l != labels_.end())
    for (const std::string& address : l->second) out.push_back(LocationOf(address, entries_.at(address)));
  return out;
}

bool ContentCatalog::Contains(const std::string& key) const { return entries_.count(key) || labels_.count(key); }

// The pointer leads into this catalogue's map and is valid only while that catalogue is neither
// destroyed nor replaced.
const ContentBundleInfo* ContentCatalog::Bundle(const std::string& name) const {
  auto it = bundles_.find(name);
  return it == bundles_.end() ? nullptr : &it->second;
}

// A name used both as an address and as a label is listed twice.
std::vector<std::string> ContentCatalog::Keys() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : entries_) out.push_back(k);
  for (const auto& [k, v] : labels_) out.push_back(k);
  return out;
}

}  // namespace eng
