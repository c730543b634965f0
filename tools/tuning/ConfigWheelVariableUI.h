#pragma once
// Live tuning of the wheel's movement in a run (developer builds only): texts showing the fire
// rate, fire range and forward speed, and sliders that write the move smoothness, the strafe
// multiplier and the vibration strength into the shared variable assets, so every wheel that
// reads them sees the new values at once.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

struct WheelVariable;
struct MoveVariable;
namespace eng {
class Slider;
class Text;
}  // namespace eng

class ConfigWheelVariableUI : public eng::Component {
 public:
  std::shared_ptr<::WheelVariable> wheelVariable;
  std::shared_ptr<::MoveVariable> moveVariable;
  eng::Ref<eng::Text> fireRateText, fireRangeText, forwardSpeedText;
  eng::Ref<eng::Slider> moveSmoothnessSlider;
  eng::Ref<eng::Text> moveSmoothnessText;
  eng::Ref<eng::Slider> strafeMultiplier;
  eng::Ref<eng::Text> strafeMultiplierText;
  eng::Ref<eng::Text> vibrationStrengthText;
  eng::Ref<eng::Slider> vibrationStrengthSlider;

  static constexpr float kVibrationMax = 50.f;

  void Start() override;
  void Update() override;

  // Stored values round halves to even (0.125 to 2 places is 0.12; 2.5 is 2, 3.5 is 4), as
  // opposed to the display's ties away from zero.
  static double RoundHalfEven(double value, int decimals);
  // The shortest text that reads back as the same float ("0.6").
  static std::string ShortestText(float value);
};
