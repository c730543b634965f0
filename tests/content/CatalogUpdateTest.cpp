/*
 * Checks the content catalogue from its text to its use: parsing, the update check against a local
 * HTTP server, and the bundle format the catalogue points to. CatalogUpdateTest serves a folder
 * inside the test profile, and Publish rewrites the catalogue, hash and bundles there. Check then
 * steps the world until the checker's task ends, and the checker's three callbacks append short
 * texts to `events`, which the test compares. The steps of that test build on each other, since
 * the loaded catalogue and the cached bundles carry over.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/catalog/AddrHelper.h"
#include "content/catalog/AddressableUpdateChecker.h"
#include "engine/async/StartTask.h"
#include "engine/content/ContentBundle.h"
#include "engine/content/ContentSystem.h"
#include "engine/net/Md5.h"
#include "engine/sdk/LocalContentServer.h"
#include "support/HeadlessWorld.h"

namespace {

namespace fs = std::filesystem;

// What a catalogue text refuses, so nothing it names reaches a path or a foreign bundle.
TEST(ContentCatalogTest, RefusesWhatIsNotACatalogue) {
  const std::string md5(32, 'a');
  // An empty digest argument stands for the valid 32-character one, so a row that calls this with
  // one odd argument is refused for that argument alone.
  auto bundle = [&](std::string file, nlohmann::json size = 10, std::string digest = "") {
    return nlohmann::json{{"bundles", {{"b", {{"file", file}, {"size", size}, {"md5", digest.empty() ? md5 : digest}}}}}};
  };
  // In the last two rows insert(1, ...) puts the entries right after the opening brace of the
  // dumped object, and the trailing comma joins them to "bundles". The text stays valid JSON, so
  // the wrong type is what gets refused.
  const std::pair<const char*, std::string> refused[] = {
      {"not json", "{"},
      {"a list", "[]"},
      {"climbs out", bundle("../b.bundle").dump()},
      {"rooted", bundle("/etc/b.bundle").dump()},
      {"back-slash", bundle("a\\b.bundle").dump()},
      {"dot segment", bundle("a/./b.bundle").dump()},
      {"empty segment", bundle("a//b.bundle").dump()},
      {"negative size", bundle("b.bundle", -1).dump()},
      {"upper-case digest", bundle("b.bundle", 10, std::string(32, 'A')).dump()},
      {"short digest", bundle("b.bundle", 10, "abc").dump()},
      {"entry of no bundle", R"({"entries": {"x": {"bundle": "nope"}}})"},
      {"label of no entry", R"({"labels": {"l": ["x"]}})"},
      {"digest as a number", R"({"bundles": {"b": {"file": "b.bundle", "size": 10, "md5": 5}}})"},
      {"entry name as a number",
       bundle("b.bundle").dump().insert(1, R"("entries": {"x": {"bundle": "b", "entry": 7}}, )")},
      {"entry type as a list", bundle("b.bundle").dump().insert(1, R"("entries": {"x": {"bundle": "b", "type": []}}, )")},
  };
  for (const auto& [what, text] : refused) {
    std::string error;
    EXPECT_FALSE(eng::ContentCatalog::Parse(text, "http://127.0.0.1:1/c/", &error)) << what;
    // A refusal has to give its reason as well, since callers show this text.
    EXPECT_FALSE(error.empty()) << what;
  }
  auto ok = bundle("sub/b.bundle");
  ok["entries"] = {{"x", {{"bundle", "b"}, {"type", "MapDataSO"}}}};
  // The label names "x" twice, and Locate("l") returns two locations: duplicates are kept.
  ok["labels"] = {{"l", {"x", "x"}}};
  std::string error;
  // This base address has no final slash, unlike the one above. The location expected below,
  // ".../c/sub/b.bundle", shows that Parse puts one in.
  auto c = eng::ContentCatalog::Parse(ok.dump(), "http://127.0.0.1:1/c", &error);
  ASSERT_TRUE(c) << error;
  ASSERT_EQ(c->Locate("l").size(), 2u);
  EXPECT_EQ(c->Locate("x")[0].internalId, "http://127.0.0.1:1/c/sub/b.bundle");
  EXPECT_TRUE(c->Locate("nothing").empty());
}

class CatalogUpdateTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    served = profile() / "served";
    fs::create_directories(served);
    eng::LocalContentServer::Options o;
    o.folder = served;
    server = std::make_unique<eng::LocalContentServer>(o);
    ASSERT_TRUE(server->running()) << server->error();
    // The address comes from the running server, so this has to follow the check that it started.
    content().catalogUrl = server->baseUrl() + "catalog.json";
    checker = AddressableUpdateChecker::Instance();
    checker->OnUpdateAvailable.Add([this](std::vector<std::string> keys) { events.push_back("update " + std::to_string(keys.size())); });
    checker->OnNoUpdatesAvailable.Add([this] { events.push_back("none"); });
    checker->OnCheckError.Add([this](std::string e) { events.push_back("error " + e); });
  }
  eng::ContentSystem& content() { return world_->Service<eng::ContentSystem>(); }
  // Serves a catalogue of `bundles` bundles labelled "default", and its hash (or `hash`).
  std::string Publish(int bundles, std::string hash = "auto") {
    nlohmann::json b = nlohmann::json::object(), e = nlohmann::json::object(), labels;
    for (int i = 0; i < bundles; ++i) {
      // Bundle i holds 1000 + i bytes, so b0 has 1000 and b1 has 1001, and no two share a size or
      // digest.
      const std::string bytes(1000 + i, 'x');
      std::ofstream(served / ("b" + std::to_string(i) + ".bundle"), std::ios::binary) << bytes;
      b["b" + std::to_string(i)] = {{"file", "b" + std::to_string(i) + ".bundle"}, {"size", bytes.size()}, {"md5", eng::Md5::OfText(bytes)}};
      e["Map_" + std::to_string(i)] = {{"bundle", "b" + std::to_string(i)}};
      labels["default"].push_back("Map_" + std::to_string(i));
    }
    const std::string text = nlohmann::json{{"bundles", b}, {"entries", e}, {"labels", labels}}.dump();
    std::ofstream(served / "catalog.json") << text;
    // The hash file ends in a newline, while loadedHash() is compared with the bare digest, so the
    // reader has to drop it.
    std::ofstream(served / "catalog.hash") << (hash == "auto" ? eng::Md5::OfText(text) : hash) << "\n";
    return text;
  }
  void Check() {
    // The task moves on only as Step() runs the world. The 20 second bound turns a hang into a
    // failed expectation. The task counts as succeeded even when the check ends in an error,
    // because errors are reported through OnCheckError.
    auto task = eng::StartTask(checker, checker->CheckForContentUpdates());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (task.IsPending() && std::chrono::steady_clock::now() < until) Step();
    EXPECT_TRUE(task.IsSucceeded());
  }

  fs::path served;
  std::unique_ptr<eng::LocalContentServer> server;
  AddressableUpdateChecker* checker = nullptr;
  std::vector<std::string> events;
};

// A new catalogue is fetched, checked against its hash, kept and put in use; the keys with
// something to fetch are announced, an empty list included; the same catalogue again is no
// update; a catalogue that does not match its hash changes nothing.
TEST_F(CatalogUpdateTest, ChecksUpdatesAndAnnouncesKeys) {
  const std::string first = Publish(2);
  Check();
  // The catalogue has three keys, Map_0, Map_1 and the label "default", yet two are announced.
  EXPECT_EQ(events, std::vector<std::string>{"update 2"});
  ASSERT_TRUE(content().catalog());
  EXPECT_EQ(content().loadedHash(), eng::Md5::OfText(first));
  EXPECT_TRUE(fs::exists(content().catalogCacheFolder() / ("catalog_" + eng::Md5::OfText(first) + ".json")));
  Check();
  EXPECT_EQ(events.back(), "none");

  // Everything cached: an update still announces, with no keys.
  for (const auto& [name, b] : content().catalog()->bundles()) {
    fs::create_directories(content().cacheFolder());
    // These are the same bytes Publish served, so both size and digest match the catalogue and
    // nothing is left to fetch.
    std::ofstream(content().CachedPath(b), std::ios::binary) << std::string(static_cast<std::size_t>(b.size), 'x');
  }
  Publish(2, std::string(32, '0'));  // the hash moved: an update, but the text does not match it
  Check();
  EXPECT_EQ(events.back(), "error Failed to update catalogs");
  // The refused catalogue must not replace the loaded one, so the hash is still that of the first.
  EXPECT_EQ(content().loadedHash(), eng::Md5::OfText(first));
  // Publish(2) writes the same text as `first`, whose hash is already loaded, so alone it would be
  // no update. The added space changes the digest but not the parsed content, and the hash file is
  // rewritten to match the longer text.
  const std::string third = Publish(2);
  std::ofstream(served / "catalog.json", std::ios::app) << " ";  // same bundles, new text
  std::ofstream(served / "catalog.hash") << eng::Md5::OfText(third + " ");
  Check();
  EXPECT_EQ(events.back(), "update 0");

  // The update check itself failing.
  fs::remove(served / "catalog.hash");
  Check();
  // rfind with position 0 can match only at the start, so this tests for the prefix and leaves the
  // rest of the message open.
  EXPECT_EQ(events.back().rfind("error ", 0), 0u);

  // UpdateCatalog without download: true, and neither the catalogue nor the keys change.
  Publish(3);
  // The list starts with a marker, so an untouched list can be told from one that was cleared or
  // filled.
  auto keys = std::make_shared<std::vector<std::string>>(1, "kept");
  auto task = AddrHelper::UpdateCatalog(keys, false);
  while (task.IsPending()) Step();
  EXPECT_TRUE(task.GetResult());
  EXPECT_EQ(*keys, std::vector<std::string>{"kept"});
  // The server already offers three bundles; two means the catalogue from the earlier update is
  // still in use.
  EXPECT_EQ(content().catalog()->bundles().size(), 2u);
  auto downloaded = AddrHelper::UpdateCatalog(keys, true);
  while (downloaded.IsPending()) Step();
  EXPECT_TRUE(downloaded.GetResult());
  // Four also shows that "kept" was replaced: appending would have given five.
  EXPECT_EQ(keys->size(), 4u);  // three entries and the label
}

}  // namespace

namespace {

// A bundle reads its entries back in place; a damaged one is refused whole.
TEST(ContentBundleTest, EntriesReadInPlaceAndDamageIsRefused) {
  testing_support::TempDir dir;
  // The empty entry makes sure that a length of zero reads back as content and not as a failure.
  const std::map<std::string, std::string> entries = {{"eras/T2_E1", R"({"EraIndex":1})"}, {"maps/M1", std::string(5000, 'm')}, {"empty", ""}};
  const std::string bytes = eng::ContentBundle::Build(entries);
  auto write = [&](const std::string& name, const std::string& content) {
    std::ofstream(dir.path() / name, std::ios::binary) << content;
    return dir.path() / name;
  };
  std::string error;
  auto bundle = eng::ContentBundle::Open(write("good.bundle", bytes), &error);
  ASSERT_TRUE(bundle) << error;
  for (const auto& [key, content] : entries) EXPECT_EQ(bundle->Read(key, &error), content) << key;
  // Keys are matched as exact text: the path is not shortened to the existing "eras/T2_E1".
  EXPECT_FALSE(bundle->Read("../eras/T2_E1", &error));

  const std::string header = std::string(eng::ContentBundle::kMagic) + "\n";
  // After the magic line comes one line of JSON that maps each key to [offset, size], then the
  // data. The offset 18446744073709551615 is the largest 64-bit value: adding the size 1 wraps to
  // 0, so a bounds test on the plain sum would let it pass.
  const std::pair<const char*, std::string> damaged[] = {
      {"cut short", bytes.substr(0, bytes.size() - 10)},
      {"not a bundle", "PK\x03\x04"},
      {"index cut", header + R"({"a": [0, 1])"},
      {"entry past the end", header + R"({"a": [0, 100]})" + "\nxyz"},
      {"offset past the end", header + R"({"a": [18446744073709551615, 1]})" + "\nxyz"},
      {"negative size", header + R"({"a": [0, -1]})" + "\nxyz"},
  };
  for (const auto& [what, content] : damaged) EXPECT_FALSE(eng::ContentBundle::Open(write("bad.bundle", content), &error)) << what;
}

}  // namespace
