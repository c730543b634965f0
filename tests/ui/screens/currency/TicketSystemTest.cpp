/*
 * Checks how tickets are created, regenerated, spent, granted and locked, using a controllable
 * clock and the player's save record. Two paths give tickets back and differ on purpose in these
 * tests: validating the player data credits every whole period and keeps the remainder, while a
 * running countdown adds one ticket and starts the next period at now. Tests write quantity and
 * clock straight into the live record, trigger one path, then read the record and the events
 * gathered by the fixture. A locked kind neither regenerates nor spends.
 */
#include "ui/screens/currency/TicketSystem.h"

#include <gtest/gtest.h>

#include "ui/screens/currency/EnergyFixture.h"

namespace {

using energy_test::EnergyFixture;

// Tickets of the shipped kinds: two of each, one an hour. The green key opens the tower attack
// (timeline 1, era 4), the gold key the wave defence (timeline 2, era 1).
class TicketSystemTest : public EnergyFixture {
 protected:
  // The base set-up must come first because the level is written into the record it provides.
  // Timeline 2, era 1 is the earliest of the tested points at which both kinds are open, so tests
  // start unlocked.
  void SetUp() override {
    EnergyFixture::SetUp();
    record().LevelSaveData->TimeLineIdDisplay = 2;
    record().LevelSaveData->EraId = 1;
    changeHandle_ = TicketSystem::OnTicketChange.Register(kUnowned, [this](TicketType t, std::int32_t q) {
      changes.emplace_back(t, q);
    });
    coolDownHandle_ = TicketSystem::OnTicketCoolDown.Register(kUnowned, [this](TicketType t, const std::string& text) {
      coolDowns.emplace_back(t, text);
    });
  }
  // The two events are static and outlive the test, while their handlers capture this. They have
  // to go before the fixture does, or a later event would call into a destroyed object.
  void TearDown() override {
    TicketSystem::OnTicketChange.UnRegister(changeHandle_);
    TicketSystem::OnTicketCoolDown.UnRegister(coolDownHandle_);
    EnergyFixture::TearDown();
  }

  TicketSystem& tickets() { return *TicketSystem::Instance(); }
  // Rewrites the gold record in place and returns a reference to it, so later changes by the
  // system show through r. A period is one hour: periodsAgo 2.5 puts the clock two and a half
  // hours back, and nullopt empties it. Direct writes publish no event.
  TicketSaveData& Gold(std::int32_t quantity, std::optional<double> periodsAgo) {
    TicketSaveData& r = *tickets().GetSaveData(TicketType::GoldKey);
    r.CurrentQuantity = quantity;
    r.LastRecoverTimeString = periodsAgo ? std::optional<std::string>(Ago(*periodsAgo)) : std::nullopt;
    return r;
  }
  // Gives the latest text of whichever kind published last; tests that care about the kind compare
  // coolDowns.back() instead.
  std::string LastCoolDown() const { return coolDowns.empty() ? "<none>" : coolDowns.back().second; }

  std::vector<std::pair<TicketType, std::int32_t>> changes;
  std::vector<std::pair<TicketType, std::string>> coolDowns;

 private:
  std::uint64_t changeHandle_ = 0, coolDownHandle_ = 0;
};

TEST_F(TicketSystemTest, FirstUseCreatesAFullRecordThatKeepsItsMaximum) {
  ASSERT_EQ(tickets().ticketConfigs.size(), 2u);  // the shipped kinds, found without a scene list
  TicketSaveData* r = tickets().GetSaveData(TicketType::GreenKey);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->CurrentQuantity, 2);
  EXPECT_EQ(r->MaxTicket, 2);
  EXPECT_EQ(r->LastRecoverTimeString, Text(Now()));
  EXPECT_EQ(tickets().GetRecoverTime(TicketType::GreenKey), 3600);
  // The asset's maximum was copied: a later asset change does not reach the record.
  auto changedAsset = std::make_shared<TicketConfigSO>(*tickets().GetConfig(TicketType::GreenKey));
  // Works on a copy of the configuration, so the shared asset keeps its maximum for other tests.
  changedAsset->MaxQuantity = 9;
  tickets().ticketConfigs = {tickets().GetConfig(TicketType::GoldKey), changedAsset};
  EXPECT_EQ(tickets().GetMaxQuantity(TicketType::GreenKey), 2);
  // A record stored empty, and one whose maximum is 0, are mended the same way.
  record().TicketDataList->insert(TicketType::GoldKey, nullptr);
  EXPECT_EQ(tickets().GetSaveData(TicketType::GoldKey)->CurrentQuantity, 2);
  // A maximum of 0 marks the record for mending, and this time the maximum comes from the replaced
  // configuration, hence 9 and not 2. The recharge value of 10 survives the mend and gives 10 * 60
  // = 600 seconds.
  r->MaxTicket = 0;
  r->TicketRecharge = 10;
  EXPECT_EQ(tickets().GetSaveData(TicketType::GreenKey)->MaxTicket, 9);
  EXPECT_EQ(tickets().GetRecoverTime(TicketType::GreenKey), 600);

