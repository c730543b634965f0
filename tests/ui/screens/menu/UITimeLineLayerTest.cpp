// The timeline layer from its shipped template over the default campaign (timelines 1 to 4 of
// five eras each, after the one-era tutorial timeline 0).
#include "ui/screens/menu/UITimeLineLayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/config/EraDataSO.h"
#include "data/config/TimelineDataSO.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "MenuFixture.h"
#include "ui/framework/ImageSlider.h"

namespace {

constexpr float kEps = 1e-4f;

class UITimeLineLayerTest : public menu_test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Start({});
    // The main menu's root group lies below, as in the game.
    ShowAndWait([&](LayerManager::OnDone d) { manager->ShowMainMenuLayer(d); });
  }
  UITimeLineLayer* Open(bool fromEndGame) {
    ShowAndWait([&](LayerManager::OnDone d) { manager->ShowTimeLineLayer(fromEndGame, d); });
    auto* layer = LayerAs<UITimeLineLayer>(LayerType::TimeLineLayer);
    EXPECT_TRUE(layer);
    return layer;
  }
  static float Bar(UITimeLineLayer* l) { return l->_imageSlider->Value(); }
  static float Scale(UIEraItem* n) { return n ? n->transform()->localScale().x : -1.f; }
  std::string Caption() const { return Text("Panel/Caption"); }
  std::string NextCaption() const { return Text("Panel/Next/Label"); }
  std::string Text(const std::string& path) const {
    eng::GameObject* go = Node(LayerType::TimeLineLayer, path);
    return go ? go->GetComponent<eng::Text>()->text() : "<none>";
  }
  // Steps `seconds`, keeping the smallest scale each node of the shown timeline reached.
  std::map<int, float> WatchScales(UITimeLineLayer* l, float seconds) {
    std::map<int, float> least;
    for (int f = 0; f < static_cast<int>(seconds * 60.f); ++f) {
      Step();
      for (UIEraItem* n : l->ActiveEraItems()) {
        auto [it, fresh] = least.emplace(n->EraIndex(), Scale(n));
        if (!fresh) it->second = std::min(it->second, Scale(n));
      }
    }
    return least;
  }
};

TEST_F(UITimeLineLayerTest, BarValuesStepByAnEighthFromThirtyOnePercent) {
  const std::vector<std::pair<int, float>> table = {{0, 0.f}, {1, 0.31f}, {2, 0.435f}, {3, 0.56f}, {5, 0.81f}, {6, 0.935f}};
  for (auto [era, value] : table) EXPECT_NEAR(UITimeLineLayer::GetSliderValue(era), value, kEps) << era;
}

