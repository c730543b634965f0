// The wheel's ring of card slots: dealing, the turn and its easing, firing and release, the
// four ways a card arrives, removals, rebuilds, the hero card and the gun.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/config/HeroListDataSO.h"
#include "data/config/RewardItemSO.h"
#include "data/config/SoundDataSO.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "framework/core/PoolSystem.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/SoundManager.h"
#include "gameplay/map/TemplateLibrary.h"
#include "gameplay/wheel/CardUnit.h"
#include "gameplay/wheel/CharacterUnit.h"
#include "gameplay/wheel/WheelFixture.h"

namespace {

class WheelCardsTest : public WheelFixture {
 protected:
  void SetUp() override {
    WheelFixture::SetUp();
    auto b = std::make_unique<eng::NullAudioBackend>();
    audio = b.get();
    eng::AudioSystem::Current().UseBackend(std::move(b));
    auto table = std::make_shared<SoundDataSO>();
    table->soundDataList.push_back(SoundData{AudioClipName::SFX_DropCard, AudioClipAddress{"SFX_DropCard.wav"}, 1.f});
    table->soundDataList.push_back(
        SoundData{AudioClipName::SFX_TriggerWheel, AudioClipAddress{"SFX_TriggerWheel.wav"}, 1.f});
    SoundManager::Instance()->soundDataSO = table;
    previousPlayer_ = DataManager::PlayerData;
    DataManager::PlayerData = std::make_shared<PlayerData>();
    DataManager::PlayerData->WheelData = std::make_shared<WheelData>();
    DataManager::PlayerData->WheelData->CardLevel = 1;
  }
  void TearDown() override {
    DataManager::PlayerData = previousPlayer_;
    WheelFixture::TearDown();
  }

  int Plays(const std::string& clip) const {
    int n = 0;
    for (const auto& v : audio->History()) n += v.clip && v.clip->name().find(clip) != std::string::npos;
    return n;
  }
  // Released units, in the order they were released.
  std::vector<CharacterUnit*> Units() const { return eng::FindObjectsByType<CharacterUnit>(); }
  CharacterUnit* UnitTemplate() const { return TemplateLibrary::Instance()->Get<CharacterUnit>("templates/wheel/TestUnit"); }
  CardUnit* CardTemplate() const { return TemplateLibrary::Instance()->Get<CardUnit>("templates/wheel/TestCard"); }
  std::vector<bool> Outlines() const {
    std::vector<bool> on;
    for (const auto& o : wheel->outlineSlots) on.push_back(o->activeSelf());
    return on;
  }
  std::vector<bool> Anchors() const {
    std::vector<bool> on;
    for (const auto& o : wheel->anchorObjects) on.push_back(o->activeSelf());
    return on;
  }
  void GiveHeroes() {
    auto heroes = std::make_shared<HeroListDataSO>();
    for (int id : {7, 9}) {
      HeroTuple h;
      h.ID = id;
      h.CardData.Prefab.Address = "templates/wheel/TestHeroCard";
      h.HeroData.Prefab.Address = "templates/wheel/TestHero";
      heroes->HeroList.push_back(h);
    }
    wheel->heroList = heroes;
  }
  // A wheel whose first card is hero 7, then `characters` character cards.
  void SetUpWithHero(int characterCards) {
    SetUpWheel(0);
    GiveHeroes();
    wheel->AddCards({CardSpawnRequestData(7, 3, 1, CardType::Hero)}, CardSpawnEffectType::None);
    wheel->hasHeroCard = true;
    wheel->AddCards({CardSpawnRequestData(1, characterCards, CardType::Character)}, CardSpawnEffectType::None);
  }

  eng::NullAudioBackend* audio = nullptr;