  // Without player data there is no record to create. Even a demand for 0 tickets is refused, and
  // granting or spending must return quietly.
  DataManager::PlayerData.reset();
  EXPECT_EQ(tickets().GetSaveData(TicketType::GoldKey), nullptr);
  EXPECT_FALSE(tickets().HasEnoughTicket(TicketType::GoldKey, 0));
  tickets().AddTicket(TicketType::GoldKey, 1);  // nothing to add to
  tickets().ConsumeTicket(TicketType::GoldKey, 1, true);
}

// One row of the load-time table: quantity and clock age before validation, then both as expected
// afterwards. The name becomes the test's suffix, so it has to be unique and free of spaces.
struct TicketRecoverCase {
  const char* name;
  std::int32_t current;
  std::optional<double> periodsAgo;
  std::int32_t expectQuantity;
  std::optional<double> expectPeriodsAgo;  // nullopt: the clock is unchanged
};

class TicketRecoverTable : public TicketSystemTest, public ::testing::WithParamInterface<TicketRecoverCase> {};

// With 0 held and a clock 2.5 periods old, two whole periods are credited and the clock moves on
// by two, leaving 0.5. Keeping that half means that frequent restarts cost the player no waiting
// time.
TEST_P(TicketRecoverTable, LoadTimeRegenerationByWholePeriods) {
  const TicketRecoverCase& c = GetParam();
  TicketSaveData& r = Gold(c.current, c.periodsAgo);
  // Copied before the event because r refers to the live record, which validation may rewrite.
  const auto before = r.LastRecoverTimeString;
  DataManager::OnValidatePlayerData.Invoke();
  EXPECT_EQ(r.CurrentQuantity, c.expectQuantity);
  // Tests whether a value is present, not whether it is non-zero: the expected age 0.0 in the last
  // row still means that the clock moved, up to now.
  if (c.expectPeriodsAgo)
    EXPECT_EQ(r.LastRecoverTimeString, Ago(*c.expectPeriodsAgo));
  else
    EXPECT_EQ(r.LastRecoverTimeString, before);
  // Five held against a maximum of two moves the clock but not the quantity, so no change event
  // may be published.
  const bool changed = c.expectQuantity != c.current;
  EXPECT_EQ(changes.size(), changed ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TicketRecoverTable,
    ::testing::Values(TicketRecoverCase{"RestartAfterTwoAndAHalfPeriods", 0, 2.5, 2, 0.5},
                      TicketRecoverCase{"OnePeriodOfTwoRoom", 1, 1.2, 2, 0.2},
                      TicketRecoverCase{"LessThanOnePeriod", 0, 0.5, 0, {}},
                      TicketRecoverCase{"ClockMovedBack", 0, -2.0, 0, {}},
                      TicketRecoverCase{"AboveTheMaximumAfterADay", 5, 24.0, 5, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TicketSystemTest, MissingClockMovesFromTheEarliestDate) {
  // An empty clock reads as 2000-01-01: everything below the maximum is due.
  TicketSaveData& r = Gold(0, {});
  DataManager::OnValidatePlayerData.Invoke();
  EXPECT_EQ(r.CurrentQuantity, 2);
  // 2000-01-01 plus every whole hour since: within an hour of now.
  const UtcDateTime moved = At(*r.LastRecoverTimeString);
  // The moved clock lies on a whole hour: if now were 10:20 it would read 10:00. The bounds are
  // wider than that, so the test holds at any minute.
  EXPECT_LE(moved, Now() + std::chrono::hours(1));
  EXPECT_GT(moved, Now() - std::chrono::hours(2));
}

TEST_F(TicketSystemTest, LocksFollowTheChallengeUnlockPoint) {
  struct Point {
    std::int32_t timeline, era;
    bool goldLocked, greenLocked;
  };
  // Timeline is compared before era. At timeline 2, era 1 the green key stays open although its
  // own point names era 4, because that point lies in timeline 1.
  for (const Point& pt : {Point{1, 3, true, true}, Point{1, 4, true, false}, Point{2, 1, false, false}}) {
    SCOPED_TRACE(testing::Message() << pt.timeline << "," << pt.era);
    record().LevelSaveData->TimeLineIdDisplay = pt.timeline;
    record().LevelSaveData->EraId = pt.era;
    EXPECT_EQ(tickets().IsLocked(TicketType::GoldKey), pt.goldLocked);
    EXPECT_EQ(tickets().IsLocked(TicketType::GreenKey), pt.greenLocked);
  }
  // A locked kind: no regeneration, no spending, but grants still add.
  record().LevelSaveData->TimeLineIdDisplay = 1;
  record().LevelSaveData->EraId = 1;
  TicketSaveData& r = Gold(0, 3.0);
  DataManager::OnValidatePlayerData.Invoke();
  EXPECT_EQ(r.CurrentQuantity, 0);
  EXPECT_FALSE(tickets().HasEnoughTicket(TicketType::GoldKey, 0));
  // Two tickets are put in so that the refused spend below can be due to the lock alone and not to
  // an empty record.
  r.CurrentQuantity = 2;
  tickets().ConsumeTicket(TicketType::GoldKey, 1, false);
  EXPECT_EQ(r.CurrentQuantity, 2);
  tickets().AddTicket(TicketType::GoldKey, 3);
  EXPECT_EQ(r.CurrentQuantity, 5);
  // A kind without a configuration is locked.
  tickets().ticketConfigs.clear();
  EXPECT_TRUE(tickets().IsLocked(TicketType::GreenKey));
}

TEST_F(TicketSystemTest, SpendingRestartsTheClockOnlyFromTheMaximum) {
  // At the maximum the clock is idle and may be hours old. If the spend left it there, the three
  // old periods would count at once and refill the ticket just used.
  TicketSaveData& r = Gold(2, 3.0);
  tickets().ConsumeTicket(TicketType::GoldKey, 1, false);
  EXPECT_EQ(r.CurrentQuantity, 1);
  EXPECT_EQ(r.LastRecoverTimeString, Text(Now()));
  // Below the maximum a period is already running, and a further spend must not cost the player
  // the half hour already waited.
  const std::string running = Ago(0.5);
  r.LastRecoverTimeString = running;
  tickets().ConsumeTicket(TicketType::GoldKey, 1, false);
  EXPECT_EQ(r.CurrentQuantity, 0);
  EXPECT_EQ(r.LastRecoverTimeString, running);
  r.CurrentQuantity = 1;
  tickets().ConsumeTicket(TicketType::GoldKey, 5, false);  // more than held leaves 0
  EXPECT_EQ(r.CurrentQuantity, 0);
  EXPECT_TRUE(tickets().HasEnoughTicket(TicketType::GoldKey, 0));
  EXPECT_FALSE(tickets().HasEnoughTicket(TicketType::GoldKey, 1));
  // The third entry comes from the oversized spend, 1 - 5 held at 0; the direct write of 1 before
  // it left no trace here.
  EXPECT_EQ(changes, (std::vector<std::pair<TicketType, std::int32_t>>{
                         {TicketType::GoldKey, 1}, {TicketType::GoldKey, 0}, {TicketType::GoldKey, 0}}));
  EXPECT_EQ(LastCoolDown(), "30:00");  // each spend restarts the countdown
}

TEST_F(TicketSystemTest, CountdownPerTypeAddsOneTicketPerCompletion) {
  TicketSaveData& r = Gold(0, 0.75);
  tickets().UpdateCoolDown(TicketType::GoldKey);
  EXPECT_EQ(LastCoolDown(), "15:00");
  EXPECT_EQ(tickets().GetSaveData(TicketType::GreenKey)->CurrentQuantity, 2);
  tickets().UpdateCoolDown(TicketType::GreenKey);
  EXPECT_EQ(coolDowns.back(), std::make_pair(TicketType::GreenKey, std::string("Full")));
  // Both kinds have an entry, the full one included, so starting one countdown does not replace
  // the other.
  EXPECT_EQ(TicketSystem::countdownCancelByType.size(), 2u);

  // Two overdue periods: the countdown path adds one and starts the next period at now.
  clock_->Advance(std::chrono::seconds(900 + 3600));
  Step();
  EXPECT_EQ(r.CurrentQuantity, 1);
  EXPECT_EQ(r.LastRecoverTimeString, Text(Now()));
  EXPECT_EQ(LastCoolDown(), "01:00:00");
  clock_->Advance(std::chrono::hours(1));
  Step();
  EXPECT_EQ(r.CurrentQuantity, 2);
  EXPECT_EQ(coolDowns.back(), std::make_pair(TicketType::GoldKey, std::string("Full")));
}

TEST_F(TicketSystemTest, OverdueCountdownAddsATicketAtOnce) {
  TicketSaveData& r = Gold(0, 1.5);
  // No Step is needed: the overdue ticket is added inside the call. The surplus half period is
  // lost, where the load path would have set the clock to 0.5 periods ago.
  tickets().UpdateCoolDown(TicketType::GoldKey);
  EXPECT_EQ(r.CurrentQuantity, 1);
  EXPECT_EQ(r.LastRecoverTimeString, Text(Now()));
  EXPECT_EQ(LastCoolDown(), "01:00:00");
}

TEST_F(TicketSystemTest, GrantsAddPastTheMaximumAndRestartTheCountdown) {
  TicketSaveData& r = Gold(1, 0.5);
  // 1 + 4 = 5 is not cut to the maximum of two. The grant restarts the countdown by itself, which
  // finds nothing left to recover and reports "Full".
  tickets().AddTicket(TicketType::GoldKey, 4);
  EXPECT_EQ(r.CurrentQuantity, 5);
  EXPECT_EQ(changes.back(), std::make_pair(TicketType::GoldKey, 5));
  EXPECT_EQ(LastCoolDown(), "Full");
}

}  // namespace
