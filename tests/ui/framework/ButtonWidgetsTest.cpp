/*
 * Tests the helper components that sit beside a Button: click handling, press scaling, press
 * colours, particle bursts and a scale animation. Most tests send simulated pointer input or call
 * the component directly, step frames so that events and tweens run, then read back the scale,
 * colour or count. Animated scales are checked against the scale the object had before, not
 * against a fixed one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSimulator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/framework/AnimScaleButton.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/ButtonClickEffect.h"
#include "ui/framework/ButtonPressEffect.h"
#include "ui/framework/ButtonScaleEffect.h"

using namespace eng;

namespace {

class CountingButton : public ButtonBase {
 public:
  int clicks = 0;
  void OnButtonClicked() override { ++clicks; }
};

class ButtonWidgetsTest : public testing_support::UiFixture {
 protected:
  GameObject* ButtonNode(const std::string& name, Vector2 at = {0, 0}) {
    GameObject* go = Box(name, canvas, at);
    go->AddComponent<Button>();
    return go;
  }
};

TEST_F(ButtonWidgetsTest, ButtonBaseRunsOnEveryClickOfItsOwnButtonAndStopsWhenDestroyed) {
  GameObject* go = ButtonNode("Play");
  CountingButton* b = go->AddComponent<CountingButton>();
  // Nothing assigned this field; the component found its button itself.
  ASSERT_EQ(b->button.Get(), go->GetComponent<Button>()) << "the button on the same object";
  InputSimulator::Tap("Canvas/Play");
  Step(2);
  InputSimulator::Tap("Canvas/Play");
  Step(2);
  EXPECT_EQ(b->clicks, 2);

  Button* button = go->GetComponent<Button>();
  // Compared as a difference, so other listeners on the button do not matter.
  const int before = button->onClick.listenerCount();
  Object::DestroyImmediate(b);
  EXPECT_EQ(button->onClick.listenerCount(), before - 1);
  button->Press();  // nothing left to call into
}

TEST_F(ButtonWidgetsTest, ScaleEffectSettersClampTheirValues) {
  ButtonScaleEffect* e = ButtonNode("B")->AddComponent<ButtonScaleEffect>();
  struct Case {
    float value;
    float stored;
  };
  // Scale values are held between 0.1 and 1: 1.5 is stored as 1, and both 0.05 and -2 as 0.1.
  for (const Case& c : {Case{0.05f, 0.1f}, Case{1.5f, 1.f}, Case{0.8f, 0.8f}, Case{-2.f, 0.1f}}) {
    e->SetScaleDownValue(c.value);
    EXPECT_FLOAT_EQ(e->scaleDownValue, c.stored) << c.value;
  }
  // Durations have a floor of 0.01, so zero and negative values never reach the tween.
  for (const Case& c : {Case{0.f, 0.01f}, Case{-1.f, 0.01f}, Case{0.005f, 0.01f}, Case{0.3f, 0.3f}}) {
    e->SetAnimationDuration(c.value);
    EXPECT_FLOAT_EQ(e->animationDuration, c.stored) << c.value;
  }
}

TEST_F(ButtonWidgetsTest, PressShrinksAndDraggingOffRestoresTheCapturedScale) {
  GameObject* go = ButtonNode("B");
  // Set before the effect is added, so that 2 is the scale it captures and returns to.
  Rect(go)->SetLocalScale({2, 2, 2});
  ButtonScaleEffect* e = go->AddComponent<ButtonScaleEffect>();
  e->scaleDownValue = 0.5f;
  Step();

  const Vector2 at = Screen({0, 0});
  InputSimulator::Down(at);
  Step(20);
  EXPECT_NEAR(Rect(go)->localScale().x, 1.f, 1e-4f) << "base 2 x 0.5";

  InputSimulator::Move(Screen({400, 400}));  // off the button: pointer exit
  Step(20);
  EXPECT_NEAR(Rect(go)->localScale().x, 2.f, 1e-4f);
  // Releasing away from the button must leave the restored scale alone.
  InputSimulator::Up(Screen({400, 400}));
  Step(20);
  EXPECT_NEAR(Rect(go)->localScale().x, 2.f, 1e-4f);

  InputSimulator::Down(at);
  // Two steps leave the press tween unfinished. The 20 steps after ResetScale() then show that it
  // does not go on shrinking the button.
  Step(2);
  e->ResetScale();
  EXPECT_EQ(Rect(go)->localScale(), Vector3(2.f)) << "at once, the running tween cancelled";
  Step(20);
  EXPECT_EQ(Rect(go)->localScale(), Vector3(2.f));
  InputSimulator::Up(at);
  Step(2);
}

TEST_F(ButtonWidgetsTest, PressEffectPaintsPressColoursAndANonInteractableEffectIgnoresPresses) {
  GameObject* go = ButtonNode("B");
  Image* icon = Node("Icon", go)->AddComponent<Image>();
  Image* rim = Node("Rim", go)->AddComponent<Image>();
  ButtonPressEffect* e = go->AddComponent<ButtonPressEffect>();
  e->selectable = go->GetComponent<Button>();
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
  // Each entry holds an image, its normal colour and its press colour. The entry without an image
  // checks that an empty slot is passed over.
  e->effectImages = {{icon, Color::white(), red}, {rim, grey, blue}, {nullptr, grey, blue}};
  Step();

  InputSimulator::Down(Screen({0, 0}));
  Step();
  EXPECT_EQ(icon->color(), red);
  EXPECT_EQ(rim->color(), blue);
  InputSimulator::Up(Screen({0, 0}));
  Step();
  EXPECT_EQ(icon->color(), Color::white());
  EXPECT_EQ(rim->color(), grey);

  // Repaints at once, with no step or pointer event needed.
  e->SetInteractable(false);
  EXPECT_EQ(icon->color(), red) << "a disabled look is the press look";
  InputSimulator::Tap("Canvas/B");
  Step(2);
  EXPECT_EQ(icon->color(), red) << "presses are ignored";
  e->SetInteractable(true);
  EXPECT_EQ(icon->color(), Color::white());

  // A button made non-interactable itself also stops the effect.
  go->GetComponent<Button>()->SetInteractable(false);
  // The effect itself is interactable again here, so the icon stays white only because the effect
  // also asks its selectable.
  InputSimulator::Down(Screen({0, 0}));
  Step();
  EXPECT_EQ(icon->color(), Color::white());
  InputSimulator::Up(Screen({0, 0}));
  Step();
}

TEST_F(ButtonWidgetsTest, QuickSetupListsEveryImageWithTheSelectableColours) {
  GameObject* go = ButtonNode("B");
  go->AddComponent<Image>();
  Node("Icon", go)->AddComponent<Image>();
  ButtonPressEffect* e = go->AddComponent<ButtonPressEffect>();
  Button* b = go->GetComponent<Button>();
  b->colors.pressedColor = Color{0.2f, 0.3f, 0.4f, 1};
  // Copies the button's colours at the time of the call, so pressedColor has to be set beforehand.
  e->QuickSetup();
  ASSERT_EQ(e->selectable.Get(), b);
  ASSERT_EQ(e->effectImages.size(), 2u);
  EXPECT_EQ(e->effectImages[1].PressColor, b->colors.pressedColor);
  EXPECT_EQ(e->effectImages[1].NormalColor, b->colors.normalColor);
}

TEST_F(ButtonWidgetsTest, ClickBurstUsesTheFirstBurstsLargestCountOrFive) {
  // Play on awake and the steady rate are both off, so every particle counted below comes from the
  // click burst.
  auto make = [&](const char* name, std::vector<ParticleBurst> bursts) {
    ParticleSystem* ps = Node(name, canvas)->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->emission.rateOverTime = 0.f;
    ps->emission.bursts = std::move(bursts);
    return ps;
  };
  ParticleSystem* none = make("None", {});
  // The first burst ranges from 3 to 12, so 12 are emitted; the second burst's 40 is ignored.
  ParticleSystem* two = make("Two", {{0.f, 3, 12, 1, 0.01f}, {0.f, 40, 40, 1, 0.01f}});
  ButtonClickEffect* e = ButtonNode("B")->AddComponent<ButtonClickEffect>();
  // The null entry sits before the last system to show that it does not end the loop.
  e->particles = {none, nullptr, two};
  e->PlayParticles();
  // Without any burst the count falls back to 5.
  EXPECT_EQ(none->particleCount(), 5);
  EXPECT_EQ(two->particleCount(), 12);
}

TEST_F(ButtonWidgetsTest, AnimScaleGrowsAndComesBackOnceThenStopsWhereItStands) {
  RestartWithStep(0.05f);
  GameObject* go = ButtonNode("B");
  AnimScaleButton* a = go->AddComponent<AnimScaleButton>();
  a->endScale = 1.5f;
  a->duration = 0.5f;
  a->ease = Ease::Linear;
  a->PlayAnim();
  // Ten steps of 0.05 s are the full 0.5 s of one loop, so the scale stands at endScale; ten more
  // bring it back to 1.
  Step(10);
  EXPECT_NEAR(Rect(go)->localScale().x, 1.5f, 1e-3f);
  Step(10);
  EXPECT_NEAR(Rect(go)->localScale().x, 1.f, 1e-3f);
  EXPECT_FALSE(a->IsPlaying()) << "two loops: up and back once";

  a->PlayAnim();
  // Five steps are half a loop. With linear easing the scale is then 1 + 0.5 x 0.5 = 1.25, and
  // StopAnim() leaves it there instead of restoring it.
  Step(5);
  a->StopAnim();
  const float reached = Rect(go)->localScale().x;
  EXPECT_NEAR(reached, 1.25f, 1e-3f);
  Step(10);
  EXPECT_EQ(Rect(go)->localScale().x, reached);
}

}  // namespace
