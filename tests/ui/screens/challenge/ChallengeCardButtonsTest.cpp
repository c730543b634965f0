// The pre-match card buttons of both challenges from the shipped pre-match templates: what a
// tap spends and changes, on which wheel record, and when the token purchase popup opens.
#include <gtest/gtest.h>

#include <tuple>

#include "data/config/BoostCardConfigSO.h"
#include "data/config/ChallengeConfigSO.h"
#include "data/config/ExtraCardConfigSO.h"
#include "engine/ui/Image.h"
#include "ui/screens/challenge/UIChallengeCardButtons.h"
#include "ui/screens/challenge/UIChallengeUpgradeLayerBase.h"
#include "ui/screens/challenge/UIChallengeX2CardAdsButton.h"
#include "data/config/RewardItemSO.h"
#include "ui/screens/endgame/EndOfLevelFixture.h"

namespace endgame_test {
namespace {

using Cards = std::tuple<int, int, int>;  // count, level, stars
// One tuple comparison covers all three values, so a purchase that changes a value it should leave
// alone fails too.
Cards Of(const WheelData& w) { return {w.CardCount, w.CardLevel, w.CardStar}; }
// std::tie makes a tuple of references, so the assignment writes straight into the record.
void Set(WheelData& w, Cards c) { std::tie(w.CardCount, w.CardLevel, w.CardStar) = c; }

// Cash and tokens get the same amount, so a purchase charged to the wrong currency would show up
// in the cash balance that the tests watch.
Price Tokens(int n) {
  Price p;
  p.Cash = p.ChallengeToken = n;
  return p;
}

// Both challenges with the same card tables: boosts of two levels at 10/20/30 and 40/50/60
// tokens a star, extra cards at 15 and 25 tokens (a third is the maximum).
class ChallengeCardButtonsTest : public EndOfLevelFixture {
 protected:
  void SetUp() override {
    EndOfLevelFixture::SetUp();
    for (L t : {L::TowerAttackUpgradeLayer, L::WaveDefenseUpgradeLayer})
      reference->layerReferenceList.push_back({t, AssetAddress{"ui/layers/" + std::string(eng::EnumName(t))}});
    auto boost = std::make_shared<BoostCardConfigSO>();
    // The key is the boost's current level and the position in the row is the number of stars lit:
    // level 1 with one star costs 20, with two stars 30. Level 3 has no row, which makes it the
    // maximum.
    boost->LevelPrices = {{1, {Tokens(10), Tokens(20), Tokens(30)}}, {2, {Tokens(40), Tokens(50), Tokens(60)}}};
    auto extra = std::make_shared<ExtraCardConfigSO>();
    // Here the key is the number of cards held: the second card costs 15 and the third 25. With
    // three cards there is no row left, so nothing more can be bought.
    extra->LevelPrices = {{1, Tokens(15)}, {2, Tokens(25)}};
    auto tower = std::make_shared<TowerAttackConfigSO>();
    tower->challengeMode = ChallengeMode::TowerAttack;
    tower->BoostCardConfig = boost;
    tower->ExtraCardConfig = extra;
    auto stage = std::make_shared<WaveStageDataSO>();
    stage->StageIndex = 1;
    stage->BoostCardConfig = boost;
    stage->ExtraCardConfig = extra;
    auto wave = std::make_shared<WaveDefenseConfigSO>();
    wave->challengeMode = ChallengeMode::WaveDefense;
    wave->Campaigns = {stage};
    auto config = std::make_shared<ChallengeConfigSO>();
    config->Challenges = {tower, wave};
    ConfigHolder::Instance()->ChallengeConfigSO = config;
    // Matches the StageIndex of the single campaign entry above, which holds the price tables for
    // wave defence.
    record().WaveDefenseData->Stage = 1;
    // Three separate wheel records start out equal: one for each challenge and the campaign's. A
    // purchase written to the wrong one then stands out.
    for (WheelData* w : {Wheel(ChallengeMode::TowerAttack), Wheel(ChallengeMode::WaveDefense), record().WheelData.get()})
      Set(*w, {1, 1, 0});
  }

