// The challenge HUD from the shipped template over the shipped challenge configuration, and
// the blood-mark flight that counts its kills.
#include <gtest/gtest.h>

#include "data/config/ChallengeConfigSO.h"
#include "data/config/ConfigLoader.h"
#include "engine/core/Application.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/enemies/BossUnit.h"
#include "gameplay/enemies/WeaponUnit.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/components/EntityCategoryResolver.h"
#include "ui/framework/ImageSlider.h"
#include "ui/screens/challenge/UIChallengeGameplayLayer.h"
#include "ui/screens/challenge/WaveDefenseBloodEffect.h"
#include "ui/screens/endgame/EndOfLevelFixture.h"

namespace endgame_test {
namespace {

// The contents name gameplay templates: their kinds are read from them.
void UseGameplayTypes() {
  GameplayTypes::Register();
  EntityCategoryResolver::Install();
}

class ChallengeHudTest : public EndOfLevelFixture {
 protected:
  void SetUp() override {
    EndOfLevelFixture::SetUp();
    // Must come before Category() is used: the helper that removes the bosses picks them out by
    // it.
    UseGameplayTypes();
    reference->layerReferenceList.push_back(
        {L::ChallengeGameplayLayer, AssetAddress{"ui/layers/ChallengeGameplayLayer"}});
    ConfigLoader loader(eng::Application::assetsPath() / "config");
    config_ = loader.Load<ChallengeConfigSO>("challenge/ChallengeConfig");
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests can rely on
    // config_.
    ASSERT_TRUE(config_);
    // The holder and config_ share one object, so a level changed through config_ is what the HUD
    // reads at its next opening.
    ConfigHolder::Instance()->ChallengeConfigSO = config_;
    record().TowerAttackData->LevelLoop = 1;
    record().TowerAttackData->LevelOver = 0;
    record().WaveDefenseData->Stage = record().WaveDefenseData->Level = 1;
  }
  void TearDown() override {
    // The resolver is static state that would outlive this fixture, so it is removed before the
    // base tears down.
    SpawnableObject::SetCategoryResolver(nullptr);
    EndOfLevelFixture::TearDown();
  }

  std::shared_ptr<TowerAttackConfigSO> Tower() const {
    return config_->GetChallengeData<TowerAttackConfigSO>(ChallengeMode::TowerAttack);
  }
  // The first tower-attack level plays `content` instead.
  void TowerPlays(std::shared_ptr<ContentDataSO> content) { Tower()->TowerAttackLevelDatas[0].ContentDataSO = content; }
  // Edits a copy, because the content object belongs to the loaded configuration. The flag is
  // stored apart from the object list, so removing the boss means changing both.
  std::shared_ptr<ContentDataSO> TowerContentWithoutBoss() const {
    auto copy = std::make_shared<ContentDataSO>(*Tower()->GetContentData(1));
    std::erase_if(copy->SpawnableObjects, [](const SpawnableObject& o) { return o.Category() == EntityType::Boss; });
    copy->HasBoss = false;
    return copy;
  }

  // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
  // The result is null if the layer is missing or of another type.
  UIChallengeGameplayLayer* Open(ChallengeMode mode) {
    bool shown = false;
    manager->ShowChallengeGameplayLayer(mode, [&shown](LayerGroup&) { shown = true; });
    for (int i = 0; i < 10 && !shown; ++i) Frames(1);
    EXPECT_TRUE(shown);
    return dynamic_cast<UIChallengeGameplayLayer*>(Layer(L::ChallengeGameplayLayer));
  }
  // An unset reference counts as hidden, and only the bar's own active flag is looked at, not its
  // parents.
  static bool Shown(const eng::Ref<ImageSlider>& bar) { return bar && bar->gameObject()->activeSelf(); }

