/*
 * Carries one content update from the server's manifest to the imported campaign, and re-applies
 * at start-up what an earlier update left on disk. UpdateTimelinesAsync fetches and parses the
 * manifest, lists the files that differ, builds the next folder from a copy of the current one
 * plus the downloads, swaps it in, waits out a run and imports. The shared flag in updating_
 * admits one update at a time, and End records how it finished. ApplyVerifiedFolder works from the
 * manifest stored beside the files and sends no request of its own.
 */
#include "content/timeline/TimelineUpdateManager.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <system_error>

#include "content/timeline/ContentSettings.h"
#include "content/timeline/RuntimeTimelineImporter.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Md5.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileUtil.h"
#include "framework/core/BuildInfo.h"
#include "framework/shell/GameStateManager.h"
#include "data/storage/RequestResponseHandler.h"

namespace fs = std::filesystem;

namespace {

// A reply body gathered up to a limit; a longer one aborts the transfer.
struct BoundedBody {
  explicit BoundedBody(std::size_t limit) : limit(limit) {}
  // Subtracting from the limit avoids an overflow in the sum, and the difference cannot wrap
  // because `bytes` never grows past `limit`. With a limit of 10 and 8 bytes held, 2 more fit; 3
  // more are refused and none of them is stored.
  bool Append(const char* data, std::size_t n) {
    if (n > limit - bytes.size()) {
      tooLarge = true;
      return false;
    }
    bytes.insert(bytes.end(), data, data + n);
    return true;
  }
  std::size_t limit;
  std::string bytes;
  bool tooLarge = false;
};

struct Fetched {
  bool ok = false;
  std::string body;
  std::string error;
};

// The strings are taken by value because a coroutine can outlive the caller's temporaries once it
// suspends.
eng::Task<Fetched> FetchBounded(std::string url, std::size_t limit, std::string caFile) {
  // Shared with the onData callback, so the buffer exists for as long as the request can still
  // deliver data, even if this coroutine is destroyed first.
  auto sink = std::make_shared<BoundedBody>(limit);
  eng::HttpRequest request = eng::HttpRequest::Get(std::move(url));
  request.caInfoFile = std::move(caFile);
  request.timeout = std::chrono::milliseconds(120000);
  request.onData = [sink](const char* data, std::size_t n) { return sink->Append(data, n); };
  auto send = RequestResponseHandler::SendWebRequestAsync(std::move(request));
  eng::HttpResponse response = co_await send;
  Fetched out;
  // Tested before the status: an aborted transfer can also look like a failed response, and the
  // size is the more useful reason.
  if (sink->tooLarge) {
    out.error = "reply larger than " + std::to_string(limit) + " bytes";
  } else if (!response.ok()) {
    out.error = "status " + std::to_string(response.status) + (response.error.empty() ? "" : " " + response.error);
  } else {
    out.ok = true;
    out.body = std::move(sink->bytes);
  }
  co_return out;
}

// The size test must come first, since this form of std::equal reads as many characters from `b`
// as `a` has. The casts matter because std::tolower is undefined for negative char values.
bool SameHexIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

const char* OutcomeName(TimelineUpdateManager::Outcome o) {
  using O = TimelineUpdateManager::Outcome;
  switch (o) {
    case O::NotRun: return "not run";
    case O::Off: return "off (no content server address)";
    case O::ManifestFailed: return "manifest failed";
    case O::VersionMismatch: return "manifest of another version";
    case O::Refused: return "manifest refused";
    case O::UpToDate: return "up to date";
    case O::DownloadFailed: return "download failed";
    case O::SwapFailed: return "folder swap failed";
    case O::Imported: return "imported";
    case O::ImportFailedRolledBack: return "import failed, previous files restored";
    case O::Busy: return "an update is already running";
  }
  return "?";
}

}  // namespace

bool TimelineUpdateManager::RunInProgress() { return GameStateManager::Current() == GameState::InGame; }

