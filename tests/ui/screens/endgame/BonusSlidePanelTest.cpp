// The multiplier slider: the range under the arrow, the sweeps' timing and the label it
// enlarges, on a strip built here and on the shipped victory panel's strip.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/LayerFixture.h"
#include "ui/screens/endgame/BonusSlidePanel.h"
#include "ui/screens/endgame/ItemChooseBonus.h"

namespace {

class BonusSlidePanelTest : public layer_test::LayerFixture {
 protected:
  // Three ranges 100 wide (edges 100, 200, 300), labels over them, an arrow 20 wide with its
  // pivot in the middle: the sweep runs from x 10 to x 290.
  BonusSlidePanel* Strip() {
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("Bonus", root->transform()->parent());
    go->SetActive(false);
    auto* slider = go->AddComponent<BonusSlidePanel>().Get();
    eng::GameObject* arrow = eng::GameObject::CreateWith<eng::RectTransform>("Arrow", go->transform());
    auto* arrowRect = static_cast<eng::RectTransform*>(arrow->transform());
    arrowRect->SetSizeDelta({20, 20});
    slider->arrowTrans = arrowRect;
    const float values[] = {1.5f, 2.f, 3.f};
    for (int i = 0; i < 3; ++i) {
      eng::GameObject* l = eng::GameObject::CreateWith<eng::RectTransform>("Range" + std::to_string(i), go->transform());
      auto* rect = static_cast<eng::RectTransform*>(l->transform());
      rect->SetSizeDelta({100, 40});
      auto* label = l->AddComponent<ItemChooseBonus>().Get();
      label->rectTrans = rect;
      label->scaleValue = l->AddComponent<eng::Text>().Get();
      slider->textItems.emplace_back(label);
      slider->itemRects.emplace_back(rect);
      slider->bonusRangeItems.push_back({0, values[i]});
    }
    slider->ValidateData();
    go->SetActive(true);
    Step();
    return slider;
  }
  static void ArrowAt(BonusSlidePanel* s, float x) { s->arrowTrans->SetAnchoredPosition({x, 0}); }
  static float ArrowX(BonusSlidePanel* s) { return s->arrowTrans->anchoredPosition().x; }
  void Seconds(float s) { Step(static_cast<int>(std::lround(s * 60.f))); }
};

TEST_F(BonusSlidePanelTest, ValidateDataSumsLabelWidthsAndTheArrowPicksTheRangeUnderIt) {
  BonusSlidePanel* s = Strip();
  std::vector<int> edges;
  for (auto& r : s->bonusRangeItems) edges.push_back(r.maxX);
  EXPECT_EQ(edges, (std::vector<int>{100, 200, 300}));
  EXPECT_FLOAT_EQ(s->nearEndX, 10.f);
  EXPECT_FLOAT_EQ(s->farEndX, 290.f);
  struct Case {
    float x, bonus;
  };
  for (Case c : {Case{0, 1.5f}, Case{100, 1.5f}, Case{150, 2.f}, Case{300, 3.f}, Case{320, 3.f}}) {
    ArrowAt(s, c.x);
    EXPECT_EQ(s->GetCurrentItem().bonusValue, c.bonus) << "at " << c.x;
  }
}

TEST_F(BonusSlidePanelTest, FirstSweepTakesTheShareOfTheDistanceLeftThenPingPongsForEver) {
  BonusSlidePanel* s = Strip();
  struct Case {
    float from, seconds;
  };
  for (Case c : {Case{10, 1.3f}, Case{150, 0.65f}, Case{290, 0.f}}) EXPECT_NEAR(s->FirstSweepSeconds(c.from), c.seconds, 1e-4) << c.from;

  // From the middle: at the far end after 0.65 s, back at the near end a full sweep later.
  ArrowAt(s, 150);
  std::vector<float> reported;
  s->OnChooseBonus = [&reported](const BonusRangeItem& r) { reported.push_back(r.bonusValue); };
  s->PlayAnimation();
  Seconds(0.65f);
  EXPECT_NEAR(ArrowX(s), 290.f, 1.f);
  Seconds(1.3f);
  EXPECT_NEAR(ArrowX(s), 10.f, 1.f);
  Seconds(1.3f);
  EXPECT_NEAR(ArrowX(s), 290.f, 1.f);
  EXPECT_TRUE(s->IsSweeping());
  // Every step reports the range under the arrow, not just the changes.
  EXPECT_GE(reported.size(), 190u);
  EXPECT_EQ(reported.back(), 3.f);

  s->StopAnimation();
  const float stoppedAt = ArrowX(s);
  Seconds(0.5f);
  EXPECT_EQ(ArrowX(s), stoppedAt);

  // Already at the far end: a zero-length first sweep, then the ping-pong.
  ArrowAt(s, 290);
  s->PlayAnimation();
  Seconds(0.65f);
  EXPECT_NEAR(ArrowX(s), 150.f, 15.f);
  EXPECT_TRUE(s->IsSweeping());
}

TEST_F(BonusSlidePanelTest, TheLabelUnderTheArrowGrowsAndThePreviousOneShrinks) {
  BonusSlidePanel* s = Strip();
  ArrowAt(s, 120);
  s->PlayAnimation();
  EXPECT_EQ(s->textItems[0]->scaleValue->text(), "X1.5");
  EXPECT_EQ(s->textItems[1]->scaleValue->text(), "X2");
  Step(2);
  EXPECT_EQ(s->_currentIndex, 1);
  Seconds(0.3f);
  // Still over the second range (it takes ~0.4 s to leave it): grown to 1.5.
  EXPECT_EQ(s->_currentIndex, 1);
  EXPECT_NEAR(s->textItems[1]->transform()->localScale().x, 1.5f, 1e-3);
  Seconds(0.6f);  // over the third now
  EXPECT_EQ(s->_currentIndex, 2);
  EXPECT_NEAR(s->textItems[1]->transform()->localScale().x, 1.f, 1e-3);
  EXPECT_NEAR(s->textItems[2]->transform()->localScale().x, 1.5f, 1e-3);
  // A new sweep starts from labels at 1.
  s->PlayAnimation();
  EXPECT_EQ(s->textItems[2]->transform()->localScale().x, 1.f);
}

TEST_F(BonusSlidePanelTest, TheShippedStripsRangesAreTheSumsOfItsLabelWidths) {
  eng::GameObject* go = FromAsset("ui/layers/EndGameLayer", root->transform()->parent());
  ASSERT_NE(go, nullptr);
  go->SetActive(true);
  eng::GameObject* bonus = eng::GameObject::Find("Canvas/" + go->name() + "/Victory/Bonus");
  ASSERT_NE(bonus, nullptr);
  auto* s = bonus->GetComponent<BonusSlidePanel>();
  ASSERT_NE(s, nullptr);
  ASSERT_FALSE(s->bonusRangeItems.empty());
  ASSERT_EQ(s->textItems.size(), s->bonusRangeItems.size());
  const auto authored = s->bonusRangeItems;
  s->ValidateData();
  for (std::size_t i = 0; i < authored.size(); ++i) {
    EXPECT_EQ(s->bonusRangeItems[i].maxX, authored[i].maxX) << i;
    EXPECT_EQ(s->bonusRangeItems[i].bonusValue, authored[i].bonusValue) << i;
  }
}

}  // namespace