  std::shared_ptr<ChallengeConfigSO> config_;
};

TEST_F(ChallengeHudTest, TheHudShowsTheBossOrTheEnemiesOfTheMatchsContent) {
  struct Case {
    const char* name;
    ChallengeMode mode;
    // Run just before the HUD opens, to change the record or the first level's content for this
    // case.
    std::function<void()> arrange;
    bool bossBar;
    float barMax;
    std::string mission, bossHealth;
  };
  // Exactly one of the two bars shows. With a boss its maximum and text are the boss's health: 24
  // on the first level, 680 once LevelOver is 3. Without one, the maximum is the number of
  // enemies, 6 here, and 0 for an empty content.
  const Case cases[] = {
      {"tower attack's first level has a boss", ChallengeMode::TowerAttack, [] {}, true, 24.f,
       "Boss incoming!", "24"},
      {"a loop level shows the loop's boss health", ChallengeMode::TowerAttack,
       [this] { record().TowerAttackData->LevelOver = 3; }, true, 680.f, "Boss incoming!", "680"},
      {"without a boss the enemies are counted", ChallengeMode::TowerAttack,
       [this] { TowerPlays(TowerContentWithoutBoss()); }, false, 6.f, "Enemies: 6", ""},
      {"a content without enemies shows 0 left", ChallengeMode::TowerAttack,
       [this] { TowerPlays(std::make_shared<ContentDataSO>()); }, false, 0.f, "Enemies: 0", ""},
      {"wave defence's first level", ChallengeMode::WaveDefense, [] {}, true, 40.f, "Boss incoming!",
       "40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    UIChallengeGameplayLayer* hud = Open(c.mode);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(GameStateManager::Instance()->CurrentGameState, GameState::InGame);
    EXPECT_EQ(Shown(hud->bossHealthSlider), c.bossBar);
    EXPECT_EQ(Shown(hud->enemyCountSlider), !c.bossBar);
    EXPECT_EQ(hud->missionInfoText->text(), c.mission);
    if (c.bossBar) {
      EXPECT_EQ(hud->bossHealthSlider->MaxValue(), c.barMax);
      EXPECT_EQ(hud->bossHealthText->text(), c.bossHealth);
    } else {
      EXPECT_EQ(hud->enemyCountSlider->MaxValue(), c.barMax);
      // This text counts kills upwards from 0, while the mission text counts the enemies that are
      // left.
      EXPECT_EQ(hud->enemyCountText->text(), "0");
    }
    manager->CloseLastLayerGroup();
    Frames(3);
    // Back to the shipped rows and record.
    record().TowerAttackData->LevelOver = 0;
    // The case may have replaced the content pointer in the shared configuration, so the shipped
    // content is loaded again; otherwise the next case would start from this one's level.
    Tower()->TowerAttackLevelDatas[0].ContentDataSO = ConfigLoader(eng::Application::assetsPath() / "config")
                                                          .Load<ContentDataSO>("challenge/contents/TowerAttack_1");
  }
}

TEST_F(ChallengeHudTest, TheLatestModeSetsTheHudUpAndTheBossBarFollowsTheBoss) {
  TowerPlays(TowerContentWithoutBoss());
  UIChallengeGameplayLayer* hud = Open(ChallengeMode::TowerAttack);
  EXPECT_FALSE(hud->hasBoss);
  manager->CloseLastLayerGroup();
  Frames(3);
  // Opens the same layer in the other mode. A HUD that kept its first setup would still have
  // hasBoss false.
  hud = Open(ChallengeMode::WaveDefense);
  EXPECT_TRUE(hud->hasBoss) << "the second opening of the cached request sets up wave defence";
  // The text is rounded and grouped, "1,234", while the bar keeps the fraction. The value lies far
  // above the maximum of 40, and neither of the two is adjusted to the other.
  BossUnit::OnHealthChanged.Invoke(1234.4f);
  EXPECT_EQ(hud->bossHealthText->text(), "1,234");
  EXPECT_FLOAT_EQ(hud->bossHealthSlider->Value(), 1234.4f);
  EXPECT_EQ(hud->bossHealthSlider->MaxValue(), 40.f);
}

TEST_F(ChallengeHudTest, AKillCountsWhenItsBloodMarkLandsAndACutShortFlightNeverCounts) {
  TowerPlays(TowerContentWithoutBoss());
  UIChallengeGameplayLayer* hud = Open(ChallengeMode::TowerAttack);
  eng::GameObject* enemy = eng::GameObject::Create("Enemy");
  enemy->transform()->SetPosition({3.f, 0.f, 20.f});
  // Two kills at the same spot must start two flights, not share one.
  GameEventBus::OnEnemyKilled.Invoke(enemy->transform());
  GameEventBus::OnEnemyKilled.Invoke(enemy->transform());
  Seconds(0.5);
  EXPECT_EQ(hud->killedEnemyCount, 0) << "the marks are still flying";
  // After 0.9 s in all, both flights have landed. Of the 6 enemies 2 are counted, so the mission
  // text says 4.
  Seconds(0.4);
  EXPECT_EQ(hud->killedEnemyCount, 2);
  EXPECT_EQ(hud->enemyCountText->text(), "2");
  EXPECT_FLOAT_EQ(hud->enemyCountSlider->Value(), 2.f);
  EXPECT_EQ(hud->missionInfoText->text(), "Enemies: 4");

  // A flight switched off on the way (back to its pool) never counts.
  GameEventBus::OnEnemyKilled.Invoke(enemy->transform());
  // Long enough for the flight to start, far too short for it to land.
  Frames(2);
  const auto flying = eng::FindObjectsByType<WaveDefenseBloodEffect>(false);
  // The list holds one effect, so the two that have landed are no longer among the active ones.
  ASSERT_EQ(flying.size(), 1u);
  for (auto* effect : flying) effect->gameObject()->SetActive(false);
  // Longer than a whole flight, so a count that was merely late would have arrived by now.
  Seconds(1);
  EXPECT_EQ(hud->killedEnemyCount, 2);
  // Hidden (the run's HUD replaces it), it hears no kills.
  Show(LayerGroupType::Root, {L::GamePlayLayer});
  ASSERT_FALSE(Visible(L::ChallengeGameplayLayer));
  GameEventBus::OnEnemyKilled.Invoke(enemy->transform());
  Seconds(1);
  EXPECT_EQ(hud->killedEnemyCount, 2);
}

// ---------------------------------------------------------------- the flight

class BloodEffectTest : public EndOfLevelFixture {
 protected:
  // Null if the template is missing or lacks the component, so the tests check it before use.
  WaveDefenseBloodEffect* Effect() {
    eng::GameObject* go = FromAsset("templates/vfx/BloodEffect");
    return go ? go->GetComponent<WaveDefenseBloodEffect>() : nullptr;
  }
  // Makes a new object on every call, so a second flight starts from its own point and does not
  // move the first one's.
  eng::Transform* Start(eng::Vector3 at) {
    eng::GameObject* go = eng::GameObject::Create("Start");
    go->transform()->SetPosition(at);
    return go->transform();
  }
};

TEST_F(BloodEffectTest, MarksLeaveOneByOneAlongAnArcAndOnlyTheLastCompletes) {
  WaveDefenseBloodEffect* effect = Effect();
  ASSERT_NE(effect, nullptr);
  ASSERT_EQ(effect->bloodTransforms.size(), 5u);
  int completions = 0;
  const eng::Vector3 from(0.f, 0.f, 10.f), to(4.f, 0.f, 0.f);
  // Start and end both have y = 0, so any height measured on the way comes from the arc and not
  // from the line.
  effect->FlyToTarget(to, Start(from), [&completions] { ++completions; });
  // A waiting mark is not written: it rides along with the effect, its children's place.
  const auto waiting = [](eng::Transform* mark) { return mark->localPosition() == eng::Vector3(0.f); };
  Frames(2);  // 1/30 s: the effect has left, the first mark waits 0.05 s
  EXPECT_NE(effect->transform()->position(), from);
  EXPECT_TRUE(waiting(effect->bloodTransforms[0].Get()));
  EXPECT_TRUE(waiting(effect->bloodTransforms[4].Get()));
  Frames(4);  // 0.1 s: the first mark is on its way, the last still waits for 0.25 s
  EXPECT_FALSE(waiting(effect->bloodTransforms[0].Get()));
  EXPECT_TRUE(waiting(effect->bloodTransforms[4].Get()));
  // Mid-flight the arc stands above the straight line.
  Seconds(0.3);
  // 0.4 s have passed. The last mark set off at 0.25 s, so it is in the middle of its own flight.
  EXPECT_GT(effect->bloodTransforms[4]->position().y, 0.f);
  Seconds(0.4);
  // Five marks land, but the callback runs once, for the last of them, and the effect then
  // switches itself off.
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(effect->gameObject()->activeSelf());
  EXPECT_NEAR(glm::distance(effect->bloodTransforms[4]->position(), to), 0.f, 1e-4f);
  // A quadratic curve at t = 0.5 weighs its points 1/4, 1/2 and 1/4, so the heights 0, 2 and 0
  // give 1.
  EXPECT_NEAR(WaveDefenseBloodEffect::EvaluateBezier({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f).y, 1.f, 1e-6f);
}

TEST_F(BloodEffectTest, ANewFlightCancelsTheLastAndAnEmptyLastMarkNeverCompletes) {
  WaveDefenseBloodEffect* effect = Effect();
  ASSERT_NE(effect, nullptr);
  int first = 0, second = 0;
  effect->FlyToTarget({4.f, 0.f, 0.f}, Start({0.f, 0.f, 10.f}), [&first] { ++first; });
  // Still in flight at 0.3 s, so the next call has to cancel the first flight. Its callback must
  // stay silent through the whole second that follows.
  Seconds(0.3);
  effect->FlyToTarget({-4.f, 0.f, 0.f}, Start({0.f, 0.f, 20.f}), [&second] { ++second; });
  // The end point is read at every step: moved mid-flight, the marks land on the new one.
  effect->targetPoint = eng::Vector3(-6.f, 0.f, 0.f);
  Seconds(1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // The mark ends at -6, the point set later, and not at -4, the one passed to the call.
  EXPECT_NEAR(effect->bloodTransforms[4]->position().x, -6.f, 1e-4f);

  // The completed flight switched the effect off, so it has to be active again before the next
  // one.
  effect->gameObject()->SetActive(true);
  // Completion hangs on the last mark alone. With its reference empty the callback never runs, and
  // the effect is not switched off either, so it is still active at the end.
  effect->bloodTransforms.back() = {};
  int third = 0;
  effect->FlyToTarget({4.f, 0.f, 0.f}, Start({0.f, 0.f, 10.f}), [&third] { ++third; });
  Seconds(1);
  EXPECT_EQ(third, 0);
  EXPECT_TRUE(effect->gameObject()->activeSelf());
}

}  // namespace
}  // namespace endgame_test
