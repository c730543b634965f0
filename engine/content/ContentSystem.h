#pragma once
// The content system of a World: the catalogue in use and the lookups made through it. Game
// code reaches it through the content helpers (address resolution, the downloader, label
// downloads, the update checker, the cached loader), never directly.
//
// A test scripts it: a lookup can be made to fail, and every call is recorded.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentCatalog.h"
#include "engine/core/World.h"

namespace eng {

class ContentSystem : public WorldService {
 public:
  explicit ContentSystem(World&) {}

  // The catalogue lookups answer from; none until one is set.
  void SetCatalog(ContentCatalog catalog) { catalog_ = std::move(catalog); }
  const ContentCatalog* catalog() const { return catalog_ ? &*catalog_ : nullptr; }

  // The locations of a key (address or label). Nothing, with the reason, when the lookup
  // itself fails (no catalogue, or scripted to fail); an empty list for an unknown key.
  std::optional<std::vector<ContentLocation>> LoadResourceLocations(const std::string& key, std::string* error);

  // True when `url` may be fetched as content: https (http only on loopback) on the host
  // and port of the catalogue's own address.
  bool IsContentUrl(const std::string& url) const;

  // Scripting: lookups fail while set.
  bool failLookups = false;
  std::vector<std::string> calls;  // "locate <key>", in order

 private:
  std::optional<ContentCatalog> catalog_;
};

}  // namespace eng
