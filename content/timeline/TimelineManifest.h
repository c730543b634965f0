#pragma once
// "manifest.json" of a version folder on the content server: the app version it serves and
// its timeline files in download order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TimelineFileEntry {
  std::string Name;                 // plain file name in the version folder and the current folder
  std::string Hash;                 // MD5 as 32 lower-case hex digits; empty: fetch only when missing
  std::optional<std::int64_t> Size; // bytes, when the server gives them
};

struct TimelineManifest {
  std::optional<std::string> Version;
  std::vector<TimelineFileEntry> Files;

  // Nothing (and the reason in `error`) for text that is not a manifest: not JSON, not an
  // object, or a member of the wrong type.
  static std::optional<TimelineManifest> Parse(std::string_view text, std::string* error);

  // Why `name` cannot be a file name of the timeline folder (empty, rooted, holding '/' or
  // '\', "." or "..", or one of the folder's own bookkeeping names); empty when it can.
  static std::string RefusedName(std::string_view name);
};
