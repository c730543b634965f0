#include <gtest/gtest.h>

#include "framework/services/AchievementIds.h"
#include "framework/services/AchievementUtility.h"
#include "framework/services/AuthUtility.h"
#include "framework/services/EventUtility.h"
#include "framework/services/GameServicesSystem.h"
#include "framework/services/LeaderboardUtility.h"
#include "framework/services/SavedGameUtility.h"
#include "support/HeadlessWorld.h"

namespace {

using eng::StandIn;
using Status = eng::SavedGameRequestStatus;

class GameServicesTest : public testing_support::HeadlessWorld {
 protected:
  eng::GameServicesPlatform& p() { return AuthUtility::Platform(); }
  // Clears the recorded calls last, so counts and indexes such as CallsOf(...)[0] in a test start
  // after the sign-in. The ASSERT leaves only this helper when it fails; the calling test carries
  // on.
  void SignIn() {
    AuthUtility::Activate();
    AuthUtility::Authenticate(nullptr);
    Step();
    ASSERT_TRUE(p().LocalUserAuthenticated());
    p().ClearCalls();
  }
};

TEST_F(GameServicesTest, SignInAnswersAsScriptedInALaterFrame) {
  struct Case {
    StandIn::Answer answer;
    std::optional<eng::SignInStatus> expected;  // none: never answers
  };
  const Case cases[] = {
      {StandIn::Answer::Succeed(), eng::SignInStatus::Success},
      {StandIn::Answer::Fail(0), eng::SignInStatus::InternalError},
      {StandIn::Answer::Cancel(), eng::SignInStatus::Canceled},
      {StandIn::Answer::Never(), std::nullopt},
  };
  AuthUtility::Activate();
  EXPECT_FALSE(p().debugLogEnabled());
  for (const auto& c : cases) {
    // Without this the success of the first row would still be in force when the failing rows
    // expect IsAuthenticated to be false.
    p().SignOut();
    p().SetAnswer("Authenticate", c.answer);
    std::optional<eng::SignInStatus> got;
    AuthUtility::Authenticate([&](eng::SignInStatus s) { got = s; });
    EXPECT_FALSE(got.has_value());  // never inside the call
    // Several frames give the row that never answers a fair chance to answer wrongly; its empty
    // expectation equals an empty result.
    Step(3);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(p().IsAuthenticated(), c.expected == eng::SignInStatus::Success);
  }
  // The manual sign-in is its own operation.
  p().SetAnswer("ManuallyAuthenticate", StandIn::Answer::Succeed());
  // Starts at a value other than the expected one, so a callback that never ran fails the check.
  eng::SignInStatus manual = eng::SignInStatus::InternalError;
  AuthUtility::ManuallyAuthenticate([&](eng::SignInStatus s) { manual = s; });
  Step();
  EXPECT_EQ(manual, eng::SignInStatus::Success);
  EXPECT_EQ(p().CountOf("ManuallyAuthenticate"), 1);
}

TEST_F(GameServicesTest, AchievementsThroughTheSocialInterface) {
  // Before Activate another (no) provider is active: increments answer false at once.
  bool inc = true;
  // The flag starts true, so finding it false before any step proves the callback ran inside the
  // call.
  AchievementUtility::IncrementAchievement("a", 3, [&](bool ok) { inc = ok; });
  EXPECT_FALSE(inc);
  EXPECT_EQ(p().CountOf("IncrementAchievement"), 0);
  // Progress reports without a provider fail, later.
  std::optional<bool> unlock;
  AchievementUtility::UnlockAchievement("a", [&](bool ok) { unlock = ok; });
  EXPECT_FALSE(unlock.has_value());
  Step();
  // An empty optional does not equal false, so this checks both that the answer came and that it
  // was a failure.
  EXPECT_EQ(unlock, false);

  SignIn();
  AchievementUtility::UnlockAchievement("a", [&](bool ok) { unlock = ok; });
  AchievementUtility::RevealAchievement("b", nullptr);
  AchievementUtility::IncrementAchievement("c", 4, nullptr);
  Step();
  EXPECT_EQ(unlock, true);
  EXPECT_EQ(p().AchievementProgress("a"), 100.0);
  // Unlock and reveal both travel as ReportProgress: index 0 is the unlock of "a" at 100, index 1
  // the reveal of "b" at 0.
  EXPECT_EQ(p().CallsOf("ReportProgress")[1].args["progress"], 0.0);
  EXPECT_EQ(p().AchievementSteps("c"), 4);
  AchievementUtility::ShowAchievementsUI();
  EXPECT_EQ(p().CountOf("ShowAchievementsUI"), 1);
}

TEST_F(GameServicesTest, FacadeSendsNothingWhileSignedOut) {
  AuthUtility::Activate();
  // The provider is active here but nobody has signed in, so it is the facade that holds these two
  // calls back.
  GameServicesSystem::Unlock(AchievementIds::achievement_gate_crusher);
  GameServicesSystem::Increment(AchievementIds::achievement_bot_slayer, 5);
  Step();
  EXPECT_EQ(p().CountOf("ReportProgress"), 0);
  EXPECT_EQ(p().CountOf("IncrementAchievement"), 0);
  SignIn();
  // Only one of the two ids is mapped. The mapped one must arrive as "CgkIbot", while Get hands
  // the unmapped one back unchanged, as the progress check under its own name shows.
  AchievementIds::Configure({{AchievementIds::achievement_bot_slayer, "CgkIbot"}});
  GameServicesSystem::Increment(AchievementIds::Get(AchievementIds::achievement_bot_slayer), 5);
  GameServicesSystem::Unlock(AchievementIds::Get(AchievementIds::achievement_gate_crusher));
  Step();
  EXPECT_EQ(p().AchievementSteps("CgkIbot"), 5);
  EXPECT_EQ(p().AchievementProgress(AchievementIds::achievement_gate_crusher), 100.0);
  // The mapping is set through a static call and not held by the fixture, so it is emptied here
  // rather than left for later tests.
  AchievementIds::Configure({});
}

TEST_F(GameServicesTest, LeaderboardsAndEvents) {
  SignIn();
  LeaderboardUtility::ShowLeaderboardUI("");
  LeaderboardUtility::ShowLeaderboardUI("lb1");
  EXPECT_EQ(p().CountOf("ShowAllLeaderboardsUI"), 1);
  EXPECT_EQ(p().CallsOf("ShowLeaderboardUI")[0].args["id"], "lb1");
  bool posted = false;
  // The score is larger than 32 bits can hold, so narrowing it anywhere on the way would change
  // the best score read back.
  LeaderboardUtility::PostScore("lb1", 1234567890123LL, [&](bool ok) { posted = ok; });
  EventUtility::IncrementEvent("kills", 3);
  EventUtility::IncrementEvent("kills", 2);
  std::optional<eng::GameEvent> ev;
  eng::ResponseStatus status = eng::ResponseStatus::InternalError;
  // Asked for in the same frame as both increments, yet the count must already include them: 3 + 2
  // = 5.
  EventUtility::FetchEvent("kills", [&](eng::ResponseStatus s, std::optional<eng::GameEvent> e) {
    status = s;
    ev = e;
  });
  Step();
  EXPECT_TRUE(posted);
  EXPECT_EQ(p().BestScore("lb1"), 1234567890123LL);
  EXPECT_EQ(status, eng::ResponseStatus::Success);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->CurrentCount, 5u);
  EXPECT_EQ(p().CallsOf("FetchEvent")[0].args["source"], static_cast<int>(eng::DataSource::ReadNetworkOnly));
  // Failure codes are scripted as plain integers and come back as the status enum. The status
  // still holds Success from the fetch above, so Timeout can only come from this request.
  p().SetAnswer("FetchAllEvents", StandIn::Answer::Fail(static_cast<int>(eng::ResponseStatus::Timeout)));
  EventUtility::FetchAllEvents([&](eng::ResponseStatus s, std::vector<eng::GameEvent>) { status = s; });
  Step();
  EXPECT_EQ(status, eng::ResponseStatus::Timeout);
}

