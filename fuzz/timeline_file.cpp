// Feeds arbitrary bytes to the timeline file reader and the content manifest parser: the
// reader fails with BinaryFormatError or gives a record that writes back to bytes that read
// back the same; the parser never throws, and every file name it lets through stays inside
// the timeline folder.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/export/CampaignExportData.h"
#include "content/timeline/TimelineManifest.h"
#include "engine/storage/FileUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto record = Deserialize<TimelineDataSOExportData>(std::span<const std::uint8_t>(data, size));
    auto bytes = Serialize(record);
    if (Serialize(Deserialize<TimelineDataSOExportData>(bytes)) != bytes) std::abort();
  } catch (const BinaryFormatError&) {
  }
  std::string error;
  auto manifest = TimelineManifest::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (manifest)
    for (const auto& entry : manifest->Files)
      if (TimelineManifest::RefusedName(entry.Name).empty() &&
          !eng::FileUtil::Inside("/profile/data/Timelines/Current", entry.Name))
        std::abort();
  return 0;
}
