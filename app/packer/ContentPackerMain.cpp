// Packs the development content that the content server serves: for each shipped timeline it
// is given, a timeline file built from the configuration, and the version folder's manifest
// (names, sizes and MD5 digests); and the content catalogue with one bundle per era (its era
// configuration as the entry), labelled by era, by timeline and "default", beside its hash
// file. Run at build time into build/assets/dev/content/.
// Usage: content_packer <configuration folder> <output folder> <timeline id>...
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "content/download/AddressableDownloadManager.h"
#include "content/export/CampaignExportData.h"
#include "engine/content/ContentBundle.h"
#include "engine/net/Md5.h"
#include "engine/reflect/JsonLimits.h"
#include "engine/storage/FileUtil.h"
#include "framework/core/BuildInfo.h"

namespace fs = std::filesystem;

namespace {

// The timeline record of a shipped timeline file, marked as downloaded in its description.
bool PackTimeline(const fs::path& config, const std::string& id, TimelineDataSOExportData& out, std::string& error) {
  auto text = eng::FileUtil::ReadAllText(config / "timelines" / (id + ".json"), &error);
  if (!text) return false;
  auto j = eng::ParseJsonBounded<nlohmann::json>(*text, error);
  if (!j.is_object() || !j.contains("TimelineIndex") || !j["TimelineIndex"].is_number_integer()) {
    error = id + ": not a timeline file";
    return false;
  }
  out.TimelineIndex = j["TimelineIndex"].get<int>();
  out.TimelineName = j.value("TimelineName", std::string());
  out.Description = j.value("Description", std::string()) + " (downloaded)";
  out.IsUnlockedByDefault = j.value("IsUnlockedByDefault", true);
  out.EraAddresses.emplace();
  for (const auto& era : j.value("Eras", nlohmann::json::array()))
    out.EraAddresses->push_back(era.is_string() ? NullableText(era.get<std::string>()) : NullableText("N/A"));
  return true;
}

// One bundle per era of the timeline (the era's configuration file as its entry), added to
// the catalogue's bundles, entries and labels.
bool PackEraBundles(const fs::path& config, const fs::path& contentFolder, const TimelineDataSOExportData& timeline,
                    nlohmann::json& catalog, std::string& error) {
  int eraIndex = 0;
  for (const NullableText& address : timeline.EraAddresses.value_or(std::vector<NullableText>{})) {
    ++eraIndex;
    if (!address || *address == "N/A") continue;
    auto text = eng::FileUtil::ReadAllText(config / (*address + ".json"), &error);
    if (!text) return false;
    const std::string label = TimelineAddressableKeys::GetEraLabel(timeline.TimelineIndex, eraIndex);
    const std::string bytes = eng::ContentBundle::Build({{*address, *text}});
    const std::string file = "bundles/" + label + ".bundle";
    if (auto r = eng::FileUtil::WriteAtomic(contentFolder / file, bytes); !r) {
      error = r.error;
      return false;
    }
    const std::string key = "Era_T" + std::to_string(timeline.TimelineIndex) + "_E" + std::to_string(eraIndex);
    catalog["bundles"][label] = {{"file", file}, {"size", bytes.size()}, {"md5", eng::Md5::OfText(bytes)}};
    catalog["entries"][key] = {{"bundle", label}, {"entry", *address}, {"type", "EraDataSO"}};
    catalog["labels"][label].push_back(key);
    catalog["labels"][TimelineAddressableKeys::GetTimelineLabel(timeline.TimelineIndex)].push_back(key);
    catalog["labels"]["default"].push_back(key);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: content_packer <configuration folder> <output folder> <timeline id>...\n");
    return 2;
  }
  const fs::path config = argv[1];
  const fs::path folder = fs::path(argv[2]) / "dlc" / "dovaleth" / BuildInfo::Version();
  nlohmann::json files = nlohmann::json::array();
  nlohmann::json catalog{{"bundles", nlohmann::json::object()}, {"entries", nlohmann::json::object()}, {"labels", nlohmann::json::object()}};
  for (int i = 3; i < argc; ++i) {
    TimelineDataSOExportData record;
    std::string error;
    if (!PackTimeline(config, argv[i], record, error) || !PackEraBundles(config, folder / "content", record, catalog, error)) {
      std::fprintf(stderr, "content_packer: %s\n", error.c_str());
      return 1;
    }
    const auto bytes = Serialize(record);
    const std::string name = std::string(argv[i]) + "_update.dat";
    if (auto r = eng::FileUtil::WriteAtomic(folder / name, bytes); !r) {
      std::fprintf(stderr, "content_packer: %s\n", r.error.c_str());
      return 1;
    }
    files.push_back({{"Name", name}, {"Hash", eng::Md5::OfBytes(bytes)}, {"Size", bytes.size()}});
  }
  nlohmann::json manifest{{"Version", BuildInfo::Version()}, {"Files", files}};
  if (auto r = eng::FileUtil::WriteAtomic(folder / "manifest.json", manifest.dump(2)); !r) {
    std::fprintf(stderr, "content_packer: %s\n", r.error.c_str());
    return 1;
  }
  const std::string catalogText = catalog.dump(2);
  if (auto r = eng::FileUtil::WriteAtomic(folder / "content" / "catalog.json", catalogText); !r) {
    std::fprintf(stderr, "content_packer: %s\n", r.error.c_str());
    return 1;
  }
  if (auto r = eng::FileUtil::WriteAtomic(folder / "content" / "catalog.hash", eng::Md5::OfText(catalogText) + "\n"); !r) {
    std::fprintf(stderr, "content_packer: %s\n", r.error.c_str());
    return 1;
  }
  std::printf("content_packer: %zu timeline file(s), the manifest and a catalogue of %zu bundle(s) in %s\n", files.size(),
              catalog["bundles"].size(), folder.string().c_str());
  return 0;
}
