// The main menu's four cash upgrade buttons from the shipped template: each purchase against
// its table (below, at and above its maximum, short of Cash, no price, no table), the capacity
// points, the boost's star cycle, the flight of items to the capacity bar and the capacity
// symbol's debounced show.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MenuMetaFixture.h"
#include "data/config/BoostCardConfigSO.h"
#include "data/config/EraDataSO.h"
#include "data/config/EvolutionConfigSO.h"
#include "data/config/ExtraCardConfigSO.h"
#include "data/config/IncomeConfigSO.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/PoolSystem.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/ImageStateHandle.h"
#include "ui/screens/menu/UIBoostCardButton.h"
#include "ui/screens/menu/UICapacityButton.h"
#include "ui/screens/menu/UICapacityButtonEffect.h"
#include "ui/screens/menu/UIMainMenuLayer.h"

namespace {

Price Cash(int c) {
  Price p;
  p.Cash = c;
  return p;
}

class UpgradeButtonsTest : public menu_test::MenuMetaFixture {
 protected:
  void SetUp() override {
    MenuMetaFixture::SetUp();
    era = holder().GetCurrentEraConfig();
    ASSERT_TRUE(era);
    // Small tables, so every maximum is near: three capacity rows (a purchase at level L buys
    // row L, level 0 the first) toward levels of 10, 20 and 30 points; three income rows (a
    // purchase at level L buys row L); three extra-card rows; two boost levels of three stars.
    auto evolution = std::make_shared<EvolutionConfigSO>();
    for (int points : {10, 20, 30}) evolution->EvolutionLevels.push_back(EvolutionLevel{0, points});
    for (auto [points, price] : std::vector<std::pair<int, int>>{{4, 100}, {25, 200}, {6, 300}})
      evolution->LevelUpgrades.push_back(LevelUpgrade{0, points, Cash(price)});
    evolution->OnValidate();
    era->EvolutionConfig = evolution;
    auto income = std::make_shared<IncomeConfigSO>();
    for (int price : {100, 200, 300}) income->LevelUpgrades.push_back(IncomeLevelUpgrade{0, 1, Cash(price)});
    income->OnValidate();
    era->IncomeConfig = income;
    auto extra = std::make_shared<ExtraCardConfigSO>();
    for (int price : {100, 200, 300}) extra->LevelPrices.push_back(ExtraCardLevelPrice{0, Cash(price)});
    extra->OnValidate();
    era->ExtraCardConfig = extra;
    auto boost = std::make_shared<BoostCardConfigSO>();
    boost->LevelPrices.push_back(BoostCardLevelPrice{0, {Cash(10), Cash(20), Cash(30)}});
    boost->LevelPrices.push_back(BoostCardLevelPrice{0, {Cash(40), Cash(50), Cash(60)}});
    boost->OnValidate();
    era->BoostCardConfig = boost;
    record().CapacityData = std::make_shared<CapacityData>();
    record().WheelData = std::make_shared<WheelData>();
    record().WheelData->CardCount = 1;
    record().WheelData->CardLevel = 1;
    OpenMenu();
    Reports();
    Sounds();
  }
  // The menu initialises again, as after a run: every button reads records and tables anew.
  void Refresh() { UIMainMenuLayer::OnLayerInit.Invoke(); }
  EvolutionVariable& run() { return *holder().GamePlayVariable->EvolutionVariable; }
  std::shared_ptr<EraDataSO> era;
};

struct PurchaseCase {
  const char* label;
  const char* button;
  std::function<void(::PlayerData&, EraDataSO&)> prepare;
  int cash;
  int cashAfter;
  std::vector<std::string> reports;
  std::function<std::string(const ::PlayerData&)> record;  // the changed record, as text
  std::string expectedRecord;
  AudioClipName sound;  // None: silent
};

std::string CapacityOf(const ::PlayerData& p) {
  const CapacityData& c = *p.CapacityData;
  return "level " + std::to_string(c.Level) + " progress " + std::to_string(c.Progress) + " capacity " +
         std::to_string(c.Capacity);
}
std::string IncomeOf(const ::PlayerData& p) { return "income " + std::to_string(p.IncomeLevel); }
std::string WheelOf(const ::PlayerData& p) {
  if (!p.WheelData) return "no wheel";
  const WheelData& w = *p.WheelData;
  return "cards " + std::to_string(w.CardCount) + " level " + std::to_string(w.CardLevel) + " star " +
         std::to_string(w.CardStar);
}

TEST_F(UpgradeButtonsTest, EachPurchaseFollowsItsTable) {
  const AudioClipName up = AudioClipName::SFX_CardUpgrade, capUp = AudioClipName::SFX_Ingame_Capacity_LevelUp,
                      no = AudioClipName::SFX_ButtonClose, none = AudioClipName::None;
  const auto keep = [](::PlayerData&, EraDataSO&) {};
  const std::vector<PurchaseCase> cases = {
      {"capacity below its maximum", "Upgrades/CapacityButton", keep, 1000, 900,
       {"upgrade:Capacity:1:100", "spend:Cash:Capacity_MainMenu:100:1000>900"}, CapacityOf, "level 1 progress 4 capacity 1", capUp},
      {"capacity's last purchase", "Upgrades/CapacityButton", [](::PlayerData& p, EraDataSO&) { p.CapacityData->Level = 2; }, 1000,
       800, {"upgrade:Capacity:3:200", "spend:Cash:Capacity_MainMenu:200:1000>800"}, CapacityOf, "level 3 progress 0 capacity 2",
       capUp},
      {"capacity at its maximum", "Upgrades/CapacityButton", [](::PlayerData& p, EraDataSO&) { p.CapacityData->Level = 3; }, 1000,
       1000, {}, CapacityOf, "level 3 progress 0 capacity 1", no},
      {"capacity short of Cash", "Upgrades/CapacityButton", keep, 99, 99, {}, CapacityOf, "level 0 progress 0 capacity 1", no},
      {"capacity without a table", "Upgrades/CapacityButton", [](::PlayerData&, EraDataSO& e) { e.EvolutionConfig = nullptr; },
       1000, 1000, {}, CapacityOf, "level 0 progress 0 capacity 1", none},
      {"income below its maximum", "Upgrades/IncomeButton", [](::PlayerData& p, EraDataSO&) { p.IncomeLevel = 2; }, 500, 300,
       {"upgrade:Income:3:200", "spend:Cash:Imcome_MainMenu:200:500>300"}, IncomeOf, "income 3", up},
      {"income at its maximum", "Upgrades/IncomeButton", [](::PlayerData& p, EraDataSO&) { p.IncomeLevel = 3; }, 500, 500, {},
       IncomeOf, "income 3", no},
      {"income short of Cash", "Upgrades/IncomeButton", keep, 50, 50, {}, IncomeOf, "income 1", no},
      {"income that the table cannot price", "Upgrades/IncomeButton", [](::PlayerData& p, EraDataSO&) { p.IncomeLevel = 0; }, 500,
       500, {}, IncomeOf, "income 0", none},
      {"income without a table", "Upgrades/IncomeButton", [](::PlayerData&, EraDataSO& e) { e.IncomeConfig = nullptr; }, 500, 500,
       {}, IncomeOf, "income 1", none},
      {"extra card below its maximum", "Upgrades/ExtraCardButton", keep, 500, 400,
       {"upgrade:ExtraCard:2:100", "spend:Cash:Extra_MainMenu:100:500>400"}, WheelOf, "cards 2 level 1 star 0", up},
      {"extra card sells at a count equal to its rows", "Upgrades/ExtraCardButton",
       [](::PlayerData& p, EraDataSO&) { p.WheelData->CardCount = 3; }, 500, 200,
       {"upgrade:ExtraCard:4:300", "spend:Cash:Extra_MainMenu:300:500>200"}, WheelOf, "cards 4 level 1 star 0", up},
      {"extra card past its rows", "Upgrades/ExtraCardButton", [](::PlayerData& p, EraDataSO&) { p.WheelData->CardCount = 4; },
       500, 500, {}, WheelOf, "cards 4 level 1 star 0", no},
      {"extra card that the table cannot price", "Upgrades/ExtraCardButton",
       [](::PlayerData& p, EraDataSO&) { p.WheelData->CardCount = 0; }, 500, 500, {}, WheelOf, "cards 0 level 1 star 0", none},
      {"boost: a star", "Upgrades/BoostCardButton", keep, 500, 490,
       {"spend:Cash:BoostCard_MainMenu:10:500>490", "upgrade:BoostCard:1:10"}, WheelOf, "cards 1 level 1 star 1", up},
      {"boost: the third star raises the level, reported after the boost", "Upgrades/BoostCardButton",
       [](::PlayerData& p, EraDataSO&) { p.WheelData->CardLevel = 2, p.WheelData->CardStar = 2; }, 500, 440,
       {"spend:Cash:BoostCard_MainMenu:60:500>440", "upgrade:BoostCard:3:60"}, WheelOf, "cards 1 level 3 star 0", up},
      {"boost past its rows", "Upgrades/BoostCardButton", [](::PlayerData& p, EraDataSO&) { p.WheelData->CardLevel = 3; }, 500,
       500, {}, WheelOf, "cards 1 level 3 star 0", no},
      // Priced as a level-1 card; the record the data service then creates starts at level 0.
      {"boost without a wheel record: a level-1 card", "Upgrades/BoostCardButton",
       [](::PlayerData& p, EraDataSO&) { p.WheelData = nullptr; }, 500, 490,
       {"spend:Cash:BoostCard_MainMenu:10:500>490", "upgrade:BoostCard:0:10"}, WheelOf, "cards 0 level 0 star 1", up},
  };
  const auto evolution = era->EvolutionConfig;
  const auto income = era->IncomeConfig;
  ASSERT_NE(ClipOf(up), "<no clip>");
  for (const PurchaseCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A capacity record as the data service keeps it: capacity 1 at least.
    record().CapacityData = std::make_shared<CapacityData>(CapacityData{0, 0, 1});
    record().IncomeLevel = 1;
    record().WheelData = std::make_shared<WheelData>();
    record().WheelData->CardCount = 1;
    record().WheelData->CardLevel = 1;
    era->EvolutionConfig = evolution;
    era->IncomeConfig = income;
    c.prepare(record(), *era);
    wallet().Cash = c.cash;
    Refresh();
    Reports();
    Sounds();
    Tap(c.button);
    Settle(3);
    EXPECT_EQ(wallet().Cash, c.cashAfter);
    EXPECT_EQ(Reports(), c.reports);
    EXPECT_EQ(c.record(record()), c.expectedRecord);
    const std::vector<std::string> sounds = Sounds();
    if (c.sound == AudioClipName::None) {
      EXPECT_TRUE(sounds.empty());
    } else {
      EXPECT_EQ(sounds, std::vector<std::string>{ClipOf(c.sound)});
    }
  }
}

// A bought upgrade plays its card's state on the button's animator: the card swells, then rests
// at its own size with nothing left driving it.
TEST_F(UpgradeButtonsTest, EachPurchasePlaysItsCardsUpgradeState) {
  const std::pair<const char*, const char*> cases[] = {
      {"Upgrades/CapacityButton", "anim_upgrade_card_Capacity"},
      {"Upgrades/IncomeButton", "anim_upgrade_card_InCome"},
      {"Upgrades/ExtraCardButton", "anim_upgrade_card_Extra_Card"},
      {"Upgrades/BoostCardButton", "anim_upgrade_card_Boost_Card"},
  };
  for (const auto& [button, state] : cases) {
    SCOPED_TRACE(button);
    eng::GameObject* go = MenuNode(button);
    ASSERT_NE(go, nullptr);
    auto* animator = go->GetComponent<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->HasState(0, eng::Animator::StringToHash(state)));
    record().CapacityData = std::make_shared<CapacityData>(CapacityData{0, 0, 1});
    record().IncomeLevel = 1;
    wallet().Cash = 1000;
    Refresh();
    Tap(button);
    Settle(6);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(state));
    EXPECT_GT(go->transform()->localScale().x, 1.01f);
    SettleSeconds(0.6);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.f);
    go->transform()->SetLocalScale({0.9f, 0.9f, 1.f});  // another effect's scale is no longer overwritten
    Settle(2);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.9f);
    go->transform()->SetLocalScale({1.f, 1.f, 1.f});
  }
}

