// The end of a challenge match, from the shipped template on the layer stack: what a win
// spends, grants and raises, what each panel lists, and the way back to the challenge screen.
#include <gtest/gtest.h>

#include <optional>

#include "data/config/ChallengeConfigSO.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "gameplay/level/WaveDefenseChallengeManager.h"
#include "ui/screens/challenge/UIEndChallengeLosePanel.h"
#include "ui/screens/challenge/UIEndChallengeMatchLayer.h"
#include "ui/screens/challenge/UIEndChallengeVictoryPanel.h"
#include "ui/screens/currency/TicketSystem.h"
#include "ui/screens/menu/BottomBarTabType.h"
#include "ui/screens/endgame/EndOfLevelFixture.h"

namespace endgame_test {
namespace {

// Builds a reward list from type and quantity pairs, leaving the other fields of each item at
// their defaults. The order given is kept, and it matters where the result is listed, since the
// tests compare panel entries in order.
std::vector<RewardItem> Rewards(std::initializer_list<std::pair<RewardType, int>> list) {
  std::vector<RewardItem> out;
  for (auto [t, q] : list) {
    RewardItem r;
    r.RewardType = t;
    r.Quantity = q;
    out.push_back(r);
  }
  return out;
}

// Tower attack: two levels paying tokens and cash, a loop paying 10 tokens plus 2 an
// over-level. Wave defence: one stage of two levels paying gems. A player past both unlocks.
class EndChallengeMatchLayerTest : public EndOfLevelFixture {
 protected:
  void SetUp() override {
    EndOfLevelFixture::SetUp();
    // The layer type needs an address in the reference list before OpenEnd can ask the manager to
    // show it.
    reference->layerReferenceList.push_back(
        {L::EndChallengeMatchLayer, AssetAddress{"ui/layers/EndChallengeMatchLayer"}});
    record().LevelSaveData->TimeLineId = record().LevelSaveData->TimeLineIdDisplay = 2;
    record().LevelSaveData->EraId = 1;

    auto tower = std::make_shared<TowerAttackConfigSO>();
    tower->challengeMode = ChallengeMode::TowerAttack;
    tower->TowerAttackLevelDatas.resize(2);
    tower->TowerAttackLevelDatas[0] = {1, nullptr, Rewards({{RewardType::ChallengeToken, 5}, {RewardType::Cash, 100}})};
    tower->TowerAttackLevelDatas[1] = {2, nullptr, Rewards({{RewardType::ChallengeToken, 7}})};
    tower->TowerAttackLoopConfig = std::make_shared<TowerAttackLoopConfigSO>();
    tower->TowerAttackLoopConfig->BaseLevel = TowerAttackLevelDataSO{1, nullptr, Rewards({{RewardType::ChallengeToken, 10}})};
    // Added once for each over-level on top of BaseLevel. With LevelOver at 3 the loop pays 10 + 3
    // * 2 = 16 tokens, and the panel shows them as one entry, not as two.
    tower->TowerAttackLoopConfig->AdditionalRewards = Rewards({{RewardType::ChallengeToken, 2}});
    auto wave = std::make_shared<WaveDefenseConfigSO>();
    wave->challengeMode = ChallengeMode::WaveDefense;
    auto stage = std::make_shared<WaveStageDataSO>();
    stage->StageIndex = 1;
    // The second level pays nothing. It gives a win on level 1 somewhere to go, so that Level
    // moves from 1 to 2 inside the same stage.
    stage->WaveLevelDatas = {{1, nullptr, Rewards({{RewardType::Gem, 3}})}, {2, nullptr, {}}};
    wave->Campaigns = {stage};
    auto config = std::make_shared<ChallengeConfigSO>();
    config->Challenges = {tower, wave};
    ConfigHolder::Instance()->ChallengeConfigSO = config;

    auto& ta = *record().TowerAttackData;
    ta.LevelLoop = ta.LevelDisplay = 1;
    ta.LevelOver = 0;
    auto& wd = *record().WaveDefenseData;
    wd.Stage = wd.Level = wd.LevelDisplay = 1;
    // With two of each key, one spent reads 1 and an untouched kind reads 2. A tower attack win
    // takes a green key, a wave defence win a gold one, and a loss takes neither.
    for (TicketType key : {TicketType::GoldKey, TicketType::GreenKey}) tickets().GetSaveData(key)->CurrentQuantity = 2;

    eng::GameObject* go = eng::GameObject::Create("Challenges");
    challenge_ = go->AddComponent<ChallengeGameplayManager>();
    waveManager_ = go->AddComponent<WaveDefenseChallengeManager>();
    // Both managers sit on one object and are linked by hand here, because no scene does it for
    // them.
    challenge_->waveDefenseChallengeManager = eng::Ref<WaveDefenseChallengeManager>(waveManager_);
    evenLevels_ = 0;
    evenHandle_ = GameEventBus::OnArenaEvenLevelReached.Add(kUnowned, [this] { ++evenLevels_; });
  }
  void TearDown() override {
    // The handler captures this fixture and the bus is static, so a handler left behind would run
    // on a destroyed object in a later test.
    GameEventBus::OnArenaEvenLevelReached.Remove(evenHandle_);
    // The mode is static too, and would otherwise carry over into the next test.
    ChallengeGameplayManager::CurrentChallengeMode = ChallengeMode::None;
    EndOfLevelFixture::TearDown();
  }

