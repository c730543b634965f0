#pragma once
// The download screen: one row per download with its status, progress and size, and overall
// progress, speed and remaining time, with a download-all button over the map list.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"

// One downloadable map.
struct MapDownloadData {
  std::string mapName;
  std::string addressableKey;
  std::string thumbnail;  // picture address
  bool isDownloaded = false;
  std::int64_t downloadSize = 0;
  std::string localVersion, remoteVersion;

  bool NeedsUpdate() const { return !remoteVersion.empty() && remoteVersion != localVersion; }
  bool NeedsDownload() const { return downloadSize > 0; }

  ENG_FIELDS(MapDownloadData, mapName, addressableKey, thumbnail, isDownloaded, downloadSize, localVersion, remoteVersion);
};

class DownloadItemUI : public eng::Component {
 public:
  eng::Ref<eng::Text> fileNameText, statusText, sizeText;
  eng::Ref<eng::Slider> progressSlider;

  static void Fields(eng::FieldTable<DownloadItemUI>& t) { ENG_FIELD_LIST(t, fileNameText, statusText, sizeText, progressSlider); }

  bool WantsUpdate() const override { return false; }
  void Initialize(const std::string& taskId, const std::string& fileName);
  void UpdateProgress(float progress, std::int64_t downloaded, std::int64_t total);
  void MarkCompleted();
  void MarkError(const std::string& error);
  const std::string& taskId() const { return taskId_; }

  // "512 B", "1.0 KB", "2.5 MB", "1.2 GB".
  static std::string FormatSize(std::int64_t bytes);

 private:
  std::string taskId_;
};

class DownloadManagerUI : public eng::Component {
 public:
  eng::Ref<eng::Transform> contentRoot;  // parent of the rows
  eng::Ref<eng::GameObject> itemPrefab;  // the row template, holding a DownloadItemUI
  eng::Ref<eng::Slider> totalProgressSlider;
  eng::Ref<eng::Text> totalSpeedText, totalRemainingText;
  eng::Ref<eng::Button> downloadAllButton, checkUpdatesButton;
  std::vector<MapDownloadData> mapDataList;

  static void Fields(eng::FieldTable<DownloadManagerUI>& t) {
    ENG_FIELD_LIST(t, contentRoot, itemPrefab, totalProgressSlider, totalSpeedText, totalRemainingText, downloadAllButton,
                   checkUpdatesButton, mapDataList);
  }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnCheckUpdatesClicked();
  void OnDownloadAllClicked();
  // The row of a task, or null.
  DownloadItemUI* Row(const std::string& taskId) const;
  std::size_t rowCount() const { return rows_.size(); }

  // "512.0 B/s", "1.0 KB/s", "3.2 MB/s".
  static std::string FormatSpeed(double bytesPerSec);
  // "--" below 0.1 s; "mm:ss" below an hour; else "hh:mm:ss" (hours of the day).
  static std::string FormatTime(std::chrono::duration<double> span);

 private:
  void OnTaskAdded(const std::string& id, const std::string& fileName);
  std::map<std::string, eng::Ref<DownloadItemUI>> rows_;
  std::vector<std::uint64_t> subscriptions_;
};

// Asks the download sizes of the three maps when it starts (nothing shows them yet).
class MapSelectionUI : public eng::Component {
 public:
  static constexpr const char* kMapKeys[] = {"Map_DollTunnel1", "Map_DollTunnel2", "Map_RuinedCity1"};
  bool WantsUpdate() const override { return false; }
  void Start() override;
  const std::map<std::string, std::int64_t>& sizes() const { return sizes_; }

 private:
  std::map<std::string, std::int64_t> sizes_;
};