 private:
  std::shared_ptr<PlayerData> previousPlayer_;
};

TEST_F(WheelCardsTest, CardsAreDealtRoundTheRingAndStackUpwards) {
  variable->LayerHeight = 0.5f;
  SetUpWheel(9);
  EXPECT_EQ(CardsPerSlot(), (std::vector<int>{2, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(wheel->CardCount(), 9);
  const CardUnit* ninth = wheel->allCards.back().Get();
  EXPECT_EQ(ninth, wheel->slotCards[0][1].Get());
  EXPECT_EQ(ninth->transform()->parent(), wheel->preBakedSlots[0].Get());
  EXPECT_FLOAT_EQ(ninth->transform()->localPosition().y, 0.5f);
  EXPECT_FLOAT_EQ(wheel->slotCards[0][0]->transform()->localPosition().y, 0.f);

  SetUpWheel(3);
  EXPECT_EQ(Anchors(), (std::vector<bool>{true, true, true, false, false, false, false, false}));
  EXPECT_EQ(wheel->slotCardData[2], (std::vector<CardData>{{CardType::Character, 1, 1}}));
}

TEST_F(WheelCardsTest, EveryTurnFiresEachSlotButOnlyFilledSlotsRelease) {
  variable->TurnDuration = 0.8f;  // 450 degrees a second: one slot every 0.1 s
  SetUpWheel(2);
  wheel->SetActive();
  std::vector<int> fired;
  std::vector<std::vector<bool>> outlines;
  int lastSlot = wheel->currentSlotIndex;
  for (int frame = 0; frame < 48; ++frame) {
    Step();
    if (wheel->currentSlotIndex != lastSlot) {
      fired.push_back(lastSlot);
      outlines.push_back(Outlines());
      lastSlot = wheel->currentSlotIndex;
    }
  }
  ASSERT_GE(fired.size(), 9u);
  EXPECT_EQ(std::vector<int>(fired.begin(), fired.begin() + 9), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
  // The firing slot's outline is on, the one before it off (for slot 0, the last slot).
  EXPECT_TRUE(outlines[0][0]);
  EXPECT_FALSE(outlines[1][0]);
  EXPECT_TRUE(outlines[1][1]);
  EXPECT_TRUE(outlines[7][7]);
  EXPECT_TRUE(outlines[8][0]);
  EXPECT_FALSE(outlines[8][7]);
  // Nine firings: slot 0 twice, slot 1 once released; the empty slots made no sound.
  EXPECT_EQ(Units().size(), 3u);
  EXPECT_EQ(Plays("SFX_TriggerWheel"), 3);
}

TEST_F(WheelCardsTest, ASlotReleasesItsCardsSideBySide) {
  variable->UnitHorizontalSpace = 0.8f;
  SetUpWheel(17);  // slot 0 holds three cards
  wheel->transform()->SetPosition({0.f, 0.f, 20.f});
  wheel->SpawnFromSlot(0);
  std::vector<float> xs;
  for (CharacterUnit* u : Units()) xs.push_back(u->transform()->position().x);
  std::sort(xs.begin(), xs.end());
  ASSERT_EQ(xs.size(), 3u);
  EXPECT_NEAR(xs[0], -0.8f, 1e-5f);
  EXPECT_NEAR(xs[1], 0.f, 1e-5f);
  EXPECT_NEAR(xs[2], 0.8f, 1e-5f);
  for (CharacterUnit* u : Units()) EXPECT_NEAR(u->transform()->position().z, 22.f, 1e-5f);
}

TEST_F(WheelCardsTest, SeveralSlotsFireInOneFrame) {
  variable->TurnDuration = 0.02f;  // 18000 degrees a second: 300 a frame
  SetUpWheel(8);
  wheel->SetActive();
  Step();
  // 45 degrees banked at set-up plus 300: seven slots.
  EXPECT_EQ(wheel->currentSlotIndex, 7);
  EXPECT_EQ(Units().size(), 7u);
  EXPECT_NEAR(wheel->angleSinceTrigger, 30.f, 1e-3f);
}

TEST_F(WheelCardsTest, TurnSpeedEasesTenUpFiveDownAndSnapsWithinFive) {
  variable->TurnDuration = 2.f;  // 180 degrees a second
  variable->SpeedChangeRate = 2.f;
  SetUpWheel(0);
  wheel->SetActive();
  wheel->SetState(WheelState::SpawningCard);
  // Down: a sixth of the gap a frame (2 * 5 / 60).
  Step();
  EXPECT_NEAR(wheel->turnSpeed, 150.f, 1e-3f);
  Step();
  EXPECT_NEAR(wheel->turnSpeed, 125.f, 1e-3f);
  int frames = 0;
  while (wheel->turnSpeed > 0.f && frames < 200) {
    const float before = wheel->turnSpeed;
    Step();
    ++frames;
    if (wheel->turnSpeed > 0.f) { EXPECT_GE(before * 5.f / 6.f, 5.f - 1e-3f) << "snaps once within 5"; }
  }
  EXPECT_EQ(wheel->turnSpeed, 0.f);
  const int slot = wheel->currentSlotIndex;
  Step(30);
  EXPECT_EQ(wheel->currentSlotIndex, slot) << "a stopped ring fires nothing";
  // Up: a third of the gap a frame (2 * 10 / 60), exactly 180 once within 5.
  wheel->SetState(WheelState::Active);
  Step();
  EXPECT_NEAR(wheel->turnSpeed, 60.f, 1e-3f);
  Step();
  EXPECT_NEAR(wheel->turnSpeed, 100.f, 1e-3f);
  Step(20);
  EXPECT_EQ(wheel->turnSpeed, 180.f);
}

TEST_F(WheelCardsTest, DroppedCardsHoldTheWheelUntilTheLastLands) {
  variable->DropDuration = 0.2f;
  variable->DelayPerCard = 0.05f;
  variable->DropHeight = 8.f;
  SetUpWheel(1);
  wheel->SetActive();
  std::vector<WheelState> changes;
  wheel->OnStateChanged.Subscribe([&](WheelState s) { changes.push_back(s); });
  wheel->AddCards({CardSpawnRequestData(2, 3, CardType::Character)}, CardSpawnEffectType::Drop);
  EXPECT_EQ(wheel->currentState, WheelState::SpawningCard);
  ASSERT_EQ(wheel->CardCount(), 4);
  CardUnit* last = wheel->allCards.back().Get();
  // The third dropped card waits two delays (0.1 s) high above its slot.
  Step(5);
  EXPECT_FLOAT_EQ(last->transform()->localPosition().y, 8.f);
  EXPECT_EQ(wheel->currentState, WheelState::SpawningCard);
  Step(12);
  EXPECT_EQ(wheel->currentState, WheelState::SpawningCard) << "the last card is still in the air";
  Step(6);
  EXPECT_EQ(wheel->currentState, WheelState::Active);
  EXPECT_EQ(changes, (std::vector<WheelState>{WheelState::SpawningCard, WheelState::Active}));
  for (const auto& c : wheel->allCards) EXPECT_FLOAT_EQ(c->transform()->localPosition().y, 0.f);
  EXPECT_EQ(Plays("SFX_DropCard"), 3);
}

TEST_F(WheelCardsTest, TheDropSoundPlaysWhenTheCardIsSeventyPercentDown) {
  variable->DropDuration = 0.5f;
  variable->DropHeight = 10.f;
  SetUpWheel(0);
  wheel->AddCards({CardSpawnRequestData(1, 1, CardType::Character)}, CardSpawnEffectType::Drop);
  CardUnit* card = wheel->allCards.back().Get();
  int soundFrame = -1;
  int seventyFrame = -1;
  for (int frame = 0; frame < 40; ++frame) {
    Step();
    const float progress = (10.f - card->transform()->localPosition().y) / 10.f;
    if (seventyFrame < 0 && progress >= 0.7f) seventyFrame = frame;
    if (soundFrame < 0 && Plays("SFX_DropCard") > 0) soundFrame = frame;
  }
  EXPECT_GE(seventyFrame, 1);
  EXPECT_EQ(soundFrame, seventyFrame);
  EXPECT_EQ(Plays("SFX_DropCard"), 1) << "once, though the bounce passes 70 % again";
}

TEST_F(WheelCardsTest, ArrivalsThatDoNotHoldTheWheel) {
  struct Case {
    CardSpawnEffectType effect;
    bool detachedWhileFlying;
  };
  for (const Case c : {Case{CardSpawnEffectType::DropWithoutAction, false}, Case{CardSpawnEffectType::FlyIn, true}}) {
    SCOPED_TRACE(std::string(eng::EnumName(c.effect)));
    SetUpWheel(2);
    wheel->SetActive();
    const eng::Vector3 source{10.f, 5.f, 3.f};
    wheel->AddCards({CardSpawnRequestData(1, 1, CardType::Character)}, c.effect, source);
    EXPECT_EQ(wheel->currentState, WheelState::Active);
    CardUnit* card = wheel->allCards.back().Get();
    EXPECT_EQ(card->transform()->parent() == nullptr, c.detachedWhileFlying);
    if (c.detachedWhileFlying) {
      EXPECT_EQ(card->transform()->position(), source);
      EXPECT_FLOAT_EQ(card->transform()->localScale().x, 0.3f);
    }
    const float turned = wheel->angleSinceTrigger;
    Step(120);
    EXPECT_EQ(wheel->currentState, WheelState::Active);
    EXPECT_NE(wheel->angleSinceTrigger, turned) << "the ring kept turning";
    EXPECT_EQ(card->transform()->parent(), wheel->preBakedSlots[2].Get());
    EXPECT_NEAR(card->transform()->localPosition().y, 0.f, 1e-5f);
    EXPECT_FLOAT_EQ(card->transform()->localScale().x, 1.f);
    eng::Object::DestroyImmediate(wheel->gameObject());
  }
}

TEST_F(WheelCardsTest, AFlyingCardArcsAboveItsLineAndBouncesOnLanding) {
  variable->FlyInDuration = 0.4f;
  variable->DropHeight = 8.f;
  variable->StartHeight = 2.f;
  variable->TotalDuration = 0.2f;
  variable->BounceCount = 2;
  SetUpWheel(0);
  const eng::Vector3 source{0.f, 0.f, -20.f};
  wheel->AddCards({CardSpawnRequestData(1, 1, CardType::Character)}, CardSpawnEffectType::FlyIn, source);
  CardUnit* card = wheel->allCards.back().Get();
  float highest = -1.f;
  for (int i = 0; i < 24; ++i) {
    Step();
    highest = std::max(highest, card->transform()->position().y);
  }
  // The arc adds up to DropHeight (4 t (1 - t) at its middle) over a line that stays at y 0.
  EXPECT_GT(highest, 6.f);
  EXPECT_LE(highest, 8.f + 1e-3f);
  EXPECT_EQ(card->transform()->parent(), wheel->preBakedSlots[0].Get());
  // Then two hops, the first StartHeight high.
  float hop = 0.f;
  for (int i = 0; i < 30; ++i) {
    Step();
    hop = std::max(hop, card->transform()->localPosition().y);
  }
  EXPECT_NEAR(hop, 2.f, 0.15f);
  EXPECT_NEAR(card->transform()->localPosition().y, 0.f, 1e-5f);
}

TEST_F(WheelCardsTest, RemovalRules) {
  struct Case {
    GameplayMode mode;
    bool hero;
    int characters;
    int remove;
    int left;
  };
  const std::vector<Case> cases = {
      {GameplayMode::Main, false, 1, 1, 1},         // the campaign keeps one card
      {GameplayMode::Main, true, 1, 1, 2},          // two with a hero
      {GameplayMode::Main, false, 3, 1, 2},         // from the top
      {GameplayMode::Main, false, 3, 10, 0},        // a large amount is not limited
      {GameplayMode::WaveDefense, false, 1, 1, 0},  // a challenge loses its last card
      {GameplayMode::TowerAttack, false, 3, 0, 3},  // nothing for less than one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(eng::EnumName(c.mode)) + (c.hero ? " hero " : " ") + std::to_string(c.characters) +
                 " - " + std::to_string(c.remove));
    GameplayStatic::CurrentGameplayStatic = c.mode;
    if (c.hero)
      SetUpWithHero(c.characters);
    else
      SetUpWheel(c.characters);
    wheel->RemoveCard(c.remove);
    EXPECT_EQ(wheel->CardCount(), c.left);
    EXPECT_EQ(wheel->placedCardCount, c.left);
    int inSlots = 0;
    for (int n : CardsPerSlot()) inSlots += n;
    EXPECT_EQ(inSlots, c.left);
    eng::Object::DestroyImmediate(wheel->gameObject());
  }
}

TEST_F(WheelCardsTest, AThrownCardLandsBehindTheWheelAndGoesBackToItsPool) {
  variable->RemoveDuration = 0.5f;
  variable->BounceDuration = 0.3f;
  variable->TargetGroundY = -0.8f;
  variable->RemoveThrowDistance = 3.f;
  SetUpWheel(3);
  wheel->transform()->SetPosition({0.f, 0.f, 30.f});
  CardUnit* top = wheel->allCards.back().Get();
  const int idleBefore = Pools::PoolSystem::IdleCount(CardTemplate());
  wheel->RemoveCard(1);
  EXPECT_EQ(top->transform()->parent(), nullptr);
  Step(30);  // landed: behind the wheel, on the ground
  EXPECT_LT(top->transform()->position().z, 30.f);
  EXPECT_NEAR(top->transform()->position().y, -0.8f, 1e-3f);
  Step(20);
  EXPECT_EQ(Pools::PoolSystem::IdleCount(CardTemplate()), idleBefore + 1);
  EXPECT_FALSE(top->gameObject()->activeSelf());
}

TEST_F(WheelCardsTest, RemovingADroppingCardReleasesTheWheel) {
  SetUpWheel(3);
  wheel->SetActive();
  wheel->AddCards({CardSpawnRequestData(1, 1, CardType::Character)}, CardSpawnEffectType::Drop);
  ASSERT_EQ(wheel->currentState, WheelState::SpawningCard);
  wheel->RemoveCard(1);
  EXPECT_EQ(wheel->currentState, WheelState::Active);
}

TEST_F(WheelCardsTest, BoostKeepsTheCountAndTheHeroCardAtTheNewLevel) {
  SetUpWithHero(4);
  CardUnit* hero = wheel->allCards.front().Get();
  DataManager::PlayerData->WheelData->CardLevel = 3;
  GameEventBus::OnBoostWheelCard.Invoke();
  EXPECT_EQ(wheel->CardCount(), 5);
  EXPECT_EQ(wheel->allCards.front().Get(), hero);
  EXPECT_EQ(wheel->slotCardData[0].front(), (CardData{CardType::Hero, 7, 3}));
  for (std::size_t i = 1; i < wheel->allCards.size(); ++i) EXPECT_EQ(wheel->allCards[i]->Level, 3);
  EXPECT_EQ(CardsPerSlot(), (std::vector<int>{1, 1, 1, 1, 1, 0, 0, 0}));
}

TEST_F(WheelCardsTest, UpgradeRaisesEveryCardButTheHeroByOne) {
  SetUpWithHero(2);
  wheel->AddCards({CardSpawnRequestData(3, 1, CardType::Character)}, CardSpawnEffectType::None);
  wheel->UpgradeCards();
  std::vector<CardData> cards;
  for (const auto& slot : wheel->slotCardData)
    for (const CardData& c : slot) cards.push_back(c);
  EXPECT_EQ(cards, (std::vector<CardData>{{CardType::Hero, 7, 3},
                                          {CardType::Character, 2, 2},
                                          {CardType::Character, 2, 2},
                                          {CardType::Character, 4, 4}}));
}

TEST_F(WheelCardsTest, AHeroTrialSwapsTheHeroCardInSlotZero) {
  SetUpWithHero(2);
  GameEventBus::OnHeroTrial.Invoke(9, 5);
  EXPECT_EQ(wheel->CurrentHeroId(), 9);
  EXPECT_EQ(wheel->slotCardData[0].front(), (CardData{CardType::Hero, 9, 5}));
  EXPECT_EQ(wheel->allCards.front()->Id, 9);
  EXPECT_EQ(wheel->slotCards[0].front(), wheel->allCards.front());
  EXPECT_EQ(wheel->CardCount(), 3);
  // Already that hero, or an unknown one: nothing.
  CardUnit* now = wheel->allCards.front().Get();
  GameEventBus::OnHeroTrial.Invoke(9, 6);
  GameEventBus::OnHeroTrial.Invoke(42, 1);
  EXPECT_EQ(wheel->allCards.front().Get(), now);
  EXPECT_EQ(wheel->slotCardData[0].front().Level, 5);
  // It drops into place.
  Step(60);
  EXPECT_NEAR(now->transform()->localPosition().y, 0.f, 1e-5f);
}

TEST_F(WheelCardsTest, TheGunMountsOnItsAnchorInTheDefaultGunsPlace) {
  MakeWheel();
  eng::GameObject* anchor = eng::GameObject::Create("GunAnchor");
  anchor->transform()->SetParent(body, false);
  eng::GameObject* fallback = eng::GameObject::Create("DefaultGun");
  fallback->transform()->SetParent(anchor->transform(), false);
  fallback->transform()->SetLocalPosition({0.f, 1.f, 0.5f});
  fallback->transform()->SetLocalScale(eng::Vector3(2.f));
  wheel->gunAnchor = anchor->transform();
  wheel->defaultGun = fallback->transform();
  auto guns = std::make_shared<GunConfigSO>();
  GunData g;
  g.Id = 3;
  g.GunPrefab.Address = "templates/wheel/TestGun";
  guns->GunList.push_back(g);
  wheel->gunConfig = guns;
  WheelData record;
  record.GunID = 3;
  wheel->OnWaveChallengeSetup(variable, characters, record);
  eng::Transform* gun = wheel->currentGun.Get();
  ASSERT_NE(gun, nullptr);
  EXPECT_NE(gun, fallback->transform());
  EXPECT_EQ(gun->parent(), anchor->transform());
  EXPECT_EQ(gun->localPosition(), (eng::Vector3{0.f, 1.f, 0.5f}));
  EXPECT_EQ(gun->localScale(), eng::Vector3(2.f));
  EXPECT_FALSE(fallback->activeSelf());
  // No gun of that id: the default gun again, the mounted one back in its pool.
  GameEventBus::OnChangeNewGun.Invoke(99);
  EXPECT_EQ(wheel->currentGun.Get(), fallback->transform());
  EXPECT_TRUE(fallback->activeSelf());
  EXPECT_FALSE(gun->gameObject()->activeSelf());
}

TEST_F(WheelCardsTest, ADestroyedWheelHearsNoMoreOfTheBus) {
  SetUpWheel(2);
  eng::Object::DestroyImmediate(wheel->gameObject());
  wheel = nullptr;
  EXPECT_EQ(GameEventBus::OnAddWheelCard.LiveCount(), 0u);
  EXPECT_EQ(GameEventBus::OnHeroTrial.LiveCount(), 0u);
  GameEventBus::OnBoostWheelCard.Invoke();
  GameEventBus::OnChangeNewGun.Invoke(1);
}

}  // namespace
