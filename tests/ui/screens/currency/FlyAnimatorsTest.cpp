/*
 * Checks the reward icon flights, from the pose arithmetic up to the animators that run them. The
 * first two tests need no scene: they call the pose and spawn functions directly. The others build
 * a currency bar in a fixture, start a flight by binding a source rect to a channel, by a direct
 * call or through the event bus, and then step time past the expected landings. A flight begins
 * inside the starting call, so icon counts and canvas order are read straight after it. Canvas
 * looks come back later from values saved beforehand, some of them static, so setup must precede
 * the start.
 */
#include <gtest/gtest.h>

#include "CurrencyFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/core/ObjectActionManager.h"
#include "ui/screens/menu/HeroToggle.h"
#include "ui/framework/RectTransformStateHandle.h"
#include "ui/screens/currency/FlyAnimator.h"
#include "ui/screens/currency/GainGoldEffector.h"
#include "ui/screens/currency/HeartFlyAnimator.h"
#include "ui/screens/currency/IconFlight.h"
#include "ui/screens/currency/MoneyFlyAnimator.h"
#include "ui/screens/currency/UICurrencyLayer.h"

namespace {

using currency_test::CurrencyFixture;
using R = RewardType;

TEST(IconFlightPhases, SpawnDropAndFlightShareOneProgress) {
  const IconFlightSettings s;  // 0.15 spawn, 0.2 drop, 0.8 flight: 1.15 s
  const float total = s.TotalDuration();
  const eng::Vector3 spawn{100, 500, 0}, target{900, 1500, 0};
  const struct {
    float seconds;
    eng::Vector3 position;
    float scale, alpha;
  } cases[] = {
      {0.f, spawn, 0.f, 0.f},
      {0.075f, spawn, 0.6f, 0.5f},                         // half the spawn: half the start scale, half visible
      {0.25f, {100, 475, 0}, 1.2f, 1.f},                   // half the drop
      {0.35f, {100, 450, 0}, 1.2f, 1.f},                   // dropped by dropDistance, flight begins
      {0.35f + 0.4f, {500, 975, 0}, 0.95f, 1.f},           // half the flight
      {0.35f + 0.72f, {820, 1395, 0}, 0.75f, 0.6f},        // nine tenths: half the fade
      {total, target, 0.7f, 0.2f},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.seconds);
    // Progress runs from 0 to 1 over the three phases together, hence the division by the total.
    // At 0.35 + 0.72 s the flight phase is 0.72 / 0.8 = 0.9 done: x is 100 + 0.9 * 800 = 820, y
    // starts from the dropped 450 and reaches 450 + 0.9 * 1050 = 1395, and the scale is 1.2 - 0.9
    // * 0.5 = 0.75.
    const IconPose pose = IconFlightPose(s, c.seconds / total, spawn, target);
    EXPECT_NEAR(pose.position.x, c.position.x, 0.01f);
    EXPECT_NEAR(pose.position.y, c.position.y, 0.01f);
    EXPECT_NEAR(pose.scale, c.scale, 1e-4f);
    EXPECT_NEAR(pose.alpha, c.alpha, 1e-4f);
  }
}

TEST(IconFlightPhases, SpreadSpawnsLieInTheRingAndFlyUpStartsAtTheSource) {
  IconFlightSettings s;
  s.spreadRadius = 100.f;
  for (int i = 0; i < 200; ++i) {
    const eng::Vector3 p = IconSpawnPoint(s, FlyMode::Spread, {300, 300});
    const float d = glm::distance(eng::Vector2(p.x, p.y), eng::Vector2(300, 300));
    // The ring runs from half the radius to the full radius, here 50 to 100, and the exact centre
    // is accepted too. The extra 0.01 absorbs float rounding.
    EXPECT_TRUE(d <= 100.01f && (d >= 49.99f || d == 0.f)) << d;
    EXPECT_EQ(p.z, 0.f);
  }
  EXPECT_EQ(IconSpawnPoint(s, FlyMode::Flyup, {300, 300}), eng::Vector3(300, 300, 0));
}