// Opened from the menu, the first time animates the step into the current era and marks the
// layer as seen; later openings show the still state.
TEST_F(UITimeLineLayerTest, TheFirstMenuOpeningAnimatesOnceThenTheLayerIsStill) {
  struct Case {
    int era;
    float from, to;
    int poppedEra;  // 0: no node pops
  };
  for (Case c : {Case{3, 0.435f, 0.56f, 2}, Case{1, 0.f, 0.31f, 0}}) {
    SCOPED_TRACE(c.era);
    level().EraId = c.era;
    record().HadOpenTimelineLayer = false;
    UITimeLineLayer* tl = Open(false);
    ASSERT_TRUE(tl);
    EXPECT_TRUE(Shown(Node(LayerType::TimeLineLayer, "Panel/Close")));
    EXPECT_EQ(tl->ActiveEraItems().size(), 5u);
    EXPECT_NEAR(Bar(tl), c.from, kEps);
    Seconds(0.25f);  // still inside the 0.4 s delay
    EXPECT_NEAR(Bar(tl), c.from, kEps);
    const auto least = WatchScales(tl, 1.8f);
    EXPECT_NEAR(Bar(tl), c.to, kEps);
    for (auto [era, scale] : least) EXPECT_EQ(scale < 0.05f, era == c.poppedEra) << "era " << era << " least " << scale;
    for (UIEraItem* n : tl->ActiveEraItems()) {
      EXPECT_FLOAT_EQ(Scale(n), 1.f);
      EXPECT_EQ(n->IsShining(), n->EraIndex() == c.era) << n->EraIndex();
      EXPECT_EQ(Shown(n->nextGO.Get()), n->EraIndex() == c.era + 1) << n->EraIndex();
      EXPECT_EQ(Shown(n->lockSign.Get()), n->EraIndex() > c.era) << n->EraIndex();
      EXPECT_EQ(Shown(n->clearGO.Get()), n->EraIndex() < c.era) << n->EraIndex();
    }
    EXPECT_TRUE(record().HadOpenTimelineLayer);

    eng::InputSimulator::Tap("Canvas/Layers/TimeLineLayer(Clone)/Panel/Close");
    Step(3);
    EXPECT_FALSE(Visible(LayerType::TimeLineLayer));
    tl = Open(false);
    EXPECT_FALSE(tl->ShouldAnimate());
    EXPECT_NEAR(Bar(tl), c.to, kEps);
    const auto still = WatchScales(tl, 2.f);
    EXPECT_NEAR(Bar(tl), c.to, kEps);
    for (auto [era, scale] : still) EXPECT_FLOAT_EQ(scale, 1.f) << era;
    EXPECT_TRUE(tl->GetEraItem(c.era)->IsShining());
    manager->CloseLastLayerGroup();
    Step(3);
  }
}

// After a win the layer steps on to the next era without the close button, and never marks
// the menu's first viewing.
TEST_F(UITimeLineLayerTest, AfterAWinItStepsToTheNextEra) {
  level().EraId = 2;
  record().HadOpenTimelineLayer = true;  // seen before: a win animates all the same
  UITimeLineLayer* tl = Open(true);
  ASSERT_TRUE(tl);
  EXPECT_FALSE(Shown(Node(LayerType::TimeLineLayer, "Panel/Close")));
  ASSERT_TRUE(tl->CurrentEra());
  EXPECT_EQ(tl->CurrentEra()->EraIndex, 3);
  EXPECT_NEAR(Bar(tl), 0.435f, kEps);
  const auto least = WatchScales(tl, 2.2f);
  EXPECT_NEAR(Bar(tl), 0.56f, kEps);
  EXPECT_LT(least.at(2), 0.05f);
  EXPECT_TRUE(tl->GetEraItem(3)->IsShining());
  EXPECT_FALSE(tl->GetEraItem(3)->lockSign->activeSelf());

  record().HadOpenTimelineLayer = false;
  manager->CloseLastLayerGroup();
  Step(3);
  Open(true);
  Seconds(2.2f);
  EXPECT_FALSE(record().HadOpenTimelineLayer);
}

