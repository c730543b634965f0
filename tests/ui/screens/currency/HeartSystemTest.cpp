/*
 * Drives the heart rules against a player record and a clock that the tests move. A test writes
 * the count, the maximum and the stored times, calls the heart system, and reads back the record,
 * the raised events and the countdown texts gathered by the fixture. Stored times are mostly given
 * in recovery periods before now, so a fraction tells how far the current period has run. Settling
 * turns whole periods into hearts and moves the stored time by the same amount. The countdown runs
 * once a frame and settles when it reaches zero; restarting it after an energy change is left to a
 * listener.
 */
#include "ui/screens/currency/HeartSystem.h"

#include <gtest/gtest.h>

#include "data/service/DataManager.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/currency/EnergyFixture.h"
#include "ui/screens/currency/OffHeartListener.h"

namespace {

using energy_test::EnergyFixture;

class HeartSystemTest : public EnergyFixture {};

TEST_F(HeartSystemTest, EndingPremiumEnergyRestoresTheShippedHeartLimits) {
  auto& p = record();
  p.MaxEnergy = 12;
  p.EnergyRecharge = 1;
  // Premium left a cap of 12 and a period of one minute in the record; ending it writes both back
  // from the table.
  DataManager::DeactivatePremiumEnergy(false);
  auto config = hearts().GetHeartConfig();
  ASSERT_TRUE(config);  // found in the loaded configuration
  EXPECT_EQ(p.MaxEnergy, config->MaxHeart);
  // The table holds seconds and the record minutes, hence the division by 60.
  EXPECT_EQ(p.EnergyRecharge, config->RecoverTime / 60);

  auto own = std::make_shared<HeartConfigSO>();
  own->MaxHeart = 8;
  // A table set on the system itself is preferred to the one found in the loaded configuration.
  hearts().heartConfig = own;
  DataManager::DeactivatePremiumEnergy(false);
  EXPECT_EQ(p.MaxEnergy, 8);  // the scene's own table wins
}

// Regeneration due when the hearts are settled (focus regain, load validation).
struct RecoverCase {
  // Also the suffix of the generated test name, so it must be unique and made of letters and
  // digits only.
  const char* name;
  std::int32_t current, max;
  // The clock in periods before now (negative: after now); nullopt: the text given.
  std::optional<double> periodsAgo;
  // Used only when periodsAgo is empty. An empty optional here means the record has no time at
  // all, which is a different case from an empty text.
  std::optional<std::string> clockText;
  std::int32_t expectEnergy;
  // The clock after, in periods before now; nullopt: the text is unchanged.
  std::optional<double> expectPeriodsAgo;
};

class HeartRecoverTable : public HeartSystemTest, public ::testing::WithParamInterface<RecoverCase> {};

TEST_P(HeartRecoverTable, SettlesHeartsAndMovesTheClockByWholePeriods) {
  const RecoverCase& c = GetParam();
  auto& p = record();
  p.CurrentEnergy = c.current;
  p.MaxEnergy = c.max;
  // A number of periods becomes a time in the record's own text form; otherwise the raw text goes
  // in as it is, even when it cannot be read as a time.
  p.LastConsumeHeartTimeString = c.periodsAgo ? std::optional<std::string>(Ago(*c.periodsAgo)) : c.clockText;
  // Kept as text so that an untouched clock is compared character by character, which also works
  // for unreadable and missing values.
  const auto before = p.LastConsumeHeartTimeString;
  int changes = 0;
  auto id = GameEventBus::OnEnergyDataChange.Add(kUnowned, [&] { ++changes; });

  hearts().UpdateHeartRecover();

  GameEventBus::OnEnergyDataChange.Remove(id);
  EXPECT_EQ(p.CurrentEnergy, c.expectEnergy);
  // One event per settling, however many hearts it adds: going from 2 to 4 raises one. An
  // unchanged count raises none, even when the clock has moved.
  EXPECT_EQ(changes, c.expectEnergy != c.current ? 1 : 0);
  if (c.expectPeriodsAgo)
    EXPECT_EQ(p.LastConsumeHeartTimeString, Ago(*c.expectPeriodsAgo));
  else
    EXPECT_EQ(p.LastConsumeHeartTimeString, before);
}

// With 2.5 periods gone two hearts come, 2 becomes 4, and the half period left stays on the clock.
// With 7.25 gone seven are due but only four fit, yet the clock still moves by all seven and keeps
// 0.25, so the surplus is not saved for later. At 7 of 5 nothing is added or removed while the
// clock moves by its three periods. A clock in the future is left alone until time catches up.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeartRecoverTable,
    ::testing::Values(
        RecoverCase{"RestartAfterTwoAndAHalfPeriods", 2, 5, 2.5, {}, 4, 0.5},
        RecoverCase{"MoreDueThanRoomFillsToTheMaximum", 1, 5, 7.25, {}, 5, 0.25},
        RecoverCase{"LessThanOnePeriodAddsNothing", 2, 5, 0.9, {}, 2, {}},
        RecoverCase{"ClockMovedBackKeepsClockAndHearts", 2, 5, -1.0, {}, 2, {}},
        RecoverCase{"AboveTheMaximumIsNeverTakenAway", 7, 5, 3.0, {}, 7, 0.0},
        RecoverCase{"EmptyClockFillsAndStaysEmpty", 1, 5, {}, std::string(""), 5, {}},
        RecoverCase{"MissingClockFillsAndStaysMissing", 1, 5, {}, std::nullopt, 5, {}},
        RecoverCase{"UnreadableClockFillsAndIsKept", 0, 5, {}, std::string("yesterday"), 5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeartSystemTest, ClockMovesForwardIn64BitsFarIntoTheFuture) {
  auto& p = record();
  struct Far {
    const char* now;
    const char* clock;
    std::int32_t rechargeMinutes;  // 0: the remote hour
    std::int32_t hearts;           // after, from 0 of 5
  };
  // Sums of whole periods past 2^31 seconds: a 32-bit product would send the clock backward.
  for (const Far& f : {Far{"2070-06-01 12:00:00", "2001-01-01 00:00:00", 0, 5},
                       Far{"2095-01-01 00:00:00", "2010-01-01 00:00:00", 40'000'000, 1}}) {
    SCOPED_TRACE(f.now);
    SetNow(f.now);
    p.EnergyRecharge = f.rechargeMinutes;
    p.CurrentEnergy = 0;
    p.LastConsumeHeartTimeString = f.clock;
    const std::int64_t period = HeartSystem::RecoverPeriodSeconds();
    // A recharge of 0 in the record selects the default period; any other value is taken as
    // minutes.
    EXPECT_EQ(period, f.rechargeMinutes ? std::int64_t{f.rechargeMinutes} * 60 : kPeriod);
    hearts().UpdateHeartRecover();
    EXPECT_EQ(p.CurrentEnergy, f.hearts);
    const UtcDateTime moved = At(*p.LastConsumeHeartTimeString);
    // A wrapped product would move the clock back, so going forward is checked first and the
    // distance to now afterwards.
    EXPECT_GT(moved, At(f.clock));
    // Whole periods counted in single precision: within a period of now, either side.
    EXPECT_LT(moved, Now() + std::chrono::seconds(period));
    EXPECT_GT(moved, Now() - std::chrono::seconds(2 * period));
  }
}

TEST_F(HeartSystemTest, InfiniteAndLockedHeartsCostNothing) {
  auto& p = record();
  // Timeline and era say how far the player is. The end of the infinite period is counted from
  // now, so it is negated for Ago: 1.0 lies ahead and -0.1 is already past.
  struct State {
    const char* name;
    std::int32_t timeline, era;
    std::optional<double> infiniteEndsInPeriods;
    bool locked, infinite;
  };
  for (const State& s : {State{"before the start point", 1, 1, {}, true, true},
                         State{"at the start point", 1, 2, {}, false, false},
                         State{"infinite period running", 2, 1, 1.0, false, true},
                         State{"infinite period over", 2, 1, -0.1, false, false}}) {
    SCOPED_TRACE(s.name);
    p.LevelSaveData->TimeLineIdDisplay = s.timeline;
    p.LevelSaveData->EraId = s.era;
    p.InfiniteEnergyTimeString = s.infiniteEndsInPeriods ? std::optional<std::string>(Ago(-*s.infiniteEndsInPeriods))
                                                         : std::nullopt;
    // With no hearts the count itself cannot make the system full, so a true answer from
    // IsHeartFull comes from the infinite state alone.
    p.CurrentEnergy = 0;
    EXPECT_EQ(hearts().IsLockHeartSystem(), s.locked);
    // A locked system counts as infinite too, which is why the first row spends nothing without
    // any infinite period in the record.
    EXPECT_EQ(hearts().IsInfiniteHeart(), s.infinite);
    EXPECT_EQ(hearts().IsHeartFull(), s.infinite);
    p.CurrentEnergy = 3;
    hearts().ConsumeHeart();
    EXPECT_EQ(p.CurrentEnergy, s.infinite ? 3 : 2);
  }
}

TEST_F(HeartSystemTest, LockThresholdComesFromTheRemoteValue) {
  auto& p = record();
  p.LevelSaveData->TimeLineIdDisplay = 1;
  p.LevelSaveData->EraId = 3;
  struct Threshold {
    const char* text;
    bool locked;
  };
  // The player stands at timeline 1, era 3. The timeline is compared before the era: a threshold
  // of timeline 2, era 1 still locks although era 3 is beyond era 1.
  for (const Threshold& t : {Threshold{R"({"TimelineId":1,"EraId":2})", false},
                             Threshold{R"({"TimelineId":1,"EraId":4})", true},
                             Threshold{R"({"TimelineId":2,"EraId":1})", true},
                             Threshold{"", false},  // empty or unreadable: timeline 1, era 1
                             Threshold{"not json", false}}) {
    SCOPED_TRACE(t.text);
    eng::PlayerPrefs::SetString("start_heart_system_level", t.text);
    EXPECT_EQ(hearts().IsLockHeartSystem(), t.locked);
  }
  // The reference p refers to the record released here and must not be used below. Without a
  // record the system acts as locked and full, so callers neither spend nor ask for hearts.
  DataManager::PlayerData.reset();
  EXPECT_TRUE(hearts().IsLockHeartSystem());  // no record
  EXPECT_TRUE(hearts().IsHeartFull());
  hearts().ConsumeHeart();  // nothing to spend from
}

TEST_F(HeartSystemTest, SpendingRestartsTheClockOnlyFromFull) {
  auto& p = record();
  std::vector<std::int32_t> consumed;
  auto id = HeartSystem::OnEnergyConsumed.Add(kUnowned, [&](std::int32_t before) { consumed.push_back(before); });
  int changes = 0;
  auto changed = GameEventBus::OnEnergyDataChange.Add(kUnowned, [&] { ++changes; });

  // An old time from before the hearts were full. If a spend from full kept it, the next settling
  // would find three periods due and hand the heart straight back.
  p.LastConsumeHeartTimeString = Ago(3);
  hearts().ConsumeHeart();  // full: the period starts now
  EXPECT_EQ(p.CurrentEnergy, 4);
  EXPECT_EQ(p.LastConsumeHeartTimeString, Text(Now()));

  const auto running = Ago(0.5);
  p.LastConsumeHeartTimeString = running;
  // Restarting here would throw away the half period already waited, and a player who keeps
  // spending would never get a heart.
  hearts().ConsumeHeart();  // below full: the running period goes on
  EXPECT_EQ(p.LastConsumeHeartTimeString, running);

  p.CurrentEnergy = 7;  // above the maximum still counts as full
  hearts().ConsumeHeart();
  EXPECT_EQ(p.CurrentEnergy, 6);
  EXPECT_EQ(p.LastConsumeHeartTimeString, Text(Now()));

  p.CurrentEnergy = 0;  // a spend at 0 stays at 0 and reports 1
  hearts().ConsumeHeart();
  EXPECT_EQ(p.CurrentEnergy, 0);

  // The event carries the count before the spend, not after it.
  EXPECT_EQ(consumed, (std::vector<std::int32_t>{5, 4, 7, 1}));
  // The spend at 0 is included: it raises the change event although the count stays the same.
  EXPECT_EQ(changes, 4);
  // Both events outlive this test and their handlers refer to its locals, so they have to be
  // removed before it returns.
  HeartSystem::OnEnergyConsumed.Remove(id);
  GameEventBus::OnEnergyDataChange.Remove(changed);
}

TEST_F(HeartSystemTest, BuyingInfiniteHeartsExtendsFromTheLaterOfEndAndNow) {
  auto& p = record();
  hearts().BuyHeartInfinite(30, false);
  EXPECT_EQ(p.InfiniteEnergyTimeString, Text(Now() + std::chrono::minutes(30)));
  hearts().BuyHeartInfinite(30, false);  // still running: from its end
  EXPECT_EQ(p.InfiniteEnergyTimeString, Text(Now() + std::chrono::minutes(60)));
  p.InfiniteEnergyTimeString = Ago(10);  // long over: from now
  // Adding 15 minutes to an end ten periods back would give a period that is already over, so the
  // later of the two times is the base.
  hearts().BuyHeartInfinite(15, false);
  EXPECT_EQ(p.InfiniteEnergyTimeString, Text(Now() + std::chrono::minutes(15)));
}

TEST_F(HeartSystemTest, ValidationAfterLoadRaisesTheCapAndSettles) {
  auto& p = record();
  // A cap below the table's is raised and fills; an infinite period tops the hearts up.
  p.MaxEnergy = 3;
  p.CurrentEnergy = 1;
  hearts();  // the system exists before the validation, as in the scene
  DataManager::OnValidatePlayerData.Invoke();
  EXPECT_EQ(p.MaxEnergy, 5);
  EXPECT_EQ(p.CurrentEnergy, 5);

  p.CurrentEnergy = 2;
  p.InfiniteEnergyTimeString = Ago(-1);
  DataManager::OnValidatePlayerData.Invoke();
  EXPECT_EQ(p.CurrentEnergy, 5);

  // With no infinite period and the cap already at 5, only what is due arrives: 1.5 periods give
  // one heart and leave 0.5 on the clock.
  p.InfiniteEnergyTimeString.reset();
  p.CurrentEnergy = 2;
  p.LastConsumeHeartTimeString = Ago(1.5);
  DataManager::OnValidatePlayerData.Invoke();
  EXPECT_EQ(p.CurrentEnergy, 3);
  EXPECT_EQ(p.LastConsumeHeartTimeString, Ago(0.5));
}

TEST_F(HeartSystemTest, CountdownRunsToTheNextHeartThenShowsFull) {
  auto& p = record();
  // What the heart counter does: restart the countdown on every energy change.
  auto restart = GameEventBus::OnEnergyDataChange.Add(kUnowned, [this] { hearts().UpdateCoolDownHeart(); });
  p.CurrentEnergy = 4;
  p.LastConsumeHeartTimeString = Ago(0.5);
  hearts().UpdateCoolDownHeart();
  EXPECT_EQ(LastCountdown(), std::make_pair(std::string("30:00"), false));
  // Half of the hour was left, 1800 seconds; after 1799 of them one remains.
  clock_->Advance(std::chrono::seconds(1799));
  Step();
  EXPECT_EQ(LastCountdown(), std::make_pair(std::string("00:01"), false));
  clock_->Advance(std::chrono::seconds(1));
  Step();
  // Reached: "00:00", the heart comes, and the restarted countdown shows the full text.
  ASSERT_GE(countdowns.size(), 2u);
  // Two texts come out of the same step, so the zero is the last but one. It is followed at once
  // by the text that the listener's restart produces.
  EXPECT_EQ(countdowns[countdowns.size() - 2], std::make_pair(std::string("00:00"), false));
  EXPECT_EQ(p.CurrentEnergy, 5);
  EXPECT_EQ(LastCountdown(), std::make_pair(TextUtility::GetI2("ui_full"), false));
  // The clock moved on by the one whole period that had passed, which lands exactly on now.
  EXPECT_EQ(p.LastConsumeHeartTimeString, Text(Now()));
  GameEventBus::OnEnergyDataChange.Remove(restart);
}

TEST_F(HeartSystemTest, CountdownCasesAtTheirStart) {
  auto& p = record();
  struct Start {
    const char* name;
    std::int32_t current;
    std::optional<std::string> clock;
    std::optional<double> infiniteEndsInPeriods;
    std::pair<std::string, bool> shown;
  };
  const std::string full = TextUtility::GetI2("ui_full");
  // The time shown is the stored time plus one period minus now, held at zero once overdue. A
  // quarter gone leaves 45:00. A clock one period ahead gives two periods, 02:00:00. The flag in
  // each pair tells whether it is the infinite countdown.
  for (const Start& s : {Start{"full", 5, Ago(3), {}, {full, false}},
                         Start{"running", 2, Ago(0.25), {}, {"45:00", false}},
                         Start{"overdue", 2, Ago(4), {}, {"00:00", false}},
                         Start{"empty clock is long past", 2, std::string(""), {}, {"00:00", false}},
                         Start{"clock moved back", 2, Ago(-1), {}, {"02:00:00", false}},
                         Start{"infinite", 0, {}, 2.0, {"02:00:00", true}}}) {
    SCOPED_TRACE(s.name);
    p.CurrentEnergy = s.current;
    p.LastConsumeHeartTimeString = s.clock;
    p.InfiniteEnergyTimeString = s.infiniteEndsInPeriods ? std::optional<std::string>(Ago(-*s.infiniteEndsInPeriods))
                                                         : std::nullopt;
    hearts().UpdateCoolDownHeart();
    // Starting a countdown shows its first text at once, so no frame is stepped before the check.
    EXPECT_EQ(LastCountdown(), s.shown);
  }
  // The last row's infinite period is still in the record with two hours to run; the lock comes
  // first and shows zero instead.
  p.LevelSaveData->TimeLineIdDisplay = 1;  // locked: the infinite countdown at 00:00
  hearts().UpdateCoolDownHeart();
  EXPECT_EQ(LastCountdown(), std::make_pair(std::string("00:00"), true));
}

TEST_F(HeartSystemTest, InfiniteCountdownHandsOverToTheNormalOneWhenItEnds) {
  auto& p = record();
  p.CurrentEnergy = 3;
  p.LastConsumeHeartTimeString = Ago(0.5);
  p.InfiniteEnergyTimeString = Text(Now() + std::chrono::seconds(2));
  hearts().UpdateCoolDownHeart();
  EXPECT_TRUE(LastCountdown().second);
  clock_->Advance(std::chrono::seconds(2));
  // No energy change is raised and the test does not restart anything: the running loop itself
  // moves to the normal countdown when the infinite period ends.
  Step();
  // The period that ran during the infinite one is still counted.
  EXPECT_EQ(LastCountdown(), std::make_pair(std::string("29:58"), false));
}

TEST_F(HeartSystemTest, OneCountdownLoopAtATimeAndFocusLossStopsIt) {
  auto& p = record();
  p.CurrentEnergy = 2;
  p.LastConsumeHeartTimeString = Ago(0.5);
  hearts().UpdateCoolDownHeart();
  // The second start must replace the first loop. Two loops running together would each write a
  // text every frame.
  hearts().UpdateCoolDownHeart();
  // Starting already wrote texts of its own, so they are dropped to count only those from the
  // frames.
  countdowns.clear();
  Step(3);
  EXPECT_EQ(countdowns.size(), 3u);  // one text a frame, not two

  hearts().OnApplicationFocus(false);
  countdowns.clear();
  Step(3);
  EXPECT_TRUE(countdowns.empty());

  // Away for two more periods: regaining focus settles them and restarts the countdown.
  clock_->Advance(std::chrono::seconds(2 * kPeriod));
  // The clock was half a period old and two more have passed, 2.5 in all: two hearts take 2 to 4,
  // and the remaining half period shows as 30:00.
  hearts().OnApplicationFocus(true);
  EXPECT_FALSE(hearts()._isStopCoolDown);
  EXPECT_EQ(p.CurrentEnergy, 4);
  EXPECT_EQ(LastCountdown().first, "30:00");
}

TEST_F(HeartSystemTest, NotEnoughHeartOpensTheRefillPopupOnce) {
  auto& p = record();
  p.CurrentEnergy = 1;
  EXPECT_FALSE(hearts().CheckNotEnoughHeart(PopupRefillHeartPlacement::MENU_PLAY));
  p.CurrentEnergy = 0;
  // The check is more than a question: when it finds no heart it also asks for the refill popup,
  // so it should be called only where that popup may appear.
  EXPECT_TRUE(hearts().CheckNotEnoughHeart(PopupRefillHeartPlacement::MENU_PLAY));
  LayerManager* layers = LayerManager::Instance();
  ASSERT_TRUE(layers);
  EXPECT_TRUE(layers->CachedRequest("ShowPopupRefillHeartLayer"));
  // Set while the popup is on its way, which lets further requests see that one is already
  // pending.
  EXPECT_TRUE(layers->refillHeartOpening);
  p.InfiniteEnergyTimeString = Ago(-1);
  // The count is still 0; a running infinite period alone makes it enough.
  EXPECT_FALSE(hearts().CheckNotEnoughHeart(PopupRefillHeartPlacement::MENU_PLAY));
}

TEST_F(HeartSystemTest, OffHeartListenerSwitchesByWhetherHeartsAreInPlay) {
  auto& p = record();
  eng::GameObject* on = eng::GameObject::Create("HeartsOn");
  eng::GameObject* off = eng::GameObject::Create("HeartsOff");
  eng::GameObject* heart = eng::GameObject::Create("Heart");
  heart->SetActive(false);
  eng::GameObject* host = eng::GameObject::Create("Listener");
  // Inactive while its events and heartObject are wired, because the listener evaluates the hearts
  // when it starts.
  host->SetActive(false);
  auto* listener = host->AddComponent<OffHeartListener>().Get();
  // Each event shows its own object and hides the other.
  ASSERT_TRUE(listener->TurnOnHeart.AddCall(on, "SetActive", eng::CallArg::Bool(true)));
  ASSERT_TRUE(listener->TurnOnHeart.AddCall(off, "SetActive", eng::CallArg::Bool(false)));
  ASSERT_TRUE(listener->TurnOffHeart.AddCall(off, "SetActive", eng::CallArg::Bool(true)));
  ASSERT_TRUE(listener->TurnOffHeart.AddCall(on, "SetActive", eng::CallArg::Bool(false)));
  listener->heartObject = heart;
  p.LevelSaveData->TimeLineIdDisplay = 1;  // locked
  host->SetActive(true);
  Step();  // it runs when it starts
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  // The start also activates heartObject, here even though the hearts are locked.
  EXPECT_TRUE(heart->activeSelf());
  p.LevelSaveData->TimeLineIdDisplay = 2;  // unlocked: whoever invokes the bus slot refreshes it
  // A change in the record is not noticed by itself; the listener switches only when this slot is
  // invoked.
  GameEventBus::UpdateOffHeartListen.Invoke();
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  p.InfiniteEnergyTimeString = Ago(-1);
  GameEventBus::UpdateOffHeartListen.Invoke();
  // Infinite hearts count as not in play, just like locked ones, so the objects switch back.
  EXPECT_FALSE(on->activeSelf());
}

}  // namespace
