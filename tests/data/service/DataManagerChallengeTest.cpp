// Challenge progress (wave defence stages and levels, the tower attack's loop and its levels
// over the table), the three wheels' cards and stars, the energy jar's cap, the dismissed-pack
// markers and the tutorial-step reports.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "data/config/IAPProductSO.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/LocalAnalyticsService.h"
#include "framework/shell/GameEventBus.h"
#include "services/AnalyticsManager.h"
#include "tests/data/service/DataManagerTestSupport.h"

namespace {

class ChallengeTest : public DataManagerTest {
 protected:
  // Wave defence with one stage per entry of `levelsPerStage`.
  void UseWaveDefense(const std::vector<int>& levelsPerStage) {
    auto wave = std::make_shared<WaveDefenseConfigSO>();
    wave->challengeMode = ChallengeMode::WaveDefense;
    for (std::size_t s = 0; s < levelsPerStage.size(); ++s) {
      auto stage = std::make_shared<WaveStageDataSO>();
      stage->StageIndex = static_cast<int>(s) + 1;
      stage->WaveLevelDatas.resize(static_cast<std::size_t>(levelsPerStage[s]));
      wave->Campaigns.push_back(stage);
    }
    UseChallenges({wave});
  }
  void UseTowerAttack(int levels) {
    auto tower = std::make_shared<TowerAttackConfigSO>();
    tower->challengeMode = ChallengeMode::TowerAttack;
    tower->TowerAttackLevelDatas.resize(static_cast<std::size_t>(levels));
    UseChallenges({tower});
  }
  // A new challenge table holding only these entries.
  static void UseChallenges(std::vector<std::shared_ptr<ChallengeDataSO>> challenges) {
    auto config = std::make_shared<ChallengeConfigSO>();
    config->Challenges = std::move(challenges);
    ConfigHolder::Instance()->ChallengeConfigSO = config;
  }
  static void SpinWheel(WheelData& w) {
    w.CardCount = 4;
    w.CardLevel = 3;
    w.CardStar = 2;
  }
  static bool IsReset(const WheelData& w) { return w.CardCount == 1 && w.CardLevel == 1 && w.CardStar == 0; }
};

// ---------------------------------------------------------------- wave defence

TEST_F(ChallengeTest, WaveDefenseWalksItsStagesAndWrapsAfterTheLast) {
  auto& p = FreshRecord();
  UseWaveDefense({3, 2});
  auto& wd = *p.WaveDefenseData;
  struct Step {
    int stage, level, display;
    bool wheelReset;  // a new stage starts on a fresh wheel
  } steps[] = {
      {1, 2, 2, false}, {1, 3, 3, false},
      {2, 1, 4, true},  {2, 2, 5, false},
      {1, 1, 6, true},  // after the last stage: back to stage 1
      {1, 2, 7, false},
  };
  for (const auto& s : steps) {
    SpinWheel(*wd.WheelData);
    DataManager::ChangeLevelWaveDefense(false);
    SCOPED_TRACE(s.display);
    EXPECT_EQ(wd.Stage, s.stage);
    EXPECT_EQ(wd.Level, s.level);
    EXPECT_EQ(wd.LevelDisplay, s.display);
    EXPECT_EQ(IsReset(*wd.WheelData), s.wheelReset);
  }
}

TEST_F(ChallengeTest, WaveDefenseWithoutItsStageOrTableChangesNothing) {
  auto& p = FreshRecord();
  auto& wd = *p.WaveDefenseData;
  UseChallenges({});  // no wave-defence entry
  DataManager::ChangeLevelWaveDefense(true);
  EXPECT_EQ(wd.LevelDisplay, 1);
  UseWaveDefense({2});
  wd.Stage = 5;  // no such stage
  DataManager::ChangeLevelWaveDefense(true);
  EXPECT_EQ(wd.LevelDisplay, 1);
  EXPECT_EQ(wd.Stage, 5);
  EXPECT_EQ(DataManager::PendingSaves(), 0);
  wd.Stage = 1;
  DataManager::ChangeLevelWaveDefense(true);
  EXPECT_EQ(wd.Level, 2);
  EXPECT_EQ(DataManager::PendingSaves(), 1);
}

TEST_F(ChallengeTest, ChallengeWheelResetsCreateNothing) {
  auto& p = FreshRecord();
  p.WaveDefenseData->WheelData.reset();
  p.TowerAttackData->WheelData.reset();
  DataManager::ResetWaveDefenseWheelData();
  DataManager::ResetTowerAttackWheelData();
  EXPECT_FALSE(p.WaveDefenseData->WheelData);
  EXPECT_FALSE(p.TowerAttackData->WheelData);
}

// ---------------------------------------------------------------- tower attack

TEST_F(ChallengeTest, TowerAttackOfTenLevelsLoopsAndCountsTheLevelsOver) {
  auto& p = FreshRecord();
  UseTowerAttack(10);
  auto& ta = *p.TowerAttackData;
  struct After {
    int games, loop, display, over;
  } checks[] = {{1, 2, 2, 0}, {8, 9, 9, 0}, {9, 10, 10, 0}, {10, 1, 11, 1}, {11, 2, 12, 2}, {19, 10, 20, 10},
                {20, 1, 21, 11}};
  int played = 0;
  for (const auto& c : checks) {
    while (played < c.games) {
      SpinWheel(*ta.WheelData);
      DataManager::ChangeLevelTowerAttack(false);
      ++played;
      ASSERT_TRUE(IsReset(*ta.WheelData)) << "every tower-attack level starts on a fresh wheel";
    }
    SCOPED_TRACE(c.games);
    EXPECT_EQ(ta.LevelLoop, c.loop);
    EXPECT_EQ(ta.LevelDisplay, c.display);
    EXPECT_EQ(ta.LevelOver, c.over);
  }
}

TEST_F(ChallengeTest, TowerAttackWithoutLevelsChangesNothing) {
  auto& p = FreshRecord();
  UseTowerAttack(0);
  DataManager::ChangeLevelTowerAttack(true);
  EXPECT_EQ(p.TowerAttackData->LevelDisplay, 1);
  EXPECT_EQ(p.TowerAttackData->LevelLoop, 1);
  EXPECT_EQ(DataManager::PendingSaves(), 0);
}

// ---------------------------------------------------------------- the three wheels

struct WheelCase {
  const char* name;
  void (*add)(bool, bool);
  void (*boost)(bool, bool);
  std::shared_ptr<WheelData> (*wheel)(PlayerData&);
};

class WheelCardTest : public ChallengeTest, public testing::WithParamInterface<WheelCase> {};

TEST_P(WheelCardTest, AddsCardsAndTurnsThreeStarsIntoALevel) {
  const WheelCase& c = GetParam();
  auto& p = FreshRecord();
  std::vector<std::shared_ptr<WheelData>> all = {p.WheelData, p.WaveDefenseData->WheelData,
                                                 p.TowerAttackData->WheelData};
  int adds = 0, boosts = 0;
  auto a = GameEventBus::OnAddWheelCard.Add(kUnowned, [&] { ++adds; });
  auto b = GameEventBus::OnBoostWheelCard.Add(kUnowned, [&] { ++boosts; });

  c.add(true, true);
  c.add(false, false);
  EXPECT_EQ(c.wheel(p)->CardCount, 3);
  EXPECT_EQ(adds, 1);
  EXPECT_EQ(DataManager::PendingSaves(), 1);

  struct Boost {
    bool activeEvent;
    int level, star, events;
  } sequence[] = {{true, 1, 1, 0}, {true, 1, 2, 0}, {true, 2, 0, 1}, {true, 2, 1, 1}, {true, 2, 2, 1}, {false, 3, 0, 1}};
  for (const auto& s : sequence) {
    c.boost(s.activeEvent, true);
    EXPECT_EQ(c.wheel(p)->CardLevel, s.level);
    EXPECT_EQ(c.wheel(p)->CardStar, s.star);
    EXPECT_EQ(boosts, s.events);
  }
  EXPECT_EQ(DataManager::PendingSaves(), 7);  // a boost saves whether or not it levels up
  GameEventBus::OnAddWheelCard.Remove(a);
  GameEventBus::OnBoostWheelCard.Remove(b);

  for (const auto& w : all) {
    if (w == c.wheel(p)) continue;
    EXPECT_TRUE(w->CardCount == 1 && w->CardLevel == 1 && w->CardStar == 0) << "another wheel changed";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Wheels, WheelCardTest,
    testing::Values(WheelCase{"Main", &DataManager::AddWheelCard, &DataManager::BoostWheelCard,
                              [](PlayerData& p) { return p.WheelData; }},
                    WheelCase{"WaveDefense", &DataManager::AddWaveDefenseWheelCard,
                              &DataManager::BoostWaveDefenseWheelCard,
                              [](PlayerData& p) { return p.WaveDefenseData->WheelData; }},
                    WheelCase{"TowerAttack", &DataManager::AddTowerAttackWheelCard,
                              &DataManager::BoostTowerAttackWheelCard,
                              [](PlayerData& p) { return p.TowerAttackData->WheelData; }}),
    [](const testing::TestParamInfo<WheelCase>& i) { return std::string(i.param.name); });

// A challenge wheel that went missing is made again before the card goes on it.
TEST_F(ChallengeTest, AMissingChallengeWheelIsCreated) {
  auto& p = FreshRecord();
  p.WaveDefenseData->WheelData.reset();
  p.TowerAttackData->WheelData.reset();
  DataManager::AddWaveDefenseWheelCard(false, false);
  DataManager::BoostTowerAttackWheelCard(false, false);
  ASSERT_TRUE(p.WaveDefenseData->WheelData);
  ASSERT_TRUE(p.TowerAttackData->WheelData);
  EXPECT_EQ(p.WaveDefenseData->WheelData->CardCount, 1);  // a new wheel starts at 0 cards
  EXPECT_EQ(p.TowerAttackData->WheelData->CardStar, 1);
}

// ---------------------------------------------------------------- energy jar

TEST_F(ChallengeTest, TheEnergyJarFillsUpToItsCapacityAndSavesEveryTime) {
  auto& p = FreshRecord();
  auto products = std::make_shared<IAPProductSO>();
  IAPProduct jar;
  jar.Category = IAPCategory::EnergyJarPack;
  jar.ProductID = "jar";
  jar.Rewards.push_back(RewardItem{RewardType::Energy, 0, 3});
  products->IAPProductList.push_back(jar);
  ConfigHolder::Instance()->IAPProductSO = products;
  p.EnergyJarCount = 0;
  const int counts[] = {1, 2, 3, 3, 3};
  for (int i = 0; i < 5; ++i) {
    DataManager::IncreaseEnergyJarCount();
    EXPECT_EQ(DataManager::GetEnergyJarCount(), counts[i]);
    EXPECT_EQ(DataManager::PendingSaves(), i + 1);
  }
  p.EnergyJarCount = 9;  // set above the capacity (developer panel): brought down to it
  DataManager::IncreaseEnergyJarCount();
  EXPECT_EQ(DataManager::GetEnergyJarCount(), 3);
  DataManager::ResetEnergyJarCount();
  EXPECT_EQ(DataManager::GetEnergyJarCount(), 0);
}

// ---------------------------------------------------------------- dismissed packs

TEST_F(ChallengeTest, IgnoringThePackShownMarksOnlyItsEntryAndTellsTheShop) {
  SetNow("2026-05-01 10:00:00");
  FreshRecord();
  DataManager::TrackPackAppearance(IAPCategory::RemoveAds);
  DataManager::TrackPackAppearance(IAPCategory::EnergyJarPack);
  DrainSaves();
  int events = 0;
  auto id = GameEventBus::IgnoreLastPack.Add(kUnowned, [&] { ++events; });
  DataManager::SetIgnoreLastPack(IAPCategory::RemoveAds);
  EXPECT_TRUE(DataManager::GetPackAppearanceDataInfo(IAPCategory::RemoveAds)->IsIgnoredLastTime);
  EXPECT_FALSE(DataManager::GetPackAppearanceDataInfo(IAPCategory::EnergyJarPack)->IsIgnoredLastTime);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(DataManager::PendingSaves(), 1);

  DataManager::SetIgnoreLastPackAll();
  EXPECT_TRUE(DataManager::GetPackAppearanceDataInfo(IAPCategory::EnergyJarPack)->IsIgnoredLastTime);
  EXPECT_EQ(events, 1);  // no event for all of them
  EXPECT_EQ(DataManager::PendingSaves(), 2);
  GameEventBus::IgnoreLastPack.Remove(id);
}

TEST_F(ChallengeTest, IgnoringAllWithoutAnAppearanceRecordDoesNothing) {
  auto& p = FreshRecord();
  Writable(p.PackAppearanceData).Data.reset();
  DataManager::SetIgnoreLastPackAll();
  p.PackAppearanceData.reset();
  DataManager::SetIgnoreLastPackAll();
  EXPECT_EQ(DataManager::PendingSaves(), 0);
  EXPECT_FALSE(p.PackAppearanceData);
}

// ---------------------------------------------------------------- tutorial reports

class TutorialReportTest : public ChallengeTest {
 protected:
  void SetUp() override {
    ChallengeTest::SetUp();
    eng::Application::SetInternetReachable(true);  // the analytics service answers only online
    AnalyticsManager* m = eng::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    m->InitAnalyticsApp();
    Settle(12);
    ASSERT_TRUE(AnalyticsManager::IsInitialized);
  }
  eng::sdk::LocalAnalyticsService& analytics() { return world_->Service<eng::sdk::LocalAnalyticsService>(); }
  void Settle(int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      analytics().JoinWorkers();
    }
  }
  // (step number, step name) of each tutorial report sent since the last call.
  std::vector<std::pair<long long, std::string>> Reports() {
    Settle(3);
    std::vector<std::pair<long long, std::string>> out;
    for (const auto& e : analytics().EventsNamed("tut_step")) {
      const auto* number = e.Find("step_number");
      const auto* name = e.Find("step_name");
      EXPECT_TRUE(number && name && number->isInt());
      if (number && name && number->isInt())
        out.emplace_back(std::get<long long>(number->value), std::get<std::string>(name->value));
    }
    analytics().ClearEvents();
    return out;
  }
};

TEST_F(TutorialReportTest, SeveralStepsAreOneReportOneStepIsItsOwn) {
  FreshRecord();
  Reports();
  using R = std::vector<std::pair<long long, std::string>>;
  struct Case {
    std::vector<std::int32_t> steps;
    R reports;
  } cases[] = {
      {{2, 3}, R{{-1, "-1"}}},
      {{4}, R{{4, "4"}}},
      {{4}, R{{4, "4"}}},  // a step done before is reported again
      {{}, R{}},
  };
  for (const auto& c : cases) {
    DataManager::SetTutorialComplete("TutorialGamePlay", c.steps, false);
    EXPECT_EQ(Reports(), c.reports);
  }
  const auto& done = *DataManager::PlayerData->TutorialDataList->at("TutorialGamePlay")->StepComplete;
  EXPECT_EQ(done, (std::vector<std::int32_t>{1, 2, 3, 4}));
}

}  // namespace
