/*
 * Pins down how the game's config tables answer lookups: fallback rows, clamping, duplicates,
 * missing entries, reward merging and the growth of values with each campaign loop. The plain
 * tests fill a table by hand and query it directly. The LoopScalingTest cases put a ConfigHolder
 * into a headless world, because scaling reads the campaign tables through the holder and the loop
 * count through DataManager::PlayerData. The player data and the current challenge mode are
 * globals shared by the whole test program, so tests that set them put them back at the end. The
 * last test replaces lists after a first lookup to prove that answers follow the current rows.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "data/config/ConfigHolder.h"
#include "data/config/SoundDataSO.h"
#include "data/service/DataManager.h"
#include "engine/reflect/FieldCodecs.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "support/HeadlessWorld.h"

namespace {

// The other currencies keep their defaults, so a row built with this differs from its neighbours
// in cash alone.
Price Cash(int c) {
  Price p;
  p.Cash = c;
  return p;
}

TEST(ConfigTables, CardPricesFallBackToTheNearestLowerRow) {
  ExtraCardConfigSO extra;
  for (int l : {1, 5, 10}) extra.LevelPrices.push_back({l, Cash(l * 100)});
  // Level 7 has no row, so the level 5 row answers: 5 * 100 = 500.
  EXPECT_EQ(extra.GetPriceForLevelRaw(7)->Cash, 500);
  EXPECT_EQ(extra.GetPriceForLevelRaw(10)->Cash, 1000);
  // Below the lowest row there is nothing to fall back to. The raw lookup returns null, and
  // CanAfford says no however much cash is offered, so a missing price does not read as free.
  EXPECT_EQ(extra.GetPriceForLevelRaw(0), nullptr);
  EXPECT_FALSE(extra.CanAfford(0, 1'000'000));

  BoostCardConfigSO boost;
  // Prices encode their place: level * 10 plus the position counted from 1, so level 5 holds 51,
  // 52 and 53 and a wrong row or star shows in the number.
  for (int l : {1, 5}) boost.LevelPrices.push_back({l, {Cash(l * 10 + 1), Cash(l * 10 + 2), Cash(l * 10 + 3)}});
  struct Case { int level, star, cash; };
  // Star 1 on level 5 is index 1, hence 52. Stars 7 and -1 lie outside the three prices and give
  // the last one, 53 and 13. The two cases that fall back to a lower row, level 7 to row 5 and
  // level 3 to row 1, also expect the last price of that row.
  for (auto c : std::vector<Case>{{5, 1, 52}, {5, 7, 53}, {7, 0, 53}, {1, -1, 13}, {3, 0, 13}}) {
    auto* p = boost.GetPriceForLevelRaw(c.level, c.star);
    ASSERT_NE(p, nullptr) << c.level << "/" << c.star;
    EXPECT_EQ(p->Cash, c.cash) << c.level << "/" << c.star;
  }
  EXPECT_EQ(boost.GetPriceForLevelRaw(1 - 1, 0), nullptr);
  boost.SyncChallengeTokenWithCash();
  // Row 1 is level 5 and its third price is 53 cash, which the sync has copied into the challenge
  // tokens.
  EXPECT_EQ(boost.LevelPrices[1].Prices[2].ChallengeToken, 53);
}

TEST(ConfigTables, UnitAndPetRowsByLevel) {
  CharacterFactoryUpgradeDataSO factory;
  factory.SetUpgradeValues({7, 3, 5});
  EXPECT_EQ(factory.GetValueAtLevel(0), 0);  // entry 0 is forced to 0
  EXPECT_EQ(factory.GetValueAtLevel(2), 5);
  // Three values fill indexes 0 to 2. A level outside them on either side gives -1, which stays
  // distinct from the genuine 0 at level 0.
  EXPECT_EQ(factory.GetValueAtLevel(3), -1);
  EXPECT_EQ(factory.GetValueAtLevel(-1), -1);

  CharacterListDataSO units;
  units.Characters.resize(4);
  // The four rows carry no level yet; validation numbers them 1 to 4 by position, which the
  // lookups below depend on.
  units.OnValidate();
  // Requests outside 1 to 4 are clamped to the nearest end: -3 and 0 give level 1, 9 gives level
  // 4.
  for (auto [asked, got] : std::vector<std::pair<int, int>>{{-3, 1}, {0, 1}, {3, 3}, {9, 4}})
    EXPECT_EQ(units.GetCharacterByIdOrLevel(asked)->CharacterLevel, got) << asked;
  // Clamping needs at least one row; an empty list gives null.
  EXPECT_EQ(CharacterListDataSO{}.GetCharacterByIdOrLevel(1), nullptr);

  PetData pet;
  pet.UpgradeDatas.resize(2);
  pet.UpgradeDatas[0].Damage = 11;
  // Levels 0 and 1 both reach the first upgrade row. Unlike the character list, the upper end is
  // not clamped: level 3 with two rows gives null.
  EXPECT_EQ(pet.GetUpgradeDataByLevel(0)->Damage, 11);
  EXPECT_EQ(pet.GetUpgradeDataByLevel(1)->Damage, 11);
  EXPECT_EQ(pet.GetUpgradeDataByLevel(3), nullptr);

  PetConfigSO pets;
  pets.Pets.push_back(pet);
  pets.Pets[0].Quality = PetQuality::Rare;
  // A quality without pets gives null, not an empty list, so callers have to test the pointer
  // before walking it.
  EXPECT_EQ(pets.GetPetsByQuality(PetQuality::Epic), nullptr);
  ASSERT_NE(pets.GetPetsByQuality(PetQuality::Rare), nullptr);
  EXPECT_EQ(pets.GetPetQualityList(), (std::set<PetQuality>{PetQuality::Rare}));
}

TEST(ConfigTables, HeroShopListIsKeptFromItsFirstUse) {
  AllHeroesDataSO heroes;
  heroes.HeroInShop = {1, 2};
  // This first call builds the set that later calls reuse, so the id 5 pushed next stays
  // invisible. A change to the shop list has to happen before the first lookup.
  EXPECT_EQ(heroes.GetHeroInShops().count(2), 1u);
  heroes.HeroInShop.push_back(5);
  EXPECT_EQ(heroes.GetHeroInShops().count(5), 0u);
  // The hero count does not come from the shop ids: three are listed and it is still 0.
  EXPECT_EQ(heroes.GetHeroCount(), 0);
}

TEST(ConfigTables, BattlePassSessions) {
  BattlePassSessionSO s;
  for (int l = 1; l <= 30; ++l) s.BPMilestoneDataList.push_back({l, 10, RewardItem{RewardType::Cash, 0, 5}, std::nullopt});
  // A row for level 0 counts towards the total of 31 but leaves the maximum level at 30. It also
  // passes validation, which objects to repeated levels.
  s.BPMilestoneDataList.push_back({0, 10, std::nullopt, std::nullopt});
  EXPECT_EQ(s.GetMaxLevel(), 30);
  EXPECT_EQ(s.GetTotalLevels(), 31);
  // The total is a number of rows, not the highest level, so level 31 has no row and its required
  // experience reads -1.
  EXPECT_EQ(s.GetRequiredExpForLevel(31), -1);
  EXPECT_TRUE(s.HasBasicReward(3));
  EXPECT_FALSE(s.HasPremiumReward(3));
  EXPECT_TRUE(s.ValidateMilestoneData());
  s.BPMilestoneDataList.push_back({4, 10, std::nullopt, std::nullopt});
  EXPECT_FALSE(s.ValidateMilestoneData());  // a repeated level

  BattlePassConfigSO config;
  // Clears any record left in the global so that the next lookups run without a player. With no
  // sessions either, there is no current one.
  DataManager::PlayerData.reset();
  EXPECT_EQ(config.GetCurrentSession(), nullptr);
  for (int id : {4, 7}) {
    auto x = std::make_shared<BattlePassSessionSO>();
    x->SessionID = id;
    config.SessionList.push_back(x);
  }
  // Without player data the first listed session is the current one.
  EXPECT_EQ(config.GetCurrentSession()->SessionID, 4);
  EXPECT_EQ(config.GetPreviousSession(4), nullptr);
  EXPECT_EQ(config.GetNextSession(4)->SessionID, 7);
  EXPECT_FALSE(config.HasNextSession(7));
  DataManager::PlayerData = std::make_shared<PlayerData>();
  DataManager::PlayerData->BattlePassData->SessionActiveList = std::vector<int>{4, 7};
  // With sessions 4 and 7 both active, the later entry is chosen over the first session used as
  // the default above.
  EXPECT_EQ(config.GetCurrentSession()->SessionID, 7);
  DataManager::PlayerData.reset();
}

TEST(ConfigTables, SmallTableLookups) {
  DailyGiftConfigSO gifts;
  // One gem reward for day 1 of week 1. Asking for another day or week gives an empty list, so
  // callers can loop over the result without a check.
  gifts.weeklyRewards.push_back({1, {{1, {RewardItem{RewardType::Gem, 0, 3}}}}});
  EXPECT_EQ(gifts.GetRewardItems(1, 1).size(), 1u);
  EXPECT_TRUE(gifts.GetRewardItems(1, 2).empty());
  EXPECT_TRUE(gifts.GetDailyRewardsForWeek(9).empty());

  AvatarConfigSO avatars;
  avatars.avatarConfigList.resize(2);
  EXPECT_EQ(avatars.GetAvatarConfigByID(2), nullptr);
  GunConfigSO guns;
  // An empty gun table still answers with a default row of Id 0 in place of null.
  EXPECT_EQ(guns.GetGunData(3).Id, 0);

  IAPProductSO iap;
  IAPProduct a, b;
  // Both products share one id on purpose. The two lookups settle it differently:
  // GetIAPProductByID gives the last product, GetIAPProductByProductID the first.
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
  // Comparing addresses proves that the result points into the list's present storage, which equal
  // contents alone would not show.
  EXPECT_EQ(iap.GetIAPProductByCategory(IAPCategory::Gem1000), &iap.IAPProductList[0]);

  GrowthFundConfigSO funds;
  for (const char* id : {"A", "B"}) {
    auto f = std::make_shared<GrowthFundDataSO>();
    f->FundID = id;
    f->IAPCategory = IAPCategory::GrowthFund_Era_1;
    funds.EraFundData.push_back(f);
  }
  // Two funds share the category and the later one wins, the reverse of the sound table's
  // first-row rule.
  EXPECT_EQ(funds.GetFundIdByIAPCategory(IAPCategory::GrowthFund_Era_1), "B");
  // Both era funds are grouped under EraReached. A trigger type without funds gives null, not an
  // empty group.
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
  // The name was looked up and missed just before. After the rebuild the appended row has to be
  // found, so the earlier miss does not stick.
  sounds.RebuildCache();
  EXPECT_EQ(sounds.GetSoundData(AudioClipName::SFX_KeyBP)->Clip.Address, "e.wav");

  auto clips = [&](const std::string& search) {
    std::vector<std::string> out;
    for (auto& d : sounds.GetSoundDataByName(search)) out.push_back(d.Clip.Address);
    return out;
  };
  // The search ignores case and matches anywhere in the enum name, so BUTTON finds
  // SFX_ButtonClick. Unlike GetSoundData it keeps both rows of a repeated name, in list order.
  EXPECT_EQ(clips("BUTTON"), (std::vector<std::string>{"a.wav", "b.wav", "c.wav"}));
  EXPECT_EQ(clips("sfx_g"), (std::vector<std::string>{"d.wav"}));
  EXPECT_EQ(clips(""), (std::vector<std::string>{"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"}));
  EXPECT_TRUE(clips("thunder").empty());
}

TEST(ConfigTables, TowerAttackLoopRewards) {
  TowerAttackLoopConfigSO loop;
  loop.AdditionalRewards = {RewardItem{RewardType::Cash, 0, 10}};
  // Additional rewards alone pay nothing; they are increments on top of a base level.
  EXPECT_TRUE(loop.GetRewardOverLevel(3).empty());  // no base level
  loop.BaseLevel.emplace();
  loop.BaseLevel->RewardItems = {RewardItem{RewardType::Cash, 0, 100}, RewardItem{RewardType::Gem, 0, 5}};
  auto r0 = loop.GetRewardOverLevel(0);
  ASSERT_EQ(r0.size(), 2u);
  EXPECT_EQ(r0[0].Quantity, 100);
  auto r3 = loop.GetRewardOverLevel(3);
  ASSERT_EQ(r3.size(), 2u);
  // Cash grows by the additional reward once per level over: 100 + 3 * 10 = 130. The gems have no
  // increment.
  EXPECT_EQ(r3[0].Quantity, 130);
  loop.BaseBossHp = 500;
  loop.BossHpIncrease = 60;
  EXPECT_EQ(loop.GetBossHealthByOverLevel(0), 500);
  // Boss health grows linearly: 500 + 2 * 60 = 620.
  EXPECT_EQ(loop.GetBossHealthByOverLevel(2), 620);

  CampaignLoopSO campaignLoop;
  campaignLoop.Income = std::make_shared<IncomeConfigSO>();
  // Era 4 has no row, so a default one is built with the asked era id and the loop's shared income
  // table.
  auto row = campaignLoop.GetConfigForEra(4);
  EXPECT_EQ(row->EraId, 4);
  EXPECT_EQ(row->Income, campaignLoop.Income);
  EXPECT_TRUE(campaignLoop.EraConfigs.empty());  // the default row is not stored
}

TEST(ConfigTables, TowerAttackLoopRewardsMergeAndSaturateAsEveryGrantDoes) {
  using enum RewardType;
  TowerAttackLoopConfigSO loop;
  loop.BaseLevel.emplace();
  // Traced at four levels over: fragments of pet 3 give 2 + 4 * 1 = 6, those of pet 4 give 4 * 1 =
  // 4, and cash gives 100 + 4 * 10 = 140. The cash increment has item id 7, yet the merged entry
  // keeps the 0 it met first.
  loop.BaseLevel->RewardItems = {{Gem, 0, 5}, {PetFragment, 3, 2}, {Cash, 0, 100}};
  loop.AdditionalRewards = {{Cash, 7, 10}, {PetFragment, 4, 1}, {PetFragment, 3, 1}, {ChallengeToken, 0, 1 << 30}};
  // Kinds that keep their item id first (fragments of each pet apart), then every other kind
  // once, keeping the first item id; four times 2^30 tokens saturates instead of wrapping.
  const std::vector<RewardItem> expected = {
      {PetFragment, 3, 6}, {PetFragment, 4, 4}, {Gem, 0, 5}, {Cash, 0, 140}, {ChallengeToken, 0, INT32_MAX}};
  const auto got = loop.GetRewardOverLevel(4);
  // Stops here on a wrong count, since the loop indexes both lists by the same position.
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].RewardType, expected[i].RewardType) << i;
    EXPECT_EQ(got[i].ItemId, expected[i].ItemId) << i;
    EXPECT_EQ(got[i].Quantity, expected[i].Quantity) << i;
  }
  // Over level 0: the base rewards merged by kind.
  loop.BaseLevel->RewardItems.push_back({Gem, 9, 1});
  const auto base = loop.GetRewardOverLevel(0);
  // The base list has three kinds, yet five entries come back: additional rewards keep their place
  // even when added zero times. The two fragment entries lead, which puts gems at index 2 with 5 +
  // 1 = 6, their differing item ids merged.
  ASSERT_EQ(base.size(), 5u);
  EXPECT_EQ(base[2].RewardType, Gem);
  EXPECT_EQ(base[2].Quantity, 6);
}

TEST(ConfigTables, CampaignRenumberingSkipsUnsetEntries) {
  CampaignConfigSO campaign;
  // Entry 2 is left unset. Renumbering must step over it without closing the gap, so the last
  // timeline keeps index 3 and id 2 finds nothing.
  for (int i = 0; i < 4; ++i) campaign.Timelines.push_back(i == 2 ? nullptr : std::make_shared<TimelineDataSO>());
  campaign.OnValidate();
  EXPECT_EQ(campaign.Timelines[3]->TimelineIndex, 3);
  EXPECT_EQ(campaign.GetTimelineById(2), nullptr);
  EXPECT_EQ(campaign.GetTimeline(4), nullptr);

  TimelineDataSO timeline;
  for (int i = 0; i < 2; ++i) timeline.Eras.push_back(std::make_shared<EraDataSO>());
  timeline.Eras[0]->EraName = "first";
  // Two eras with the same index: the cache keeps the first.
  timeline.Eras[0]->EraIndex = timeline.Eras[1]->EraIndex = 4;
  timeline.RebuildEraCache();
  EXPECT_EQ(timeline.GetEraById(4)->EraName, "first");

  EraDataSO era;
  era.Contents = {std::make_shared<ContentDataSO>(), nullptr, std::make_shared<ContentDataSO>()};
  era.RebuildContentCache();
  // Contents behave differently from timelines: the unset entry is removed and the rest are
  // numbered from 0 without a gap, so the former third content has id 1.
  ASSERT_EQ(era.Contents.size(), 2u);
  EXPECT_EQ(era.Contents[1]->ContentId, 1);
  // The loop amount is limited by the number of contents: 9 of 5 becomes 5. Zero is raised to 1
  // with five contents but stays 0 with two.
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
  // Timelines 0 to 4 share this one table and only timeline 5 differs, so a result above 10 must
  // have come from the base timeline.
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
  // Timelines count from 0 and eras from 1, so this is the single era of the first timeline, whose
  // own fire rate is 20.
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
  // The own value 10 drops out once scaling applies: base 100 + 2 * 30 = 160, for points and price
  // alike.
  EXPECT_EQ(own->GetIncomePointsForLevel(1), 160);
  EXPECT_EQ(own->GetUpgradePriceForLevel(1)->Cash, 160);
  // The same rule for the item: base 40 + 2 * 5 = 50.
  EXPECT_FLOAT_EQ(item->MaxFireRatePoint(), 50.f);
  EXPECT_EQ(own->GetIncomePointsForLevel(2), 0);  // no own row: no scaling

  // With no completed loop the own row answers again, although the loop table is still in place.
  DataManager::PlayerData->LevelSaveData->CampaignLoopAmount = 0;
  EXPECT_EQ(own->GetIncomePointsForLevel(1), 10);
  DataManager::PlayerData.reset();
}

// Card prices and hero upgrades of an era in timeline 1, with timeline 5's rows as the base
// and the campaign loop's rows added once per completed loop.
TEST_F(LoopScalingTest, CardPricesAndHeroUpgradesGrowWithEachLoop) {
  ConfigHolder* holder = eng::GameObject::Create("holder")->AddComponent<ConfigHolder>();
  auto price = [](int cash, int gem, int petFeed) {
    Price p = Cash(cash);
    p.Gem = gem;
    p.PetFeed = petFeed;
    return p;
  };
  auto extra = [&](int cash) {
    auto t = std::make_shared<ExtraCardConfigSO>();
    for (int l : {1, 5}) t->LevelPrices.push_back({l, price(cash * l, 1, 3)});
    return t;
  };
  auto boost = [&](int cash) {
    auto t = std::make_shared<BoostCardConfigSO>();
    for (int l : {1, 2}) t->LevelPrices.push_back({l, {price(cash * l, 0, 3), price(cash * l + 1, 0, 3)}});
    return t;
  };
  auto heroes = [&](int cash, int damage) {
    auto t = std::make_shared<HeroListDataSO>();
    // The second hero costs one more than the first, so a price ending in 1 shows that id 1
    // reached the second hero.
    for (int id = 0; id < 2; ++id) {
      HeroTuple h;
      for (int l = 1; l <= 3; ++l) h.UpgradeInfoList.push_back(UpgradeInfo{l, price(cash * l + id, 0, 3), {damage * l}});
      t->HeroList.push_back(h);
    }
    t->OnValidate();
    return t;
  };
  holder->CampaignConfigSO = std::make_shared<CampaignConfigSO>();
  for (int t = 0; t < 6; ++t) {
    auto tl = std::make_shared<TimelineDataSO>();
    auto era = std::make_shared<EraDataSO>();
    era->ExtraCardConfig = extra(t == 5 ? 1000 : 100);
    era->BoostCardConfig = boost(t == 5 ? 1000 : 100);
    era->HeroList = heroes(t == 5 ? 1000 : 100, t == 5 ? 50 : 10);
    tl->Eras.push_back(era);
    tl->OnValidate();
    holder->CampaignConfigSO->Timelines.push_back(tl);
  }
  holder->CampaignConfigSO->OnValidate();
  auto era = holder->CampaignConfigSO->GetEraDataById(1, 1);
  ASSERT_TRUE(era);
  auto loop = std::make_shared<CampaignLoopSO>();
  loop->ExtraCard = extra(10);
  loop->BoostCard = boost(10);
  loop->HeroListData = heroes(10, 2);
  DataManager::PlayerData = std::make_shared<PlayerData>();
  // A reference into the global player data; it stays valid because the record is replaced only
  // after the loop over the cases.
  auto& level = *DataManager::PlayerData->LevelSaveData;
  level.EraId = 1;

  struct Case {
    int loops;
    bool withLoopTable;
    ChallengeMode mode;
    int extraL7, boostL2S1, heroL2Cash, heroL3Damage;
  };
  // extra level 7 -> level-5 rows; boost (2, 1) -> second price of level 2; hero 1 level 2.
  const Case cases[] = {
      {0, true, ChallengeMode::None, 500, 201, 201, 30},          // no loop yet: own rows
      {2, true, ChallengeMode::None, 5100, 2043, 2043, 162},      // base + 2 x loop
      {3, true, ChallengeMode::None, 5150, 2064, 2064, 168},      // one loop more
      {2, false, ChallengeMode::None, 500, 201, 201, 30},         // no loop table: own rows
      {2, true, ChallengeMode::TowerAttack, 500, 201, 201, 30},   // a challenge plays its own rows
  };
  for (const Case& c : cases) {
    // Every case sets the loop count, the loop table and the mode anew, so none inherits a setting
    // from the one before.
    level.CampaignLoopAmount = c.loops;
    holder->CampaignConfigSO->CampaignLoop = c.withLoopTable ? loop : nullptr;
    ChallengeGameplayManager::CurrentChallengeMode = c.mode;
    const std::string where = std::to_string(c.loops) + (c.withLoopTable ? " loops" : " loops, no table");
    auto e = era->ExtraCardConfig->GetPriceForLevel(7);
    auto b = era->BoostCardConfig->GetPriceForLevel(2, 1);
    auto h = era->HeroList->GetHeroTupleById(1)->GetHeroUpgradeInfoByLevel(2);
    auto h3 = era->HeroList->GetHeroTupleById(1)->GetHeroUpgradeInfoByLevel(3);
    ASSERT_TRUE(e && b && h && h3) << where;
    EXPECT_EQ(e->Cash, c.extraL7) << where;
    EXPECT_EQ(b->Cash, c.boostL2S1) << where;
    EXPECT_EQ(h->Price.Cash, c.heroL2Cash) << where;
    EXPECT_EQ(h->Level, 2) << where;
    EXPECT_EQ(h3->StatOverride.Damage, c.heroL3Damage) << where;
    // Scaling needs all three conditions; if one is missing, the era's own rows apply unchanged.
    const bool scaled = c.loops > 0 && c.withLoopTable && c.mode == ChallengeMode::None;
    // A scaled price never charges pet food; gems add up like cash.
    EXPECT_EQ(e->PetFeed, scaled ? 0 : 3) << where;
    // The base price holds 1 gem and each loop adds 1, so two loops make 3.
    EXPECT_EQ(e->Gem, scaled ? 1 + c.loops : 1) << where;
    // CanAfford compares with the scaled price, and the exact amount is enough: 5100 passes and
    // 5099 fails.
    EXPECT_EQ(era->ExtraCardConfig->CanAfford(7, c.extraL7), true) << where;
    EXPECT_EQ(era->ExtraCardConfig->CanAfford(7, c.extraL7 - 1), false) << where;
  }
  // The last case leaves tower attack set, which would switch off scaling for later tests in this
  // process.
  ChallengeGameplayManager::CurrentChallengeMode = ChallengeMode::None;
  DataManager::PlayerData.reset();
}

}  // namespace

namespace {

// Wave defence: stages numbered by their place in the list (holes keep theirs), levels by
// theirs within a stage; the player's stage and level pick the current rows.
TEST_F(LoopScalingTest, CurrentWaveDefenseStageAndLevelFollowThePlayersRecord) {
  ConfigHolder* holder = eng::GameObject::Create("holder")->AddComponent<ConfigHolder>();
  auto wave = std::make_shared<WaveDefenseConfigSO>();
  for (int s = 0; s < 3; ++s) {
    if (s == 1) {
      wave->Campaigns.push_back(nullptr);
      continue;
    }
    auto stage = std::make_shared<WaveStageDataSO>();
    for (int l = 0; l < 3; ++l) {
      WaveLevelData row;
      row.ContentDataSO = std::make_shared<ContentDataSO>();
      // Names use positions from 0 while the player's record counts from 1, so stage 3, level 2 is
      // expected to give s2l1.
      row.ContentDataSO->ContentName = "s" + std::to_string(s) + "l" + std::to_string(l);
      stage->WaveLevelDatas.push_back(row);
    }
    // Loading a stage numbers its levels and their contents from 1. The stages themselves get
    // their numbers when the wave table is loaded below.
    stage->OnLoaded(ConfigCheck("stage"));
    wave->Campaigns.push_back(stage);
  }
  wave->OnLoaded(ConfigCheck("wave"));
  holder->ChallengeConfigSO = std::make_shared<ChallengeConfigSO>();
  holder->ChallengeConfigSO->Challenges = {std::make_shared<TowerAttackConfigSO>(), wave};
  holder->ChallengeConfigSO->Challenges[0]->challengeMode = ChallengeMode::TowerAttack;
  DataManager::PlayerData = std::make_shared<PlayerData>();
  auto& record = *DataManager::PlayerData->WaveDefenseData;

  struct Case {
    int stage, level;
    int stageIndex;        // 0: no stage
    const char* content;   // null: no level
  };
  const Case cases[] = {
      {1, 1, 1, "s0l0"}, {1, 3, 1, "s0l2"}, {3, 2, 3, "s2l1"},
      {1, 4, 1, nullptr},  // past the stage's levels
      {1, 0, 1, nullptr},  // levels count from 1
      {2, 1, 0, nullptr},  // the unset second stage
      {4, 1, 0, nullptr},  // past the last stage
  };
  for (const Case& c : cases) {
    record.Stage = c.stage;
    record.Level = c.level;
    // Stage and level are resolved separately: stage 1 with level 4 still gives a stage but no
    // level.
    auto stage = holder->GetCurrentWaveDefenseStageData();
    auto* level = holder->GetCurrentWaveDefenseLevelData();
    ASSERT_EQ(stage != nullptr, c.stageIndex != 0) << c.stage << "/" << c.level;
    if (stage) {
      EXPECT_EQ(stage->StageIndex, c.stageIndex) << c.stage << "/" << c.level;
    }
    ASSERT_EQ(level != nullptr, c.content != nullptr) << c.stage << "/" << c.level;
    if (level) {
      EXPECT_EQ(level->ContentDataSO->ContentName, c.content) << c.stage << "/" << c.level;
      EXPECT_EQ(level->LevelIndex, c.level);
      EXPECT_EQ(level->ContentDataSO->ContentId, c.level);  // numbered with its row
    }
  }
  // Without the record or without a wave-defence entry there is no current stage.
  DataManager::PlayerData->WaveDefenseData.reset();
  EXPECT_EQ(holder->GetCurrentWaveDefenseStageData(), nullptr);
  EXPECT_EQ(holder->GetCurrentWaveDefenseLevelData(), nullptr);
  DataManager::PlayerData = std::make_shared<PlayerData>();
  DataManager::PlayerData->WaveDefenseData->Stage = 1;
  DataManager::PlayerData->WaveDefenseData->Level = 1;
  // Shows that the record resolves before the entry is erased, so the null that follows is due to
  // the erase.
  EXPECT_NE(holder->GetCurrentWaveDefenseLevelData(), nullptr);
  holder->ChallengeConfigSO->Challenges.erase(holder->ChallengeConfigSO->Challenges.begin() + 1);
  EXPECT_EQ(holder->GetCurrentWaveDefenseStageData(), nullptr);  // the entry's lookup follows its list
  DataManager::PlayerData.reset();
}

}  // namespace

namespace {

// Downloaded content rewrites tables in place: a list replaced by a longer one (new storage),
// or rewritten row by row in the same storage. Every lookup answers from the list as it is now
// (under the sanitizers a lookup through the old storage would read freed memory).
TEST(ConfigTables, LookupsFollowATableReloadedInPlace) {
  IncomeConfigSO income;
  eng::ReadFields(eng::OrderedJson::parse(R"({"LevelUpgrades": [{"IncomePoints": 1}, {"IncomePoints": 2}]})"), income,
                  "Income.json");
  // The first file gives no levels; loading numbers the rows 1 and 2. The lookup after it runs
  // before the list is replaced, so an answer remembered from the old rows would show up below.
  income.OnLoaded(ConfigCheck("Income.json"));
  ASSERT_EQ(income.GetIncomePointsForLevel(2), 2);
  // The update arrives as a file read onto the same asset, without the load-time renumbering.
  eng::ReadFields(eng::OrderedJson::parse(R"({"LevelUpgrades": [{"Level": 1, "IncomePoints": 10},
      {"Level": 2, "IncomePoints": 20}, {"Level": 3, "IncomePoints": 30}, {"Level": 4, "IncomePoints": 40},
      {"Level": 5, "IncomePoints": 50}]})"),
                  income, "update.json");
  EXPECT_EQ(income.GetIncomePointsForLevel(2), 20);
  EXPECT_EQ(income.GetIncomePointsForLevel(5), 50);
  // Same size, same storage, other levels.
  for (auto& row : income.LevelUpgrades) row.Level += 10;
  EXPECT_EQ(income.GetIncomePointsForLevel(2), 0);
  EXPECT_EQ(income.GetIncomePointsForLevel(12), 20);

  HeroSkillDataSO skills;
  skills.AllSkills = {SkillInfo{0, {}, "fire", ""}};
  skills.OnLoaded(ConfigCheck("skills"));
  ASSERT_EQ(skills.GetSkillById(0)->Name, "fire");
  std::vector<SkillInfo> longer(8);
  for (int i = 0; i < 8; ++i) longer[static_cast<std::size_t>(i)] = SkillInfo{i, {}, "s" + std::to_string(i), ""};
  skills.AllSkills = longer;
  // Id 0 exists in both lists, so the name tells the new row from the old.
  EXPECT_EQ(skills.GetSkillById(0)->Name, "s0");
  EXPECT_EQ(skills.GetSkillById(7)->Name, "s7");

  LockFunctionConfigSO locks;
  locks.LockFunctionDatas = {{FunctionLock::Shop, 1, 2}};
  ASSERT_EQ(locks.GetLockFunctionData(FunctionLock::Shop)->EraUnlock, 2);
  locks.LockFunctionDatas = {{FunctionLock::HeroShop, 2, 1}, {FunctionLock::Shop, 3, 4}, {FunctionLock::Shop, 9, 9}};
  EXPECT_EQ(locks.GetLockFunctionData(FunctionLock::Shop)->EraUnlock, 4);  // still the first of a kind
  EXPECT_EQ(locks.GetLockFunctionData(FunctionLock::HeroShop)->TimeLineUnlock, 2);

  TowerAttackConfigSO tower;
  tower.TowerAttackLevelDatas.resize(2);
  for (auto& l : tower.TowerAttackLevelDatas) {
    l.ContentDataSO = std::make_shared<ContentDataSO>();
    l.RewardItems.resize(1);  // a win pays something
  }
  tower.OnLoaded(ConfigCheck("tower"));
  ASSERT_NE(tower.GetTowerAttackLevelData(2), nullptr);
  tower.TowerAttackLevelDatas.resize(10);
  // The rows added by the resize get their level numbers by hand because OnLoaded is not run
  // again.
  for (std::size_t i = 0; i < 10; ++i) tower.TowerAttackLevelDatas[i].LevelIndex = static_cast<int>(i) + 1;
  ASSERT_NE(tower.GetTowerAttackLevelData(10), nullptr);
  EXPECT_EQ(tower.GetTowerAttackLevelData(10), &tower.TowerAttackLevelDatas[9]);

  CampaignConfigSO campaign;
  campaign.Timelines = {std::make_shared<TimelineDataSO>()};
  campaign.OnValidate();
  // This copy keeps the replaced timeline alive, so a new timeline cannot reuse its address and
  // the comparison below stays meaningful.
  auto first = campaign.GetTimelineById(0);
  ASSERT_TRUE(first);
  campaign.Timelines = {std::make_shared<TimelineDataSO>(), std::make_shared<TimelineDataSO>()};
  campaign.Timelines[1]->TimelineIndex = 1;
  EXPECT_NE(campaign.GetTimelineById(0), first);  // the new list's timeline, not the replaced one
  EXPECT_EQ(campaign.GetTimelineById(1), campaign.Timelines[1]);

  PetConfigSO pets;
  pets.Pets.resize(1);
  pets.OnLoaded(ConfigCheck("pets"));
  ASSERT_NE(pets.GetPetDataById(1), nullptr);
  ASSERT_NE(pets.GetPetsByQuality(pets.Pets[0].Quality), nullptr);
  pets.Pets.resize(6);
  for (std::size_t i = 0; i < 6; ++i) pets.Pets[i].ID = static_cast<int>(i) + 1;
  EXPECT_EQ(pets.GetPetDataById(6), &pets.Pets[5]);
  // The added pets have the same default quality as the first, so the group must grow from one to
  // six and point at the rows' new places.
  EXPECT_EQ(pets.GetPetsByQuality(pets.Pets[0].Quality)->size(), 6u);
  EXPECT_EQ(pets.GetPetsByQuality(pets.Pets[0].Quality)->front(), &pets.Pets[0]);

  GrowthFundConfigSO funds;
  auto fund = [](const char* id) {
    auto f = std::make_shared<GrowthFundDataSO>();
    f->FundID = id;
    return f;
  };
  funds.EraFundData = {fund("A")};
  ASSERT_TRUE(funds.GetFundDataByFundID("A"));
  funds.EraFundData = {fund("B"), fund("C")};
  // The new list has no fund A, so a hit here could come only from the replaced one.
  EXPECT_FALSE(funds.GetFundDataByFundID("A"));
  EXPECT_TRUE(funds.GetFundDataByFundID("C"));
}

}  // namespace
