#include <gtest/gtest.h>

#include "data/config/ConfigHolder.h"
#include "data/config/SoundDataSO.h"
#include "data/service/DataManager.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "support/HeadlessWorld.h"

namespace {

Price Cash(int c) {
  Price p;
  p.Cash = c;
  return p;
}

TEST(ConfigTables, CardPricesFallBackToTheNearestLowerRow) {
  ExtraCardConfigSO extra;
  for (int l : {1, 5, 10}) extra.LevelPrices.push_back({l, Cash(l * 100)});
  EXPECT_EQ(extra.GetPriceForLevelRaw(7)->Cash, 500);
  EXPECT_EQ(extra.GetPriceForLevelRaw(10)->Cash, 1000);
  EXPECT_EQ(extra.GetPriceForLevelRaw(0), nullptr);
  EXPECT_FALSE(extra.CanAfford(0, 1'000'000));

  BoostCardConfigSO boost;
  for (int l : {1, 5}) boost.LevelPrices.push_back({l, {Cash(l * 10 + 1), Cash(l * 10 + 2), Cash(l * 10 + 3)}});
  struct Case { int level, star, cash; };
  for (auto c : std::vector<Case>{{5, 1, 52}, {5, 7, 53}, {7, 0, 53}, {1, -1, 13}, {3, 0, 13}}) {
    auto* p = boost.GetPriceForLevelRaw(c.level, c.star);
    ASSERT_NE(p, nullptr) << c.level << "/" << c.star;
    EXPECT_EQ(p->Cash, c.cash) << c.level << "/" << c.star;
  }
  EXPECT_EQ(boost.GetPriceForLevelRaw(1 - 1, 0), nullptr);
  boost.SyncChallengeTokenWithCash();
  EXPECT_EQ(boost.LevelPrices[1].Prices[2].ChallengeToken, 53);
}

TEST(ConfigTables, UnitAndPetRowsByLevel) {
  CharacterFactoryUpgradeDataSO factory;
  factory.SetUpgradeValues({7, 3, 5});
  EXPECT_EQ(factory.GetValueAtLevel(0), 0);  // entry 0 is forced to 0
  EXPECT_EQ(factory.GetValueAtLevel(2), 5);
  EXPECT_EQ(factory.GetValueAtLevel(3), -1);
  EXPECT_EQ(factory.GetValueAtLevel(-1), -1);

  CharacterListDataSO units;
  units.Characters.resize(4);
  units.OnValidate();
  for (auto [asked, got] : std::vector<std::pair<int, int>>{{-3, 1}, {0, 1}, {3, 3}, {9, 4}})
    EXPECT_EQ(units.GetCharacterByIdOrLevel(asked)->CharacterLevel, got) << asked;
  EXPECT_EQ(CharacterListDataSO{}.GetCharacterByIdOrLevel(1), nullptr);

  PetData pet;
  pet.UpgradeDatas.resize(2);
  pet.UpgradeDatas[0].Damage = 11;
  EXPECT_EQ(pet.GetUpgradeDataByLevel(0)->Damage, 11);
  EXPECT_EQ(pet.GetUpgradeDataByLevel(1)->Damage, 11);
  EXPECT_EQ(pet.GetUpgradeDataByLevel(3), nullptr);

  PetConfigSO pets;
  pets.Pets.push_back(pet);
  pets.Pets[0].Quality = PetQuality::Rare;
  EXPECT_EQ(pets.GetPetsByQuality(PetQuality::Epic), nullptr);
  ASSERT_NE(pets.GetPetsByQuality(PetQuality::Rare), nullptr);
  EXPECT_EQ(pets.GetPetQualityList(), (std::set<PetQuality>{PetQuality::Rare}));
}

TEST(ConfigTables, HeroShopListIsKeptFromItsFirstUse) {
  AllHeroesDataSO heroes;
  heroes.HeroInShop = {1, 2};
  EXPECT_EQ(heroes.GetHeroInShops().count(2), 1u);
  heroes.HeroInShop.push_back(5);
  EXPECT_EQ(heroes.GetHeroInShops().count(5), 0u);
  EXPECT_EQ(heroes.GetHeroCount(), 0);
}

TEST(ConfigTables, BattlePassSessions) {
  BattlePassSessionSO s;
  for (int l = 1; l <= 30; ++l) s.BPMilestoneDataList.push_back({l, 10, RewardItem{RewardType::Cash, 0, 5}, std::nullopt});
  s.BPMilestoneDataList.push_back({0, 10, std::nullopt, std::nullopt});
  EXPECT_EQ(s.GetMaxLevel(), 30);
  EXPECT_EQ(s.GetTotalLevels(), 31);
  EXPECT_EQ(s.GetRequiredExpForLevel(31), -1);
  EXPECT_TRUE(s.HasBasicReward(3));
  EXPECT_FALSE(s.HasPremiumReward(3));
  EXPECT_TRUE(s.ValidateMilestoneData());
  s.BPMilestoneDataList.push_back({4, 10, std::nullopt, std::nullopt});
  EXPECT_FALSE(s.ValidateMilestoneData());  // a repeated level

  BattlePassConfigSO config;
  DataManager::PlayerData.reset();
  EXPECT_EQ(config.GetCurrentSession(), nullptr);
  for (int id : {4, 7}) {
    auto x = std::make_shared<BattlePassSessionSO>();
    x->SessionID = id;
    config.SessionList.push_back(x);
  }
  EXPECT_EQ(config.GetCurrentSession()->SessionID, 4);
  EXPECT_EQ(config.GetPreviousSession(4), nullptr);
  EXPECT_EQ(config.GetNextSession(4)->SessionID, 7);
  EXPECT_FALSE(config.HasNextSession(7));
  DataManager::PlayerData = std::make_shared<PlayerData>();
  DataManager::PlayerData->BattlePassData->SessionActiveList = std::vector<int>{4, 7};
  EXPECT_EQ(config.GetCurrentSession()->SessionID, 7);
  DataManager::PlayerData.reset();
}

TEST(ConfigTables, SmallTableLookups) {
  DailyGiftConfigSO gifts;
  gifts.weeklyRewards.push_back({1, {{1, {RewardItem{RewardType::Gem, 0, 3}}}}});
  EXPECT_EQ(gifts.GetRewardItems(1, 1).size(), 1u);
  EXPECT_TRUE(gifts.GetRewardItems(1, 2).empty());
  EXPECT_TRUE(gifts.GetDailyRewardsForWeek(9).empty());

  AvatarConfigSO avatars;
  avatars.avatarConfigList.resize(2);
  EXPECT_EQ(avatars.GetAvatarConfigByID(2), nullptr);
  GunConfigSO guns;
  EXPECT_EQ(guns.GetGunData(3).Id, 0);

  IAPProductSO iap;
  IAPProduct a, b;
  a.ProductID = b.ProductID = "same";
  a.Category = IAPCategory::Gem1000;
  b.Category = IAPCategory::Gem3300;
  iap.IAPProductList = {a, b};
  EXPECT_EQ(iap.GetIAPProductByID("same")->Category, IAPCategory::Gem3300);
  EXPECT_EQ(iap.GetIAPProductByProductID("same")->Category, IAPCategory::Gem1000);
  EXPECT_EQ(iap.GetIAPProductByCategory(IAPCategory::RemoveAds), nullptr);
  // A catalogue grown after a lookup (the list moves) answers from the new rows.
  IAPProduct c;
  c.ProductID = "remove_ads";
  c.Category = IAPCategory::RemoveAds;
  for (int i = 0; i < 64; ++i) iap.IAPProductList.push_back(c);
  ASSERT_NE(iap.GetIAPProductByCategory(IAPCategory::RemoveAds), nullptr);
  EXPECT_EQ(iap.GetIAPProductByCategory(IAPCategory::Gem1000)->ProductID, "same");
  EXPECT_EQ(iap.GetIAPProductByCategory(IAPCategory::Gem1000), &iap.IAPProductList[0]);

  GrowthFundConfigSO funds;
  for (const char* id : {"A", "B"}) {
    auto f = std::make_shared<GrowthFundDataSO>();
    f->FundID = id;
    f->IAPCategory = IAPCategory::GrowthFund_Era_1;
    funds.EraFundData.push_back(f);
  }
  EXPECT_EQ(funds.GetFundIdByIAPCategory(IAPCategory::GrowthFund_Era_1), "B");
  EXPECT_EQ(funds.GetFundsByType(FundTriggerType::EraReached)->size(), 2u);
  EXPECT_EQ(funds.GetFundsByType(FundTriggerType::ChallengePointReached), nullptr);
}

TEST(ConfigTables, SoundRowsByNameAndBySearchText) {
  SoundDataSO sounds;
  auto row = [](AudioClipName n, const char* clip, float volume) { return SoundData{n, AudioClipAddress{clip}, volume}; };
  sounds.soundDataList = {row(AudioClipName::SFX_ButtonClick, "a.wav", 1.f), row(AudioClipName::SFX_ButtonClose, "b.wav", 1.f),
                          row(AudioClipName::SFX_ButtonClick, "c.wav", 0.5f), row(AudioClipName::SFX_Gacha, "d.wav", 1.f)};
  ASSERT_NE(sounds.GetSoundData(AudioClipName::SFX_ButtonClick), nullptr);
  EXPECT_EQ(sounds.GetSoundData(AudioClipName::SFX_ButtonClick)->Clip.Address, "a.wav");  // the first row wins
  EXPECT_EQ(sounds.GetSoundData(AudioClipName::SFX_KeyBP), nullptr);
  sounds.soundDataList.push_back(row(AudioClipName::SFX_KeyBP, "e.wav", 1.f));
  sounds.RebuildCache();
  EXPECT_EQ(sounds.GetSoundData(AudioClipName::SFX_KeyBP)->Clip.Address, "e.wav");

  auto clips = [&](const std::string& search) {
    std::vector<std::string> out;
    for (auto& d : sounds.GetSoundDataByName(search)) out.push_back(d.Clip.Address);
    return out;
  };
  EXPECT_EQ(clips("BUTTON"), (std::vector<std::string>{"a.wav", "b.wav", "c.wav"}));
  EXPECT_EQ(clips("sfx_g"), (std::vector<std::string>{"d.wav"}));
  EXPECT_EQ(clips(""), (std::vector<std::string>{"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"}));
  EXPECT_TRUE(clips("thunder").empty());
}

TEST(ConfigTables, TowerAttackLoopRewards) {
  TowerAttackLoopConfigSO loop;
  loop.AdditionalRewards = {RewardItem{RewardType::Cash, 0, 10}};
  EXPECT_TRUE(loop.GetRewardOverLevel(3).empty());  // no base level
  loop.BaseLevel.emplace();
  loop.BaseLevel->RewardItems = {RewardItem{RewardType::Cash, 0, 100}, RewardItem{RewardType::Gem, 0, 5}};
  auto r0 = loop.GetRewardOverLevel(0);
  ASSERT_EQ(r0.size(), 2u);
  EXPECT_EQ(r0[0].Quantity, 100);
  auto r3 = loop.GetRewardOverLevel(3);
  ASSERT_EQ(r3.size(), 2u);
  EXPECT_EQ(r3[0].Quantity, 130);
  loop.BaseBossHp = 500;
  loop.BossHpIncrease = 60;
  EXPECT_EQ(loop.GetBossHealthByOverLevel(0), 500);
  EXPECT_EQ(loop.GetBossHealthByOverLevel(2), 620);

  CampaignLoopSO campaignLoop;
  campaignLoop.Income = std::make_shared<IncomeConfigSO>();
  auto row = campaignLoop.GetConfigForEra(4);
  EXPECT_EQ(row->EraId, 4);
  EXPECT_EQ(row->Income, campaignLoop.Income);
  EXPECT_TRUE(campaignLoop.EraConfigs.empty());  // the default row is not stored
}

TEST(ConfigTables, CampaignRenumberingSkipsUnsetEntries) {
  CampaignConfigSO campaign;
  for (int i = 0; i < 4; ++i) campaign.Timelines.push_back(i == 2 ? nullptr : std::make_shared<TimelineDataSO>());
  campaign.OnValidate();
  EXPECT_EQ(campaign.Timelines[3]->TimelineIndex, 3);
  EXPECT_EQ(campaign.GetTimelineById(2), nullptr);
  EXPECT_EQ(campaign.GetTimeline(4), nullptr);

  TimelineDataSO timeline;
  for (int i = 0; i < 2; ++i) timeline.Eras.push_back(std::make_shared<EraDataSO>());
  timeline.Eras[0]->EraName = "first";
  timeline.Eras[0]->EraIndex = timeline.Eras[1]->EraIndex = 4;
  timeline.RebuildEraCache();
  EXPECT_EQ(timeline.GetEraById(4)->EraName, "first");

  EraDataSO era;
  era.Contents = {std::make_shared<ContentDataSO>(), nullptr, std::make_shared<ContentDataSO>()};
  era.RebuildContentCache();
  ASSERT_EQ(era.Contents.size(), 2u);
  EXPECT_EQ(era.Contents[1]->ContentId, 1);
  for (auto [count, amount, clamped] : std::vector<std::tuple<int, int, int>>{{5, 9, 5}, {5, 0, 1}, {2, 0, 0}}) {
    EraDataSO e;
    for (int i = 0; i < count; ++i) e.Contents.push_back(std::make_shared<ContentDataSO>());
    e.ContentLoopAmount = amount;
    e.RebuildContentCache();
    EXPECT_EQ(e.ContentLoopAmount, clamped) << count << "/" << amount;
  }
}

// Base rows come from timeline 5: base 100 plus 2 loops of 30.
class LoopScalingTest : public testing_support::HeadlessWorld {};

TEST_F(LoopScalingTest, BaseRowsComeFromTimelineFive) {
  ConfigHolder* holder = eng::GameObject::Create("holder")->AddComponent<ConfigHolder>();
  ASSERT_EQ(ConfigHolder::Instance(), holder);
  auto makeIncome = [](int points) {
    auto t = std::make_shared<IncomeConfigSO>();
    t->LevelUpgrades.push_back({1, points, Cash(points)});
    return t;
  };
  holder->CampaignConfigSO = std::make_shared<CampaignConfigSO>();
  auto own = makeIncome(10);
  for (int t = 0; t < 6; ++t) {
    auto tl = std::make_shared<TimelineDataSO>();
    auto era = std::make_shared<EraDataSO>();
    era->IncomeConfig = t == 5 ? makeIncome(100) : own;
    era->ItemConfig = std::make_shared<ItemDataSO>();
    era->ItemConfig->_maxFireRatePoint = t == 5 ? 40.f : 20.f;
    tl->Eras.push_back(era);
    tl->OnValidate();
    holder->CampaignConfigSO->Timelines.push_back(tl);
  }
  holder->CampaignConfigSO->OnValidate();
  auto item = holder->CampaignConfigSO->GetEraDataById(0, 1)->ItemConfig;
  DataManager::PlayerData = std::make_shared<PlayerData>();
  DataManager::PlayerData->LevelSaveData->EraId = 1;
  DataManager::PlayerData->LevelSaveData->CampaignLoopAmount = 2;

  // No loop table: income falls back to its own row, the item points to the base.
  EXPECT_EQ(own->GetIncomePointsForLevel(1), 10);
  EXPECT_FLOAT_EQ(item->MaxFireRatePoint(), 40.f);

  holder->CampaignConfigSO->CampaignLoop = std::make_shared<CampaignLoopSO>();
  holder->CampaignConfigSO->CampaignLoop->Income = makeIncome(30);
  holder->CampaignConfigSO->CampaignLoop->ItemData = std::make_shared<ItemDataSO>();
  holder->CampaignConfigSO->CampaignLoop->ItemData->_maxFireRatePoint = 5.f;
  EXPECT_EQ(own->GetIncomePointsForLevel(1), 160);
  EXPECT_EQ(own->GetUpgradePriceForLevel(1)->Cash, 160);
  EXPECT_FLOAT_EQ(item->MaxFireRatePoint(), 50.f);
  EXPECT_EQ(own->GetIncomePointsForLevel(2), 0);  // no own row: no scaling

  DataManager::PlayerData->LevelSaveData->CampaignLoopAmount = 0;
  EXPECT_EQ(own->GetIncomePointsForLevel(1), 10);
  DataManager::PlayerData.reset();
}

}  // namespace
