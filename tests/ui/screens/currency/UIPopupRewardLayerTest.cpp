/*
 * Opens the reward popup over the main menu and follows a claim from merging the rewards to the
 * completion callback. Open hands the rewards and a close action to the layer manager and waits
 * for the popup; Click then starts the close. Closing publishes cells, flies the icons, closes the
 * group, releases both input blockers and runs the close action a frame later. The remaining tests
 * break or empty one stage, or pause the game, and require that the input comes back and the
 * action still runs exactly once.
 */
#include "ui/screens/currency/UIPopupRewardLayer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "CurrencyFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/ObjectActionManager.h"
#include "ui/screens/currency/UIRewardItem.h"

namespace {

using currency_test::CurrencyFixture;
using R = RewardType;

class RewardPopupTest : public CurrencyFixture {
 protected:
  void SetUp() override {
    CurrencyFixture::SetUp();
    // The main menu's root group (the bar is the shipped one) under the popup.
    Start({LayerType::MainMenuLayer, LayerType::NavigationBarLayer, LayerType::HeartLayer, LayerType::MaintainInternetLayer});
    manager->ShowMainMenuLayer();
    // Layers open over several frames; the menu has to stand before a popup is stacked on it.
    Step(6);
  }
  UIPopupRewardLayer* Open(std::vector<RewardItem> rewards, std::function<void()> onClose = {}) {
    PopupRewardLayerData data;
    data.RewardItems = std::move(rewards);
    data.CloseAction = std::move(onClose);
    manager->ShowPopupRewardLayer(std::move(data));
    Step(6);
    auto* popup = dynamic_cast<UIPopupRewardLayer*>(Layer(LayerType::PopupRewardLayer));
    EXPECT_NE(popup, nullptr);
    EXPECT_TRUE(popup && Visible(LayerType::PopupRewardLayer));
    return popup;
  }
  // Lists the cells in display order as kind, id and quantity: "Frame:2x2" is frame 2, twice.
  static std::vector<std::string> Shown(UIPopupRewardLayer* popup) {
    std::vector<std::string> out;
    for (auto& [reward, rect] : popup->flyList())
      out.push_back(std::string(eng::EnumName(reward.RewardType)) + ":" + std::to_string(reward.ItemId) + "x" +
                    std::to_string(reward.Quantity));
    return out;
  }
  // Invokes the handler directly and not through input, so a held blocker does not swallow the
  // click. The double-click test needs this to reach the popup's own guard.
  void Click(UIPopupRewardLayer* popup) { popup->closeButtons.at(0)->onClick.Invoke(); }
};

TEST_F(RewardPopupTest, MergesPerIdThenPerTypeHidesCapacityKindsAndShowsAtMostTwelve) {
  std::vector<RewardItem> rewards;
  // Frames differ by id and stay apart, with frame 2 growing to two when it comes again. Cash and
  // gems merge across ids into their first entry: 100 + 50 = 150 under id 1, 2000 + 1500 = 3500.
  for (int id = 1; id <= 8; ++id) rewards.push_back({R::Frame, id, 1});
  rewards.push_back({R::Cash, 1, 100});
  rewards.push_back({R::Gem, 0, 2000});
  rewards.push_back({R::EnergyCapacity, 0, 6});
  rewards.push_back({R::Cash, 2, 50});
  rewards.push_back({R::Gem, 0, 1500});
  rewards.push_back({R::Frame, 2, 1});
  // Eight frames, cash and gems fill ten places, and the hidden capacity reward takes none. Trophy
  // and BPKey make twelve; SkipAds and PetFeed fall off the end.
  for (R kind : {R::Trophy, R::BPKey, R::SkipAds, R::PetFeed}) rewards.push_back({kind, 0, 1});
  UIPopupRewardLayer* popup = Open(rewards);
  EXPECT_EQ(Shown(popup), (std::vector<std::string>{"Frame:1x1", "Frame:2x2", "Frame:3x1", "Frame:4x1", "Frame:5x1",
                                                    "Frame:6x1", "Frame:7x1", "Frame:8x1", "Cash:1x150", "Gem:0x3500",
                                                    "Trophy:0x1", "BPKey:0x1"}));
  // Index 9 follows eight frames and one cash entry.
  auto* gemCell = popup->flyList()[9].second->gameObject()->GetComponent<UIRewardItem>();
  EXPECT_EQ(gemCell->quantityText->text(), "3,500");
  EXPECT_EQ(gemCell->iconImg->sprite()->name(), "Gem_2");

  // A second opening reuses the cells and hides the ones it does not need.
  popup->InitData(PopupRewardLayerData{{{R::Gem, 0, 5}}, {}, "", RewardItemType::Other});
  int active = 0;
  for (auto& [reward, rect] : popup->flyList()) active += rect->gameObject()->activeSelf();
  EXPECT_EQ(active, 1);
  // The count stays at thirteen after an opening with one reward, so cells are neither added nor
  // destroyed, just hidden.
  EXPECT_EQ(popup->itemParent->childCount(), 13);  // the template and the twelve cells made first
}

TEST_F(RewardPopupTest, CloseFliesPublishesEachCellClosesTheGroupThenRunsTheCompletionAFrameLater) {
  Counter("GemCounter", {540, 1850, 0}, R::Gem);
  std::vector<std::string> events;
  // The handler listens under the gem's key alone, so the cash cell leaves no event. The 3 in
  // "published 3" is that key, not the quantity, which happens to be 3 as well.
  auto published = ObjectActionManager<eng::RectTransform*>::Instance().Append(
      static_cast<int>(R::Gem), kUnowned, [&events](int key, eng::RectTransform* cell) {
        events.push_back("published " + std::to_string(key) + (cell ? " cell" : " none"));
      });
  UIPopupRewardLayer* popup = Open({{R::Gem, 0, 3}, {R::Cash, 0, 40}}, [&] {
    // Records the state at the very moment the action runs: the group must already be closed and
    // key 8 released, so that the action may open another screen.
    events.push_back(std::string("completion, popup ") + (Visible(LayerType::PopupRewardLayer) ? "up" : "gone") +
                     (Held(UIPopupRewardLayer::kBlockerKey) ? ", key 8 held" : ""));
  });
  Click(popup);
  Click(popup);  // a second click while closing starts nothing
  // Cells are published inside the click, before any frame passes. A single entry after two clicks
  // shows that the second did nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"published 3 cell"}));
  EXPECT_TRUE(Held(UIPopupRewardLayer::kBlockerKey));
  EXPECT_TRUE(Held(RewardFlyManager::kBlockerKey));
  Seconds(1.0f);
  EXPECT_TRUE(Visible(LayerType::PopupRewardLayer));  // still flying
  Seconds(0.8f);  // the last cash icon: 0.3 appear, 0.4 stagger, 0.6 flight, 0.15 vanish, a frame a step
  EXPECT_FALSE(Held(RewardFlyManager::kBlockerKey));
  EXPECT_FALSE(Held(UIPopupRewardLayer::kBlockerKey));
  // The flight's end closes the popup; the action follows a frame later, so a few frames are
  // stepped before looking.
  Step(3);
  EXPECT_EQ(events, (std::vector<std::string>{"published 3 cell", "completion, popup gone"}));
  EXPECT_FALSE(popup->layerData().has_value());
  // The action manager is a shared instance, while the handler refers to the local events list. It
  // must be removed before that list goes out of scope.
  ObjectActionManager<eng::RectTransform*>::Instance().Remove(static_cast<int>(R::Gem), published);
}

TEST_F(RewardPopupTest, AClaimOfOnlyHiddenKindsShowsNothingAndStillClosesAndCompletes) {
  int completions = 0;
  UIPopupRewardLayer* popup = Open({{R::EnergyCapacity, 0, 8}, {R::TicketRecharge, 0, 30}}, [&] { ++completions; });
  EXPECT_TRUE(popup->flyList().empty());
  Click(popup);
  // With no cells there is nothing to fly, so the flight's blocker is not taken and the group
  // closes within the click itself.
  EXPECT_FALSE(Held(RewardFlyManager::kBlockerKey));
  EXPECT_FALSE(Visible(LayerType::PopupRewardLayer));
  EXPECT_EQ(completions, 0);  // one frame after the close
  Step(2);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Held(UIPopupRewardLayer::kBlockerKey));
}

