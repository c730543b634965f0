/*
 * Turns manifest JSON into a TimelineManifest and judges which file names the timeline folder can
 * take. Parse fills a local value and returns it only after each member it reads has passed its
 * type check, so a caller never receives half a manifest. It does not judge names: the update
 * manager passes an entry through RefusedName before joining its name to a folder path.
 */
#include "content/timeline/TimelineManifest.h"

#include <nlohmann/json.hpp>

#include "content/timeline/TimelineFolders.h"
#include "engine/reflect/JsonLimits.h"

std::optional<TimelineManifest> TimelineManifest::Parse(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<TimelineManifest> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::string parseError;
  auto j = eng::ParseJsonBounded<nlohmann::json>(text, parseError);
  if (!parseError.empty() || j.is_discarded()) return fail("manifest is not valid JSON: " + parseError);
  if (!j.is_object()) return fail("manifest is not a JSON object");
  TimelineManifest m;
  // A missing or null "Version" stays unset, and an unset optional equals no string, so the update
  // manager's version checks turn such a manifest down.
  if (auto v = j.find("Version"); v != j.end() && !v->is_null()) {
    if (!v->is_string()) return fail("manifest \"Version\" is not a string");
    m.Version = v->get<std::string>();
  }
  if (auto files = j.find("Files"); files != j.end() && !files->is_null()) {
    if (!files->is_array()) return fail("manifest \"Files\" is not an array");
    for (const auto& f : *files) {
      if (!f.is_object()) return fail("manifest entry is not an object");
      TimelineFileEntry e;
      auto name = f.find("Name");
      if (name == f.end() || !name->is_string()) return fail("manifest entry without a \"Name\" string");
      e.Name = name->get<std::string>();
      if (auto h = f.find("Hash"); h != f.end() && !h->is_null()) {
        if (!h->is_string()) return fail("manifest entry \"" + e.Name + "\": \"Hash\" is not a string");
        e.Hash = h->get<std::string>();
      }
      if (auto s = f.find("Size"); s != f.end() && !s->is_null()) {
        // The type test runs before the read: 12.0 and "12" are refused, 0 passes. An unsigned
        // number too large for int64 comes out negative and is refused too.
        if (!s->is_number_integer() || s->get<std::int64_t>() < 0)
          return fail("manifest entry \"" + e.Name + "\": \"Size\" is not a byte count");
        e.Size = s->get<std::int64_t>();
      }
      m.Files.push_back(std::move(e));
    }
  }
  return m;
}

std::string TimelineManifest::RefusedName(std::string_view name) {
  const std::string quoted = "\"" + std::string(name) + "\"";
  if (name.empty()) return "empty file name";
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
    return quoted + " holds a folder separator";
  if (name == "." || name == "..") return quoted + " names a folder";
  if (name.find('\0') != std::string_view::npos) return "file name holds a NUL byte";
  // The applied manifest is written into the same folder after the downloads and would overwrite a
  // listed file of that name; a listed backup mark could make an unfinished backup count as
  // complete.
  if (name == TimelineFolders::kAppliedManifest || name == TimelineFolders::kBackupMark || name.ends_with(".tmp"))
    return quoted + " is a name the timeline folder keeps for itself";
  return {};
}
