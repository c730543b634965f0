#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "tests/gameplay/level/ChallengeMatchWorld.h"
#include "tools/devpanel/AccountTool.h"

namespace {

// The panel's end of match in a loaded challenge: it rides on the challenge's one end per
// load, so a press before the start ends the match once, a press during it ends it, and a
// press after the end grants and ends nothing.
class AccountToolMatchEndTest : public level_test::ChallengeMatchWorld {
 protected:
  void SetUp() override {
    ChallengeMatchWorld::SetUp();
    tool = eng::GameObject::Create("DevTools")->AddComponent<AccountTool>().Get();
  }
  AccountTool* tool = nullptr;
};

TEST_F(AccountToolMatchEndTest, EachChallengeEndsOnceWhenThePanelPresses) {
  enum class When { BeforeStart, During, AfterEnd };
  struct Case {
    ChallengeMode mode;
    When when;
    bool win;
    int tokens;  // added by the press
    std::vector<std::string> results;
  } cases[] = {
      {ChallengeMode::WaveDefense, When::BeforeStart, true, 100, {"win"}},
      {ChallengeMode::WaveDefense, When::During, false, 100, {"lose"}},
      {ChallengeMode::WaveDefense, When::AfterEnd, true, 0, {"lose"}},
      {ChallengeMode::TowerAttack, When::BeforeStart, false, 100, {"lose"}},
      {ChallengeMode::TowerAttack, When::During, true, 100, {"win"}},
      {ChallengeMode::TowerAttack, When::AfterEnd, true, 0, {"lose"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(eng::EnumToString(c.mode) + " " + std::to_string(static_cast<int>(c.when)));
    ASSERT_TRUE(LoadChallenge(c.mode));
    analytics().ClearEvents();
    if (c.when != When::BeforeStart) challenge->StartGame();
    if (c.when == When::AfterEnd) {
      level->EndChallenge(false);
      Settle(2);
    }
    const int before = DataManager::PlayerData->Currency->ChallengeToken;
    const int cashBefore = DataManager::PlayerData->Currency->Cash;
    tool->OpenPanel();
    if (c.win)
      tool->OnWinMatchClicked();
    else
      tool->OnLoseMatchClicked();
    Settle(2);
    EXPECT_FALSE(tool->panelOpen);
    EXPECT_FALSE(ChallengeGameplayManager::IsGameStarted);
    EXPECT_TRUE(challenge->MatchEnded());
    EXPECT_EQ(DataManager::PlayerData->Currency->ChallengeToken - before, c.tokens);
    EXPECT_EQ(Results(), c.results);
    EXPECT_EQ(DataManager::PlayerData->Currency->Cash, cashBefore) << "a challenge end pays no cash";
  }
}

}  // namespace