TEST_F(RewardPopupTest, AFailingFlightStillReleasesBothKeysClosesTheGroupAndRunsTheCompletion) {
  Counter("TrophyCounter", {540, 1850, 0}, R::Trophy, HighLightElementType::HeroToggle);
  // Throws as soon as the trophy's highlight goes on, which makes the flight fail. The popup has
  // to treat a failed flight like a finished one, or the player would be left with blocked input.
  auto failing = GameEventBus::HighLightElement.Add(kUnowned, [](HighLightElementType, bool on) {
    if (on) throw std::runtime_error("highlight overlay broke");
  });
  int completions = 0;
  UIPopupRewardLayer* popup = Open({{R::Trophy, 0, 2}, {R::Cash, 0, 10}}, [&] { ++completions; });
  Click(popup);
  Seconds(2.f);
  EXPECT_FALSE(Held(RewardFlyManager::kBlockerKey));
  EXPECT_FALSE(Held(UIPopupRewardLayer::kBlockerKey));
  EXPECT_FALSE(Visible(LayerType::PopupRewardLayer));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(RewardFlyManager::Instance()->HighlightCount(HighLightElementType::HeroToggle), 0);
  GameEventBus::HighLightElement.Remove(failing);
}

TEST_F(RewardPopupTest, APopupThatCannotBeCreatedStillRunsItsCloseActionOnceAndStacksNothing) {
  // A grant waits for the popup's close before the next one may start: a popup that never
  // appears must not keep it waiting.
  auto broken = std::make_shared<LayerReferenceSO>();
  // Copies the list into a new reference object, so the broken address does not leak into the
  // shared one.
  broken->layerReferenceList = reference->layerReferenceList;
  for (auto& entry : broken->layerReferenceList)
    if (entry.layerType == LayerType::PopupRewardLayer) entry.layerBase = AssetAddress{"ui/layers/NoSuchRewardPopup"};
  manager->layerReferenceSO = broken;
  // Taken before the attempt, because the main menu's group is already on the stack.
  const std::size_t stacked = manager->GroupStack().size();
  int completions = 0;
  PopupRewardLayerData data;
  data.RewardItems = {{R::Cash, 0, 10}};
  data.CloseAction = [&] { ++completions; };
  manager->ShowPopupRewardLayer(std::move(data));
  Step(6);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Layer(LayerType::PopupRewardLayer), nullptr);
  EXPECT_EQ(manager->GroupStack().size(), stacked);
  EXPECT_FALSE(manager->IsShowing);
  EXPECT_FALSE(Held(UIPopupRewardLayer::kBlockerKey));
  // Gives a late second call the chance to show itself: the action must run once, not once for the
  // failure and again for a close.
  Step(6);
  EXPECT_EQ(completions, 1);
}

