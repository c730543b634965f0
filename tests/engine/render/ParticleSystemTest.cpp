/*
 * Runs particle systems frame by frame and compares their particle counts and play state with what
 * the elapsed time should give. Bursts use a fixed seed and equal minimum and maximum counts, so
 * the numbers are exact. Most tests build the system on an inactive object, change its settings
 * and then activate it, because activation is what starts play on awake. The last tests read the
 * same settings from JSON templates, check that clones keep them, and check the error text for bad
 * ones.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/render/ParticleSystem.h"
#include "support/HeadlessWorld.h"

namespace {

using namespace eng;

// The fixture steps 1/60 s frames on a manual clock.
class ParticleSystemTest : public testing_support::HeadlessWorld {
 protected:
  // Returns a system on an inactive object, so the caller can still change settings or add
  // listeners before SetActive(true) starts it. Emission lasts 0.05 s and does not loop, so the
  // system's life is set by the particles' lifetime.
  ParticleSystem* MakeBurst(const char* name, int count, float lifetime) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    ParticleSystem* ps = go->AddComponent<ParticleSystem>();
    ps->randomSeed = 7;
    ps->main.loop = false;
    ps->main.duration = 0.05f;
    ps->main.startLifetime = lifetime;
    ps->main.startSpeed = 1.f;
    ps->emission.rateOverTime = 0.f;
    ps->emission.bursts.push_back({0.f, count, count, 1, 0.01f});
    return ps;
  }
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeThenReportsStoppedOnce) {
  auto* ps = MakeBurst("Hit", 12, 1.f);
  int stops = 0;
  // Added before activation, so a stop cannot come before the listener.
  ps->stopped.Add([&](ParticleSystem*) { ++stops; });
  ps->gameObject()->SetActive(true);  // play on awake
  EXPECT_TRUE(ps->isPlaying());
  Step();
  EXPECT_EQ(ps->particleCount(), 12);
  Step(50);  // ~0.85 s: alive
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_TRUE(ps->isPlaying());
  // Playing and emitting are separate: after 0.05 s nothing more is emitted, but the system counts
  // as playing while its particles live.
  EXPECT_FALSE(ps->isEmitting());  // the short duration is over
  Step(15);  // past 1 s
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FALSE(ps->IsAlive());
  // Half a second more, to show that the event is not raised again on a system that has already
  // stopped.
  Step(30);
  EXPECT_EQ(stops, 1);
}

TEST_F(ParticleSystemTest, RateEmitsPerSecondAndRespectsMaximum) {
  GameObject* go = GameObject::Create("Smoke");
  ParticleSystem* ps = go->AddComponent<ParticleSystem>();
  // Longer than the three seconds this test runs, so no particle dies and the count equals what
  // was emitted.
  ps->main.startLifetime = 10.f;
  ps->emission.rateOverTime = 30.f;
  Step(60);
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  // Two more seconds at 30 a second would bring the total to about 90; the cap holds it at 40.
  ps->main.maxParticles = 40;
  Step(120);
  EXPECT_EQ(ps->particleCount(), 40);
}

TEST_F(ParticleSystemTest, StopActionsAndScaledTime) {
  struct Case {
    ParticleStopAction action;
    bool activeAfter;
    bool aliveAfter;
  };
  const Case cases[] = {{ParticleStopAction::None, true, true},
                        {ParticleStopAction::Disable, false, true},
                        {ParticleStopAction::Destroy, false, false}};
  for (const auto& c : cases) {
    auto* ps = MakeBurst("Fx", 3, 0.2f);
    ps->main.stopAction = c.action;
    // The Ref turns false when its object is destroyed, which lets the Destroy row be checked
    // after the object is gone; a raw pointer would dangle.
    Ref<GameObject> go(ps->gameObject());
    go->SetActive(true);
    // 20 frames are 0.33 s, past the 0.2 s lifetime, so the stop action has run.
    Step(20);
    EXPECT_EQ(static_cast<bool>(go), c.aliveAfter);
    if (go) {
      EXPECT_EQ(go->activeSelf(), c.activeAfter);
    }
  }
  // Game time stopped: a scaled system freezes, an unscaled one plays on.
  auto* scaled = MakeBurst("Scaled", 1, 0.2f);
  auto* unscaled = MakeBurst("Unscaled", 1, 0.2f);
  unscaled->main.useUnscaledTime = true;
  scaled->gameObject()->SetActive(true);
  unscaled->gameObject()->SetActive(true);
  Time::SetTimeScale(0.f);
  // Half a second of real frames: enough to end the unscaled system's 0.2 s, while the scaled one
  // sees no time pass.
  Step(30);
  EXPECT_TRUE(scaled->isPlaying());
  EXPECT_TRUE(unscaled->isStopped());
  // The time scale is global, so it is put back before the test ends.
  Time::SetTimeScale(1.f);
}

TEST_F(ParticleSystemTest, ChildrenPlayStopAndClearWithTheirParent) {
  auto* parent = MakeBurst("Parent", 2, 5.f);
  auto* child = MakeBurst("Child", 4, 5.f);
  // Play on awake is off for both, so activation starts nothing and the child's four particles can
  // only come from the parent's Play.
  child->main.playOnAwake = false;
  parent->main.playOnAwake = false;
  child->transform()->SetParent(parent->transform());
  parent->gameObject()->SetActive(true);
  child->gameObject()->SetActive(true);
  EXPECT_TRUE(child->isStopped());
  parent->Play();
  Step();
  EXPECT_EQ(child->particleCount(), 4);
  // Clearing takes effect within the call: the child's count is zero with no step in between.
  parent->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(parent->isStopped());
  EXPECT_TRUE(child->isStopped());
  EXPECT_EQ(child->particleCount(), 0);
  // Emit by hand on a stopped system: those particles live out their lives.
  child->Emit(3);
  // Emit alone puts the stopped child back into the playing state, and its particles count at
  // once, before the next step.
  EXPECT_TRUE(child->isPlaying());
  EXPECT_EQ(child->particleCount(), 3);
}

TEST_F(ParticleSystemTest, EffectLifetimeEndsTemplatesWithAndWithoutParticles) {
  // No particle system: the fallback lifetime ends it.
  Ref<GameObject> flash(GameObject::Create("Flash"));
  EffectLifetime* life = flash->AddComponent<EffectLifetime>();
  // 0.5 s is 30 frames: the object is still there after 20 and gone after 40.
  life->fallbackLifetime = 0.5f;
  Step(20);
  EXPECT_TRUE(flash);
  Step(20);
  EXPECT_FALSE(flash);

  // With one: it ends when the system stops, long before the fallback.
  auto* ps = MakeBurst("Spark", 2, 0.1f);
  Ref<GameObject> spark(ps->gameObject());
  spark->AddComponent<EffectLifetime>()->fallbackLifetime = 100.f;
  spark->SetActive(true);
  // 15 frames are 0.25 s, past the 0.1 s lifetime.
  Step(15);
  EXPECT_FALSE(spark);
}

// Between keys the value is linear: 0.4 is halfway from 0.2 to 0.6, so black to white gives 0.5,
// and a curve falling from 1 to 0 gives 0.75 at 0.25. Before the first key and after the last, the
// nearest key's value holds.
TEST(ParticleCurves, GradientAndCurveHoldOutsideTheirKeys) {
  std::vector<GradientKey> g{{0.2f, Color::black()}, {0.6f, Color::white()}};
  EXPECT_EQ(EvaluateGradient(g, 0.f), Color::black());
  EXPECT_NEAR(EvaluateGradient(g, 0.4f).r, 0.5f, 1e-5f);
  EXPECT_EQ(EvaluateGradient(g, 1.f), Color::white());
  std::vector<CurveKey> c{{0.f, 1.f}, {1.f, 0.f}};
  EXPECT_FLOAT_EQ(EvaluateCurve(c, 0.25f), 0.75f);
}

}  // namespace

namespace {

// Templates built in code add their bursts after AddComponent, when play on awake has already
// started the system: the bursts still fire, each once every loop, the one at the loop's
// start included.
TEST_F(ParticleSystemTest, BurstsAddedAfterThePlayOnAwakeStillFire) {
  // The object is active from the start, so AddComponent already starts play with the default
  // settings; everything below changes a running system.
  ParticleSystem* ps = GameObject::Create("Spark")->AddComponent<ParticleSystem>();
  ASSERT_TRUE(ps->isPlaying());
  ps->main.loop = true;
  ps->main.duration = 0.5f;
  ps->main.startLifetime = 0.2f;
  ps->emission.rateOverTime = 0.f;
  ps->emission.bursts.push_back({0.f, 5, 5, 1, 0.01f});
  ps->emission.bursts.push_back({0.25f, 3, 3, 1, 0.01f});
  Step();
  EXPECT_EQ(ps->particleCount(), 5);
  Step(15);  // past 0.25 s, the first five gone
  EXPECT_EQ(ps->particleCount(), 3);
  Step(16);  // 0.53 s: the second loop's start fired the five again, the three are gone
  EXPECT_EQ(ps->particleCount(), 5);
  Step(45);  // 1.28 s: two more loop starts
  // 77 frames in all: the five fired at 1.0 s died at 1.2 s, and the three fired at 1.25 s are
  // alive.
  EXPECT_EQ(ps->particleCount(), 3);
}

// Effects are authored in templates: every module's settings read by name, kept by clones.
class ParticleTemplateTest : public ParticleSystemTest {
 protected:
  void SetUp() override {
    ParticleSystemTest::SetUp();
    // The registry outlives a single test, so the type is registered only if an earlier test has
    // not done it.
    if (!ComponentRegistry::Find(std::type_index(typeid(ParticleSystem))))
      RegisterComponent<ParticleSystem>("ParticleSystem");
  }
  // Wraps the component text in a one-object template named Fx. That name and the "fx.json" passed
  // as the source are what the expected error messages start with. A bad setting gives a null
  // result and fills error.
  static std::shared_ptr<const Template> Parse(const std::string& components, std::string* error = nullptr) {
    return Template::FromJson(OrderedJson::parse(R"({"name": "Fx", "components": [)" + components + "]}"), "fx.json",
                              error);
  }
};

TEST_F(ParticleTemplateTest, SettingsReadFromTheTemplateAndSurviveAClone) {
  std::string error;
  auto t = Parse(R"({"type": "ParticleSystem", "randomSeed": 3,
      "main": {"duration": 1.5, "loop": false, "startLifetime": [0.5, 0.8], "startSpeed": 4, "startSize": {"min": 1, "max": 2},
               "startColor": "#FF0000", "simulationSpace": "World", "playOnAwake": false, "stopAction": "Destroy"},
      "emission": {"rateOverTime": 0, "bursts": [{"time": 0.1, "minCount": 6, "maxCount": 6}]},
      "shape": {"shapeType": "Circle", "radius": 2},
      "colorOverLifetime": {"enabled": true, "color": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": [1, 1, 1, 0]}]},
      "sizeOverLifetime": {"enabled": true, "size": [{"time": 0, "value": 1}, {"time": 1, "value": 0.5}]}})",
                 &error);
  ASSERT_TRUE(t) << error;
  Ref<GameObject> made = Instantiate(*t);
  ASSERT_TRUE(made);
  // Cloned from the live object and not from the template, so the loop below checks both the
  // reading of the JSON and the copying of a component.
  Ref<GameObject> copy = Instantiate(made.Get());
  for (GameObject* go : {made.Get(), copy.Get()}) {
    ParticleSystem* ps = go->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->randomSeed, 3u);
    EXPECT_FLOAT_EQ(ps->main.duration, 1.5f);
    EXPECT_FALSE(ps->main.loop);
    EXPECT_FLOAT_EQ(ps->main.startLifetime.min, 0.5f);
    EXPECT_FLOAT_EQ(ps->main.startLifetime.max, 0.8f);
    // A range can be written as a pair, as an object with min and max, or as one number; a plain 4
    // fills both ends.
    EXPECT_FLOAT_EQ(ps->main.startSpeed.min, 4.f);
    EXPECT_FLOAT_EQ(ps->main.startSpeed.max, 4.f);
    EXPECT_FLOAT_EQ(ps->main.startSize.max, 2.f);
    // Six hex digits carry no alpha, which then comes out as 1.
    EXPECT_EQ(ps->main.startColor, Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(ps->main.simulationSpace, ParticleSimulationSpace::World);
    EXPECT_EQ(ps->main.stopAction, ParticleStopAction::Destroy);
    EXPECT_FLOAT_EQ(ps->emission.rateOverTime, 0.f);
    ASSERT_EQ(ps->emission.bursts.size(), 1u);
    EXPECT_EQ(ps->emission.bursts[0].minCount, 6);
    EXPECT_EQ(ps->shape.shapeType, ParticleShapeType::Circle);
    EXPECT_TRUE(ps->colorOverLifetime.enabled);
    // The last key's colour is written as four numbers, the fourth being alpha, so the gradient
    // ends fully transparent.
    EXPECT_EQ(EvaluateGradient(ps->colorOverLifetime.color, 1.f).a, 0.f);
    EXPECT_FLOAT_EQ(EvaluateCurve(ps->sizeOverLifetime.size, 1.f), 0.5f);
    // Not played on awake: it waits for its owner.
    EXPECT_TRUE(ps->isStopped()) << go->name();
  }
  // Settings left out keep their defaults.
  auto plain = Parse(R"({"type": "ParticleSystem", "main": {"loop": false}})", &error);
  ASSERT_TRUE(plain) << error;
  ParticleSystem* ps = Instantiate(*plain)->GetComponent<ParticleSystem>();
  // Compared with a fresh module instead of a number, so the test stays right if the default
  // changes.
  EXPECT_FLOAT_EQ(ps->main.duration, ParticleSystem::MainModule{}.duration);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTemplateTest, BadSettingsNameTheFileAndTheField) {
  const struct {
    const char* component;
    const char* expected;
  } cases[] = {
      {R"({"type": "ParticleSystem", "shape": {"shapeType": "Star"}})", "fx.json: Fx:ParticleSystem.shape.shapeType: unknown name 'Star'"},
      {R"({"type": "ParticleSystem", "main": {"startSpeed": [1, 2, 3]}})", "fx.json: Fx:ParticleSystem.main.startSpeed: expected 2 numbers"},
      {R"({"type": "ParticleSystem", "main": {"startSpeed": "fast"}})", "fx.json: Fx:ParticleSystem.main.startSpeed"},
      {R"({"type": "ParticleSystem", "main": {"lopp": true}})", "fx.json: Fx:ParticleSystem.main.lopp: unknown field"},
      {R"({"type": "ParticleSystem", "sizeOverLifetime": {"size": [{"time": 0}]}})",
       "fx.json: Fx:ParticleSystem.sizeOverLifetime.size[0].value: required field is missing"},
  };
  for (const auto& c : cases) {
    std::string error;
    // A bad field rejects the whole template rather than being skipped.
    EXPECT_EQ(Parse(c.component, &error), nullptr) << c.component;
    // Searches for the expected text instead of comparing it whole, so a row may give only the
    // path, as the one with "fast" does.
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.component << "\n  -> " << error;
  }
}

}  // namespace