void TimelineUpdateManager::Awake() {
  MonoSingleton::Awake();
  // An instance that is not the registered one stops here, before it touches the folders.
  if (!IsRegisteredInstance()) return;
  // An update outlives the scene that started it (the boot scene unloads under it).
  if (gameObject()->ParentObject() == nullptr) eng::DontDestroyOnLoad(gameObject());
  EnsurePaths();
}

// Runs in Awake and again at the start of each update and re-apply, so an interrupted folder
// change is settled before the files are looked at. A rootPath set beforehand is kept. A folder
// failure is only logged; the steps that follow meet it themselves.
void TimelineUpdateManager::EnsurePaths() {
  if (rootPath.empty()) rootPath = eng::DataFolder::path();
  TimelineFolders f = folders();
  currentDir = f.current();
  backupDir = f.backup();
  if (auto r = f.Ensure(); !r) eng::Log::Warning("content update: timeline folders: {}", r.error);
}

// Version "1.4.0" gives "dlc/dovaleth/1.4.0/" behind the base address. No slash is put between the
// two, so the base address has to bring its own; the trailing one lets file names be appended
// directly. The replace relies on the format holding "{0}".
std::string TimelineUpdateManager::VersionFolderUrl(const std::string& baseAddress, const std::string& version) {
  std::string path = contentUrlFormat;
  path.replace(path.find("{0}"), 3, version);
  return baseAddress + path;
}

// An empty error marks an ordinary end and logs as information; any text turns the entry into a
// warning. Both values stay readable until the next update ends.
void TimelineUpdateManager::End(Outcome outcome, std::string error) {
  outcome_ = outcome;
  lastError_ = std::move(error);
  if (lastError_.empty())
    eng::Log::Info("content update: {}", OutcomeName(outcome));
  else
    eng::Log::Warning("content update: {}: {}", OutcomeName(outcome), lastError_);
}

std::optional<std::vector<TimelineFileEntry>> TimelineUpdateManager::GetFilesNeedingUpdate(
    const TimelineManifest& manifest, std::string* error) {
  std::vector<TimelineFileEntry> out;
  for (const TimelineFileEntry& e : manifest.Files) {
    // Checked before the name becomes part of a path. One refused entry turns down the whole
    // manifest, so nothing is downloaded from a list that is partly unusable.
    if (std::string why = TimelineManifest::RefusedName(e.Name); !why.empty()) {
      if (error) *error = "manifest entry refused: " + why;
      return std::nullopt;
    }
    const fs::path file = currentDir / e.Name;
    std::error_code ec;
    // The error_code form does not throw; when the check itself fails it yields false, and the
    // file is fetched as if missing.
    if (!fs::exists(file, ec)) {
      out.push_back(e);
      continue;
    }
    if (e.Hash.empty()) continue;
    auto digest = eng::Md5::OfFile(file, error);
    if (!digest) return std::nullopt;
    if (*digest != e.Hash) out.push_back(e);
  }
  return out;
}

