/*
 * Checks how the notification manager turns a weekly timetable into scheduled notifications and
 * keeps them right over several starts of the game. Start builds a manager and runs it until its
 * work is done; Restart replaces the World but keeps the profile, so stored settings and the
 * device's schedule carry over. The clock moves only when a test advances it, which makes fire
 * times and login texts exact. What a start does depends on the login stored by an earlier one, so
 * the order of Start, Advance and Restart is part of each case. The last test covers the loading
 * of the timetable itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "data/config/ConfigLoader.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SystemInfo.h"
#include "engine/sdk/LocalNotificationService.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameTimeManager.h"
#include "services/NotificationManager.h"
#include "support/HeadlessWorld.h"

using eng::sdk::LocalNotificationService;
using eng::sdk::NotificationStatus;
using Entry = NotificationScheduleSO::Entry;
using namespace std::chrono;

namespace {

// Starts of the game on one profile: each start is a new World (a restart), on a clock seven
// hours ahead of UTC; the fixture's first moment is Monday 2026-01-05 10:00 UTC, 17:00 local.
class NotificationTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    clock_->SetOffset(hours(7));
    // Keeps the clock still while frames run; otherwise each Step would shift the moment that the
    // expected texts are compared with.
    clock_->SetFollowFrames(false);
    // Above level 32, so the permission request is part of a normal start unless a test lowers the
    // level.
    eng::SystemInfo::SetAndroidApiLevel(34);
    schedule_ = std::make_shared<NotificationScheduleSO>();
    const std::string title = "noti_title_key", text = "noti_text_key";
    // The order counts: sends are expected in it, and one test takes the Monday 19:30 entry as
    // Entries()[1].
    for (auto [day, hour, minute] : {std::tuple{DayOfWeek::Monday, 8, 30}, {DayOfWeek::Monday, 19, 30},
                                     {DayOfWeek::Sunday, 8, 30}}) {
      const Entry e = Entry::Create(day, hour, minute, hour < 12, &title, &text, true);
      schedule_->AddEntry(&e);
    }
    // A disabled entry that must never be scheduled, which is why the tests expect three
    // notifications and not four.
    const Entry off = Entry::Create(DayOfWeek::Friday, 9, 0, true, nullptr, nullptr, false);
    schedule_->AddEntry(&off);
  }
  void TearDown() override {
    // The API level is static and would carry over into later tests.
    eng::SystemInfo::SetAndroidApiLevel(0);
    GameTimeManager::Drain();
    HeadlessWorld::TearDown();
  }
  // Ends the running World (as the process would) and starts a new one on the same profile.
  void Restart() {
    // Queued work is drained while the old World still stands, before Relaunch replaces it.
    // TearDown keeps the same order.
    GameTimeManager::Drain();
    Relaunch();
  }
  // Adds a manager and runs it until its schedule is settled. The first Step sets it going,
  // JoinWorkers waits for answers given on worker threads, and the second Step lets the main
  // thread act on them. Calls recorded before that may be incomplete.
  NotificationManager* Start() {
    NotificationManager* m = nullptr;
    {
      eng::BuildScope build;
      m = eng::GameObject::Create("Session")->AddComponent<NotificationManager>();
      // Assigned inside the build block, so the manager has its timetable before the first Step.
      m->_notificationSchedule = schedule_;
    }
    Step();
    notifications().JoinWorkers();
    Step();
    return m;
  }
  // Looked up in the current World on each call. A reference taken before Restart belongs to the
  // World that has ended, so tests bind one only after their last Restart.
  LocalNotificationService& notifications() { return world_->Service<LocalNotificationService>(); }
  // Ids in the order they were sent. The record begins empty in each new World, so after Restart
  // it shows the new start alone.
  std::vector<int> Sent() {
    std::vector<int> ids;
    for (const auto& c : notifications().CallsOf("SendNotification")) ids.push_back(c.args["id"].get<int>());
    return ids;
  }
  static std::string Local(const eng::UtcTime& t) { return LocalNotificationService::LocalText(t); }

  std::shared_ptr<NotificationScheduleSO> schedule_;
};

TEST_F(NotificationTest, ADamagedScheduleFileIsSetAsideAndTheNextStartSchedulesAgain) {
  Start();
  ASSERT_EQ(notifications().ScheduledSet().size(), 3u);
  const auto state = profile() / "sdk" / "notifications_state.json";
  nlohmann::json good;
  std::ifstream(state) >> good;
  using Edit = std::function<void(nlohmann::json&)>;
  // Each row spoils one field of one entry, by range, type or absence. The file is still rejected
  // as a whole: the schedule must come back empty, not with the two intact entries.
  const std::vector<std::pair<const char*, Edit>> rows = {
      {"id past any int", [](nlohmann::json& f) { f["scheduled"][0]["id"] = 1e300; }},
      {"id a fraction", [](nlohmann::json& f) { f["scheduled"][0]["id"] = 30830.5; }},
      {"fire time past any clock", [](nlohmann::json& f) { f["scheduled"][1]["notification"]["fireTimeMs"] = 1e300; }},
      {"fire time missing", [](nlohmann::json& f) { f["scheduled"][1]["notification"].erase("fireTimeMs"); }},
      {"repeat below zero", [](nlohmann::json& f) { f["scheduled"][2]["notification"]["repeatHours"] = -3; }},
      {"repeat a text", [](nlohmann::json& f) { f["scheduled"][2]["notification"]["repeatHours"] = "168"; }}};
  for (const auto& [what, edit] : rows) {
    SCOPED_TRACE(what);
    // Starts from the good copy each time, so that damage does not add up from row to row.
    nlohmann::json damaged = good;
    edit(damaged);
    std::ofstream(state, std::ios::trunc) << damaged.dump();
    // Removes what the previous row set aside, so that the file found below comes from this one.
    std::filesystem::remove(state.string() + ".damaged");
    Restart();
    EXPECT_TRUE(notifications().ScheduledSet().empty());
    EXPECT_TRUE(std::filesystem::exists(state.string() + ".damaged"));
  }
  // The start after a lost schedule sends the whole week again.
  clock_->Advance(hours(4));
  // The four hours matter: a start within three hours of the stored login schedules nothing, even
  // with the schedule lost.
  Start();
  EXPECT_EQ(notifications().ScheduledSet().size(), 3u);
}

TEST_F(NotificationTest, TheNextFireTimeIsTheNextSuchWeekdayAndTodayOnlyWhenNotYetPast) {
  // Local now: Monday 2026-01-05 17:00.
  struct Case {
    DayOfWeek day;
    int hour, minute;
    std::string expected;
  } cases[] = {
      {DayOfWeek::Monday, 17, 0, "2026-01-05T17:00:00"},   // now exactly: today
      {DayOfWeek::Monday, 17, 1, "2026-01-05T17:01:00"},   // still ahead today
      {DayOfWeek::Monday, 16, 59, "2026-01-12T16:59:00"},  // just past: next week
      {DayOfWeek::Monday, 8, 30, "2026-01-12T08:30:00"},
      {DayOfWeek::Tuesday, 8, 0, "2026-01-06T08:00:00"},
      {DayOfWeek::Wednesday, 23, 59, "2026-01-07T23:59:00"},
      {DayOfWeek::Thursday, 0, 0, "2026-01-08T00:00:00"},
      {DayOfWeek::Friday, 12, 0, "2026-01-09T12:00:00"},
      {DayOfWeek::Saturday, 23, 59, "2026-01-10T23:59:00"},
      {DayOfWeek::Sunday, 8, 30, "2026-01-11T08:30:00"},
  };
  for (const auto& c : cases) {
    const UtcDateTime next = NotificationManager::GetNextLocalDateTime(c.day, c.hour, c.minute);
    // The expected text has a T between date and time where the default format has a space.
    // Characters 0 to 9 are the date and those from 11 on the time, so 2026-01-05T17:00:00 becomes
    // 2026-01-05 17:00:00.
    EXPECT_EQ(DateTimeHelper::ToDefaultString(next), c.expected.substr(0, 10) + " " + c.expected.substr(11))
        << static_cast<int>(c.day) << " " << c.hour << ":" << c.minute;
  }
  // An id packs weekday, hour and minute into decimal digits: first the day, 2 for Sunday, 3 for
  // Monday and 8 for Saturday, then two digits each for hour and minute. Sunday 8:30 gives 20830.
  // Two entries for the same time therefore share an id.
  EXPECT_EQ(NotificationScheduleSO::IdOf(Entry::Create(DayOfWeek::Sunday, 8, 30, true, nullptr, nullptr, true)), 20830);
  EXPECT_EQ(NotificationScheduleSO::IdOf(Entry::Create(DayOfWeek::Saturday, 23, 59, true, nullptr, nullptr, true)), 82359);
}

TEST_F(NotificationTest, TheFirstStartAsksOnceRegistersTheChannelAndSchedulesEveryEnabledEntryWeekly) {
  Start();
  auto& n = notifications();
  EXPECT_EQ(n.CountOf("RequestPermission"), 1);
  EXPECT_EQ(eng::PlayerPrefs::GetInt(NotificationManager::PermissionKey), 1);
  EXPECT_EQ(n.Groups().at("Main").name, "Main notifications");
  const auto channel = n.Channels().at("game_channel0");
  EXPECT_EQ(channel.importance, eng::sdk::NotificationImportance::High);
  EXPECT_EQ(channel.group, "Main");

  EXPECT_EQ(Sent(), (std::vector<int>{30830, 31930, 20830})) << "the disabled Friday entry is left alone";
  const auto set = n.ScheduledSet();
  // At Monday 17:00 the 8:30 entry is past and moves to the 12th, 19:30 is still ahead today, and
  // Sunday falls on the 11th.
  EXPECT_EQ(Local(set.at(30830).notification.fireTime), "2026-01-12T08:30:00");
  EXPECT_EQ(Local(set.at(31930).notification.fireTime), "2026-01-05T19:30:00");
  EXPECT_EQ(Local(set.at(20830).notification.fireTime), "2026-01-11T08:30:00");
  for (const auto& [id, s] : set) {
    EXPECT_EQ(s.channel, "game_channel0");
    // Seven days of 24 hours, which makes the repeat weekly.
    EXPECT_EQ(s.notification.repeatHours, 168);
    EXPECT_EQ(s.notification.title, "noti_title_key") << "an unknown key shows as itself";
    EXPECT_EQ(s.notification.smallIcon, "icon_small");
  }
  // The login in the round-trip form: local time, seven fraction digits, the offset.
  EXPECT_EQ(eng::PlayerPrefs::GetString(NotificationManager::LoginTimesKey), "2026-01-05T17:00:00.0000000+07:00");

  // The log of the run names each scheduled id with its fire time.
  std::ifstream log(n.LogPath());
  std::string line, sends;
  // Gathers the SendNotification lines alone, so that the id and time are not matched in the line
  // of some other call.
  while (std::getline(log, line))
    if (line.find("\"SendNotification\"") != std::string::npos) sends += line + "\n";
  EXPECT_NE(sends.find("\"id\":31930"), std::string::npos) << sends;
  EXPECT_NE(sends.find("2026-01-05T19:30:00"), std::string::npos) << sends;
}

TEST_F(NotificationTest, ThePermissionIsAskedOnlyAboveApiLevel32AndOnlyOnce) {
  // Level 32 is the last that does not ask and 33 the first that does; at 34 a stored marker of 1
  // suppresses the request.
  struct Case {
    int api;
    int stored;
    int requests;
  } cases[] = {{32, 0, 0}, {33, 0, 1}, {34, 1, 0}};
  for (const auto& c : cases) {
    eng::SystemInfo::SetAndroidApiLevel(c.api);
    // Settings survive Restart, so the marker and login of the previous row have to go first.
    eng::PlayerPrefs::DeleteAll();
    if (c.stored) eng::PlayerPrefs::SetInt(NotificationManager::PermissionKey, c.stored);
    notifications().QueueAnswers("RequestPermission", {[] {
                                   auto a = eng::StandIn::Answer::Cancel();  // the player refuses
                                   // The answer arrives from a worker thread, which is what
                                   // JoinWorkers in Start waits for.
                                   a.worker = true;
                                   return a;
                                 }()});
    notifications().ClearCalls();
    Start();
    EXPECT_EQ(notifications().CountOf("RequestPermission"), c.requests) << "api " << c.api;
    EXPECT_EQ(eng::PlayerPrefs::GetInt(NotificationManager::PermissionKey), c.api > 32 ? 1 : c.stored)
        << "api " << c.api << ": stored whatever the answer";
    Restart();
  }
}

TEST_F(NotificationTest, AStartWithinThreeHoursReschedulesNothingAndLaterStartsFollowTheStatus) {
  Start();
  const std::string firstLogin = eng::PlayerPrefs::GetString(NotificationManager::LoginTimesKey);

  // One minute short of the limit. This start leaves the stored login as it was, so the next wait
  // is still measured from the first start: 2:59 plus 61 minutes makes four hours.
  clock_->Advance(hours(2) + minutes(59));
  Restart();
  Start();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(notifications().CountOf("UpdateScheduledNotification"), 0);
  EXPECT_EQ(eng::PlayerPrefs::GetString(NotificationManager::LoginTimesKey), firstLogin);
  EXPECT_EQ(notifications().ScheduledSet().size(), 3u) << "the device kept the schedule across the restart";

  // Four hours after the first start (21:00 local): Monday's 19:30 was delivered, the others
  // are still scheduled.
  clock_->Advance(minutes(61));
  Restart();
  Start();
  auto& n = notifications();
  EXPECT_EQ(Sent(), std::vector<int>{31930});
  ASSERT_EQ(n.CallsOf("CancelNotification").size(), 1u);
  // A delivered notification is cancelled and sent again for the following week, while those still
  // pending are only updated.
  EXPECT_EQ(n.CallsOf("CancelNotification")[0].args["id"], 31930);
  std::vector<int> updated;
  for (const auto& c : n.CallsOf("UpdateScheduledNotification")) updated.push_back(c.args["id"].get<int>());
  EXPECT_EQ(updated, (std::vector<int>{30830, 20830}));
  EXPECT_EQ(Local(n.ScheduledSet().at(31930).notification.fireTime), "2026-01-12T19:30:00");
  EXPECT_EQ(eng::PlayerPrefs::GetString(NotificationManager::LoginTimesKey), "2026-01-05T21:00:00.0000000+07:00")
      << "only the last login is kept";
}

TEST_F(NotificationTest, TheNewAccountOfAFirstStartKeepsTheLoginAndThePermissionMarker) {
  // The boot scene records the start before the record is read; a first start finds no record
  // and begins a new account, whose settings start empty.
  Start();
  // A setting that must disappear, to prove that the new account really clears the settings and
  // that the marker and login are kept on purpose.
  eng::PlayerPrefs::SetInt("some_account_setting", 5);
  DataManager::InitPlayerDataLocal();
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("some_account_setting"));
  EXPECT_EQ(eng::PlayerPrefs::GetInt(NotificationManager::PermissionKey), 1);
  EXPECT_EQ(eng::PlayerPrefs::GetString(NotificationManager::LoginTimesKey), "2026-01-05T17:00:00.0000000+07:00");
  eng::PlayerPrefs::Save();
  // The record is static, so it is dropped by hand to keep it from living on past the restart.
  DataManager::PlayerData.reset();

  clock_->Advance(hours(1));
  Restart();
  Start();
  EXPECT_EQ(notifications().CountOf("RequestPermission"), 0) << "asked once per installation";
  EXPECT_TRUE(Sent().empty()) << "the second start within 3 hours schedules nothing";
}

TEST_F(NotificationTest, TheHistoryReadsInstantsAndSkipsWhatDoesNotParse) {
  // Now: 10:00 UTC.
  struct Case {
    std::string stored;
    bool reschedules;
  } cases[] = {
      {"", true},
      {"nonsense", true},
      {"2026-01-05T13:30:00.0000000+07:00", true},            // 06:30 UTC, three and a half hours ago
      {"2026-01-05T07:01:00Z", false},                        // two hours 59 ago
      {"2026-01-05T16:30:00.0000000+07:00,garbage", false},   // 09:30 UTC; the bad piece skipped
      {"2026-01-05T13:30:00.0000000+00:00", false},           // ahead of now: a clock moved back
      {"2026-01-05T09:30:00Z,2026-01-04T09:00:00Z", true},    // only the last entry counts
  };
  for (const auto& c : cases) {
    eng::PlayerPrefs::DeleteAll();
    // Marks the permission as already asked, so the start goes on without a request.
    eng::PlayerPrefs::SetInt(NotificationManager::PermissionKey, 1);
    if (!c.stored.empty()) eng::PlayerPrefs::SetString(NotificationManager::LoginTimesKey, c.stored);
    notifications().ClearCalls();
    Start();
    // A rescheduling start may send or update, depending on what the device still holds from the
    // previous row, so either one counts.
    EXPECT_EQ(!Sent().empty() || notifications().CountOf("UpdateScheduledNotification") > 0, c.reschedules) << c.stored;
    const std::string after = eng::PlayerPrefs::GetString(NotificationManager::LoginTimesKey);
    // A start that reschedules replaces the history with its own login; one that does not leaves
    // the text exactly as it was, unreadable pieces included.
    if (c.reschedules) EXPECT_EQ(after, "2026-01-05T17:00:00.0000000+07:00") << c.stored;
    else EXPECT_EQ(after, c.stored);
    Restart();
  }
}

TEST_F(NotificationTest, StatusDecidesUpdateResendSendOrNothingAndRepeatFollowsWeeklyRepeat) {
  auto* m = Start();
  auto& n = notifications();
  const Entry& monday = schedule_->Entries()[1];  // 19:30, id 31930
  struct Case {
    std::string setup;
    int sends, updates, cancels;
  } cases[] = {
      {"scheduled", 0, 1, 0},
      {"delivered", 1, 0, 1},
      {"unknown", 1, 0, 0},
      {"unavailable", 0, 0, 0},
  };
  // The rows build on each other in one World: the clock moved for the delivered row stays moved
  // for those after it.
  for (const auto& c : cases) {
    n.ClearScript();
    // From 17:00 to 20:00, which puts the 19:30 notification in the past.
    if (c.setup == "delivered") clock_->Advance(hours(3));  // past 19:30 local
    if (c.setup == "unknown") n.CancelNotification(31930);
    if (c.setup == "unavailable") n.SetAnswer("CheckScheduledNotificationStatus", eng::StandIn::Answer::Fail(0));
    // Cleared after the set-up, because the cancel that makes the status unknown would otherwise
    // be counted as the manager's.
    n.ClearCalls();
    m->CheckScheduledNotificationStatus(31930, 168, &monday);
    EXPECT_EQ(n.CountOf("SendNotification"), c.sends) << c.setup;
    EXPECT_EQ(n.CountOf("UpdateScheduledNotification"), c.updates) << c.setup;
    EXPECT_EQ(n.CountOf("CancelNotification"), c.cancels) << c.setup;
  }
  // An id of 0 and a missing entry must simply return; no counts are checked for these two calls.
  m->CheckScheduledNotificationStatus(0, 168, &monday);
  m->CheckScheduledNotificationStatus(31930, 168, nullptr);

  schedule_->SetWeeklyRepeat(false);
  // The last row left a failing status answer behind, under which nothing would be sent. With that
  // gone and the notification cancelled, ScheduleFromConfig has to send it anew, now without a
  // repeat.
  n.ClearScript();
  n.CancelNotification(31930);
  m->ScheduleFromConfig();
  EXPECT_EQ(n.ScheduledSet().at(31930).notification.repeatHours, 0) << "sent once, no repeat";
}

TEST(NotificationScheduleLoad, RefusesImpossibleTimesAndTwoEnabledEntriesWithOneId) {
  testing_support::TempDir dir;
  // The first row holds the latest and earliest times of a day, 23:59 and 0:00, and must load. The
  // last two rows repeat one time; only the disabled copy makes the second of them acceptable.
  struct Case {
    std::string entries;
    std::string error;  // empty: loads
  } cases[] = {
      {R"({"_day": "Sunday", "_hour": 23, "_minute": 59}, {"_day": "Monday", "_hour": 0, "_minute": 0})", ""},
      {R"({"_day": "Monday", "_hour": 24, "_minute": 0})", "_entries[0]._hour"},
      {R"({"_day": "Monday", "_hour": -1, "_minute": 0})", "_entries[0]._hour"},
      {R"({"_day": "Monday", "_hour": 8, "_minute": 60})", "_entries[0]._minute"},
      {R"({"_day": "Monday", "_hour": 8, "_minute": 30}, {"_day": "Monday", "_hour": 8, "_minute": 30})",
       "_entries[1]"},
      {R"({"_day": "Monday", "_hour": 8, "_minute": 30},
          {"_day": "Monday", "_hour": 8, "_minute": 30, "_enabled": false})", ""},
  };
  int i = 0;
  for (const auto& c : cases) {
    const std::string id = "schedule" + std::to_string(i++);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader opens it.
    std::ofstream(dir.path() / (id + ".json")) << R"({"$type": "NotificationScheduleSO", "_entries": [)" << c.entries
                                               << "]}";
    ConfigLoader loader(dir.path());
    if (c.error.empty()) {
      EXPECT_NO_THROW(loader.Load<NotificationScheduleSO>(id)) << c.entries;
    } else {
      // Caught by hand because the message has to name the offending field or entry, such as
      // _entries[1] for the second of two equal times. ADD_FAILURE does not end the test, so the
      // remaining rows still run.
      try {
        loader.Load<NotificationScheduleSO>(id);
        ADD_FAILURE() << "loaded: " << c.entries;
      } catch (const ConfigLoadError& e) {
        EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
      }
    }
  }
}

}  // namespace
