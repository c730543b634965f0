/*
 * Runs TimelineUpdateManager against a scripted loopback server and checks what an update
 * requests, applies and leaves behind. Serve publishes a manifest with the files it lists, Update
 * runs one update to its end, and LastOutcome and LastError tell how it went. The server's log
 * shows which files were asked for, while the current folder and the campaign in memory show what
 * was kept. The manager finds the server through content.json in the profile, so replacing the
 * server means writing that file again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "ContentTestWorld.h"
#include "content/timeline/TimelineUpdateManager.h"
#include "engine/net/Md5.h"
#include "framework/core/BuildInfo.h"
#include "support/LoopbackServer.h"

namespace {

using content_test::ReadFile;
using content_test::TimelineFile;
using content_test::WriteFile;
using testing_support::LoopbackServer;
using testing_support::ScriptedReply;
using Outcome = TimelineUpdateManager::Outcome;
namespace fs = std::filesystem;

// The cases fill this by position, so the order of the fields matters: {"b.dat", v2b, "auto",
// true, false} lists a file with its MD5 and size but leaves the reply to the test.
struct ServedFile {
  std::string name;
  std::string bytes;
  std::string hash = "auto";  // "auto": the bytes' MD5; else as given ("" for none)
  bool withSize = true;
  bool served = true;  // false: the test scripts the file's reply itself
};

class TimelineUpdateTest : public content_test::ContentTestWorld {
 public:  // the case tables script the server through the fixture
  void SetUp() override {
    ContentTestWorld::SetUp();
    ResetServer();
    manager = TimelineUpdateManager::Instance();
    ASSERT_TRUE(manager);
  }
  std::string Folder() const { return std::string("/dlc/dovaleth/") + BuildInfo::Version() + "/"; }
  // Serves a manifest of `files` (and the files).
  void Serve(const std::vector<ServedFile>& files, std::string version = BuildInfo::Version()) {
    nlohmann::json list = nlohmann::json::array();
    for (const ServedFile& f : files) {
      nlohmann::json e{{"Name", f.name}};
      e["Hash"] = f.hash == "auto" ? eng::Md5::OfText(f.bytes) : f.hash;
      // The size is that of the bytes given here, even when the test then scripts a longer or
      // shorter reply.
      if (f.withSize) e["Size"] = f.bytes.size();
      list.push_back(e);
      // A file that is not served still appears in the manifest, so the update will ask for it.
      if (f.served) server().SetContent(Folder() + f.name, f.bytes);
    }
    server().SetContent(Folder() + "manifest.json", nlohmann::json{{"Version", version}, {"Files", list}}.dump());
  }
  // Returns the progress values in the order they were reported. Nothing is said here about
  // success, so a test has to look at LastOutcome.
  std::vector<float> Update() {
    std::vector<float> progress;
    Await(manager->UpdateTimelinesAsync([&progress](float p) { progress.push_back(p); }));
    return progress;
  }
  fs::path current() const { return manager->currentDir; }
  // Requests of file names (the manifest left out), in order.
  std::vector<std::string> FileRequests() const {
    std::vector<std::string> out;
    for (const auto& r : server().requests())
      if (r.path != Folder() + "manifest.json") out.push_back(r.path.substr(Folder().size()));
    return out;
  }
  // Every file under the profile, relative: nothing may appear outside the timeline folders.
  std::set<std::string> ProfileFiles() const {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(profile()))
      if (e.is_regular_file()) out.insert(fs::relative(e.path(), profile()).generic_string());
    // The generic form uses forward slashes, which the prefix checks on these names depend on.
    return out;
  }
  // A first successful update: a.dat and b.dat in place, timeline 1 named "v1".
  void FirstUpdate() {
    Serve({{"a.dat", TimelineFile(1, "v1")}, {"b.dat", TimelineFile(2, "v1")}});
    Update();
    ASSERT_EQ(manager->LastOutcome(), Outcome::Imported) << manager->LastError();
    ASSERT_EQ(Timeline(1)->TimelineName, "v1");
  }

  LoopbackServer& server() { return *server_; }
  const LoopbackServer& server() const { return *server_; }
  // A new server has no content and an empty request log, so request lists start afresh. The
  // temporary stream closes at the end of its statement, so the address is on disk before the next
  // update reads it.
  void ResetServer() {
    server_ = std::make_unique<LoopbackServer>();
    std::ofstream(profile() / "content.json") << nlohmann::json{{"baseAddress", server_->baseUrl()}}.dump();
  }

  std::unique_ptr<LoopbackServer> server_;
  TimelineUpdateManager* manager = nullptr;
};

TEST_F(TimelineUpdateTest, DownloadsChangedFilesReportsProgressAndImports) {
  // This file is not in the manifest. An update leaves such a file in place and imports it with
  // the rest.
  WriteFile(current() / "local.dat", TimelineFile(3, "kept and imported"));
  Serve({{"a.dat", TimelineFile(1, "A")}, {"b.dat", TimelineFile(2, "B")}, {"c.dat", TimelineFile(4, "C")}});
  // Each finished file reports its share of the three that had to be fetched.
  EXPECT_EQ(Update(), (std::vector<float>{1.f / 3, 2.f / 3, 1.f}));
  EXPECT_EQ(manager->LastOutcome(), Outcome::Imported) << manager->LastError();
  EXPECT_EQ(Timeline(1)->TimelineName, "A");
  EXPECT_EQ(Timeline(4)->TimelineName, "C");
  EXPECT_EQ(Timeline(3)->TimelineName, "kept and imported");
  EXPECT_EQ(ReadFile(current() / "b.dat"), TimelineFile(2, "B"));

  // Everything matches now: nothing fetched, no progress, no import.
  Timeline(1)->TimelineName = "changed in memory";
  const std::size_t before = server().requestCount();
  EXPECT_TRUE(Update().empty());
  EXPECT_EQ(manager->LastOutcome(), Outcome::UpToDate);
  // The one extra request is the manifest, which is the whole cost of an update that finds nothing
  // to do.
  EXPECT_EQ(server().requestCount(), before + 1);
  EXPECT_EQ(Timeline(1)->TimelineName, "changed in memory");
}

TEST_F(TimelineUpdateTest, HashRulesDecideWhatIsFetched) {
  WriteFile(current() / "old.dat", TimelineFile(1, "local"));
  WriteFile(current() / "upper.dat", TimelineFile(2, "U"));
  const std::string upper = [] {
    std::string h = eng::Md5::OfText(TimelineFile(2, "U"));
    // toupper is undefined for negative values, hence the step through unsigned char.
    for (char& c : h) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return h;
  }();
  Serve({{"old.dat", TimelineFile(1, "server"), ""}, {"upper.dat", TimelineFile(2, "U"), upper}});
  Update();
  Update();
  // The check against the local file compares digests case-sensitively, so upper.dat looks changed
  // on both updates. The check after the download accepts the same upper-case digest, or the
  // outcome below would not be Imported.
  EXPECT_EQ(FileRequests(), (std::vector<std::string>{"upper.dat", "upper.dat"}))
      << "an empty hash fetches only a missing file; an upper-case one every time";
  EXPECT_EQ(ReadFile(current() / "old.dat"), TimelineFile(1, "local"));
  EXPECT_EQ(manager->LastOutcome(), Outcome::Imported);
}

// What a failing update leaves: the current folder as it was, the campaign as it was.
TEST_F(TimelineUpdateTest, FailuresLeaveTheCurrentFolderWhole) {
  FirstUpdate();
  // The bytes from the first update are the reference that each failing case must leave in place.
  const std::string a1 = ReadFile(current() / "a.dat");
  struct Case {
    const char* what;
    // The script is a function because the server is replaced for each case: it has to run inside
    // the loop, on the new server.
    std::function<void(TimelineUpdateTest&)> serve;
    Outcome outcome;
    std::vector<std::string> requested;
  };
  const std::string v2a = TimelineFile(1, "v2"), v2b = TimelineFile(2, "v2"), v2c = TimelineFile(4, "v2");
  const std::vector<Case> cases = {
      {"manifest 503",
       [](TimelineUpdateTest& t) { t.server().SetReply(t.Folder() + "manifest.json", ScriptedReply{503, "busy"}); },
       Outcome::ManifestFailed, {}},
      {"manifest not JSON",
       [](TimelineUpdateTest& t) { t.server().SetContent(t.Folder() + "manifest.json", "{\"Version\": "); },
       Outcome::ManifestFailed, {}},
      {"manifest too large",
       [](TimelineUpdateTest& t) { t.server().SetContent(t.Folder() + "manifest.json", std::string(2u << 20, ' ')); },
       Outcome::ManifestFailed, {}},
      {"other version", [&](TimelineUpdateTest& t) { t.Serve({{"a.dat", v2a}}, "0.1"); }, Outcome::VersionMismatch, {}},
      {"second of three fails",
       [&](TimelineUpdateTest& t) {
         // b.dat is listed but its reply is scripted as a 500. The update stops there, so c.dat is
         // not requested, and a.dat, though fetched, must not reach the current folder.
         t.Serve({{"a.dat", v2a}, {"b.dat", v2b, "auto", true, false}, {"c.dat", v2c}});
         t.server().SetReply(t.Folder() + "b.dat", ScriptedReply{500, "oops"});
       },
       Outcome::DownloadFailed, {"a.dat", "b.dat"}},
      {"wrong digest", [&](TimelineUpdateTest& t) { t.Serve({{"a.dat", v2a, eng::Md5::OfText("other")}}); },
       Outcome::DownloadFailed, {"a.dat"}},
      {"short body",
       [&](TimelineUpdateTest& t) {
         t.Serve({{"a.dat", v2a, "auto", true, false}});
         ScriptedReply cut{200, v2a.substr(0, 5), "application/octet-stream"};
         // The reply promises the full length but carries five bytes, so the body ends early.
         cut.declaredLength = v2a.size();
         t.server().SetReply(t.Folder() + "a.dat", cut);
       },
       Outcome::DownloadFailed, {"a.dat"}},
      {"longer than its size",
       [&](TimelineUpdateTest& t) {
         t.Serve({{"a.dat", v2a, "auto", true, false}});
         // Eight bytes more than the size in the manifest.
         t.server().SetContent(t.Folder() + "a.dat", v2a + "trailing");
       },
       Outcome::DownloadFailed, {"a.dat"}},
      {"size beyond any timeline file",
       [](TimelineUpdateTest& t) {
         // 1 << 40 is a tebibyte. The entry is turned down on its listed size, before any request
         // for the file.
         nlohmann::json entry{{"Name", "huge.dat"}, {"Size", 1ll << 40}};
         nlohmann::json manifest{{"Version", BuildInfo::Version()}, {"Files", nlohmann::json::array({entry})}};
         t.server().SetContent(t.Folder() + "manifest.json", manifest.dump());
       },
       Outcome::DownloadFailed, {}},
      {"file does not import (era not found)",
       [&](TimelineUpdateTest& t) {
         // Both files arrive intact, and the failure comes in the import, when z.dat names an era
         // that does not exist. This is the case in which files already put in place have to be
         // taken back.
         t.Serve({{"a.dat", v2a}, {"z.dat", TimelineFile(2, "v2", std::vector<NullableText>{"eras/Missing"})}});
       },
       Outcome::ImportFailedRolledBack, {"a.dat", "z.dat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetServer();
    c.serve(*this);
    // The cases run on the same folder and campaign, so a case that left something behind would
    // also disturb those after it.
    Update();
    EXPECT_EQ(manager->LastOutcome(), c.outcome) << manager->LastError();
    EXPECT_EQ(FileRequests(), c.requested);
    EXPECT_EQ(ReadFile(current() / "a.dat"), a1);
    EXPECT_FALSE(fs::exists(current() / "c.dat"));
    EXPECT_FALSE(fs::exists(current() / "z.dat"));
    // Also after a failed import: the files went back, and so did the campaign in memory.
    EXPECT_EQ(Timeline(2)->TimelineName, "v1");
    for (const auto& f : ProfileFiles())
      if (f.rfind("data/", 0) == 0) {
        EXPECT_TRUE(f.rfind("data/Timelines/Current/", 0) == 0 || f.rfind("data/Timelines/Backup/", 0) == 0) << f;
      }
  }
}

TEST_F(TimelineUpdateTest, HostileNamesNeverBecomePaths) {
  for (const char* name : {"../escape.dat", "sub/inner.dat", "/tmp/rooted.dat", "back\\slash.dat", "", "..", ".",
                           ".manifest.json", "x.dat.tmp"}) {
    SCOPED_TRACE(name);
    // The good entry comes first to show that names are checked before anything is fetched: one
    // bad name refuses the whole manifest.
    Serve({{"fine.dat", TimelineFile(1, "fine")}, {name, TimelineFile(1, "hostile")}});
    Update();
    EXPECT_EQ(manager->LastOutcome(), Outcome::Refused);
    EXPECT_TRUE(FileRequests().empty());
    EXPECT_FALSE(fs::exists(current() / "fine.dat")) << "nothing applied half";
  }
  // Taken as a path from the current folder, "../escape.dat" would land here.
  EXPECT_FALSE(fs::exists(profile() / "data/Timelines/escape.dat"));
  EXPECT_FALSE(fs::exists("/tmp/rooted.dat"));
}

TEST_F(TimelineUpdateTest, NoAddressOrARefusedOneDownloadsNothing) {
  fs::remove(profile() / "content.json");
  Update();
  EXPECT_EQ(manager->LastOutcome(), Outcome::Off);
  std::ofstream(profile() / "content.json") << R"({"baseAddress": "http://content.example.com/"})";
  Update();
  // A refused address ends with the same outcome as a missing one, and LastError is what tells the
  // two apart.
  EXPECT_EQ(manager->LastOutcome(), Outcome::Off);
  EXPECT_NE(manager->LastError().find("http"), std::string::npos) << manager->LastError();
  // The server from SetUp is still running, so a request sent to it by mistake would be counted.
  EXPECT_EQ(server().requestCount(), 0u);
}

TEST_F(TimelineUpdateTest, OneUpdateAtATime) {
  Serve({{"a.dat", TimelineFile(1, "A")}});
  auto first = manager->UpdateTimelinesAsync();
  // The first update is still pending here. The second call returns a finished task and starts
  // nothing.
  auto second = manager->UpdateTimelinesAsync();
  EXPECT_TRUE(second.IsSucceeded()) << "the second call returns at once";
  Await(std::move(first));
  // One request for the manifest and one for a.dat; a second update would have added its own.
  EXPECT_EQ(server().requestCount(), 2u);
  EXPECT_EQ(manager->LastOutcome(), Outcome::Imported);
}

TEST_F(TimelineUpdateTest, StartUpReappliesOnlyAVerifiedFolder) {
  FirstUpdate();
  std::string report;
  // Stands for a restart, where memory holds the shipped data while the folder keeps the update.
  // Applying the folder needs no server.
  Timeline(1)->TimelineName = "as shipped";
  EXPECT_TRUE(manager->ApplyVerifiedFolder(&report)) << report;
  EXPECT_EQ(Timeline(1)->TimelineName, "v1");

  Timeline(1)->TimelineName = "as shipped";
  // The file is still a valid record, but it no longer matches what the update recorded. The whole
  // folder is then refused, the report names the file, and memory stays as it is.
  WriteFile(current() / "a.dat", TimelineFile(1, "tampered"));
  EXPECT_FALSE(manager->ApplyVerifiedFolder(&report));
  EXPECT_NE(report.find("a.dat"), std::string::npos) << report;
  EXPECT_EQ(Timeline(1)->TimelineName, "as shipped");

  // A recorded file that is gone counts as a mismatch too; the rest of the folder is not applied
  // without it.
  fs::remove(current() / "a.dat");
  EXPECT_FALSE(manager->ApplyVerifiedFolder(&report));
  EXPECT_NE(report.find("missing"), std::string::npos) << report;
}

}  // namespace