eng::Task<void> TimelineUpdateManager::UpdateTimelinesAsync(std::function<void(float)> onProgress) {
  // No co_await stands between this test and setting the flag, so a second call on the same thread
  // cannot slip in between. The early return leaves the outcome of the last update untouched.
  if (*updating_) {
    eng::Log::Info("content update: {}", OutcomeName(Outcome::Busy));
    co_return;
  }
  *updating_ = true;
  // Held by the task, so the flag drops even when the task ends after its owner.
  struct Running {
    std::shared_ptr<bool> flag;
    ~Running() { *flag = false; }
  } running{updating_};

  EnsurePaths();
  ContentSettings settings = ContentSettings::Load();
  if (!baseAddressOverride.empty()) settings.baseAddress = baseAddressOverride;
  if (settings.baseAddress.empty()) {
    End(Outcome::Off, settings.problem);
    co_return;
  }
  const std::string version = BuildInfo::Version();
  const std::string folderUrl = VersionFolderUrl(settings.baseAddress, version);
  // Tells the exception handler whether the new files are already the current folder and the
  // previous ones have to be put back.
  bool swapped = false;
  try {
    eng::Log::Info("content update: fetching {}manifest.json", folderUrl);
    auto manifestFetch = FetchBounded(folderUrl + "manifest.json", kMaxManifestBytes, settings.caFile);
    Fetched manifestReply = co_await manifestFetch;
    // A failed or unreadable manifest changes nothing: the files in use stay.
    if (!manifestReply.ok) {
      End(Outcome::ManifestFailed, manifestReply.error);
      co_return;
    }
    std::string error;
    auto manifest = TimelineManifest::Parse(manifestReply.body, &error);
    if (!manifest) {
      End(Outcome::ManifestFailed, error);
      co_return;
    }
    if (manifest->Version != version) {
      End(Outcome::VersionMismatch, "manifest version \"" + manifest->Version.value_or("null") + "\", app " + version);
      co_return;
    }
    auto toFetch = GetFilesNeedingUpdate(*manifest, &error);
    if (!toFetch) {
      End(Outcome::Refused, error);
      co_return;
    }
    if (toFetch->empty()) {
      End(Outcome::UpToDate);
      co_return;
    }
    TimelineFolders f = folders();
    // The copy brings the unchanged files along, so only the differing ones are downloaded over it
    // and the swap still puts a full folder in place.
    if (auto r = f.StageNext(); !r) {
      End(Outcome::DownloadFailed, r.error);
      co_return;
    }
    const std::size_t total = toFetch->size();
    for (std::size_t done = 0; done < total; ++done) {
      const TimelineFileEntry& entry = (*toFetch)[done];
      // Refused before any byte is requested: 33554432 bytes pass, 33554433 end the update.
      if (entry.Size && *entry.Size > kMaxFileBytes) {
        eng::FileUtil::DeleteRecursive(f.next());
        End(Outcome::DownloadFailed, entry.Name + ": the manifest gives " + std::to_string(*entry.Size) +
                                         " bytes, more than a timeline file may hold");
        co_return;
      }
      // A stated size is itself the limit, so a reply running past it is cut off early; a shorter
      // one is caught by the size comparison below.
      const std::int64_t limit = entry.Size ? *entry.Size : kMaxFileBytes;
      eng::Log::Info("content update: downloading {} ({}/{})", entry.Name, done + 1, total);
      auto fileFetch = FetchBounded(folderUrl + entry.Name, static_cast<std::size_t>(limit), settings.caFile);
      Fetched file = co_await fileFetch;
      // The first check to fail fills `why` and ends the chain. WriteAtomic is its last link, so a
      // body reaches the folder only after the transfer, size and digest checks have passed.
      std::string why;
      if (!file.ok) {
        why = file.error;
      } else if (entry.Size && static_cast<std::int64_t>(file.body.size()) != *entry.Size) {
        why = std::to_string(file.body.size()) + " bytes, the manifest says " + std::to_string(*entry.Size);
      } else if (!entry.Hash.empty() && !SameHexIgnoringCase(eng::Md5::OfText(file.body), entry.Hash)) {
        why = "MD5 " + eng::Md5::OfText(file.body) + ", the manifest says " + entry.Hash;
      } else if (auto r = eng::FileUtil::WriteAtomic(f.next() / entry.Name, std::string_view(file.body)); !r) {
        why = r.error;
      }
      if (!why.empty()) {
        // One bad file drops the whole staged folder, including files already downloaded; the
        // current folder has not been touched yet.
        eng::FileUtil::DeleteRecursive(f.next());
        End(Outcome::DownloadFailed, entry.Name + ": " + why);
        co_return;
      }
      if (onProgress) onProgress(static_cast<float>(done + 1) / static_cast<float>(total));
    }
    // Stores the reply byte for byte, after the last download, so the folder carries the list that
    // ApplyVerifiedFolder later checks it against.
    if (auto r = eng::FileUtil::WriteAtomic(f.next() / TimelineFolders::kAppliedManifest,
                                            std::string_view(manifestReply.body));
        !r) {
      eng::FileUtil::DeleteRecursive(f.next());
      End(Outcome::SwapFailed, r.error);
      co_return;
    }
    if (auto r = f.CommitNext(); !r) {
      End(Outcome::SwapFailed, r.error);
      co_return;
    }
    // Set before the wait and the import, because an exception from either must now lead to a
    // rollback.
    swapped = true;
    // A run in progress keeps the campaign it started with; the import waits for its end.
    if (RunInProgress()) eng::Log::Info("content update: {} file(s) in place, import waits for the run to end", total);
    // Looks again once per frame. The new files are already in the current folder meanwhile, with
    // their manifest, so a later start can still apply them if the game closes during the wait.
    while (RunInProgress()) {
      auto frame = eng::NextFrame();
      co_await frame;
    }
    eng::Log::Info("content update: {} file(s) in place, importing", total);
    RuntimeTimelineImporter* importer = RuntimeTimelineImporter::Instance();
    // These defaults stand when there is no importer, which then takes the same way back as a
    // failed import.
    bool imported = false;
    std::string importError = "no timeline importer";
    if (importer) {
      auto apply = importer->ApplyAllDownloadedTimelines(currentDir.string());
      imported = co_await apply;
      importError = importer->LastError();
    }
    if (!imported) {
      // A restore that fails as well adds its own reason to the import error instead of replacing
      // it.
      std::string rollbackError;
      if (!f.Rollback(&rollbackError)) importError += "; restore: " + rollbackError;
      End(Outcome::ImportFailedRolledBack, importError);
      co_return;
    }
    End(Outcome::Imported);
  } catch (const eng::OperationCanceled&) {
    // Cancellation goes on to the awaiting side with no outcome recorded; the Running guard still
    // clears the flag.
    throw;
  } catch (const std::exception& e) {
    if (swapped) folders().Rollback();
    End(swapped ? Outcome::ImportFailedRolledBack : Outcome::DownloadFailed, e.what());
  }
}