// Winning the last era of a timeline fills the old bar, slides the old nodes out and the
// caption on, brings the next timeline's nodes in and takes its first step; after the last
// timeline the campaign goes on with timeline 2.
TEST_F(UITimeLineLayerTest, TheLastEraOfATimelineLeadsIntoTheNextTimeline) {
  struct Case {
    int timeline, nextTimeline;
  };
  for (Case c : {Case{2, 3}, Case{4, 2}}) {
    SCOPED_TRACE(c.timeline);
    level().TimeLineId = c.timeline;
    level().TimeLineIdDisplay = c.timeline;
    level().EraId = 5;
    UITimeLineLayer* tl = Open(true);
    ASSERT_TRUE(tl);
    ASSERT_TRUE(tl->PreviousTimeline());
    EXPECT_EQ(tl->PreviousTimeline()->TimelineIndex, c.timeline);
    EXPECT_EQ(tl->CurrentTimeline()->TimelineIndex, c.nextTimeline);
    EXPECT_EQ(tl->CurrentEra()->EraIndex, 1);
    const std::string n = std::to_string(c.timeline);
    EXPECT_EQ(Caption(), "Timeline " + n);
    EXPECT_NEAR(Bar(tl), 0.685f, kEps);  // the old timeline, at the era before its last

    auto* caption = static_cast<eng::RectTransform*>(Node(LayerType::TimeLineLayer, "Panel/Caption")->transform());
    const eng::Vector2 home = caption->anchoredPosition();
    std::map<UIEraItem*, eng::Vector3> homes;
    for (UIEraItem* e : tl->ActiveEraItems()) homes[e] = e->transform()->localPosition();
    Seconds(2.f);  // the old bar is full, its last era cleared
    EXPECT_NEAR(Bar(tl), 1.f, kEps);
    EXPECT_TRUE(tl->GetEraItem(5)->clearGO->activeSelf());
    float leftmost = home.x;
    bool sawOffscreen = false;
    for (int f = 0; f < 60 * 3; ++f) {
      Step();
      leftmost = std::min(leftmost, caption->anchoredPosition().x);
      for (UIEraItem* e : tl->ActiveEraItems()) sawOffscreen |= e->transform()->localPosition().x < -900.f;
    }
    EXPECT_NEAR(leftmost, home.x - 200.f, 1.f);
    EXPECT_TRUE(sawOffscreen);
    Seconds(2.5f);
    EXPECT_EQ(Caption(), "Timeline " + std::to_string(c.timeline + 1));
    EXPECT_EQ(NextCaption(), "Timeline " + std::to_string(c.timeline + 2));
    EXPECT_NEAR(caption->anchoredPosition().x, home.x, 0.01f);
    // The new timeline's nodes stand where the old ones stood, and its first era is reached.
    const auto nodes = tl->ActiveEraItems();
    ASSERT_EQ(nodes.size(), homes.size());
    for (UIEraItem* e : nodes) {
      ASSERT_TRUE(homes.count(e));
      EXPECT_NEAR(e->transform()->localPosition().x, homes[e].x, 0.01f) << e->EraIndex();
      EXPECT_EQ(e->GetEraData(), tl->CurrentTimeline()->GetEraById(e->EraIndex()));
    }
    EXPECT_NEAR(Bar(tl), 0.31f, kEps);
    EXPECT_TRUE(tl->GetEraItem(1)->IsShining());
    EXPECT_TRUE(tl->GetEraItem(2)->nextGO->activeSelf());
    manager->CloseLastLayerGroup();
    Step(3);
  }
}

// Setting the layer up again stops a transition still running from the last opening.
TEST_F(UITimeLineLayerTest, ReopeningMidTransitionStopsTheOldChain) {
  level().EraId = 5;
  record().HadOpenTimelineLayer = true;
  UITimeLineLayer* first = Open(true);
  ASSERT_TRUE(first);
  std::map<UIEraItem*, float> homes;
  for (UIEraItem* e : first->ActiveEraItems()) homes[e] = e->transform()->localPosition().x;
  Seconds(3.f);  // inside the slide-out
  manager->CloseLastLayerGroup();
  Step(3);
  UITimeLineLayer* tl = Open(false);
  ASSERT_TRUE(tl);
  EXPECT_FALSE(tl->PreviousTimeline());
  Seconds(7.f);
  EXPECT_NEAR(Bar(tl), 0.81f, kEps);  // the still state of timeline 2's fifth era
  EXPECT_EQ(Caption(), "Timeline 2");
  for (UIEraItem* e : tl->ActiveEraItems()) EXPECT_NEAR(e->transform()->localPosition().x, homes[e], 0.01f) << e->EraIndex();
}

// The chain of steps ends with the layer: nothing runs on into a destroyed layer.
TEST_F(UITimeLineLayerTest, DestroyingTheLayerMidTransitionEndsTheChain) {
  level().EraId = 5;
  UITimeLineLayer* tl = Open(true);
  ASSERT_TRUE(tl);
  Seconds(3.f);
  eng::Object::DestroyImmediate(tl->gameObject());
  Seconds(8.f);
  EXPECT_FALSE(record().HadOpenTimelineLayer);
}

}  // namespace
