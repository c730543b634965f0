/*
 * Checks configuration loading from three sides: what lookups on a loaded ConfigHolder give for
 * edge input, what the loader reports for a bad file, and whether the default content can be
 * played through. Lookup tests load a fixture folder through ConfigService, then steer the holder
 * by writing to the static player data and challenge mode it reads, so the fixture resets both
 * around each test. Error tests need no world: they write JSON into a temporary folder and run a
 * ConfigLoader on it directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "support/HeadlessWorld.h"
#include "data/config/ConfigAssetRegistry.h"
#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "support/TestPaths.h"

namespace {

std::filesystem::path Fixtures() { return std::filesystem::path(testing_support::TestDataDir()) / "data/config/fixtures"; }

class ConfigTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    DataManager::PlayerData = std::make_shared<PlayerData>();
    ChallengeGameplayManager::CurrentChallengeMode = ChallengeMode::None;
  }
  void TearDown() override {
    // Both statics outlive the test object, so a challenge mode set by one test would otherwise
    // reach the next.
    DataManager::PlayerData.reset();
    ChallengeGameplayManager::CurrentChallengeMode = ChallengeMode::None;
    HeadlessWorld::TearDown();
  }
  ConfigHolder* LoadFixtures() {
    world_->Service<ConfigService>().LoadFolder(Fixtures());
    return ConfigHolder::Instance();
  }
  // Refers into the player made by SetUp, so writes are seen by the next lookup; do not keep it
  // past TearDown.
  LevelSaveData& Level() { return *DataManager::PlayerData->LevelSaveData; }
};

// Rows 4 to 10 form a cycle of 7. Level 11 gives 4 + (11 - 4) % 7 = 4, level 17 gives 4 + 13 % 7 =
// 10, and level 18 starts again at 4. Levels up to 10 map to themselves, and 0 comes back as 0
// instead of being raised to 1.
TEST_F(ConfigTest, LevelToLoadWrapsIntoTheRepeatingPart) {
  auto* holder = LoadFixtures();
  ASSERT_NE(holder, nullptr);
  ASSERT_TRUE(holder->LevelConfigSO);
  // 10 rows repeating from 4.
  for (auto [in, out] : std::vector<std::pair<int, int>>{{1, 1}, {10, 10}, {11, 4}, {12, 5}, {17, 10}, {18, 4}, {0, 0}})
    EXPECT_EQ(holder->LevelConfigSO->GetLevelToLoad(in), out) << in;
  // The data lookup wraps by itself, so a displayed level can be passed without calling
  // GetLevelToLoad first.
  ASSERT_NE(holder->LevelConfigSO->GetLevelConfigData(11), nullptr);
  EXPECT_EQ(holder->LevelConfigSO->GetLevelConfigData(11)->Level, 4);
}

// Timeline is compared before era. With Shop opening at (2, 3), a player at (3, 1) has it although
// era 1 is below 3, while one at (1, 5) does not although era 5 is above. The position is set
// through TimeLineIdDisplay, not TimeLineId.
TEST_F(ConfigTest, FeatureUnlocksFollowDisplayedTimelineAndEra) {
  auto* holder = LoadFixtures();
  // The first Shop entry (2, 3) wins over the later one.
  struct Case { int timeline, era; bool unlocked; };
  for (auto c : std::vector<Case>{{2, 2, false}, {2, 3, true}, {3, 1, true}, {1, 5, false}, {7, 1, true}}) {
    Level().TimeLineIdDisplay = c.timeline;
    Level().EraId = c.era;
    EXPECT_EQ(holder->IsUnlockFunction(FunctionLock::Shop), c.unlocked) << c.timeline << "/" << c.era;
  }
  EXPECT_FALSE(holder->IsUnlockFunction(FunctionLock::Pet));  // no entry: locked
  EXPECT_EQ(holder->GetLockFunctionData(FunctionLock::Pet), nullptr);
}

// Timeline ids start at 0 and era ids at 1, while GetEra takes a zero-based index. Era id 2 is
// therefore GetEra(1), which the next-era and current-era checks both expect.
TEST_F(ConfigTest, CampaignTreeIsRenumberedAndLookedUp) {
  auto* holder = LoadFixtures();
  auto& campaign = *holder->CampaignConfigSO;
  auto era1 = campaign.GetEraDataById(0, 1);
  ASSERT_TRUE(era1);
  EXPECT_EQ(era1->EraName, "era_one");
  EXPECT_EQ(era1->ContentLoopAmount, 3);  // 9 clamped to the content count
  EXPECT_EQ(era1->GetContentById(2)->ContentId, 2);
  EXPECT_EQ(era1->GetContentById(3), nullptr);
  auto t0 = campaign.GetTimelineById(0);
  EXPECT_EQ(t0->GetNextEra(era1), t0->GetEra(1));
  // GetNextEra stays inside its timeline; after the last era it gives null, and moving to another
  // timeline is up to the caller.
  EXPECT_EQ(t0->GetNextEra(t0->GetLastEra()), nullptr);
  EXPECT_EQ(campaign.GetTimelineById(1), nullptr);
  Level().TimeLineId = 0;
  Level().EraId = 2;
  EXPECT_EQ(holder->GetCurrentEraConfig(), t0->GetEra(1));
  EXPECT_EQ(holder->GetEraName(0, 9), "");
  auto c0 = era1->GetContent(0);
  // Compared by address, since the lookup returns the stored object and not a copy. With 0 as the
  // second argument only the exact position matches, so 10.5 finds nothing.
  EXPECT_EQ(c0->GetObjectAtPosition(10.f, 0.f), &c0->SpawnableObjects[0]);
  EXPECT_EQ(c0->GetObjectAtPosition(10.5f, 0.f), nullptr);
}

// Four rows repeat from the first: loop 5 gives (5 - 1) % 4 + 1 = 1, and so does loop 9. Loops
// count from 1, so 0 gives null and does not wrap to the last row.
TEST_F(ConfigTest, TowerAttackLevelLoopsOverItsRows) {
  auto* holder = LoadFixtures();
  for (auto [loop, level] : std::vector<std::pair<int, int>>{{1, 1}, {4, 4}, {5, 1}, {9, 1}}) {
    DataManager::PlayerData->TowerAttackData->LevelLoop = loop;
    auto* row = holder->GetCurrentTowerAttackLevelData();
    ASSERT_NE(row, nullptr) << loop;
    EXPECT_EQ(row->LevelIndex, level) << loop;
  }
  DataManager::PlayerData->TowerAttackData->LevelLoop = 0;
  EXPECT_EQ(holder->GetCurrentTowerAttackLevelData(), nullptr);
  EXPECT_EQ(holder->GetEnergyJarMaxAmount(), 60);
  EXPECT_FLOAT_EQ(holder->IAPProductSO->IAPProductList[0].SaleRate, 66.67f);
}

// The loop count in the save data raises points and price together: row 3 asks for 100 points at
// loop 0 and 160 at loop 2. A currency that is 0 in the row stays 0.
TEST_F(ConfigTest, CampaignLoopScalesFromOwnRowsWithoutATimelineFive) {
  auto* holder = LoadFixtures();
  auto evo = holder->CampaignConfigSO->GetEraDataById(0, 1)->EvolutionConfig;
  Level().EraId = 1;
  Level().CampaignLoopAmount = 0;
  EXPECT_EQ(evo->GetLevelUpgrade(3)->Points, 100);
  Level().CampaignLoopAmount = 2;
  auto up = evo->GetLevelUpgrade(3);
  EXPECT_EQ(up->Points, 160);
  EXPECT_EQ(up->Price.Cash, 160);
  EXPECT_EQ(up->Price.PetFeed, 0);
  EXPECT_EQ(evo->GetPointsRequiredForLevel(2), 260);
  // Row lookup clamps to levels 1 to 10, but the required-points lookup does not: level 0 gives -1
  // there, which must not be taken for a cost.
  EXPECT_EQ(evo->GetLevelUpgrade(0)->Level, 1);   // clamped
  EXPECT_EQ(evo->GetLevelUpgrade(15)->Level, 10);
  EXPECT_EQ(evo->GetPointsRequiredForLevel(0), -1);
  EXPECT_TRUE(evo->CanNextLevel(0, 0));
  // The loop count is still 2, so the unscaled 100 can only come from the change of mode.
  ChallengeGameplayManager::CurrentChallengeMode = ChallengeMode::TowerAttack;
  EXPECT_EQ(evo->GetLevelUpgrade(3)->Points, 100);  // challenges read their own rows
}

// ---- load errors: each names the file and the field
class ConfigErrorTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
  // Names the file as the loader does, id plus .json, and creates parent folders so that an id may
  // contain slashes. Writing an id again replaces its text.
  void Write(const std::string& id, const std::string& text) {
    auto p = dir_.path() / (id + ".json");
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
};

// Each row is written to a.json and loaded, and every expected fragment must occur in the one
// error raised. Fragments are searched separately, so the wording between them is free to change.
TEST_F(ConfigErrorTest, BadFilesFailAtLoadNamingFileAndField) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> expected;
  };
  // Indexes in field paths start at 0 and count null slots too: the bad level behind a null
  // override is propertyOverrides[1]. A repeated sound is reported at the later row,
  // soundDataList[2], with the earlier one given as row 0.
  const std::vector<Case> cases = {
      {"malformed", R"({"$type": "LevelConfigSO", )", {"a.json", "malformed"}},
      {"missing field", R"({"$type": "MapDataSO"})", {"a.json", "RoadSegment", "required"}},
      {"unknown enum", R"({"$type": "LockFunctionConfigSO", "LockFunctionDatas": [{"FunctionName": "Shopp", "TimeLineUnlock": 1, "EraUnlock": 1}]})",
       {"a.json", "LockFunctionDatas[0].FunctionName", "Shopp"}},
      {"dangling reference", R"({"$type": "CampaignConfigSO", "Timelines": ["nowhere"]})", {"a.json", "Timelines[0]", "nowhere"}},
      {"zero fire-rate point", R"({"$type": "ItemDataSO", "_maxFireRatePoint": 0, "_maxFireRangePoint": 5})", {"a.json", "_maxFireRatePoint"}},
      {"empty level table", R"({"$type": "LevelConfigSO", "LevelStartLoopCampaign": 1, "LevelConfigDataList": []})", {"a.json", "LevelConfigDataList"}},
      {"self reference", R"({"$type": "EraDataSO", "EraName": "x", "MapData": "a", "Contents": []})", {"a.json", "cycle"}},
      {"unknown field", R"({"$type": "HeartConfigSO", "MaxHearts": 5})", {"a.json", "MaxHearts", "unknown"}},
      {"zero recover time", R"({"$type": "HeartConfigSO", "RecoverTime": 0})", {"a.json", "RecoverTime"}},
      {"unknown sound name", R"({"$type": "SoundDataSO", "soundDataList": [{"Name": "SFX_Nope", "Clip": "click.wav"}]})",
       {"a.json", "soundDataList[0].Name", "SFX_Nope"}},
      {"sound clip without a file", R"({"$type": "SoundDataSO", "soundDataList": [{"Name": "SFX_Gacha", "Clip": "gacha.wav"}]})",
       {"a.json", "soundDataList[0].Clip", "gacha.wav"}},
      {"sound clip outside the folder", R"({"$type": "SoundDataSO", "soundDataList": [{"Name": "SFX_Gacha", "Clip": "../a.json"}]})",
       {"a.json", "soundDataList[0].Clip"}},
      {"sound without a clip", R"({"$type": "SoundDataSO", "soundDataList": [{"Name": "SFX_Gacha", "Clip": null}]})",
       {"a.json", "soundDataList[0].Clip"}},
      {"sound named twice", R"({"$type": "SoundDataSO", "soundDataList": [{"Name": "SFX_Gacha", "Clip": "click.wav"},
          {"Name": "SFX_KeyBP", "Clip": "click.wav"}, {"Name": "SFX_Gacha", "Clip": "click.wav"}]})",
       {"a.json", "soundDataList[2].Name", "SFX_Gacha", "row 0"}},
      // What one placement may ask a run for is bounded, naming the placement and the value.
      {"a soldier ball of 2^31-1 soldiers", R"({"$type": "ContentDataSO", "SpawnableObjects": [
          {"Prefab": "templates/items/SoldierBall", "PositionOnMap": 140,
           "propertyOverrides": [{"$kind": "SoldierBallOverride", "Value": 2147483647, "Level": 1}]}]})",
       {"a.json", "SpawnableObjects[0] at 140", "propertyOverrides[0] (SoldierBallOverride)", "Value 2147483647"}},
      {"a soldier level past the tables", R"({"$type": "ContentDataSO", "SpawnableObjects": [
          {"Prefab": "templates/items/CashPickup", "PositionOnMap": 10},
          {"Prefab": "templates/items/SoldierBall", "PositionOnMap": 20,
           "propertyOverrides": [null, {"$kind": "SoldierBallOverride", "Value": 2, "Level": -3}]}]})",
       {"a.json", "SpawnableObjects[1] at 20", "propertyOverrides[1]", "Level -3"}},
      {"a tower without health", R"({"$type": "ContentDataSO", "SpawnableObjects": [
          {"Prefab": "templates/items/CashTower", "PositionOnMap": 320,
           "propertyOverrides": [{"$kind": "HealthComponentOverride", "maxHp": 0}]}]})",
       {"a.json", "SpawnableObjects[0] at 320", "maxHp 0"}},
      {"a drop of a billion", R"({"$type": "ContentDataSO", "SpawnableObjects": [
          {"Prefab": "templates/items/StoneWall", "PositionOnMap": 190,
           "propertyOverrides": [{"$kind": "DropCurrencyEffectOverride", "CurrencyValue": [35, 1e9]}]}]})",
       {"a.json", "SpawnableObjects[0] at 190", "CurrencyValue.y"}},
      {"a pickup of negative cash", R"({"$type": "ContentDataSO", "SpawnableObjects": [
          {"Prefab": "templates/items/CashPickup", "PositionOnMap": 215,
           "propertyOverrides": [{"$kind": "CurrencyDropItemOverride", "Amount": -80}]}]})",
       {"a.json", "CurrencyDropItemOverride", "Amount -80"}},
      // Heroes are charged in gems (or ads) and upgrades in trophies only.
      {"a hero priced in trophies", R"({"$type": "AllHeroesDataSO", "AllHeroes": [{"NameText": "a", "SkillID": 0, "Price": {"Gem": 5}},
          {"NameText": "b", "SkillID": 1, "Price": {"Gem": 5, "Ads": 2, "Trophy": 3}}], "HeroInShop": [1]})",
       {"a.json", "AllHeroes[1].Price", "Trophy"}},
      {"a hero upgrade priced in cash", R"({"$type": "HeroListDataSO", "HeroList": [{"UpgradeInfoList": [{"Price": {"Trophy": 4}},
          {"Price": {"Cash": 300}}]}]})",
       {"a.json", "HeroList[0].UpgradeInfoList[1].Price", "Cash"}},
      {"a hero upgrade priced in gems", R"({"$type": "HeroListDataSO", "HeroList": [{}, {"UpgradeInfoList": [{"Price": {"Gem": 1, "Trophy": 4}}]}]})",
       {"a.json", "HeroList[1].UpgradeInfoList[0].Price", "Gem"}},
      {"negative sound volume", R"({"$type": "SoundDataSO", "soundDataList": [{"Name": "SFX_Gacha", "Clip": "click.wav", "VolumeDefault": -1}]})",
       {"a.json", "soundDataList[0].VolumeDefault"}},
  };
  // click.wav must exist, or the rows about names, duplicates and volume would fail on the clip
  // instead. The folder lies inside dir_, so the clip "../a.json" points at a file that does
  // exist, and that row tests the folder limit rather than absence.
  std::filesystem::create_directories(dir_.path() / "audio");
  std::ofstream(dir_.path() / "audio" / "click.wav") << "RIFF";
  for (auto& c : cases) {
    // The id has to be "a": the expected fragments name a.json, and the self-reference row gives
    // "a" as its own map to close the cycle.
    Write("a", c.text);
    ConfigLoader::Options o;
    o.audioFolder = dir_.path() / "audio";
    ConfigLoader loader(dir_.path(), o);
    try {
      loader.LoadAll();
      // Not fatal, so a row that loads by mistake is reported and the remaining rows still run.
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const ConfigLoadError& e) {
      for (auto& s : c.expected) EXPECT_NE(std::string(e.what()).find(s), std::string::npos) << c.name << ": " << e.what();
    }
  }
  // A folder that does not exist is reported by Load; the constructor, outside the EXPECT_THROW,
  // must accept it.
  ConfigLoader loader(dir_.path() / "none");
  EXPECT_THROW(loader.Load<MapDataSO>("missing"), ConfigLoadError);
  // An id without a file says so, naming the file; a folder of that name is no file either.
  std::filesystem::create_directories(dir_.path() / "folder.json");
  // The first id has nothing on disk, while the second has a directory called folder.json, so
  // testing only that the path exists would not be enough.
  for (const std::string id : {"missing", "folder"}) {
    ConfigLoader here(dir_.path());
    try {
      here.Load<MapDataSO>(id);
      ADD_FAILURE() << id << ": loaded";
    } catch (const ConfigLoadError& e) {
      EXPECT_NE(std::string(e.what()).find(id + ".json: file not found"), std::string::npos) << e.what();
    }
  }
}

// The match is case-sensitive: GrowthFund_Tower_1 has neither word, and growthfund_era_1 has one
// only in lower case, so both are refused. The accepted rows show that the other fields in the
// text are valid.
TEST_F(ConfigErrorTest, GrowthFundKeysNameTheirKind) {
  // The fund screens tell an era fund from a challenge fund by the words in its key.
  struct Case {
    const char* id;
    bool loads;
  };
  for (auto c : std::vector<Case>{{"GrowthFund_Era_1", true},
                                  {"GrowthFund_Challenge_2", true},
                                  {"GrowthFund_Tower_1", false},
                                  {"growthfund_era_1", false}}) {
    Write("a", std::string(R"({"$type": "GrowthFundDataSO", "FundID": ")") + c.id +
                   R"(", "IAPCategory": "None", "TriggerType": "EraReached", "Milestones": []})");
    ConfigLoader loader(dir_.path());
    try {
      loader.LoadAll();
      EXPECT_TRUE(c.loads) << c.id << ": loaded";
    } catch (const ConfigLoadError& e) {
      EXPECT_FALSE(c.loads) << c.id << ": " << e.what();
      for (const std::string s : {"a.json", "FundID", c.id})
        EXPECT_NE(std::string(e.what()).find(s), std::string::npos) << c.id << ": " << e.what();
    }
  }
}

namespace {
// A configuration type of a folder above data/config, registered as such a folder does.
struct RegisteredElsewhereSO {
  static constexpr const char* AssetType = "RegisteredElsewhereSO";
  std::int32_t Value = 0;
  static void Fields(eng::FieldTable<RegisteredElsewhereSO>& t) { ENG_FIELD_LIST(t, Value); }
};
// Another type claiming a name data/config already holds.
struct ClashingFundSO {
  // The same string as GrowthFundDataSO uses; the registry goes by this name, not by the struct's.
  static constexpr const char* AssetType = "GrowthFundDataSO";
  std::int32_t Value = 0;
  static void Fields(eng::FieldTable<ClashingFundSO>& t) { ENG_FIELD_LIST(t, Value); }
};
}  // namespace

// Loads b.json before and after its type is registered. The failing load has to come first, since
// nothing here takes a registration back.
TEST_F(ConfigErrorTest, WholeFolderLoadsFindRegisteredTypesOnly) {
  Write("b", R"({"$type": "RegisteredElsewhereSO", "Value": 7})");
  {
    ConfigLoader loader(dir_.path());
    try {
      loader.LoadAll();
      ADD_FAILURE() << "a type nobody registered loaded";
    } catch (const ConfigLoadError& e) {
      EXPECT_NE(std::string(e.what()).find("b.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("unknown configuration type 'RegisteredElsewhereSO'"), std::string::npos)
          << e.what();
    }
  }
  // Registered twice, as a test and the start-up both may: harmless.
  ConfigAssetRegistry::Register<RegisteredElsewhereSO>();
  ConfigAssetRegistry::Register<RegisteredElsewhereSO>();
  ConfigLoader loader(dir_.path());
  ASSERT_EQ(loader.LoadAll().size(), 1u);
  EXPECT_EQ(loader.AllOf<RegisteredElsewhereSO>().at(0)->Value, 7);
  // A second type under a taken name is a programming fault, and the first keeps the name.
  EXPECT_THROW(ConfigAssetRegistry::Register<ClashingFundSO>(), std::logic_error);
  EXPECT_EQ(ConfigAssetRegistry::Find("GrowthFundDataSO"), &ConfigAssetRegistry::LoadAs<GrowthFundDataSO>);
}

// ---- the default content
class DefaultContentTest : public ConfigTest {};

// Uses the content the service holds after set-up, without LoadFixtures. A timeline and an era
// counter then play the campaign, checking at each level that the level table and the campaign
// tree still agree.
TEST_F(DefaultContentTest, LoadsAndWalksEveryEraThroughTheLoop) {
  auto& content = world_->Service<ConfigService>().Content();
  EXPECT_GT(content.loaded().size(), 100u);
  auto* holder = ConfigHolder::Instance();
  ASSERT_NE(holder, nullptr);
  auto& campaign = *holder->CampaignConfigSO;
  auto& levels = *holder->LevelConfigSO;
  ASSERT_GE(campaign.GetTotalTimelines(), 3);
  EXPECT_GT(holder->GetEnergyJarMaxAmount(), 0);
  EXPECT_TRUE(holder->GetTowerAttackConfig());
  EXPECT_TRUE(holder->ChallengeConfigSO->GetChallengeData<WaveDefenseConfigSO>(ChallengeMode::WaveDefense));

  // Timeline 0 is the tutorial: one era with the tutorial level (timeline 0, era 1, content 0)
  // whose road shows the tutorial hints.
  auto tutorial = campaign.GetTimelineById(0);
  ASSERT_TRUE(tutorial);
  ASSERT_EQ(tutorial->GetTotalEras(), 1);
  auto tutorialEra = campaign.GetEraDataById(0, 1);
  ASSERT_TRUE(tutorialEra);
  ASSERT_EQ(tutorialEra->GetTotalContents(), 1);
  auto tutorialContent = tutorialEra->GetContentById(0);
  ASSERT_TRUE(tutorialContent);
  int hints = 0;
  // An override slot may be null; dynamic_cast turns null into null, so such slots are skipped
  // along with other kinds.
  for (auto& o : tutorialContent->SpawnableObjects)
    for (auto& ov : o.propertyOverrides)
      if (auto* tut = dynamic_cast<const GamePlayTutElementOverride*>(ov.get()); tut && tut->IsShowTut) ++hints;
  EXPECT_GT(hints, 0);
  EXPECT_TRUE(tutorialEra->EvolutionConfig && tutorialEra->ItemConfig && tutorialEra->MapData);

  // The campaign proper starts at timeline 1, where validation puts a new player. Every won
  // level finishes its era; after the last timeline the campaign repeats timeline 2.
  std::set<std::pair<int, int>> reached;
  int timeline = 1, era = 1;
  // Eras from timeline 1 on; the tutorial is left out because it has no row in the level table.
  int total = 0;
  for (auto& t : campaign.Timelines)
    if (t->TimelineIndex >= 1) total += t->GetTotalEras();
  // Eras in the repeating part. With 9 eras and a loop start of 4 it is 9 - 3 = 6, and the walk
  // runs 9 + 2 * 6 = 21 levels: the campaign once and its repeat twice.
  const int loopEras = total - (levels.LevelStartLoopCampaign - 1);
  for (int level = 1; level <= total + 2 * loopEras; ++level) {
    auto e = campaign.GetEraDataById(timeline, era);
    ASSERT_TRUE(e) << level;
    ASSERT_GT(e->GetTotalContents(), 0);
    ASSERT_TRUE(e->EvolutionConfig && e->ItemConfig && e->MapData);
    reached.insert({timeline, era});
    const int row = levels.GetLevelToLoad(level);
    ASSERT_NE(levels.GetLevelConfigData(level), nullptr) << level;
    // The displayed level's row is the era's place in the campaign.
    int place = 0;
    // With 3 eras in timeline 1, era 2 of timeline 2 is row 3 + 2 = 5. After the jump back, rows
    // match only if LevelStartLoopCampaign is the row of timeline 2's first era, so changing the
    // number of eras in timeline 1 means changing that value too.
    for (int t = 1; t < timeline; ++t) place += campaign.GetTimeline(t)->GetTotalEras();
    EXPECT_EQ(row, place + era) << level;
    auto tl = campaign.GetTimelineById(timeline);
    if (era < tl->GetTotalEras()) {
      ++era;
    } else {
      // The total counts timeline 0, so the last id is the total minus 1. With 3 timelines, 1
      // moves on to 2, and 2 returns to 2 because 2 + 1 is not below 3.
      timeline = timeline + 1 < campaign.GetTotalTimelines() ? timeline + 1 : 2;
      era = 1;
    }
  }
  // The set holds distinct pairs, so repeats do not count and an era that was skipped would leave
  // it short.
  EXPECT_EQ(static_cast<int>(reached.size()), total);
  EXPECT_EQ(reached.count({0, 1}), 0u);  // the campaign never walks back into the tutorial

  // Every era offer, the starter pack and the energy-gem pack stand where a player can be:
  // timeline 1 onward, at an era the timeline has.
  for (const OfferPackData& pack : holder->OfferPackSO->offerPacks) {
    const auto& c = pack.condition;
    // Needed besides the lookup below, which would also accept the tutorial era (0, 1).
    EXPECT_GE(c.timelineAppear, 1) << eng::EnumToString(pack.iapCategory);
    EXPECT_TRUE(campaign.GetEraDataById(c.timelineAppear, c.eraAppear)) << eng::EnumToString(pack.iapCategory);
  }
  // Nothing is sold whose purchase grants nothing: every growth-fund product is one the
  // purchase rule unlocks (the first three era funds).
  for (const IAPProduct& p : holder->IAPProductSO->IAPProductList) {
    // Relies on the numeric order of the enumerators: whatever lies between GrowthFund_Era_1 and
    // GrowthFund_Challenge_5 is treated as a growth fund, so a category inserted there would be
    // too.
    const int category = static_cast<int>(p.Category);
    if (category >= static_cast<int>(IAPCategory::GrowthFund_Era_1) &&
        category <= static_cast<int>(IAPCategory::GrowthFund_Challenge_5)) {
      EXPECT_LE(category, static_cast<int>(IAPCategory::GrowthFund_Era_3)) << p.ProductID;
    }
  }
}

}  // namespace