class FlyAnimatorTest : public CurrencyFixture {
 protected:
  void SetUp() override {
    CurrencyFixture::SetUp();
    eng::GameObject* go = FromAsset("ui/layers/CurrencyLayer");
    go->SetActive(true);
    bar = go->GetComponent<UICurrencyLayer>();
    bar->InitData(UICurrencyData{});
    Seconds(0.3f);  // the entries have slid into their slots
    source = Counter("Source", {540, 700, 0});
  }
  MoneyFlyAnimator* Cash() { return GameEventBus::GetCashMoneyFlyAnimator.Ask(); }
  // Landed icons are hidden but stay in Icons(), so the active ones are counted rather than the
  // size of the list.
  int FlyingIcons(const IconFlight& flight) {
    int n = 0;
    for (eng::Image* icon : flight.Icons()) n += icon->gameObject()->activeSelf();
    return n;
  }
  UICurrencyLayer* bar = nullptr;
  eng::RectTransform* source = nullptr;
};

TEST_F(FlyAnimatorTest, MoneyFlightFollowsAMovingCounterAndRestoresTheCanvasASecondAfterTheLastLanding) {
  MoneyFlyAnimator* cash = Cash();
  ASSERT_NE(cash, nullptr);
  ASSERT_EQ(cash->RewardType, R::Cash);
  eng::Canvas* canvas = cash->canvasParent.Get();
  const int before = canvas->sortingOrder();
  // Binding the source under the reward's key starts the flight within this call; no frame passes
  // before the canvas and the icons are checked.
  ObjectActionManager<eng::RectTransform*>::Instance().Bind(static_cast<int>(R::Cash), source);
  EXPECT_EQ(canvas->sortingOrder(), 900);
  EXPECT_EQ(FlyingIcons(cash->flight()), 10);
  EXPECT_EQ(cash->coinsInFlight, 10);

  Seconds(0.6f);
  // The bar's entry slides, carrying the counter.
  auto* entry = static_cast<eng::RectTransform*>(bar->GetItem(R::Cash)->StateHandle->transform());
  // Moved while coins are under way. The counter's position is read only after the move, so coins
  // that end there must have followed the target instead of keeping the point it had at the start.
  entry->SetPosition(entry->position() + eng::Vector3(-300, -400, 0));
  const eng::Vector3 moved = cash->endRect->position();
  // 0.6 + 0.65 = 1.25 s after the start, so the first coin is down and its effect on the counter
  // icon is still enlarging it.
  Seconds(0.65f);  // the first coin lands at 1.15 s
  EXPECT_TRUE(cash->gainEffectPlayed);
  EXPECT_GT(cash->gainGoldEffector->GoldIcon->localScale().x, 1.f);
  Seconds(0.5f);
  EXPECT_EQ(FlyingIcons(cash->flight()), 0);
  EXPECT_EQ(cash->coinsInFlight, 0);
  // Every coin ended on the moved counter.
  for (eng::Image* icon : cash->flight().Icons()) {
    // The icons are already inactive here; hiding one leaves it at its last position, which is
    // what makes this check possible.
    EXPECT_NEAR(icon->transform()->position().x, moved.x, 0.5f);
    EXPECT_NEAR(icon->transform()->position().y, moved.y, 0.5f);
  }
  EXPECT_EQ(canvas->sortingOrder(), 900);
  // The canvas is still raised 1.75 s after the start with no coin left in the air. Only the
  // further delay brings the old order back.
  Seconds(1.05f);
  EXPECT_EQ(canvas->sortingOrder(), before);
}