  // Points into the save record itself, so Set through this pointer changes what the screen reads.
  // The record keeps ownership.
  WheelData* Wheel(ChallengeMode mode) {
    return mode == ChallengeMode::TowerAttack ? record().TowerAttackData->WheelData.get()
                                              : record().WaveDefenseData->WheelData.get();
  }
  LayerType ScreenOf(ChallengeMode mode) const {
    return mode == ChallengeMode::TowerAttack ? L::TowerAttackUpgradeLayer : L::WaveDefenseUpgradeLayer;
  }
  // Polls for up to ten frames until the layer reports that it is shown, then gives it half a
  // second to settle before anything is tapped. A failed assertion leaves Open but not the calling
  // test.
  void Open(ChallengeMode mode) {
    bool shown = false;
    auto done = [&shown](LayerGroup&) { shown = true; };
    if (mode == ChallengeMode::TowerAttack)
      manager->ShowTowerAttackUpgradeLayer(done);
    else
      manager->ShowWaveDefenseUpgradeLayer(done);
    for (int i = 0; i < 10 && !shown; ++i) Frames(1);
    ASSERT_TRUE(shown);
    Seconds(0.5);
  }
  // Valid only while the screen is open, because the path is built from the name of the live layer
  // object.
  std::string CardsPath(ChallengeMode mode) const {
    return "Canvas/Layers/" + Layer(ScreenOf(mode))->gameObject()->name() + "/Panel/Cards/";
  }
  void TapCard(ChallengeMode mode, const std::string& button) {
    eng::InputSimulator::Tap(CardsPath(mode) + button);
    Frames(8);  // the press, the release and a popup's show
  }
  // A missing Dim object reads as not dimmed. The tests also expect true for both card buttons,
  // which shows that the path leads to a real image.
  bool Dimmed(ChallengeMode mode, const std::string& button) const {
    eng::GameObject* dim = eng::GameObject::Find(CardsPath(mode) + button + "/Dim");
    auto* image = dim ? dim->GetComponent<eng::Image>() : nullptr;
    return image != nullptr && image->enabled();
  }
  std::string TextOf(ChallengeMode mode, const std::string& path) const {
    eng::GameObject* go = eng::GameObject::Find(CardsPath(mode) + path);
    auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
    // The marker keeps a missing label apart from one whose text is empty.
    return t ? t->text() : "<none>";
  }
  // Searches every group on the stack, so the popup is found even if it is not on top.
  bool TokenPopupAsked() const {
    for (const auto& g : manager->GroupStack())
      for (LayerType t : g->LayerTypes)
        if (t == L::PopupBuyChallengeToken) return true;
    return false;
  }
};

// A refused tap has to leave tokens and cards as they were and ask for the popup, and a card at
// its maximum counts as refused even with 500 tokens in the wallet.
TEST_F(ChallengeCardButtonsTest, ATapSpendsTokensOnItsOwnChallengesWheelOrAsksForTokens) {
  struct Case {
    const char* name;
    ChallengeMode mode;
    const char* button;
    int tokens;
    Cards before;
    // After.
    int tokensAfter;
    Cards after;
    bool popup;
  };
  // The first boost costs 10, so 100 tokens become 90 and one star lights. With two stars the
  // price is 30: 70 tokens remain, the stars return to 0 and the level rises to 2. An extra card
  // costs 15 when one is held (100 to 85) and 25 when two are (100 to 75). The failing balances, 9
  // and 14, lie one below the price.
  const Case cases[] = {
      {"tower attack boost lights a star", ChallengeMode::TowerAttack, "BoostCardButton", 100, {1, 1, 0}, 90, {1, 1, 1}, false},
      {"the third star raises the level", ChallengeMode::TowerAttack, "BoostCardButton", 100, {1, 1, 2}, 70, {1, 2, 0}, false},
      {"too few tokens for a boost", ChallengeMode::TowerAttack, "BoostCardButton", 9, {1, 1, 0}, 9, {1, 1, 0}, true},
      {"a boost at its maximum", ChallengeMode::TowerAttack, "BoostCardButton", 500, {1, 3, 0}, 500, {1, 3, 0}, true},
      {"wave defence extra card", ChallengeMode::WaveDefense, "ExtraCardButton", 100, {1, 1, 0}, 85, {2, 1, 0}, false},
      {"the second extra card costs the next row", ChallengeMode::WaveDefense, "ExtraCardButton", 100, {2, 1, 0}, 75,
       {3, 1, 0}, false},
      {"an extra card at its maximum", ChallengeMode::WaveDefense, "ExtraCardButton", 500, {3, 1, 0}, 500, {3, 1, 0}, true},
      {"too few tokens for an extra card", ChallengeMode::TowerAttack, "ExtraCardButton", 14, {1, 1, 0}, 14, {1, 1, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChallengeMode other = c.mode == ChallengeMode::TowerAttack ? ChallengeMode::WaveDefense : ChallengeMode::TowerAttack;
    // Wallet and wheels are written before the screen opens, so the buttons are set up from this
    // case's values.
    wallet().ChallengeToken = c.tokens;
    wallet().Cash = 1000;
    Set(*Wheel(c.mode), c.before);
    Set(*Wheel(other), {1, 1, 0});
    Set(*record().WheelData, {1, 1, 0});
    Open(c.mode);
    TapCard(c.mode, c.button);
    EXPECT_EQ(wallet().ChallengeToken, c.tokensAfter);
    EXPECT_EQ(wallet().Cash, 1000) << "cards are paid in tokens only";
    EXPECT_EQ(Of(*Wheel(c.mode)), c.after);
    EXPECT_EQ(Of(*Wheel(other)), (Cards{1, 1, 0})) << "the other challenge's wheel stays";
    EXPECT_EQ(Of(*record().WheelData), (Cards{1, 1, 0})) << "the campaign's wheel stays";
    EXPECT_EQ(TokenPopupAsked(), c.popup);
    // Closes the popup, if there is one, and the screen, down to the group at the bottom, so that
    // the next case opens the screen anew. The frames let a close finish before the stack is
    // looked at again.
    while (manager->GroupStack().size() > 1) {
      manager->CloseLastLayerGroup();
      Frames(3);
    }
  }
}

TEST_F(ChallengeCardButtonsTest, TheScreenShowsPricesAndMaximaAndAPurchaseRetestsTheOtherButton) {
  wallet().ChallengeToken = 20;
  // Three cards, level 1, one star. The boost's next star costs 20, exactly the balance, so an
  // equal amount must count as enough.
  Set(*Wheel(ChallengeMode::TowerAttack), {3, 1, 1});
  Open(ChallengeMode::TowerAttack);
  EXPECT_EQ(TextOf(ChallengeMode::TowerAttack, "BoostCardButton/Price"), "20");
  EXPECT_EQ(TextOf(ChallengeMode::TowerAttack, "BoostCardButton/Level"), "Lv.1");
  EXPECT_FALSE(Dimmed(ChallengeMode::TowerAttack, "BoostCardButton"));
  EXPECT_EQ(TextOf(ChallengeMode::TowerAttack, "ExtraCardButton/Level"), "Lv.3");
  EXPECT_TRUE(Dimmed(ChallengeMode::TowerAttack, "ExtraCardButton")) << "three cards: the extra card is at its maximum";
  // At the maximum there is no price row to read, and the label must not turn that into a price of
  // 0.
  EXPECT_NE(TextOf(ChallengeMode::TowerAttack, "ExtraCardButton/Price"), "0");

  // The boost leaves no tokens: it dims itself through the token change, the star shows.
  Set(*Wheel(ChallengeMode::TowerAttack), {1, 1, 1});
  // Writing to the record raises no event, so the open screen still shows three cards until this
  // makes the buttons read it again.
  UITowerAttackUpgradeLayer::OnLayerInit.Invoke();
  EXPECT_FALSE(Dimmed(ChallengeMode::TowerAttack, "ExtraCardButton")) << "15 of 20 tokens";
  TapCard(ChallengeMode::TowerAttack, "BoostCardButton");
  // The star cost all 20 tokens. Nothing is left for the extra card at 15 or the next star at 30,
  // so both buttons dim without the screen being reopened.
  EXPECT_EQ(wallet().ChallengeToken, 0);
  EXPECT_TRUE(Dimmed(ChallengeMode::TowerAttack, "ExtraCardButton")) << "re-tested on the token change";
  EXPECT_TRUE(Dimmed(ChallengeMode::TowerAttack, "BoostCardButton"));
  EXPECT_EQ(TextOf(ChallengeMode::TowerAttack, "BoostCardButton/Price"), "30");
}

}  // namespace
}  // namespace endgame_test

namespace endgame_test {
namespace {

// The extra-cards ad button of each challenge counts its own day's ads, and takes neither an
// ad nor gems while no wheel stands in the arena to take the cards.
TEST_F(ChallengeCardButtonsTest, TheExtraCardsAdButtonCountsItsOwnChallengesAdsAndPaysNothingWithoutAWheel) {
  record().LevelSaveData->TimeLineIdDisplay = 1;
  record().LevelSaveData->EraId = 4;
  // The three counters differ on purpose, 0, 1 and 3, so a button that reads another mode's
  // counter shows the wrong label.
  record().DailyAdsX2CardCount = 0;
  record().TowerAttackData->DailyAdsTowerAttackX2CardCount = 1;
  record().WaveDefenseData->DailyAdsWaveDefenseX2CardCount = 3;
  // More than the price of 200, so a click that leaves the gems alone was not turned down for lack
  // of them.
  wallet().Gem = 500;
  auto config = std::make_shared<X2CardAdsConfigSO>();
  config->adsLimitPerDay = 3;
  config->priceInGems = 200;
  for (ChallengeMode mode : {ChallengeMode::TowerAttack, ChallengeMode::WaveDefense}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Open(mode);
    auto* button = eng::GameObject::Find(CardsPath(mode) + "X2CardAdsButton")->GetComponent<UIChallengeX2CardAdsButton>();
    ASSERT_NE(button, nullptr);
    // Set after the screen has opened, so the button must be initialised again through its own
    // layer's event before its label follows these limits.
    button->configSO = config;
    if (mode == ChallengeMode::TowerAttack) {
      UITowerAttackUpgradeLayer::OnLayerInit.Invoke();
    } else {
      UIWaveDefenseUpgradeLayer::OnLayerInit.Invoke();
    }
    // Tower attack: one of three watched today; wave defence: all three, so gems.
    EXPECT_EQ(TextOf(mode, "X2CardAdsButton/Count"), mode == ChallengeMode::TowerAttack ? "2/3" : "200");
    // Calls the handler directly. Tower attack would take the ad and wave defence the gems, so the
    // two rounds cover both ways of paying, and in both the balance and all counters must stay.
    button->OnX2CardAdsButtonClicked();
    Frames(5);
    EXPECT_EQ(wallet().Gem, 500);
    EXPECT_EQ(record().TowerAttackData->DailyAdsTowerAttackX2CardCount, 1);
    EXPECT_EQ(record().WaveDefenseData->DailyAdsWaveDefenseX2CardCount, 3);
    EXPECT_EQ(record().DailyAdsX2CardCount, 0) << "the main menu's count is its own";
    while (manager->GroupStack().size() > 1) {
      manager->CloseLastLayerGroup();
      Frames(3);
    }
  }
}

}  // namespace
}  // namespace endgame_test