TEST_F(RewardPopupTest, AClaimWhileTheGameIsPausedStillFliesAndGivesTheInputBack) {
  // A purchase granted over the paused run (the in-run settings' remove-ads offer) claims here.
  Counter("GemCounter", {540, 1850, 0}, R::Gem);
  int completions = 0;
  UIPopupRewardLayer* popup = Open({{R::Gem, 0, 3}, {R::Frame, 4, 1}}, [&] { ++completions; });
  // Stops scaled time after the popup is up. Appearing, flight and closing must all run on
  // unscaled time, or the blockers would stay held for as long as the pause lasts.
  eng::Time::SetTimeScale(0.f);
  Click(popup);
  Seconds(2.f);
  // The results are read while the game is still paused. The scale is global, so it is put back
  // before the checks and does not carry over into later tests.
  const bool flightHeld = Held(RewardFlyManager::kBlockerKey);
  const bool popupHeld = Held(UIPopupRewardLayer::kBlockerKey);
  const bool shown = Visible(LayerType::PopupRewardLayer);
  eng::Time::SetTimeScale(1.f);
  EXPECT_FALSE(flightHeld);
  EXPECT_FALSE(popupHeld);
  EXPECT_FALSE(shown);
  EXPECT_EQ(completions, 1);
}

}  // namespace
