// Feeds arbitrary text to the content catalogue parser and the download task file reader:
// neither throws; every bundle of a catalogue that parses is fetched from inside its folder
// address; a task file that passes the part-file check names a plain file of its own id.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/download/DownloadTask.h"
#include "engine/content/ContentCatalog.h"
#include "engine/storage/FileUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string folder = "https://content.example.com/c/";
  std::string error;
  if (auto catalog = eng::ContentCatalog::Parse(text, folder, &error)) {
    for (const auto& [name, bundle] : catalog->bundles()) {
      if (bundle.url != folder + bundle.file || !eng::FileUtil::Inside("/profile/data/content", bundle.file)) std::abort();
      if (!eng::ContentCatalog::IsLowerHexDigest(bundle.md5) || bundle.size < 0) std::abort();
    }
    for (const std::string& key : catalog->Keys())
      for (const auto& location : catalog->Locate(key))
        if (!catalog->Bundle(location.bundle)) std::abort();
  }
  if (auto dto = DownloadTaskDto::FromJson(text, &error)) {
    if (DownloadTask::IsPartFileName(dto->fileName, dto->id) &&
        (dto->fileName.find('/') != std::string::npos || dto->fileName.find('\\') != std::string::npos ||
         dto->fileName.find(dto->id) == std::string::npos))
      std::abort();
    if (dto->state < 0 || dto->state > 5) std::abort();
  }
  return 0;
}
