/*
 * Exercises the developer panel in a headless world: handlers are called directly or buttons are
 * tapped by label on real frames, and the results are read from the player record, the time scale,
 * the settings or the disk. The tests and the tool work on one shared record, so a change made
 * through player shows up in the tool and the other way round. Many tables run their rows in order
 * on that one record, and later rows build on what earlier ones left. The account removal runs
 * against a local scripted backend once per kind of answer. The last fixture covers the object
 * that hosts the panel, its canvas tab and its F1 key.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "data/records/PlayerData.h"
#include "data/records/TutorialSaveData.h"
#include "data/service/DataManager.h"
#include "data/storage/LocalDatabaseManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/devgui/DevGui.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "framework/services/DateTimeHelper.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "support/FreshPlayer.h"
#include "support/HeadlessWorld.h"
#include "support/LoopbackServer.h"
#include "tools/devpanel/AccountTool.h"
#include "tools/devpanel/DevTools.h"

using eng::InputSimulator;

namespace {

// Gives each test a fresh world, a player with 500 cash and a closed panel.
class AccountToolTest : public testing_support::HeadlessWorld {
 protected:
  // The world comes first, since the record and the tool's object are set up inside it. Tests that
  // expect 1000 after one cash press rely on the 500 set here.
  void SetUp() override {
    HeadlessWorld::SetUp();
    PlayerData& p = testing_support::InstallFreshPlayer(1, 1, 2);
    p.Currency->Cash = 500;
    player = &p;
    tool = eng::GameObject::Create("DevTools")->AddComponent<AccountTool>().Get();
  }
  // The time scale, the challenge mode and the data manager are static and outlive a test. An open
  // panel leaves the scale at 0, which would freeze scaled time for whatever runs next in the
  // process. The data manager is shut down while the world still exists.
  void TearDown() override {
    eng::Time::SetTimeScale(1.f);
    ChallengeGameplayManager::CurrentChallengeMode = ChallengeMode::None;
    DataManager::Shutdown();
    HeadlessWorld::TearDown();
  }
  // Runs the action, then reads the consume time it left in the record; a text that was never
  // written comes back as empty.
  std::string ConsumeTimeAfter(std::function<void()> action) {
    action();
    return player->LastConsumeHeartTimeString.value_or("");
  }

  // Refers to the record that InstallFreshPlayer returned and does not own it, so it must not be
  // used once the data manager has let go of that record.
  PlayerData* player = nullptr;
  AccountTool* tool = nullptr;
};

// Runs at 1 and at 0.5, so a close that merely wrote 1 back would fail the second pass. The second
// open happens while the scale is already 0; if it saved the scale again it would store 0, and
// closing would leave the game paused.
TEST_F(AccountToolTest, OpeningPausesOnceAndClosingRestoresTheScaleItFound) {
  for (float scale : {1.f, 0.5f}) {
    eng::Time::SetTimeScale(scale);
    tool->OpenPanel();
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    tool->OpenPanel();  // a second open keeps the first saved scale
    EXPECT_EQ(tool->savedTimeScale, scale);
    // The blocker: an overlay canvas above every layer, with a nearly clear full-screen image.
    eng::GameObject* blocker = tool->uiBlocker.Get();
    // The lookups below are asserted rather than expected because the following lines dereference
    // their results.
    ASSERT_TRUE(blocker);
    EXPECT_EQ(blocker->name(), "AccountTool_UIBlocker");
    EXPECT_EQ(blocker->transform()->parent(), tool->transform());
    auto* canvas = blocker->GetComponent<eng::Canvas>();
    ASSERT_TRUE(canvas);
    // One above the 9998 that DevToolsObjectTest expects of the tab's canvas, so the blocker also
    // lies over the tab while the panel is open.
    EXPECT_EQ(canvas->sortingOrder(), 9999);
    EXPECT_EQ(blocker->GetComponent<eng::CanvasScaler>()->referenceResolution, eng::Vector2(1920.f, 1080.f));
    eng::Transform* image = blocker->transform()->Find("BlockerImage");
    ASSERT_TRUE(image);
    auto* img = image->gameObject()->GetComponent<eng::Image>();
    ASSERT_TRUE(img);
    EXPECT_TRUE(img->raycastTarget());
    EXPECT_FLOAT_EQ(img->color().a, 0.01f);
    tool->ClosePanel();
    EXPECT_EQ(eng::Time::timeScale(), scale);
    EXPECT_FALSE(tool->panelOpen);
    // The blocker is looked up only after a frame has run, so its removal does not have to be
    // complete when ClosePanel returns.
    Step(1);
    EXPECT_FALSE(tool->transform()->Find("AccountTool_UIBlocker")) << "the blocker goes with the panel";
  }
}

// The expected sizes are the screen less 40 pixels on each side, capped at 1000 by 1200, with the
// rest split evenly. For 900x700 that is 900 - 80 = 820 and 700 - 80 = 620 at (40, 40). For
// 2400x1600 both caps apply, giving x = (2400 - 1000) / 2 = 700 and y = (1600 - 1200) / 2 = 200.
// The tall 1080x1920 screen hits 1000 in width exactly and the cap in height, so y = (1920 - 1200)
// / 2 = 360.
TEST_F(AccountToolTest, TheWindowKeepsFortyPixelsClearAndCentres) {
  struct Case {
    float w, h, x, y, width, height;
  } cases[] = {
      {900, 700, 40, 40, 820, 620},
      {2400, 1600, 700, 200, 1000, 1200},
      {1080, 1920, 40, 360, 1000, 1200},
  };
  for (const Case& c : cases) {
    const AccountTool::WindowRect r = AccountTool::WindowRectFor(c.w, c.h);
    EXPECT_EQ(r.x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.width, c.width) << c.w << "x" << c.h;
    EXPECT_EQ(r.height, c.height) << c.w << "x" << c.h;
  }
}

// Separates the handlers that add from those that set. Cash goes 500, 1000 after the first press,
// unchanged by "12ab", then 800 after "-200"; the pet egg count goes from 4 to 10, not to 14. The
// rows share the record, so moving a cash or summon level row changes what it should expect.
TEST_F(AccountToolTest, AmountTextsStartAtTheRecordAndEveryHandlerReadsWholeIntegersOnly) {
  player->PetData->SummonLevel = 3;
  player->Currency->PetEgg = 4;
  tool->OpenPanel();
  EXPECT_EQ(tool->cashText, "500");
  EXPECT_EQ(tool->summonLevelText, "3");
  tool->OnAddCashClicked();
  EXPECT_EQ(player->Currency->Cash, 1000) << "the shown amount is added once more";

  // Pointers to members let one loop fill any text box and press any button: text is the box to
  // fill, handler the button's method, and read fetches the value to compare after the press.
  struct Case {
    const char* what;
    std::string AccountTool::*text;
    const char* value;
    void (AccountTool::*handler)();
    std::function<std::int32_t()> read;
    std::int32_t expected;
  } cases[] = {
      {"letters leave cash", &AccountTool::cashText, "12ab", &AccountTool::OnAddCashClicked,
       [this] { return player->Currency->Cash; }, 1000},
      {"empty leaves gems", &AccountTool::gemText, "", &AccountTool::OnAddGemClicked,
       [this] { return player->Currency->Gem; }, 0},
      {"beyond 32 bits does nothing", &AccountTool::trophyText, "4294967296", &AccountTool::OnAddTrophyClicked,
       [this] { return player->Currency->Trophy; }, 0},
      {"negative amounts spend", &AccountTool::cashText, "-200", &AccountTool::OnAddCashClicked,
       [this] { return player->Currency->Cash; }, 800},
      {"tokens", &AccountTool::challengeTokenText, "100", &AccountTool::OnAddChallengeTokenClicked,
       [this] { return player->Currency->ChallengeToken; }, 100},
      {"pet egg becomes the value", &AccountTool::petEggText, "10", &AccountTool::OnChangePetEggClicked,
       [this] { return player->Currency->PetEgg; }, 10},
      {"pet feed is set", &AccountTool::petFeedText, "77", &AccountTool::OnChangePetFeedClicked,
       [this] { return player->Currency->PetFeed; }, 77},
      {"summon level is set", &AccountTool::summonLevelText, "5", &AccountTool::OnChangeSummonLevelClicked,
       [this] { return player->PetData->SummonLevel; }, 5},
      {"summon level 2.5 is refused", &AccountTool::summonLevelText, "2.5", &AccountTool::OnChangeSummonLevelClicked,
       [this] { return player->PetData->SummonLevel; }, 5},
      {"pet fragments of pet 1", &AccountTool::petFragmentText, "12", &AccountTool::OnChangePetFragmentClicked,
       [this] { return player->PetData->PetFragmentList->at(1); }, 12},
  };
  for (const Case& c : cases) {
    // The handler call on the next line needs its parentheses, because a call binds tighter than
    // the member pointer operator.
    tool->*c.text = c.value;
    (tool->*c.handler)();
    EXPECT_EQ(c.read(), c.expected) << c.what;
  }
}

// Each row presses once and then checks the record. The rows with unreadable text come right after
// a row that stored a good value, so they show that the value stays: 4 for the hero ads, 7 for the
// jar.
TEST_F(AccountToolTest, RecordHandlersWriteTheirMemberAndTheSettings) {
  // Two tutorial entries are present so that the clear handler can be seen to remove the hero-shop
  // one and leave the other.
  player->TutorialDataList->insert_or_assign(DataManager::ShopHeroTutorialKey, std::make_shared<TutorialSaveData>());
  player->TutorialDataList->insert_or_assign("TutorialGamePlay", std::make_shared<TutorialSaveData>());
  // Starts at 2, so the edit to 7 below is a real change of the count.
  player->EnergyJarCount = 2;
  struct Case {
    const char* what;
    std::function<void()> press;
    std::function<bool()> holds;
  } cases[] = {
      {"hero ads count of hero 2",
       [this] {
         tool->heroAdsCountText = "4";
         tool->OnUpdateHeroAdsClicked();
       },
       [this] { return player->HeroAdsWatchedCount->at(2) == 4; }},
      {"hero ads with a bad count does nothing",
       [this] {
         tool->heroAdsCountText = "four";
         tool->OnUpdateHeroAdsClicked();
       },
       [this] { return player->HeroAdsWatchedCount->at(2) == 4; }},
      {"the hero-shop tutorial forgotten, the others kept", [this] { tool->OnClearTutorialDataClicked(); },
       [this] {
         return !player->TutorialDataList->count(DataManager::ShopHeroTutorialKey) &&
                player->TutorialDataList->count("TutorialGamePlay");
       }},
      {"the jar takes a different count",
       [this] {
         tool->energyJarText = "7";
         tool->OnEnergyJarEdited();
       },
       [this] { return player->EnergyJarCount == 7; }},
      {"the jar ignores a non-number",
       [this] {
         tool->energyJarText = "7x";
         tool->OnEnergyJarEdited();
       },
       [this] { return player->EnergyJarCount == 7; }},
      {"the battle pass ends 10 s ago, kept as a date", [this] { tool->OnBattlePassEndNow(); },
       [this] {
         // value_or turns a date that was never written into an empty text, which cannot equal the
         // expected date.
         return player->BattlePassData->EndEventTimeString.value_or("") ==
                DateTimeHelper::ToDefaultDateString(UtcDateTime(eng::UtcNow()) - std::chrono::seconds(10));
       }},
      {"premium energy ends in 10 s", [this] { tool->OnPremiumEnergyShift(10); },
       [this] {
         // The stored text is parsed back into a time, and the tick difference is multiplied by
         // 100 because a tick is 100 nanoseconds. The clock is read after the press, so no more
         // than 10 s can remain; the lower bound of 8 s leaves room for time passed and for
         // whatever the text form drops.
         const UtcDateTime end = DateTimeHelper::ToDefaultDateTime(player->PremiumEnergyActiveData->EndTimeString.value_or(""));
         const auto ahead = std::chrono::nanoseconds((end.Ticks() - UtcDateTime(eng::UtcNow()).Ticks()) * 100);
         return ahead > std::chrono::seconds(8) && ahead <= std::chrono::seconds(10);
       }},
      {"the native toggle writes the flag", [this] { tool->SetIsNative(true); }, [this] { return player->IsNative; }},
      {"the remove-ads toggle writes the flag", [this] { tool->SetRemoveAds(true); },
       [this] { return player->RemoveImperativeAds; }},
  };
  for (const Case& c : cases) {
    c.press();
    EXPECT_TRUE(c.holds()) << c.what;
  }
}

// The open panel holds the time scale at 0, so a message timed by scaled time would never go away.
TEST_F(AccountToolTest, TheCopyMessageLastsTwoSecondsOfRealTimeWhileTheGameIsPaused) {
  tool->OpenPanel();
  ASSERT_EQ(eng::Time::timeScale(), 0.f);
  tool->OnCopyDeviceIdClicked();
  EXPECT_TRUE(tool->CopyMessageShowing());
  Step(60);  // one second
  EXPECT_TRUE(tool->CopyMessageShowing());
  // 60 + 65 = 125 frames at 60 per second is about 2.08 s, just past the two seconds.
  Step(65);
  EXPECT_FALSE(tool->CopyMessageShowing());
}

// Text that is not a number becomes 0 here, whereas the edit form keeps the old value in that
// case. The display timeline is written together with the timeline, and the panel stays open,
// unlike after the end of a match.
TEST_F(AccountToolTest, TheLevelLoaderCountsBadTextAsZeroAndStaysOpen) {
  tool->OpenPanel();
  tool->timelineText = "2";
  tool->eraText = "x";
  tool->contentText = "3";
  tool->OnLoadLevelClicked();
  EXPECT_EQ(player->LevelSaveData->TimeLineId, 2);
  EXPECT_EQ(player->LevelSaveData->TimeLineIdDisplay, 2);
  EXPECT_EQ(player->LevelSaveData->EraId, 0);
  EXPECT_EQ(player->LevelSaveData->ContentId, 3);
  EXPECT_TRUE(tool->panelOpen);
}

// The next heart is counted from the last consume time, so the handler moves that time into the
// past until only 30 s of the recharge are left.
TEST_F(AccountToolTest, FastEnergyRecoveryLeavesThirtySecondsToTheNextHeart) {
  // Taken once, before any press, so the measured distance can come out slightly short of the
  // exact number; the tolerance of one second below covers that.
  const UtcDateTime now(eng::UtcNow());
  struct Case {
    std::int32_t recharge;
    std::int64_t backSeconds;  // from now to the written consume time
  } cases[] = {{0, 270}, {5, 270}, {1, 30}};
  for (const Case& c : cases) {
    player->EnergyRecharge = c.recharge;
    const std::string text = ConsumeTimeAfter([this] { tool->OnFastRecoverEnergyClicked(); });
    const UtcDateTime written = DateTimeHelper::ToDefaultDateTime(text);
    // The recharge is in minutes: 5 gives 5 * 60 - 30 = 270 s back and 1 gives 30 s back. A
    // recharge of 0 is expected to behave like 5 minutes, as 0 * 60 - 30 would put the consume
    // time in the future.
    const std::int64_t expected = c.recharge >= 1 ? c.recharge * 60 - 30 : 270;
    const auto back = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::nanoseconds((now.Ticks() - written.Ticks()) * 100));
    EXPECT_NEAR(static_cast<double>(back.count()), static_cast<double>(expected), 1.0) << "recharge " << c.recharge;
    (void)c.backSeconds;
  }
}

// Outside a challenge the loss adds 100 cash to the starting 500 within the call itself, with no
// frame run in between.
TEST_F(AccountToolTest, TheLossInTheCampaignPaysCashAtOnceAndAChallengeTouchesNoCash) {
  tool->OpenPanel();
  tool->OnLoseMatchClicked();
  EXPECT_EQ(player->Currency->Cash, 600);
  EXPECT_FALSE(tool->panelOpen) << "the end of a match closes the panel";

  ChallengeGameplayManager::CurrentChallengeMode = ChallengeMode::WaveDefense;
  // Each end closes the panel, so it is opened again for the next one. No challenge is loaded
  // here, only the mode is set, so nothing limits the ends to one and the win and the loss each
  // pay 100 tokens.
  for (auto end : {&AccountTool::OnWinMatchClicked, &AccountTool::OnLoseMatchClicked}) {
    tool->OpenPanel();
    (tool->*end)();
  }
  EXPECT_EQ(player->Currency->Cash, 600);
  EXPECT_EQ(player->Currency->ChallengeToken, 200) << "100 tokens per end without a challenge driver";
}

// Covers the way from a drawn button to its handler, which the direct calls in the other tests
// skip. Frames run before a tap so that the button has been drawn, and after it so that the input
// is handled, all while the game is paused.
TEST_F(AccountToolTest, PanelButtonsPressedByLabelOnRealFrames) {
  tool->OpenPanel();
  Step(3);
  InputSimulator::Tap("DevGui/Account Tool/➕ Thêm Cash");
  Step(3);
  EXPECT_EQ(player->Currency->Cash, 1000);
  InputSimulator::Tap("DevGui/Account Tool/✖");
  Step(3);
  EXPECT_FALSE(tool->panelOpen);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

// Saving the form must cope with records that are null and must not disturb values nobody edited:
// cash 321 and milestone 2 go into the form as text and come back the same.
TEST_F(AccountToolTest, TheEditorLoadsWhatIsThereAndSaveCreatesWhatIsMissing) {
  player->Currency->Cash = 321;
  player->LevelSaveData->Milestone = 2.f;
  // These three records are missing when the form loads, so it has to fill their fields with
  // defaults of its own, and the save has to create the records before writing to them.
  player->BattlePassData.reset();
  player->PetData.reset();
  player->WheelData.reset();
  tool->OpenEditPanel();
  EXPECT_TRUE(tool->editMode);
  tool->OpenPanel();
  Step(3);
  // The form is drawn; its save button writes it back.
  const auto* save = eng::DevGui::Current()->Find("✏️ Sửa Tất Cả Thông Tin PlayerData/💾 Lưu Tất Cả Thay Đổi");
  EXPECT_TRUE(save);
  // Called directly; the frames above only establish that the form draws with its save button.
  tool->SaveEditPanelData();
  ASSERT_TRUE(player->BattlePassData);
  EXPECT_EQ(player->BattlePassData->Level, 0);
  // The "?" would show up if the text were still null, so this tells an empty text written by the
  // form from one that was never set.
  EXPECT_EQ(player->BattlePassData->EndEventTimeString.value_or("?"), "");
  ASSERT_TRUE(player->PetData);
  EXPECT_EQ(player->PetData->ShopPetRewardMultiplier, 1.f) << "a missing pet record starts at the form's 1";
  ASSERT_TRUE(player->WheelData);
  EXPECT_EQ(player->Currency->Cash, 321);
  EXPECT_EQ(player->LevelSaveData->Milestone, 2.f);
}

// Fills the form without drawing it and edits its texts by label. Whole numbers, decimals and
// plain text are each parsed by kind, and a field that does not parse leaves its member alone
// without stopping the others from being saved.
TEST_F(AccountToolTest, TheEditorParsesEachKindAndKeepsWhatDoesNotParse) {
  player->Currency->Cash = 500;
  player->Currency->PetEgg = 3;
  player->NickName.reset();
  tool->LoadEditPanelData();
  EXPECT_EQ(*tool->EditFieldText("NickName:"), "") << "a null text shows empty";
  EXPECT_EQ(*tool->EditFieldText("Pet Egg:"), "3");
  struct Case {
    const char* label;
    const char* text;
  } edits[] = {
      {"Cash:", "12ab"}, {"Gem:", "70"}, {"Milestone:", "12.5"}, {"NickName:", "Lâm"},
      {"Time Play In Game:", "x"}, {"Shop Reward Mult:", "1.25"},
  };
  for (const Case& e : edits) {
    // The returned pointer leads to the form's own text, so writing through it does what typing
    // into the field would do.
    std::string* text = tool->EditFieldText(e.label);
    ASSERT_TRUE(text) << e.label;
    *text = e.text;
  }
  // Set after the form was loaded, while the field holds "x". The 9 must survive, so a failed
  // parse keeps the record's value at the time of saving and not the one the form loaded.
  player->TimePlayInGame = 9.f;
  tool->petFeedText = "42";  // the main window's pet feed travels with the form
  tool->SaveEditPanelData();
  EXPECT_EQ(player->Currency->Cash, 500) << "letters keep the cash";
  EXPECT_EQ(player->Currency->Gem, 70);
  EXPECT_FLOAT_EQ(player->LevelSaveData->Milestone, 12.5f);
  EXPECT_EQ(player->NickName.value_or(""), "Lâm");
  EXPECT_FLOAT_EQ(player->TimePlayInGame, 9.f);
  EXPECT_FLOAT_EQ(player->PetData->ShopPetRewardMultiplier, 1.25f);
  EXPECT_EQ(player->Currency->PetFeed, 42);
}

// 1000 is the smallest amount that gets a separator, and 1234567 needs two. Both lines are static
// and read the data manager's current record, which is why they can be called without the tool.
TEST_F(AccountToolTest, StatusLinesGroupThousandsAndShowTheEnergy) {
  player->Currency->Cash = 1234567;
  player->Currency->Gem = 1000;
  player->Currency->ChallengeToken = 2500;
  player->CurrentEnergy = 3;
  player->MaxEnergy = 5;
  EXPECT_EQ(AccountTool::CurrencyLine(),
            "💰 Cash: 1,234,567 | 💎 Gem: 1,000 | 🏆 Trophy: 0 | 🔑 BPKey: 0 | ❤️ Energy: 3/5");
  EXPECT_EQ(AccountTool::TokenAndTicketLine(),
            "💰 Cash: 1,234,567 | 💎 Gem: 1,000 | 🏆 Trophy: 0 | 🔑 BPKey: 0 | 🌕 Token: 2,500 | ❤️ Energy: 3/5");
  // With no record the line is empty instead of failing. The player pointer must not be used after
  // this.
  DataManager::PlayerData.reset();
  EXPECT_EQ(AccountTool::CurrencyLine(), "");
}

// A refused save still completes, with false as its result, so a caller waiting for it is not left
// hanging. It neither counts as pending nor creates the file.
TEST_F(AccountToolTest, TheSaveStopRefusesEverySaveAfterIt) {
  DataManager::StopSaving();
  auto save = DataManager::SavePlayerData();
  Step(3);
  ASSERT_TRUE(save.IsCompleted());
  EXPECT_FALSE(save.GetResult());
  EXPECT_EQ(DataManager::PendingSaves(), 0);
  EXPECT_FALSE(std::filesystem::exists(eng::Application::persistentDataPath() / "PlayerData.dat"));
}


// The backend answering success, failure or nothing at all: each time the account is wiped,
// the settings emptied and the game quit, and nothing reaches the disk or the backend after
// the removal, though a save and a backend post were under way when it was pressed.
struct RemoveCase {
  // Also serves as the test name's suffix.
  const char* what;
  testing_support::ScriptedReply reply;
  int timeoutMs;
};
// The two answered cases allow 2000 ms. The timeout case shortens the limit to 300 ms, so the
// removal gives up on the reply soon and the quit still comes well within the test's own limit.
const RemoveCase kRemoveCases[] = {
    {"success", {200, "{}"}, 2000},
    {"failure", {500, "{}"}, 2000},
    {"timeout", {200, "{}", "application/json", true}, 300},
};

// Inherits the fixture, so each backend answer starts with a new world, record and panel.
class AccountToolRemoveTest : public AccountToolTest, public ::testing::WithParamInterface<RemoveCase> {};

// Starts a save, presses remove while it is under way, and tries to save again both right after
// the press and after the quit request. The disk must hold no save file at either check, and the
// backend must see no save once it has seen the removal.
TEST_P(AccountToolRemoveTest, RemovingTheAccountLeavesNothingBehind) {
  {
    const RemoveCase& c = GetParam();
    testing_support::LoopbackServer server;
    // The save endpoint answers with success in each case, so only the removal's reply varies.
    server.SetReply("/api/player/save", testing_support::ScriptedReply{200, "{}"});
    server.SetReply("/api/player/remove", c.reply);
    nlohmann::json backend{{"baseAddress", server.baseUrl()}, {"requestKey", "0123456789abcdef0123456789abcdef0123"},
                           {"removalKey", "fedcba9876543210fedcba9876543210"}, {"timeoutMs", c.timeoutMs}};
    // Written before the first save, so that both the save's post and the removal go to the local
    // server.
    std::ofstream(profile() / "backend.json") << backend.dump();
    // One key belongs to the data manager and the other is arbitrary; both must go, which shows
    // that the whole store is emptied and not just the known keys.
    eng::PlayerPrefs::SetInt(DataManager::InitDataLocalKey, 1);
    eng::PlayerPrefs::SetInt("SomeSetting", 3);
    eng::PlayerPrefs::Save();
    auto inFlight = DataManager::SavePlayerData();  // a save (and its post) under way
    tool->OnRemoveAccountClicked();
    // Checked before any frame runs, so the stop has to be set inside the press itself. If it came
    // only with the backend's answer, the save on the next line could write the account again.
    EXPECT_TRUE(DataManager::SavingStopped());
    DataManager::SavePlayerData().Forget();  // what the wipe or the quit would trigger
    // The limit is in real time, and each turn sleeps as well as stepping a frame, because the
    // server and the request timeout do not advance with simulated frames.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!world_->quitRequested() && std::chrono::steady_clock::now() < until) {
      Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(world_->quitRequested()) << "the game quits";
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("SomeSetting"));
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(DataManager::InitDataLocalKey));
    EXPECT_FALSE(std::filesystem::exists(LocalDatabaseManager::savePath())) << "the wipe is final";
    // A save the quit triggers (the game saves on its way out) writes nothing either.
    DataManager::SavePlayerData().Forget();
    // Thirty more frames with short sleeps give a late write or post time to appear before the
    // final checks.
    for (int i = 0; i < 30; ++i) {
      Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(std::filesystem::exists(LocalDatabaseManager::savePath()));
    const auto seen = server.requests();
    ASSERT_FALSE(seen.empty());
    // The size of the list means not found. The loop does not stop at the first match, so removeAt
    // ends on the last removal request.
    std::size_t removeAt = seen.size();
    for (std::size_t i = 0; i < seen.size(); ++i)
      if (seen[i].path == "/api/player/remove") removeAt = i;
    ASSERT_LT(removeAt, seen.size()) << "the removal reached the backend";
    // Save posts ahead of the removal are allowed, since the save under way at the press may
    // already have been sent; only those after it would restore the account.
    for (std::size_t i = removeAt + 1; i < seen.size(); ++i)
      EXPECT_NE(seen[i].path, "/api/player/save") << "a post after the removal brings the account back";
    server.Release();
  }
}

// The generator returns what as the suffix. The test framework accepts only letters, digits and
// underscores there and needs each name to be unique, so new rows must follow that.
INSTANTIATE_TEST_SUITE_P(BackendAnswers, AccountToolRemoveTest, ::testing::ValuesIn(kRemoveCases),
                         [](const ::testing::TestParamInfo<RemoveCase>& info) { return std::string(info.param.what); });

}  // namespace

namespace {

// What the main scene's load adds: the panel's object, its canvas tab and the F1 toggle.
class DevToolsObjectTest : public testing_support::HeadlessWorld {
 protected:
  // The test below ends with the panel open and the time scale at 0, so the scale has to be put
  // back here.
  void TearDown() override {
    eng::Time::SetTimeScale(1.f);
    DataManager::Shutdown();
    HeadlessWorld::TearDown();
  }
};

// Opens the panel through its tab, closes it with F1 and opens it again with F1. The closing press
// arrives while the time scale is 0, so the key must be handled even when the game is paused.
TEST_F(DevToolsObjectTest, TheTabOpensThePanelAndF1TogglesIt) {
  testing_support::InstallFreshPlayer(1, 1, 1);
  AccountTool* tool = DevTools::Ensure();
  ASSERT_TRUE(tool);
  // A second call returns the existing tool, so a scene that loads again does not add another
  // panel.
  EXPECT_EQ(DevTools::Ensure(), tool) << "one panel per session";
  eng::GameObject* canvasGo = eng::GameObject::Find("DevToolsCanvas");
  ASSERT_TRUE(canvasGo);
  ASSERT_TRUE(canvasGo->GetComponent<eng::Canvas>());
  EXPECT_EQ(canvasGo->GetComponent<eng::Canvas>()->sortingOrder(), 9998);
  Step(3);
  InputSimulator::Tap("DevToolsCanvas/OpenPanel");
  Step(3);
  EXPECT_TRUE(tool->panelOpen);
  InputSimulator::PressKey(eng::KeyCode::F1);
  Step(2);
  EXPECT_FALSE(tool->panelOpen);
  InputSimulator::PressKey(eng::KeyCode::F1);
  Step(2);
  EXPECT_TRUE(tool->panelOpen);
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
}

}  // namespace
