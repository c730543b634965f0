/*
 * Checks the tuning panel that lets sliders edit shared wheel and move settings while texts show
 * the stored values. The rounding and number formatting helpers are tested on their own first,
 * then through the live panel: a slider moves, a frame runs, and the asset and the text are
 * compared. The panel starts inactive, and each test assigns the objects it needs before
 * activating it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/config/MoveVariable.h"
#include "data/config/WheelVariable.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Slider.h"
#include "support/HeadlessWorld.h"
#include "tools/tuning/ConfigWheelVariableUI.h"

namespace {

// An exact half goes to the even neighbour: 0.125 is 12.5 hundredths and becomes 0.12, 0.375 is
// 37.5 and becomes 0.38, 2.5 becomes 2 and 3.5 becomes 4. Anything off the half rounds to the
// nearest, as 2.4999 to 2. The comparison has a tolerance because most decimals have no exact
// binary form.
TEST(TuningRoundingTest, StoredValuesRoundHalvesToEven) {
  struct Case {
    double value;
    int decimals;
    double expected;
  } cases[] = {
      {0.125, 2, 0.12}, {0.135f, 2, 0.14}, {0.375, 2, 0.38}, {2.5, 0, 2.0}, {3.5, 0, 4.0},
      {2.4999, 0, 2.0}, {0.07, 2, 0.07}, {49.6, 0, 50.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ConfigWheelVariableUI::RoundHalfEven(c.value, c.decimals), c.expected, 1e-9)
        << c.value << " to " << c.decimals;
  // Widened to double, 0.6f is slightly more than 0.6; the text must show the short form that
  // identifies the float, without those extra digits.
  EXPECT_EQ(ConfigWheelVariableUI::ShortestText(0.6f), "0.6");
  EXPECT_EQ(ConfigWheelVariableUI::ShortestText(2.f), "2");
}

// Builds the panel with its component but without any sliders or texts, so each test decides which
// lines have their objects.
class WheelVariableUITest : public testing_support::HeadlessWorld {
 protected:
  // The text is a child of the panel and therefore becomes active together with it.
  eng::Text* NewText(const char* name) {
    eng::RectTransform* r =
        eng::RectTransform::CreateChild(name, panel->transform(), {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
    return r->gameObject()->AddComponent<eng::Text>().Get();
  }
  eng::Slider* NewSlider(const char* name, float max) {
    eng::RectTransform* r =
        eng::RectTransform::CreateChild(name, panel->transform(), {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
    eng::Slider* s = r->gameObject()->AddComponent<eng::Slider>().Get();
    s->SetMaxValue(max);
    return s;
  }
  void SetUp() override {
    HeadlessWorld::SetUp();
    panel = eng::GameObject::CreateWith<eng::RectTransform>("Panel").Get();
    // Inactive until the test has filled the component's fields, so that it comes to life with its
    // references in place.
    panel->SetActive(false);
    ui = panel->AddComponent<ConfigWheelVariableUI>().Get();
    wheel = std::make_shared<WheelVariable>();
    move = std::make_shared<MoveVariable>();
  }
  eng::GameObject* panel = nullptr;
  ConfigWheelVariableUI* ui = nullptr;
  std::shared_ptr<WheelVariable> wheel;
  std::shared_ptr<MoveVariable> move;
};

TEST_F(WheelVariableUITest, SlidersWriteTheSharedAssetsRoundedAndTextsShowThem) {
  // The panel and the test hold the same assets, so what a slider writes can be read straight from
  // wheel without asking the panel.
  ui->wheelVariable = wheel;
  ui->moveVariable = move;
  wheel->TurnDuration = 0.6f;
  wheel->VibrationStrength = 30;
  move->MaxDistance = 30.f;
  ui->fireRateText = eng::Ref<eng::Text>(NewText("FireRate"));
  ui->fireRangeText = eng::Ref<eng::Text>(NewText("FireRange"));
  ui->moveSmoothnessSlider = eng::Ref<eng::Slider>(NewSlider("Smooth", 1.f));
  ui->moveSmoothnessText = eng::Ref<eng::Text>(NewText("SmoothText"));
  // The slider starts with a maximum of 10, below the stored strength of 30, so the checks for 50
  // and 30 need the panel to widen the range itself.
  ui->vibrationStrengthSlider = eng::Ref<eng::Slider>(NewSlider("Vibration", 10.f));
  ui->vibrationStrengthText = eng::Ref<eng::Text>(NewText("VibrationText"));
  panel->SetActive(true);
  Step(1);
  EXPECT_EQ(ui->vibrationStrengthSlider->maxValue(), 50.f) << "the vibration slider reaches 50";
  EXPECT_EQ(ui->vibrationStrengthSlider->value(), 30.f);

  struct Case {
    float smooth, vibration;
    float storedSmooth;
    int storedVibration;
  } cases[] = {{0.125f, 2.5f, 0.12f, 2}, {0.5f, 3.5f, 0.5f, 4}, {0.07f, 49.6f, 0.07f, 50}};
  // Smoothness keeps two decimals and vibration becomes a whole number. The first row has a half
  // in both, giving 0.12 and 2, while 3.5 goes up to 4 and 49.6 to 50.
  for (const Case& c : cases) {
    ui->moveSmoothnessSlider->SetValue(c.smooth);
    ui->vibrationStrengthSlider->SetValue(c.vibration);
    Step(1);
    EXPECT_FLOAT_EQ(wheel->MoveSmoothness, c.storedSmooth) << c.smooth;
    EXPECT_EQ(wheel->VibrationStrength, c.storedVibration) << c.vibration;
    EXPECT_EQ(ui->vibrationStrengthText->text(),
              "Vibration Strength: <color=#FFA500>" + std::to_string(c.storedVibration) + "</color>");
  }
  // The fire rate line shows the wheel's TurnDuration in its shortest form, and the fire range
  // line shows the move asset's MaxDistance with two fixed decimals.
  EXPECT_EQ(ui->fireRateText->text(), "Fire Rate: <color=#00FF00>0.6</color>");
  EXPECT_EQ(ui->fireRangeText->text(), "Fire Range: <color=#FFFF00>30.00</color>");
}

TEST_F(WheelVariableUITest, ALineWithoutItsObjectsIsLeftAlone) {
  // No wheel asset: the smoothness slider writes nowhere and its text stays as set.
  ui->moveVariable = move;
  ui->moveSmoothnessSlider = eng::Ref<eng::Slider>(NewSlider("Smooth", 1.f));
  eng::Text* text = NewText("SmoothText");
  text->SetText("untouched");
  ui->moveSmoothnessText = eng::Ref<eng::Text>(text);
  // The text has to survive the activation, the slider change and two frames, all without a wheel
  // asset to read from.
  panel->SetActive(true);
  ui->moveSmoothnessSlider->SetValue(0.5f);
  Step(2);
  EXPECT_EQ(text->text(), "untouched");
}

}  // namespace