TEST_F(FlyAnimatorTest, ASecondFlightTakesOverTheIconsAndKeepsTheOrderSavedBeforeTheFirst) {
  MoneyFlyAnimator* cash = Cash();
  eng::Canvas* canvas = cash->canvasParent.Get();
  const int before = canvas->sortingOrder();
  cash->PlayFromRect(source);
  Seconds(0.5f);
  // Ten coins are in the air when the count drops to 4. The second start reuses the same list and
  // hides the six icons it does not need.
  cash->coinCount = 4;
  cash->PlayFromRect(source);
  EXPECT_EQ(cash->flight().Icons().size(), 10u);  // no new icons made
  EXPECT_EQ(FlyingIcons(cash->flight()), 4);
  // One full flight of 1.15 s, 0.15 s for the three coins that start later, and 0.05 s to spare.
  Seconds(1.15f + 0.15f + 0.05f);
  EXPECT_EQ(cash->coinsInFlight, 0);
  Seconds(1.05f);
  EXPECT_EQ(canvas->sortingOrder(), before);  // not the 900 in force when the second began
}

TEST_F(FlyAnimatorTest, ACountOfZeroStartsNothingAndKeepsTheCanvasRaisedUntilAFlightLands) {
  MoneyFlyAnimator* cash = Cash();
  eng::Canvas* canvas = cash->canvasParent.Get();
  const int before = canvas->sortingOrder();
  // Zero coins still raise the canvas, but the restore is triggered by a landing, so nothing
  // lowers it however long the wait.
  cash->coinCount = 0;
  cash->PlayFromRect(source);
  EXPECT_EQ(FlyingIcons(cash->flight()), 0);
  Seconds(3.f);
  EXPECT_EQ(canvas->sortingOrder(), 900);
  cash->coinCount = 1;
  cash->PlayFromRect(source);
  // A single coin lands at 1.15 s and the order returns about a second later. It is the one saved
  // before the empty start, which therefore was not overwritten by 900.
  Seconds(1.2f + 1.05f);
  EXPECT_EQ(canvas->sortingOrder(), before);
}

TEST_F(FlyAnimatorTest, PetFeedLandsOnTheSquadTabWhileTheSquadScreenIsClosed) {
  eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("PetFeedFlight");
  // The object stays inactive until its fields are filled in, so activation already finds the
  // reward type and the rects. The channel is bound to a source only after that.
  go->SetActive(false);
  auto* feed = go->AddComponent<MoneyFlyAnimator>().Get();
  feed->RewardType = R::PetFeed;
  feed->iconTemplate = bar->GetItem(R::Cash)->Icon;
  feed->endRect = eng::Ref<eng::RectTransform>(Counter("FeedCounter", {100, 1800, 0}));
  // The counter stands at x 100 and the tab at x 800, so the x of the landed icons alone tells
  // which of the two was the target.
  feed->squadTabRect = eng::Ref<eng::RectTransform>(Counter("SquadTab", {800, 100, 0}));
  go->SetActive(true);
  ObjectActionManager<eng::RectTransform*>::Instance().Bind(static_cast<int>(R::PetFeed), source);
  EXPECT_EQ(feed->targetRect.Get(), feed->squadTabRect.Get());
  Seconds(1.7f);
  for (eng::Image* icon : feed->flight().Icons()) EXPECT_NEAR(icon->transform()->position().x, 800.f, 0.5f);
}

// Without a squad tab of its own the feed aims at the navigation bar's hero tab.
TEST_F(FlyAnimatorTest, PetFeedLandsOnTheBarsHeroTabWhenNoSquadTabIsSet) {
  eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("PetFeedFlight");
  go->SetActive(false);
  auto* feed = go->AddComponent<MoneyFlyAnimator>().Get();
  feed->RewardType = R::PetFeed;
  feed->iconTemplate = bar->GetItem(R::Cash)->Icon;
  feed->endRect = eng::Ref<eng::RectTransform>(Counter("FeedCounter", {100, 1800, 0}));
  HeroToggle::RectTransform = eng::Ref<eng::RectTransform>(Counter("HeroTab", {650, 90, 0}));
  go->SetActive(true);
  ObjectActionManager<eng::RectTransform*>::Instance().Bind(static_cast<int>(R::PetFeed), source);
  EXPECT_EQ(feed->targetRect.Get(), HeroToggle::RectTransform.Get());
  Seconds(1.7f);
  for (eng::Image* icon : feed->flight().Icons()) EXPECT_NEAR(icon->transform()->position().x, 650.f, 0.5f);
  // This reference is static and would outlive the scene it points into, so it is cleared by hand.
  // The checks above are EXPECTs, which let a failing run still reach this line.
  HeroToggle::RectTransform = {};
}