TEST_F(GameServicesTest, SavedGamesRoundTripAndBadInput) {
  SignIn();
  // A missing or closed file answers BadInputError at once without asking the platform.
  std::optional<Status> st;
  // Starts non-empty to show that the callback really overwrites it with an empty text.
  std::string text = "x";
  SavedGameUtility::LoadGame(nullptr, [&](Status s, const std::string& t) {
    st = s;
    text = t;
  });
  EXPECT_EQ(st, Status::BadInputError);
  EXPECT_EQ(text, "");
  SavedGameUtility::Metadata closed{"slot", "", false, 0};
  // Forgets the previous BadInputError, which would otherwise satisfy the next check even if
  // SaveGame never answered.
  st.reset();
  SavedGameUtility::SaveGame(&closed, "data", "d", [&](Status s, std::optional<SavedGameUtility::Metadata> m) {
    st = s;
    EXPECT_FALSE(m);
  });
  EXPECT_EQ(st, Status::BadInputError);
  EXPECT_EQ(p().Calls().size(), 0u);

  std::optional<SavedGameUtility::Metadata> opened;
  SavedGameUtility::OpenSavedGame("slot", [&](Status s, std::optional<SavedGameUtility::Metadata> m) {
    EXPECT_EQ(s, Status::Success);
    // Keeps the metadata beyond the callback, because the later load, save and delete calls take a
    // pointer to it.
    opened = m;
  });
  Step();
  ASSERT_TRUE(opened && opened->IsOpen);
  EXPECT_EQ(p().CallsOf("OpenWithAutomaticConflictResolution")[0].args["strategy"],
            static_cast<int>(eng::ConflictResolutionStrategy::UseLongestPlaytime));
  // A successful read of no data gives an empty text with the status.
  SavedGameUtility::LoadGame(&*opened, [&](Status s, const std::string& t) {
    st = s;
    text = t;
  });
  Step();
  EXPECT_EQ(st, Status::Success);
  EXPECT_EQ(text, "");
  // The accented letter takes more than one byte in UTF-8, so the round trip also covers text
  // beyond ASCII. The null callback shows that a save needs no listener.
  SavedGameUtility::SaveGame(&*opened, "héllo", "first save", nullptr);
  Step();
  EXPECT_EQ(p().CallsOf("CommitUpdate")[0].args["description"], "first save");
  SavedGameUtility::LoadGame(&*opened, [&](Status s, const std::string& t) {
    st = s;
    text = t;
  });
  Step();
  EXPECT_EQ(text, "héllo");
  // A failing read passes its status with an empty text.
  p().SetAnswer("ReadBinaryData", StandIn::Answer::Fail(static_cast<int>(Status::TimeoutError)));
  // The text still holds "héllo" from the read before, so an empty result proves the failure
  // cleared it.
  SavedGameUtility::LoadGame(&*opened, [&](Status s, const std::string& t) {
    st = s;
    text = t;
  });
  Step();
  EXPECT_EQ(st, Status::TimeoutError);
  EXPECT_EQ(text, "");
  SavedGameUtility::DeleteGame(nullptr);
  SavedGameUtility::DeleteGame(&*opened);
  // Two deletes were requested but one is recorded: the null one never reaches the platform.
  EXPECT_EQ(p().CountOf("Delete"), 1);
  EXPECT_FALSE(p().SavedGameData("slot"));
  eng::SelectUIStatus sel = eng::SelectUIStatus::InternalError;
  SavedGameUtility::ShowSavedGamesUI("Saves", 3, [&](eng::SelectUIStatus s, std::optional<SavedGameUtility::Metadata>) { sel = s; });
  Step();
  EXPECT_EQ(sel, eng::SelectUIStatus::UserClosedUI);  // nothing left to choose
  EXPECT_EQ(p().CallsOf("ShowSelectSavedGameUI")[0].args["allowDelete"], true);
}

TEST_F(GameServicesTest, ServerSideAccessAndRecall) {
  SignIn();
  std::string code, session;
  p().SetAnswer("RequestServerSideAccess", StandIn::Answer::Succeed("code-xyz"));
  AuthUtility::GetServerSideAccess(true, [&](const std::string& c) { code = c; });
  // No answer is scripted for this request, so the test below asks only that the token is not
  // empty.
  AuthUtility::GetRecallAccessToken([&](const std::string& s) { session = s; });
  Step();
  EXPECT_EQ(code, "code-xyz");
  EXPECT_FALSE(session.empty());
  EXPECT_EQ(p().CallsOf("RequestServerSideAccess")[0].args["forceRefreshToken"], true);
}

}  // namespace
