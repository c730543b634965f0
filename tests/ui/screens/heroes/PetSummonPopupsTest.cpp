// The two summon popups as shipped: the rates popup stepping through the summon levels, and
// the result popup's reveal sampled frame by frame (no closing until it has ended).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/FreshPlayer.h"
#include "ui/framework/LayerFixture.h"
#include "ui/screens/heroes/UIPopupSummonPetInfo.h"
#include "ui/screens/heroes/UIPopupSummonPetReward.h"

namespace {

// Both popups read the player through DataManager, so each test installs a fresh player and shuts
// the service down afterwards. The pet and summon tables are not replaced here, so the expected
// rates and cards depend on the configured ones.
class PetSummonPopupsTest : public layer_test::LayerFixture {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    // Both layers are listed before Start, so the manager already has their addresses when it
    // comes up.
    reference->layerReferenceList.push_back({LayerType::PopupSummonPetInfo, AssetAddress{"ui/layers/PopupSummonPetInfo"}});
    reference->layerReferenceList.push_back(
        {LayerType::PopupSummonPetReward, AssetAddress{"ui/layers/PopupSummonPetReward"}});
    Start({});
    PlayerData& p = testing_support::InstallFreshPlayer(1, 1, 1);
    p.PetData = std::make_shared<PetSaveData>();
  }
  void TearDown() override {
    DataManager::Shutdown();
    LayerFixture::TearDown();
  }
  template <typename L>
  L* Shown(LayerType type) {
    LayerBase* layer = manager->GetLayerBase(type);
    // Gives null both for a layer that is not there and for one of another type, so callers check
    // the result before using it.
    return layer ? dynamic_cast<L*>(layer) : nullptr;
  }
  UIPopupSummonPetInfo* OpenRates(std::int32_t summonLevel) {
    // Set before the popup is shown, because it starts at the player's own summon level.
    DataManager::PlayerData->PetData->SummonLevel = summonLevel;
    bool shown = false;
    manager->ShowPopupSummonPetInfo([&shown](LayerGroup&) { shown = true; });
    // Showing takes some frames. The loop ends as soon as the callback has run and gives up after
    // 20 steps, so a popup that never shows fails the test instead of hanging it.
    for (int i = 0; i < 20 && !shown; ++i) Step();
    EXPECT_TRUE(shown);
    return Shown<UIPopupSummonPetInfo>(LayerType::PopupSummonPetInfo);
  }
  // Puts the whole state into one string, so a single comparison covers it: level, the four rates
  // from common to legendary, then " <" and " >" for the visible step buttons.
  static std::string Rates(const UIPopupSummonPetInfo& p) {
    return p.levelTxt->text() + " " + p.commonRateTxt->text() + " " + p.rareRateTxt->text() + " " + p.epicRateTxt->text() +
           " " + p.legendaryRateTxt->text() + (p.prevBtn->gameObject()->activeSelf() ? " <" : "") +
           (p.nextBtn->gameObject()->activeSelf() ? " >" : "");
  }
};

TEST_F(PetSummonPopupsTest, TheRatesPopupStepsBetweenTheListsEnds) {
  UIPopupSummonPetInfo* popup = OpenRates(1);
  ASSERT_NE(popup, nullptr);
  ASSERT_FALSE(popup->summonDatas.empty());
  // Read from the table, so a longer or shorter list of summon levels does not break the checks on
  // the last one.
  const std::int32_t last = popup->summonDatas.back().Level;
  EXPECT_EQ(Rates(*popup), "Lv.1 70% 22% 7% 1% >");  // the first level: no previous
  // The button is hidden at the first level, so the handler is called directly to show that it
  // stops there by itself.
  popup->OnPrevLevel();
  EXPECT_EQ(popup->shownSummonLevel, 1);
  popup->OnNextLevel();
  EXPECT_EQ(Rates(*popup), "Lv.2 60% 27% 11% 2% < >");
  for (int i = 0; i < 10; ++i) popup->OnNextLevel();
  EXPECT_EQ(popup->shownSummonLevel, last);  // never past the last row
  EXPECT_FALSE(popup->nextBtn->gameObject()->activeSelf());
  EXPECT_TRUE(popup->prevBtn->gameObject()->activeSelf());

  // A level without a row (a shortened table): the level text moves, the rates stay.
  const std::string before = popup->commonRateTxt->text();
  // The buttons cannot get here, so the level is forced. Stepping back then goes down by one to
  // last + 2, which has no row either, and does not jump to the nearest row.
  popup->shownSummonLevel = last + 3;
  popup->UpdateUI();
  EXPECT_EQ(popup->levelTxt->text(), "Lv." + std::to_string(last + 3));
  EXPECT_EQ(popup->commonRateTxt->text(), before);
  popup->OnPrevLevel();
  EXPECT_EQ(popup->shownSummonLevel, last + 2);
}

TEST_F(PetSummonPopupsTest, TheRevealHidesTheCloseButtonsUntilItEnds) {
  // Pet 99 is not configured: it gets no card.
  std::map<std::int32_t, std::int32_t> result{{1, 6}, {3, 3}, {99, 1}};
  bool shown = false;
  manager->ShowPopupSummonPetReward(result, [&shown](LayerGroup&) { shown = true; });
  for (int i = 0; i < 20 && !shown; ++i) Step();
  ASSERT_TRUE(shown);
  auto* popup = Shown<UIPopupSummonPetReward>(LayerType::PopupSummonPetReward);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Cards().size(), 2u);
  // The result map is sorted by pet id, so the first card is pet 1 with 6 and the second is pet 3
  // with 3.
  EXPECT_EQ(popup->Cards()[0]->txtAmount->text(), "6");
  EXPECT_EQ(popup->Cards()[1]->txtAmount->text(), "3");

  struct Sample {
    float at;  // seconds after the show
    bool egg, cards, close;
  };
  // The egg gives way to the cards between 3.2 s and 3.35 s, and the close buttons appear between
  // 4.35 s and 4.6 s. The samples keep clear of the switches themselves, so a frame more or less
  // does not matter.
  const std::vector<Sample> samples = {
      {0.5f, true, false, false}, {3.2f, true, false, false}, {3.35f, false, true, false},
      {4.0f, false, true, false}, {4.35f, false, true, false}, {4.6f, false, true, true},
  };
  // Time runs on from one sample to the next in frames of 1/60 s, so the samples have to stay in
  // ascending order.
  float now = 0.f;
  for (const Sample& s : samples) {
    while (now < s.at) {
      Step();
      now += 1.f / 60.f;
    }
    SCOPED_TRACE(std::to_string(s.at) + " s");
    EXPECT_EQ(popup->eggBreakAnim->activeSelf(), s.egg);
    // Only full opacity counts as shown; cards still fading in would read as hidden.
    EXPECT_EQ(popup->cardContainerCG->alpha() == 1.f, s.cards);
    for (const auto& b : popup->closeButtons) EXPECT_EQ(b->activeSelf(), s.close);
  }
  EXPECT_TRUE(popup->gridLayoutGroup->enabled());
  const eng::Vector3 scale = popup->Cards()[0]->transform()->localScale();
  EXPECT_FLOAT_EQ(scale.x, 1.f);

  manager->CloseLayerAsync(LayerType::PopupSummonPetReward, true);
  Step(3);
  // Closing switches the cards off but keeps them in the list, so they can still be checked here.
  for (UIPetCardReward* card : popup->Cards()) EXPECT_FALSE(card->gameObject()->activeSelf());
}

}  // namespace
