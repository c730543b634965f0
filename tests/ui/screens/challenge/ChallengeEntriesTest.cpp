// The challenge screen's two entries from the shipped template over the shipped challenge and
// ticket configuration, with the real ad manager over the scripted ad-mediation stand-in.
#include <gtest/gtest.h>

#include "data/config/ChallengeConfigSO.h"
#include "data/config/ConfigLoader.h"
#include "engine/core/Application.h"
#include "ui/screens/challenge/UIChallengeItem.h"
#include "ui/screens/challenge/UIChallengeLayer.h"
#include "ui/screens/currency/TicketSystem.h"
#include "ui/screens/endgame/EndOfLevelFixture.h"

namespace endgame_test {
namespace {

class ChallengeEntriesTest : public EndOfLevelFixture {
 protected:
  void SetUp() override {
    EndOfLevelFixture::SetUp();
    reference->layerReferenceList.push_back({L::ChallengeLayer, AssetAddress{"ui/layers/ChallengeLayer"}});
    ConfigLoader loader(eng::Application::assetsPath() / "config");
    // Replaces the configuration in the shared holder before a test opens the screen.
    ConfigHolder::Instance()->ChallengeConfigSO = loader.Load<ChallengeConfigSO>("challenge/ChallengeConfig");
    // Past both unlocks: timeline 2, era 1.
    record().LevelSaveData->TimeLineId = record().LevelSaveData->TimeLineIdDisplay = 2;
    record().LevelSaveData->EraId = 1;
  }

