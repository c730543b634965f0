#pragma once
// Brings the campaign's timeline files up to date from the content server: fetches the
// manifest of this app version, downloads the missing or changed files into a folder beside
// the current one, checks each (size and MD5), swaps the folder in whole and applies every
// timeline file onto the campaign. A failure before the swap leaves everything as it was; an
// import that fails after it puts the previous folder back.
//
// Nothing in the game code starts an update: a scene binding does. The start-up step
// ApplyVerifiedFolder re-applies, before the first level load, the folder a previous run
// downloaded, when its files still match the manifest they were downloaded by.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/timeline/TimelineFolders.h"
#include "content/timeline/TimelineManifest.h"
#include "engine/async/Task.h"
#include "framework/core/MonoSingleton.h"

class TimelineUpdateManager : public MonoSingleton<TimelineUpdateManager> {
 public:
  // The version folder under the server's base address; {0} takes the app version.
  static constexpr const char* contentUrlFormat = "dlc/dovaleth/{0}/";
  // Bounds of what a server may send.
  static constexpr std::size_t kMaxManifestBytes = 1u << 20;
  static constexpr std::int64_t kMaxFileBytes = 32ll << 20;  // a file whose manifest gives no size

  // How the last update ended, for logs and tests.
  enum class Outcome { NotRun, Off, ManifestFailed, VersionMismatch, Refused, UpToDate, DownloadFailed,
                       SwapFailed, Imported, ImportFailedRolledBack, Busy };

  std::filesystem::path rootPath;  // the data folder, taken at the first path set-up
  // The server's base address for this manager (a demo's own server); empty: the content
  // settings' address.
  std::string baseAddressOverride;
  std::filesystem::path currentDir, backupDir;

  void Awake() override;
  bool WantsUpdate() const override { return false; }

  // One update. `onProgress` gets (files done) / (files to fetch) after each file fetched.
  // Never fails; a second call while one runs returns at once.
  eng::Task<void> UpdateTimelinesAsync(std::function<void(float)> onProgress = {});
  bool Updating() const { return *updating_; }
  Outcome LastOutcome() const { return outcome_; }
  const std::string& LastError() const { return lastError_; }

  // Applies the current folder when it matches its manifest (every file present, every digest
  // right, the app's version). True when content was applied; `report` says what was done.
  bool ApplyVerifiedFolder(std::string* report);

  // Entries of `manifest` to fetch: a missing file, or one whose MD5 differs from "Hash"
  // (compared exactly, so an upper-case "Hash" always fetches). Nothing, with the reason,
  // for an entry that is no plain file name or a file that cannot be read.
  std::optional<std::vector<TimelineFileEntry>> GetFilesNeedingUpdate(const TimelineManifest& manifest, std::string* error);

  // A campaign or challenge run is under way (its import is deferred until it ends).
  static bool RunInProgress();

  static std::string VersionFolderUrl(const std::string& baseAddress, const std::string& version);

 private:
  void EnsurePaths();
  TimelineFolders folders() const { return TimelineFolders(rootPath); }
  void End(Outcome outcome, std::string error = {});

  std::shared_ptr<bool> updating_ = std::make_shared<bool>(false);
  Outcome outcome_ = Outcome::NotRun;
  std::string lastError_;
};