// A missing table or record leaves the button unavailable; the texts follow the tables.
TEST_F(UpgradeButtonsTest, TextsPricesAndDimsFollowRecordAndCash) {
  wallet().Cash = 150;
  record().IncomeLevel = 2;
  record().WheelData->CardCount = 4;
  Refresh();
  EXPECT_EQ(MenuText("Upgrades/CapacityButton/Level"), "Lv.0");
  EXPECT_EQ(MenuText("Upgrades/CapacityButton/Price"), "100");
  EXPECT_FALSE(Dimmed("Upgrades/CapacityButton/Dim"));
  EXPECT_EQ(MenuText("Upgrades/IncomeButton/Price"), "200");
  EXPECT_TRUE(Dimmed("Upgrades/IncomeButton/Dim"));  // 150 of 200
  EXPECT_EQ(MenuText("Upgrades/ExtraCardButton/Price"), TextUtility::GetI2("ui_maxlevel"));
  EXPECT_FALSE(Shown(MenuNode("Upgrades/ExtraCardButton/Cash")));
  EXPECT_TRUE(Dimmed("Upgrades/ExtraCardButton/Dim"));
  // Cash arriving lights the affordable ones at once.
  DataManager::ChangeCash(100, true, false);
  EXPECT_FALSE(Dimmed("Upgrades/IncomeButton/Dim"));
  EXPECT_TRUE(Dimmed("Upgrades/ExtraCardButton/Dim"));
  wallet().Cash = 1'234'567;
  Refresh();
  EXPECT_EQ(MenuText("Upgrades/IncomeButton/Price"), "200");
  era->IncomeConfig->LevelUpgrades[1].Price.Cash = 12500;
  Refresh();
  EXPECT_EQ(MenuText("Upgrades/IncomeButton/Price"), "12,500");
  era->IncomeConfig = nullptr;
  Refresh();
  EXPECT_TRUE(Dimmed("Upgrades/IncomeButton/Dim"));
}