  static TicketSystem& tickets() { return *TicketSystem::Instance(); }
  int Keys(TicketType key) { return tickets().GetSaveData(key)->CurrentQuantity; }
  // Adds to what the match has gathered so far, held by the wave manager. The wallet is not
  // touched, so a test can tell collected rewards from granted ones.
  void Collect(std::vector<RewardItem> rewards) {
    for (auto& r : rewards) waveManager_->gamePlayVariable->AddReward(r);
  }

  // Sets the static mode first, then asks for the layer and runs up to ten frames until the shown
  // callback arrives. A show that never comes fails the expectation but still returns, possibly
  // with null, so callers assert on the pointer before using it.
  UIEndChallengeMatchLayer* OpenEnd(ChallengeMode mode, bool win) {
    ChallengeGameplayManager::CurrentChallengeMode = mode;
    bool shown = false;
    manager->ShowEndChallengeMatchLayer(UIEndGameData{win, 0.f}, [&shown](LayerGroup&) { shown = true; });
    for (int i = 0; i < 10 && !shown; ++i) Frames(1);
    EXPECT_TRUE(shown);
    return dynamic_cast<UIEndChallengeMatchLayer*>(Layer(L::EndChallengeMatchLayer));
  }
  // The entries of the panel shown, as "type quantity".
  static std::vector<std::string> Listed(const UIEndChallengePanelBase& panel) {
    std::vector<std::string> out;
    for (UIRewardItem* e : panel.ShownEntries())
      out.push_back(std::string(eng::EnumName(e->ThisItemType)) + " " + std::to_string(e->Quantity));
    return out;
  }
  // One overload for each panel type. A missing panel counts as not shown, and so does one that is
  // only partly faded in, because alpha must be exactly 1.
  bool PanelShown(const eng::Ref<UIEndChallengeVictoryPanel>& p) const { return p && p->canvasGroup->alpha() == 1.f; }
  bool PanelShown(const eng::Ref<UIEndChallengeLosePanel>& p) const { return p && p->canvasGroup->alpha() == 1.f; }

  ChallengeGameplayManager* challenge_ = nullptr;
  WaveDefenseChallengeManager* waveManager_ = nullptr;
  int evenLevels_ = 0;