TEST_F(FlyAnimatorTest, HeartFlightKeepsItsSpawnTargetAndRestoresTheSharedSavedLook) {
  eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("HeartCounter");
  go->SetActive(false);
  auto* canvas = go->AddComponent<eng::Canvas>().Get();
  auto* group = go->AddComponent<eng::CanvasGroup>().Get();
  auto* hearts = go->AddComponent<HeartFlyAnimator>().Get();
  hearts->canvasParent = eng::Ref<eng::Canvas>(canvas);
  hearts->canvasGroup = eng::Ref<eng::CanvasGroup>(group);
  hearts->iconTemplate = bar->GetItem(R::Cash)->Icon;
  eng::RectTransform* target = Counter("HeartIcon", {900, 1800, 0});
  hearts->endRect = eng::Ref<eng::RectTransform>(target);
  hearts->heartCount = 3;
  go->SetActive(true);
  // The look to restore is held in statics shared by the animators, not read from this canvas. The
  // test sets them before the flight starts, and 120 and 0 come back at the end although it never
  // gave them to this canvas or group.
  HeartFlyAnimator::SavedSortingOrder = 120;
  HeartFlyAnimator::SavedAlpha = 0.f;  // the counter is hidden: the flight shows it only while it runs
  ObjectActionManager<eng::RectTransform*>::Instance().Bind(HeartFlyAnimator::kChannelKey, source);
  EXPECT_EQ(canvas->sortingOrder(), 900);
  EXPECT_EQ(group->alpha(), 1.f);
  Seconds(0.5f);
  target->SetPosition({100, 100, 0});  // taken once at spawn: the hearts keep their course
  Seconds(0.8f);
  // 1.3 s after the start the three hearts are at x 900, though the target has stood at 100 since
  // 0.5 s. The money flight does the opposite and follows its target.
  for (eng::Image* icon : hearts->flight().Icons()) EXPECT_NEAR(icon->transform()->position().x, 900.f, 0.5f);
  Seconds(0.15f);
  EXPECT_EQ(FlyingIcons(hearts->flight()), 0);
  Seconds(0.3f);
  EXPECT_EQ(canvas->sortingOrder(), 120);
  EXPECT_EQ(group->alpha(), 0.f);
}

TEST_F(FlyAnimatorTest, TheBusFlightPlaysAtMostFifteenAndReportsFirstAndLastLanding) {
  eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("Items");
  go->SetActive(false);
  auto* items = go->AddComponent<FlyAnimator>().Get();
  items->iconTemplate = bar->GetItem(R::Gem)->Icon;
  go->SetActive(true);
  int first = 0, all = 0;
  // 40 icons are asked for and 15 fly. The callbacks hold references to locals, so the waits below
  // must outlast the flight before the test returns.
  GameEventBus::OnTriggerFlyAnim.Invoke(source, Counter("End", {100, 100, 0}), [&] { ++first; }, [&] { ++all; }, 40);
  EXPECT_EQ(FlyingIcons(items->flight()), 15);
  Seconds(1.2f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(all, 0);
  Seconds(0.8f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(all, 1);

  std::vector<int> left;
  // The last callback gets the number of icons still to land, once per landing. The two empty
  // callbacks before it are accepted.
  items->Play(source, Counter("End2", {0, 0, 0}), FlyMode::Flyup, 3, {}, {}, [&](int n) { left.push_back(n); });
  Seconds(1.5f);
  EXPECT_EQ(left, (std::vector<int>{2, 1, 0}));
}

}  // namespace