struct PointsCase {
  const char* label;
  int capacity, progress, level;
  std::string expected;  // the record after one purchase
};

// One purchase raises the capacity by one level at most; points past the requirement are
// dropped; with no next level (-1) points pile up.
TEST_F(UpgradeButtonsTest, CapacityPointsRaiseOneLevelAtMost) {
  // Row 2 gives 25 points, row 1 gives 4; capacity levels 1 and 2 need 10 and 20.
  const std::vector<PointsCase> cases = {
      {"excess dropped", 1, 0, 2, "level 3 progress 0 capacity 2"},
      {"far short of the requirement", 1, 0, 0, "level 1 progress 4 capacity 1"},
      {"short of the requirement", 1, 2, 0, "level 1 progress 6 capacity 1"},
      {"reaching it exactly", 1, 16, 0, "level 1 progress 0 capacity 2"},
      {"no next level", 3, 50, 0, "level 1 progress 54 capacity 3"},
  };
  for (const PointsCase& c : cases) {
    SCOPED_TRACE(c.label);
    *record().CapacityData = CapacityData{c.level, c.progress, c.capacity};
    wallet().Cash = 1000;
    Refresh();
    EXPECT_EQ(run().Capacity, c.capacity);  // the run's variable follows the record
    Tap("Upgrades/CapacityButton");
    Step(2);
    EXPECT_EQ(CapacityOf(record()), c.expected);
    EXPECT_EQ(run().Capacity, record().CapacityData->Capacity);
    EXPECT_EQ(run().ProgressPoint, record().CapacityData->Progress);
  }
}