 private:
  std::uint64_t evenHandle_ = 0;
};

TEST_F(EndChallengeMatchLayerTest, AnEndSettlesTheMatchByModeAndResult) {
  // One row of the table: the first fields set up the match, and those after the collected rewards
  // are what the record, wallet and panel must hold once the layer is open.
  struct Case {
    const char* name;
    ChallengeMode mode;
    bool win;
    int levelOver;
    std::vector<RewardItem> collected;
    // After.
    int greenKeys, goldKeys, tokens, cash, gems;
    int towerLoop, towerDisplay, waveLevel;
    // Only the tower attack wins raise the event, as their display level goes from 1 to 2. The
    // wave defence win also reaches level 2 but raises nothing.
    int evenEvents;
    std::vector<std::string> listed;
  };
  // Rows are filled by position, so a new field must keep its place in each of them. In the first
  // row, 1, 2 are the green and gold keys, 5, 100, 0 the tokens, cash and gems, 2, 2, 1 the
  // levels, and the last 1 the event count.
  const std::vector<Case> cases = {
      {"tower attack won", ChallengeMode::TowerAttack, true, 0, {}, 1, 2, 5, 100, 0, 2, 2, 1, 1,
       {"ChallengeToken 5", "Cash 100"}},
      {"tower attack won past the table pays the loop's over-level", ChallengeMode::TowerAttack, true, 3, {}, 1, 2, 16,
       0, 0, 2, 2, 1, 1, {"ChallengeToken 16"}},
      {"tower attack lost", ChallengeMode::TowerAttack, false, 0, {}, 2, 2, 0, 0, 0, 1, 1, 1, 0, {}},
      {"wave defence won lists the level's and the collected rewards", ChallengeMode::WaveDefense, true, 0,
       Rewards({{RewardType::Cash, 40}}), 2, 1, 0, 0, 3, 1, 1, 2, 0, {"Gem 3", "Cash 40"}},
      {"wave defence lost lists what it collected and grants nothing", ChallengeMode::WaveDefense, false, 0,
       Rewards({{RewardType::Cash, 40}, {RewardType::ChallengeToken, 2}}), 2, 2, 0, 0, 0, 1, 1, 1, 0,
       {"Cash 40", "ChallengeToken 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case from the same record: two of each key, level 1 of both, nothing in the wallet.
    wallet().Cash = wallet().Gem = wallet().ChallengeToken = 0;
    for (TicketType key : {TicketType::GoldKey, TicketType::GreenKey}) tickets().GetSaveData(key)->CurrentQuantity = 2;
    auto& ta = *record().TowerAttackData;
    ta.LevelLoop = ta.LevelDisplay = 1;
    // A value above zero makes the win pay from the loop, even though LevelLoop still points at
    // level 1 of the table.
    ta.LevelOver = c.levelOver;
    auto& wd = *record().WaveDefenseData;
    wd.Stage = wd.Level = wd.LevelDisplay = 1;
    // Clear before collecting, or the Cash 40 of one wave defence row would still be there in the
    // next.
    waveManager_->gamePlayVariable->ResetNewGame();
    Collect(c.collected);
    evenLevels_ = 0;

    UIEndChallengeMatchLayer* layer = OpenEnd(c.mode, c.win);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(PanelShown(layer->victoryPanel), c.win);
    EXPECT_EQ(PanelShown(layer->losePanel), !c.win);
    // The cast gives both branches a common base type; the two panel classes are siblings and
    // would not convert to each other.
    const UIEndChallengePanelBase& shown =
        c.win ? static_cast<UIEndChallengePanelBase&>(*layer->victoryPanel) : *layer->losePanel;
    EXPECT_EQ(Listed(shown), c.listed);
    EXPECT_EQ(Keys(TicketType::GreenKey), c.greenKeys);
    EXPECT_EQ(Keys(TicketType::GoldKey), c.goldKeys);
    EXPECT_EQ(wallet().ChallengeToken, c.tokens);
    // Stays 0 in both wave defence rows although their panels list Cash 40: opening the end layer
    // shows collected rewards without crediting them.
    EXPECT_EQ(wallet().Cash, c.cash);
    EXPECT_EQ(wallet().Gem, c.gems);
    // ta and wd refer to the live record, so these read what the end of the match wrote.
    EXPECT_EQ(ta.LevelLoop, c.towerLoop);
    EXPECT_EQ(ta.LevelDisplay, c.towerDisplay);
    EXPECT_EQ(wd.Level, c.waveLevel);
    EXPECT_EQ(evenLevels_, c.evenEvents);
    manager->CloseLastLayerGroup();
    Frames(3);
  }
}

TEST_F(EndChallengeMatchLayerTest, ContinueFliesWhatItShowsThenReturnsToTheChallengeScreen) {
  struct Case {
    const char* name;
    ChallengeMode mode;
    bool win;
    // Seconds after the tap at which the challenge screen is not yet, and then is, asked for.
    double notYet, by;
  };
  const Case cases[] = {
      {"a win with rewards waits for the fly", ChallengeMode::TowerAttack, true, 1.5, 2.0},
      {"a loss with nothing to fly goes back at once", ChallengeMode::TowerAttack, false, 0.0, 0.05},
  };
  // The record is not reset between rows. The win spends a key and moves the tower on, which the
  // loss after it does not depend on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIEndChallengeMatchLayer* layer = OpenEnd(c.mode, c.win);
    ASSERT_NE(layer, nullptr);
    UIEndChallengePanelBase& panel =
        c.win ? static_cast<UIEndChallengePanelBase&>(*layer->victoryPanel) : *layer->losePanel;
    int claims = 0;
    const auto claimHandle = panel.OnClaimReward.Add(kUnowned, [&claims] { ++claims; });
    // Starts empty, so a tab that was never set fails the check below instead of passing as some
    // default.
    std::optional<BottomBarTabType> litTab;
    const auto tabHandle =
        GameEventBus::SetBottomBarTabActive.Add(kUnowned, [&litTab](BottomBarTabType tab, bool) { litTab = tab; });
    Seconds(1);  // the layer's show settles
    eng::InputSimulator::Tap("Canvas/Layers/" + layer->gameObject()->name() + (c.win ? "/Victory" : "/Lose") +
                             "/Buttons/Continue");
    Frames(3);  // the press and the release
    EXPECT_EQ(claims, 1);
    // The tap hides the button, so the same claim cannot be tapped twice.
    EXPECT_FALSE(panel.continueButton->gameObject()->activeSelf());
    // Looks through each group on the stack, so it turns true once the challenge screen has been
    // requested, whether or not it has finished showing.
    auto asked = [this] {
      for (const auto& g : manager->GroupStack())
        for (LayerType t : g->LayerTypes)
          if (t == L::ChallengeLayer) return true;
      return false;
    };
    // A zero means the return may already have happened in the three frames after the tap, so
    // there is no earlier moment to check.
    if (c.notYet > 0) {
      Seconds(c.notYet);
      EXPECT_FALSE(asked());
      EXPECT_TRUE(Held(UIEndChallengePanelBase::kContinueKey));
    }
    // Waits only for the remainder, as both times count from the tap: 2.0 - 1.5 leaves 0.5 seconds
    // for the win.
    Seconds(c.by - c.notYet);
    Frames(2);
    EXPECT_TRUE(asked());
    EXPECT_FALSE(Held(UIEndChallengePanelBase::kContinueKey));
    // The bar lights the challenge tab over the challenge screen, whichever tab was lit before.
    EXPECT_EQ(litTab, std::optional(BottomBarTabType::Challenge));
    // Both handlers write to locals of this pass, so they have to go before the pass ends.
    GameEventBus::SetBottomBarTabActive.Remove(tabHandle);
    panel.OnClaimReward.Remove(claimHandle);
    manager->CloseLastLayerGroup();
    Frames(3);
  }
}

}  // namespace
}  // namespace endgame_test