  // Waits up to ten frames for the layer. The path helpers below dereference the open layer, so
  // they may be used only after this has succeeded.
  void Open() {
    bool shown = false;
    manager->ShowChallengeLayer([&shown](LayerGroup&) { shown = true; });
    for (int i = 0; i < 10 && !shown; ++i) Frames(1);
    ASSERT_TRUE(shown);
  }
  // Ends in a slash so that a child's name can be appended; without a child it leads to the entry
  // itself.
  std::string Entry(ChallengeMode mode) const {
    return "Canvas/Layers/" + Layer(L::ChallengeLayer)->gameObject()->name() + "/Items/" +
           (mode == ChallengeMode::TowerAttack ? "TowerAttack" : "WaveDefense") + "/";
  }
  // Looks at the whole hierarchy, so a button under a hidden parent counts as hidden, and so does
  // one that does not exist.
  bool ShownIn(ChallengeMode mode, const std::string& rel) const {
    eng::GameObject* go = eng::GameObject::Find(Entry(mode) + rel);
    return go != nullptr && go->activeInHierarchy();
  }
  std::string TextIn(ChallengeMode mode, const std::string& rel) const {
    eng::GameObject* go = eng::GameObject::Find(Entry(mode) + rel);
    auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  // Which of play, ad and countdown show.
  std::string Buttons(ChallengeMode mode) const {
    // Joins the visible names in a fixed order, for example "Ads Cooldown", or "-" if none shows.
    // One comparison thus also catches a button that should be hidden.
    std::string s;
    for (const char* b : {"Play", "Ads", "Cooldown"})
      if (ShownIn(mode, b)) s += s.empty() ? b : std::string(" ") + b;
    return s.empty() ? "-" : s;
  }
  // Each challenge has its own kind of key, and this pairing decides which ticket events an entry
  // must react to.
  static TicketType KeyOf(ChallengeMode mode) {
    return mode == ChallengeMode::TowerAttack ? TicketType::GreenKey : TicketType::GoldKey;
  }
  // Returns a reference into the save, so a test can set the day's count through the call.
  std::int32_t& AdsToday(ChallengeMode mode) {
    return mode == ChallengeMode::TowerAttack ? record().TowerAttackData->DailyAdsPlay : record().WaveDefenseData->DailyAdsPlay;
  }
  // Also a reference to the live data: writing a quantity here raises no ticket event.
  static TicketSaveData& Keys(ChallengeMode mode) { return *TicketSystem::Instance()->GetSaveData(KeyOf(mode)); }
};

TEST_F(ChallengeEntriesTest, EachEntryShowsPlayTheKeyAdOrTheCountdownByItsKeysAndTheDaysAd) {
  struct Case {
    const char* name;
    int keys, adsToday;
    const char* buttons;
  };
  // Keys decide first: with at least one, play stands alone, whether or not the day's ad was
  // watched. Without a key the ad button shows in both cases, and the countdown joins it once the
  // day's ad is used.
  const Case cases[] = {
      {"a key", 1, 0, "Play"},
      {"a key, the day's ad watched", 2, 1, "Play"},
      {"no key, no ad today", 0, 0, "Ads"},
      {"no key, the day's ad watched", 0, 1, "Ads Cooldown"},
  };
  for (ChallengeMode mode : {ChallengeMode::TowerAttack, ChallengeMode::WaveDefense}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(mode == ChallengeMode::TowerAttack ? "tower attack: " : "wave defence: ") + c.name);
      Keys(mode).CurrentQuantity = c.keys;
      AdsToday(mode) = c.adsToday;
      Open();
      EXPECT_EQ(Buttons(mode), std::string(c.buttons));
      // The second number is the key limit from the shipped tickets, the first the quantity just
      // written.
      EXPECT_EQ(TextIn(mode, "Keys/Value"), std::to_string(c.keys) + " / 2");
      EXPECT_FALSE(ShownIn(mode, "Lock"));
      // Closed after every case, so that the next opening reads the keys and the ad count afresh.
      manager->CloseLastLayerGroup();
      Frames(3);
    }
  }
}

TEST_F(ChallengeEntriesTest, ProgressRewardsAndLocksFollowTheSaveAndTheCampaign) {
  // The progress text joins two saved values. Levels 1 to 5 form the first stage, so a
  // LevelDisplay of 6 gives the 2 in "Wave 2/1", and Level gives the 1 after the slash.
  record().WaveDefenseData->LevelDisplay = 6;
  record().WaveDefenseData->Level = 1;
  record().TowerAttackData->LevelDisplay = 4;
  Open();
  EXPECT_EQ(TextIn(ChallengeMode::WaveDefense, "Progress"), "Wave 2/1") << "levels 6 to 10 are the second stage";
  EXPECT_EQ(TextIn(ChallengeMode::TowerAttack, "Progress"), "Floor: 4");
  auto* tower = eng::GameObject::Find(Entry(ChallengeMode::TowerAttack))->GetComponent<UITowerAttackItem>();
  ASSERT_NE(tower, nullptr);
  EXPECT_TRUE(ShownIn(ChallengeMode::WaveDefense, "GemReward"));
  manager->CloseLastLayerGroup();
  Frames(3);

  // At timeline 1, era 4 the tower attack is open and the wave defence waits for timeline 2.
  record().LevelSaveData->TimeLineId = record().LevelSaveData->TimeLineIdDisplay = 1;
  record().LevelSaveData->EraId = 4;
  // Two keys would normally bring up the play button. They are given here so that its absence can
  // come only from the lock.
  Keys(ChallengeMode::WaveDefense).CurrentQuantity = 2;
  Open();
  EXPECT_FALSE(ShownIn(ChallengeMode::TowerAttack, "Lock"));
  EXPECT_TRUE(ShownIn(ChallengeMode::WaveDefense, "Lock"));
  EXPECT_EQ(TextIn(ChallengeMode::WaveDefense, "Lock/Text"), "Wave defence unlocks at Timeline 2");
  EXPECT_EQ(Buttons(ChallengeMode::WaveDefense), "Ads") << "a locked challenge has no key to play with";
}

TEST_F(ChallengeEntriesTest, TheKeyAdGrantsAKeyAndCountsTheDaysAdAndOtherKeysLeaveAnEntryAlone) {
  // The outcome of the ad is scripted before the ads are started, so it is in place when the
  // button asks for a show.
  ScriptShow("watched");
  StartAds();
  Keys(ChallengeMode::TowerAttack).CurrentQuantity = 0;
  AdsToday(ChallengeMode::TowerAttack) = 0;
  Open();
  // Stops the test unless the ad is on offer, as the click below depends on that button.
  ASSERT_EQ(Buttons(ChallengeMode::TowerAttack), "Ads");
  // The fixture's navigation bar is a full-screen stand-in over the screen: click the button itself.
  eng::GameObject::Find(Entry(ChallengeMode::TowerAttack) + "Ads")->GetComponent<eng::Button>()->onClick.Invoke();
  // Leaves time for the ad to play and its reward to arrive. The entry must then update while it
  // stays open, as nothing reopens the screen.
  Seconds(2);
  EXPECT_EQ(Keys(ChallengeMode::TowerAttack).CurrentQuantity, 1);
  EXPECT_EQ(AdsToday(ChallengeMode::TowerAttack), 1);
  EXPECT_EQ(Buttons(ChallengeMode::TowerAttack), "Play");
  EXPECT_EQ(TextIn(ChallengeMode::TowerAttack, "Keys/Value"), "1 / 2");
  EXPECT_EQ(ShowsOf("Show"), 1);

  // A change of the other challenge's keys does not touch this entry.
  Keys(ChallengeMode::TowerAttack).CurrentQuantity = 2;
  // The save already says 2 while the label still says 1. An event for the other key must not
  // refresh it, and the event for this entry's own key below then does.
  TicketSystem::OnTicketChange.Invoke(TicketType::GoldKey, 0);
  EXPECT_EQ(TextIn(ChallengeMode::TowerAttack, "Keys/Value"), "1 / 2");
  TicketSystem::OnTicketChange.Invoke(TicketType::GreenKey, 2);
  EXPECT_EQ(TextIn(ChallengeMode::TowerAttack, "Keys/Value"), "2 / 2");
}

}  // namespace
}  // namespace endgame_test