TEST_F(UpgradeButtonsTest, CapacityTextReadsMaxAtCapacityEqualToTheRowsWhilePurchasesRemain) {
  std::vector<int> announced;
  GameEventBus::UpgradeCapacity.Add(kUnowned, [&](int c) { announced.push_back(c); });
  *record().CapacityData = CapacityData{1, 0, 3};
  Refresh();
  EXPECT_EQ(MenuText("Upgrades/CapacityButton/Progress/Next"), TextUtility::GetI2("max"));
  EXPECT_EQ(MenuText("Upgrades/CapacityButton/Price"), "100");
  EXPECT_FALSE(Dimmed("Upgrades/CapacityButton/Dim"));
  *record().CapacityData = CapacityData{1, 0, 2};
  Refresh();
  EXPECT_EQ(MenuText("Upgrades/CapacityButton/Progress/Next"), "3");
  *record().CapacityData = CapacityData{3, 0, 2};
  Refresh();
  EXPECT_EQ(MenuText("Upgrades/CapacityButton/Price"), TextUtility::GetI2("ui_maxlevel"));
  EXPECT_FALSE(Shown(MenuNode("Upgrades/CapacityButton/Cash")));
  EXPECT_EQ(announced, (std::vector<int>{3, 2, 2}));  // at every refresh, also at the maximum
  GameEventBus::UpgradeCapacity.Set(nullptr);
}