// Checks every listed file before calling the importer, so one missing or altered file means
// nothing is applied. Unlike GetFilesNeedingUpdate it compares digests without regard to case. A
// refusal leaves the folder as it is, and `report` may be null.
bool TimelineUpdateManager::ApplyVerifiedFolder(std::string* report) {
  auto say = [&](std::string text) {
    if (report) *report = std::move(text);
  };
  EnsurePaths();
  const fs::path manifestFile = currentDir / TimelineFolders::kAppliedManifest;
  std::error_code ec;
  if (!fs::exists(manifestFile, ec)) {
    say("no downloaded content");
    return false;
  }
  std::string error;
  auto text = eng::FileUtil::ReadAllText(manifestFile, &error);
  // Reading and parsing share `error`, so the report below names whichever of the two failed.
  auto manifest = text ? TimelineManifest::Parse(*text, &error) : std::nullopt;
  if (!manifest) {
    say("downloaded content left unapplied: " + error);
    return false;
  }
  if (manifest->Version != std::string(BuildInfo::Version())) {
    say("downloaded content of version " + manifest->Version.value_or("null") + " left unapplied");
    return false;
  }
  for (const TimelineFileEntry& e : manifest->Files) {
    if (std::string why = TimelineManifest::RefusedName(e.Name); !why.empty()) {
      say("downloaded content left unapplied: " + why);
      return false;
    }
    const fs::path file = currentDir / e.Name;
    if (!fs::exists(file, ec)) {
      say("downloaded content left unapplied: " + e.Name + " is missing");
      return false;
    }
    // Without a digest, being present is the only thing asked of the file here.
    if (e.Hash.empty()) continue;
    auto digest = eng::Md5::OfFile(file, &error);
    if (!digest || !SameHexIgnoringCase(*digest, e.Hash)) {
      say("downloaded content left unapplied: " + e.Name + (digest ? " does not match its digest" : ": " + error));
      return false;
    }
  }
  RuntimeTimelineImporter* importer = RuntimeTimelineImporter::Instance();
  if (!importer || !importer->ApplyAll(currentDir)) {
    say("downloaded content failed to apply: " + (importer ? importer->LastError() : std::string("no importer")));
    return false;
  }
  say("downloaded content applied (" + std::to_string(manifest->Files.size()) + " file(s))");
  return true;
}
