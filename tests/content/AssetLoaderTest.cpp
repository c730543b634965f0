#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ContentTestWorld.h"
#include "content/load/AddressableAssetLoader.h"
#include "data/config/EraDataSO.h"
#include "data/config/MapDataSO.h"
#include "engine/content/ContentBundle.h"
#include "engine/content/ContentSystem.h"
#include "engine/net/Md5.h"
#include "gameplay/map/RoadTypes.h"

namespace {

using content_test::ReadFile;
using content_test::WriteFile;

// One bundle on the device ("cached") holding a downloaded era, a template and damaged
// entries; another bundle in the catalogue but not downloaded ("remote").
class AssetLoaderTest : public content_test::ContentTestWorld {
 protected:
  void SetUp() override {
    ContentTestWorld::SetUp();
    if (HasFatalFailure()) return;
    nlohmann::ordered_json era = nlohmann::ordered_json::parse(ReadFile(ConfigService::DefaultFolder() / "eras/T1_E1.json"));
    era["EraName"] = "downloaded_era";
    nlohmann::ordered_json badEra = era;
    badEra["MapData"] = "maps/NoSuchMap";
    const nlohmann::json tpl = {{"name", "DownloadedScenery"}, {"components", nlohmann::json::array()}};
    const std::string cached = eng::ContentBundle::Build({{"eras/T9_E1", era.dump()},
                                                          {"eras/T9_E2", badEra.dump()},
                                                          {"eras/T9_E3", "{\"$type\": \"EraDataSO\", "},
                                                          {"eras/T9_M", R"({"$type": "MapDataSO"})"},
                                                          {"templates/Scenery_T9", tpl.dump()}});
    const std::string remote = "not fetched";
    nlohmann::json bundles = {{"cached", {{"file", "cached.bundle"}, {"size", cached.size()}, {"md5", eng::Md5::OfText(cached)}}},
                              {"remote", {{"file", "remote.bundle"}, {"size", remote.size()}, {"md5", eng::Md5::OfText(remote)}}}};
    auto entry = [](const char* bundle, const char* name, const char* type) {
      return nlohmann::json{{"bundle", bundle}, {"entry", name}, {"type", type}};
    };
    nlohmann::json entries = {{"Era_T9_E1", entry("cached", "eras/T9_E1", "EraDataSO")},
                              {"Era_T9_E2", entry("cached", "eras/T9_E2", "EraDataSO")},
                              {"Era_T9_E3", entry("cached", "eras/T9_E3", "EraDataSO")},
                              {"Era_T9_Gone", entry("cached", "eras/T9_Gone", "EraDataSO")},
                              {"Era_T1_E1", entry("remote", "eras/T1_E1", "EraDataSO")},
                              {"Era_Escape", entry("remote", "../../profile/x", "EraDataSO")},
                              {"Scenery_T9", entry("cached", "templates/Scenery_T9", "Template")},
                              {"Scenery_Remote", entry("remote", "scenery/Scenery_T1", "Template")}};
    nlohmann::json labels = {{"eras", {"Era_T9_E1", "Era_T9_E2"}}};
    std::string error;
    auto catalog = eng::ContentCatalog::Parse(nlohmann::json{{"bundles", bundles}, {"entries", entries}, {"labels", labels}}.dump(),
                                              "https://content.example/c/", &error);
    ASSERT_TRUE(catalog) << error;
    content().SetCatalog(std::move(*catalog));
    WriteFile(content().CachedPath(*content().catalog()->Bundle("cached")), cached);
    loader = AddressableAssetLoader::Instance();
    ASSERT_TRUE(loader);
  }
  eng::ContentSystem& content() { return world_->Service<eng::ContentSystem>(); }
  int CallsOf(const std::string& call) const {
    const auto& calls = world_->Service<eng::ContentSystem>().calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
  AddressableAssetLoader* loader = nullptr;
};

TEST_F(AssetLoaderTest, AddressesResolveFromTheDeviceThenTheBuiltInContent) {
  struct Case {
    const char* address;
    const char* eraName;  // null: none expected
  };
  const std::string builtIn = world_->Service<ConfigService>().Content().Load<EraDataSO>("eras/T1_E1")->EraName;
  const Case cases[] = {
      {"Era_T9_E1", "downloaded_era"},  // entry of the cached bundle
      {"Era_T1_E1", builtIn.c_str()},   // in the catalogue, not downloaded: the built-in asset
      {"eras/T1_E1", builtIn.c_str()},  // not in the catalogue: the built-in id
      {"", nullptr},
      {"eras/NoSuchEra", nullptr},
      {"Era_T9_E2", nullptr},    // a reference the load check refuses
      {"Era_T9_E3", nullptr},    // cut JSON
      {"Era_T9_Gone", nullptr},  // no such entry in the bundle
      {"Era_Escape", nullptr},   // an entry naming a path out of the folder
      {"eras", nullptr},         // a label is no asset
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    auto era = Await(loader->LoadAssetAsync<EraDataSO>(c.address));
    if (c.eraName == nullptr) {
      EXPECT_FALSE(era);
      EXPECT_FALSE(loader->IsCached(c.address));
    } else {
      ASSERT_TRUE(era);
      EXPECT_EQ(era->EraName, c.eraName);
      // The downloaded era's references are the built-in assets themselves.
      EXPECT_EQ(era->MapData, world_->Service<ConfigService>().Content().Load<MapDataSO>("maps/Map_T1"));
    }
  }
  // A downloaded entry of another type than the one asked for is no asset of it.
  EXPECT_FALSE(Await(loader->LoadAssetAsync<EraDataSO>("Scenery_T9")));
  EXPECT_FALSE(Await(loader->LoadAssetAsync<const eng::Template>("Era_T9_E1")));
}

TEST_F(AssetLoaderTest, TheCacheLoadsOnceUntilReleasedAndClearReleasesEveryHandle) {
  auto first = Await(loader->LoadAssetAsync<EraDataSO>("Era_T9_E1"));
  ASSERT_TRUE(first);
  auto second = Await(loader->LoadAssetAsync<EraDataSO>("Era_T9_E1"));
  EXPECT_EQ(second, first);
  EXPECT_EQ(CallsOf("load Era_T9_E1"), 1);
  // Cached under another type: none, and the cache keeps the era.
  EXPECT_FALSE(Await(loader->LoadAssetAsync<const eng::Template>("Era_T9_E1")));
  EXPECT_TRUE(loader->IsCached("Era_T9_E1"));

  loader->ReleaseAsset("Era_T9_E1");
  loader->ReleaseAsset("Era_T9_E1");  // not cached any more: nothing
  loader->ReleaseAsset("never loaded");
  EXPECT_EQ(CallsOf("release Era_T9_E1"), 1);
  auto third = Await(loader->LoadAssetAsync<EraDataSO>("Era_T9_E1"));
  ASSERT_TRUE(third);
  EXPECT_NE(third, first);
  EXPECT_EQ(CallsOf("load Era_T9_E1"), 2);

  // Two loads of one address in flight both load; a failed load keeps its handle until cleared.
  auto a = loader->LoadAssetAsync<EraDataSO>("Era_T1_E1");
  auto b = loader->LoadAssetAsync<EraDataSO>("Era_T1_E1");
  EXPECT_TRUE(Await(std::move(a)));
  EXPECT_TRUE(Await(std::move(b)));
  EXPECT_EQ(CallsOf("load Era_T1_E1"), 2);
  EXPECT_FALSE(Await(loader->LoadAssetAsync<EraDataSO>("Era_T9_E3")));
  EXPECT_GT(content().openHandles(), 0u);
  loader->ClearCache();
  EXPECT_EQ(content().openHandles(), 0u);
  EXPECT_EQ(loader->handleCount(), 0u);
  EXPECT_FALSE(loader->IsCached("Era_T1_E1"));
}

TEST_F(AssetLoaderTest, InstantiatesTemplatesByAddressAndReleasesWhenDestroyed) {
  RoadTypes::Register();  // the built-in scenery's components
  eng::Ref<eng::GameObject> parent = eng::GameObject::Create("Parent");
  struct Case {
    const char* address;
    const char* name;  // null: none expected
  };
  const Case cases[] = {{"Scenery_T9", "DownloadedScenery"},
                        {"Scenery_Remote", "Scenery_T1"},
                        {"scenery/Scenery_T0", "Scenery_T0"},
                        {"", nullptr},
                        {"Era_T9_E1", nullptr},
                        {"scenery/NoSuchScenery", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    auto go = Await(loader->InstantiateAsync(c.address, parent->transform()));
    if (c.name == nullptr) {
      EXPECT_FALSE(go);
      continue;
    }
    ASSERT_TRUE(go);
    EXPECT_EQ(go->name(), std::string(c.name) + "(Clone)");
    EXPECT_EQ(go->transform()->parent(), parent->transform());
  }
  EXPECT_FALSE(loader->IsCached("Scenery_T9"));  // instances are not cached

  // A parent gone while the template loads takes no child.
  eng::Ref<eng::GameObject> doomed = eng::GameObject::Create("Doomed");
  auto late = loader->InstantiateAsync("Scenery_T9", doomed->transform());
  eng::Object::DestroyImmediate(doomed.Get());
  EXPECT_FALSE(Await(std::move(late)));

  ASSERT_TRUE(Await(loader->LoadAssetAsync<EraDataSO>("Era_T9_E1")));
  EXPECT_GT(content().openHandles(), 0u);
  eng::Object::DestroyImmediate(loader->gameObject());
  EXPECT_EQ(content().openHandles(), 0u);
}

}  // namespace