eng::Color Html(const char* text) {
  eng::Color c;
  eng::Color::TryParseHtml(text, c);
  return c;
}

// The stars as drawn: "*" lit, "." unlit, "M" the maximum's look (the template's state colours).
std::string Stars(UIBoostCardButton* b) {
  std::string out;
  for (auto& s : b->starImages) {
    const eng::Color c = s->image->color();
    out += c == Html("#FFD75E") ? '*' : c == Html("#FF8A3C") ? 'M' : '.';
  }
  return out;
}

TEST_F(UpgradeButtonsTest, BoostLightsStarsThenRaisesTheLevelAndShowsState3AtTheMaximum) {
  auto* boost = MenuComponent<UIBoostCardButton>("Upgrades/BoostCardButton");
  ASSERT_TRUE(boost);
  ASSERT_EQ(boost->starImages.size(), 3u);
  int added = 0;
  GameEventBus::OnBoostWheelCard.Add(kUnowned, [&] { ++added; });
  std::vector<std::string> seen;
  for (int i = 0; i < 6; ++i) {
    seen.push_back(MenuText("Upgrades/BoostCardButton/Level") + " " + MenuText("Upgrades/BoostCardButton/Price") + " " +
                   Stars(boost));
    Tap("Upgrades/BoostCardButton");
    Step(2);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Lv.1 10 ...", "Lv.1 20 *..", "Lv.1 30 **.", "Lv.2 40 ...", "Lv.2 50 *..", "Lv.2 60 **."}));
  EXPECT_EQ(added, 2);
  EXPECT_EQ(WheelOf(record()), "cards 1 level 3 star 0");
  EXPECT_EQ(Stars(boost), "MMM");
  EXPECT_TRUE(Dimmed("Upgrades/BoostCardButton/Dim"));
  GameEventBus::OnBoostWheelCard.Set(nullptr);
}

// The flight: ten pooled items, each delayed 0.05 s more than the last, appearing, dropping and
// flying to wherever the capacity bar is when each one lands; the first raises the bar's update.
TEST_F(UpgradeButtonsTest, FlightToTheCapacityBarSampledByFrame) {
  auto* button = MenuComponent<UICapacityButton>("Upgrades/CapacityButton");
  ASSERT_TRUE(button);
  eng::Random::InitState(11);
  // Without a capacity bar nothing flies.
  button->DoFlyToCapacityBarEffect();
  EXPECT_EQ(Pools::PoolSystem::GetCount(button->flyToCapacityBarEffectTemplate.Get()), 0);

  eng::Vector3 bar(100.f, 1500.f, 0.f);
  eng::GameObject* owner = eng::GameObject::Create("CapacityBar");
  GameEventBus::GetCapacityBarPosition.Add(owner, [&bar] { return bar; });
  int updates = 0;
  GameEventBus::UpdateCapacityBar.Add(owner, [&] { ++updates; });
  const eng::Vector3 origin = button->transform()->position();
  button->DoFlyToCapacityBarEffect();
  const auto* item0 = button->flyToCapacityBarEffectTemplate.Get();
  EXPECT_EQ(Pools::PoolSystem::GetCount(item0), 10);
  // The poses of the phases at the eased progress (total 1.15 s: appear to 0.13, drop to 0.30).
  const eng::Vector3 spawn = origin + eng::Vector3(60.f, 0.f, 0.f), drop = spawn - eng::Vector3(0.f, 50.f, 0.f);
  auto pose = button->PoseAt(0.065f, spawn, drop, bar);
  EXPECT_NEAR(pose.scale, 0.6f, 0.02f);
  EXPECT_EQ(pose.position, spawn);
  pose = button->PoseAt(0.2174f, spawn, drop, bar);
  EXPECT_NEAR(pose.position.y, spawn.y - 25.f, 0.5f);
  EXPECT_FLOAT_EQ(pose.scale, 1.2f);
  pose = button->PoseAt(1.f, spawn, drop, bar);
  EXPECT_EQ(pose.position, bar);
  EXPECT_FLOAT_EQ(pose.scale, 0.7f);

  // Every item starts scattered 50..100 from the button at scale zero; the last one does not
  // move before its 0.45 s delay is over.
  std::vector<eng::RectTransform*> items;
  for (int i = 0; i < button->transform()->childCount(); ++i)
    if (eng::Transform* child = button->transform()->GetChild(i);
        child->gameObject()->name().rfind("FlyItem", 0) == 0 && child != item0 && child->gameObject()->activeSelf())
      items.push_back(dynamic_cast<eng::RectTransform*>(child));
  ASSERT_EQ(items.size(), 10u);
  for (auto* item : items) {
    const float d = glm::length(glm::vec2(item->position() - origin));
    EXPECT_GE(d, 50.f - 0.01f);
    EXPECT_LE(d, 100.f + 0.01f);
    EXPECT_EQ(item->localScale(), eng::Vector3(0.f));
  }
  const eng::Vector3 lastStart = items.back()->position();
  SettleSeconds(0.4);
  EXPECT_EQ(items.back()->position(), lastStart);
  EXPECT_EQ(items.back()->localScale(), eng::Vector3(0.f));
  EXPECT_GT(items.front()->localScale().x, 0.f);
  // The first lands after 1.15 s and raises the update; the bar moves meanwhile and the later
  // items land where it is now.
  SettleSeconds(0.8);
  EXPECT_EQ(updates, 1);
  bar = eng::Vector3(300.f, 1700.f, 0.f);
  SettleSeconds(0.5);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(Pools::PoolSystem::GetCount(item0), 0);  // every item is back in the pool
  EXPECT_EQ(Pools::PoolSystem::IdleCount(item0), 10);
  eng::Object::DestroyImmediate(owner);
}

// Requests closer than 0.3 s start one show 0.3 s after the last of them; requests during a
// show start nothing. The steps land at 0, 0.3, 0.5, 0.6, 0.75 and 1.65 s.
TEST_F(UpgradeButtonsTest, CapacitySymbolShowIsDebouncedAndTimed) {
  auto* effect = MenuComponent<UICapacityButtonEffect>("Upgrades/CapacityButton/Icon");
  ASSERT_TRUE(effect);
  eng::RectTransform* middle = effect->middleIcon.Get();
  eng::RectTransform* left = effect->leftIcon.Get();
  eng::RectTransform* plus = effect->plusTransform.Get();
  const float y0 = effect->middleStartPosition.y;
  effect->PlayEffect();
  Seconds(0.2f);
  effect->PlayEffect();  // 0.2 s later: the wait starts again from here
  const float firstAt = static_cast<float>(eng::Time::time()) - 0.2f;
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(middle->localScale().x, 1.f);  // 0.45 s: nothing yet
  ASSERT_GE(StepUntil([&] { return middle->localScale().x > 1.f; }, 30), 0);
  const float startedAt = 0.5f + firstAt;  // 0.3 s after the last request
  EXPECT_NEAR(static_cast<float>(eng::Time::time()), startedAt, 0.04f);
  EXPECT_GT(middle->anchoredPosition().y, y0);
  effect->PlayEffect();  // during the show: nothing new starts
  struct Sample {
    float at;
    std::function<bool()> holds;
    const char* what;
  };
  const std::vector<Sample> samples = {
      {0.28f, [&] { return middle->localScale().x > 1.25f && plus->gameObject()->activeSelf() == false; }, "up, plus gone"},
      {0.48f, [&] { return std::abs(middle->anchoredPosition().y - y0) < 1.f; }, "back down"},
      {0.72f, [&] { return middle->localScale().y < 0.75f && !left->gameObject()->activeSelf(); }, "squished"},
      {0.80f, [&] { return left->gameObject()->activeSelf(); }, "sides in"},
      {1.62f, [&] { return left->gameObject()->activeSelf() && effect->isPlaying; }, "still on"},
      {1.70f, [&] { return !left->gameObject()->activeSelf() && plus->gameObject()->activeSelf() && !effect->isPlaying; },
       "reset, plus back"},
  };
  for (const Sample& s : samples) {
    while (static_cast<float>(eng::Time::time()) - startedAt < s.at) Step();
    EXPECT_TRUE(s.holds()) << s.what << " at " << s.at;
  }
  EXPECT_FLOAT_EQ(middle->localScale().y, 1.f);
}

}  // namespace
