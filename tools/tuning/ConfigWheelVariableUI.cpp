/*
 * Shows wheel and movement settings as text and lets three sliders change them while the game
 * runs. Start copies the stored values into the sliders; from then on Update goes the other way,
 * writing the rounded slider positions back each frame and redrawing the labels. Start must
 * therefore come first, or the sliders' initial positions would replace the settings. For the same
 * reason, a slider-backed value changed elsewhere is overwritten on the next Update.
 */
#include "tools/tuning/ConfigWheelVariableUI.h"

#include <charconv>
#include <cmath>

#include "data/config/MoveVariable.h"
#include "data/config/WheelVariable.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Slider.h"

using eng::TextFormat;

double ConfigWheelVariableUI::RoundHalfEven(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double scaled = value * scale;
  double whole = std::floor(scaled);
  const double rest = scaled - whole;
  // An exact half goes to the even neighbour: with 0 decimals 2.5 gives 2 and 3.5 gives 4. As
  // floor rounds downwards, negatives work too: -2.5 has whole -3 and rest 0.5, and the odd -3
  // moves up to -2.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return whole / scale;
}

std::string ConfigWheelVariableUI::ShortestText(float value) {
  char buf[32];
  // Without a precision, to_chars writes the fewest digits that read back as the same float, so
  // 0.1f gives "0.1". It adds no terminating zero, hence the string built from the end pointer.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

namespace {
void Show(eng::Text* text, std::string_view format, float value) {
  if (text) text->SetText(TextFormat::Composite(format, {value}));
}
}  // namespace

void ConfigWheelVariableUI::Start() {
  if (moveVariable) Show(fireRangeText.Get(), "Fire Range: {0:F2}", moveVariable->MaxDistance);
  if (!wheelVariable) return;
  Show(fireRateText.Get(), "Fire Rate: {0:F2}", wheelVariable->TurnDuration);
  if (eng::Slider* s = moveSmoothnessSlider.Get()) s->SetValueWithoutNotify(wheelVariable->MoveSmoothness);
  Show(moveSmoothnessText.Get(), "Move Smoothness: {0:F2}", wheelVariable->MoveSmoothness);
  if (eng::Slider* s = strafeMultiplier.Get()) s->SetValueWithoutNotify(wheelVariable->StrafeMultiplier);
  Show(strafeMultiplierText.Get(), "Strafe Multiplier: {0:F2}", wheelVariable->StrafeMultiplier);
  Show(forwardSpeedText.Get(), "Forward Speed: {0:F2}", wheelVariable->ForwardSpeed);
  if (eng::Slider* s = vibrationStrengthSlider.Get()) {
    // The maximum is set before the value, because a slider limits its value to its current range.
    s->SetMaxValue(kVibrationMax);
    s->SetValueWithoutNotify(static_cast<float>(wheelVariable->VibrationStrength));
  }
  Show(vibrationStrengthText.Get(), "Vibration Strength: {0:F2}", static_cast<float>(wheelVariable->VibrationStrength));
}

void ConfigWheelVariableUI::Update() {
  WheelVariable* wheel = wheelVariable.get();
  if (wheel && fireRateText.Get())
    fireRateText->SetText("Fire Rate: <color=#00FF00>" + ShortestText(wheel->TurnDuration) + "</color>");
  if (moveVariable && fireRangeText.Get())
    Show(fireRangeText.Get(), "Fire Range: <color=#FFFF00>{0:F2}</color>", moveVariable->MaxDistance);
  // Both the slider and its label must be assigned; with the label missing, the slider no longer
  // changes the setting either.
  if (wheel && moveSmoothnessSlider.Get() && moveSmoothnessText.Get()) {
    wheel->MoveSmoothness = static_cast<float>(RoundHalfEven(moveSmoothnessSlider->value(), 2));
    Show(moveSmoothnessText.Get(), "Move Smoothness: <color=#00BFFF>{0:F2}</color>", wheel->MoveSmoothness);
  }
  if (wheel && strafeMultiplier.Get() && strafeMultiplierText.Get()) {
    wheel->StrafeMultiplier = static_cast<float>(RoundHalfEven(strafeMultiplier->value(), 2));
    Show(strafeMultiplierText.Get(), "Strafe Multiplier: <color=#FF69B4>{0:F2}</color>", wheel->StrafeMultiplier);
  }
  if (wheel && forwardSpeedText.Get())
    Show(forwardSpeedText.Get(), "Forward Speed: <color=#FFA500>{0:F2}</color>", wheel->ForwardSpeed);
  if (wheel && vibrationStrengthSlider.Get() && vibrationStrengthText.Get()) {
    // Zero decimals give a whole number before the cast, so the cast cuts nothing off: 6.7 is
    // stored as 7.
    wheel->VibrationStrength = static_cast<std::int32_t>(RoundHalfEven(vibrationStrengthSlider->value(), 0));
    vibrationStrengthText->SetText("Vibration Strength: <color=#FFA500>" + std::to_string(wheel->VibrationStrength) +
                                   "</color>");
  }
}
