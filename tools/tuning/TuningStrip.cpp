/*
 * Builds the developer overlay in code: two rows of buttons and a panel of texts and sliders, all
 * under one full-size strip. The local helpers each create one rect with its widgets, and AttachTo
 * places them by row and column. The panel stays inactive while its component receives the
 * variable assets and widget references, and is activated last, once all of them are in place.
 */
#include "tools/tuning/TuningStrip.h"

#include <string>

#include "data/config/ConfigHolder.h"
#include "data/config/GamePlayVariable.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "tools/tuning/ConfigWheelVariableUI.h"
#include "tools/tuning/TuningButtons.h"

using namespace eng;

namespace {

// Height of one button; with the gap of 10 used below, button rows repeat every 74 units.
constexpr float kRow = 64.f;

// Stretches over the whole parent, so the caption is centred on whatever size the button has.
Text* Label(Transform* parent, const std::string& name, const std::string& text, float size) {
  RectTransform* r = RectTransform::CreateChild(name, parent, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
  Text* t = r->gameObject()->AddComponent<Text>().Get();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetColor(Color::white());
  t->SetHorizontalAlignment(HorizontalAlignment::Center);
  t->SetVerticalAlignment(VerticalAlignment::Middle);
  // The text covers the button, so it must not take the pointer hits meant for the graphic below
  // it.
  t->SetRaycastTarget(false);
  return t;
}

// Buttons in two rows along the bottom edge, clear of the HUD's bars and the steering area.
template <typename T>
void TuningButton(Transform* strip, const char* name, const char* caption, int column, int row) {
  constexpr float kWidth = 190.f;
  // Measured from the strip's bottom left corner: column 1, row 1 lands at x = 20 + 95 + 200 = 315
  // and y = 50 + 74 = 124. Row 0 is the lower row.
  RectTransform* r = RectTransform::CreateChild(name, strip, {0.f, 0.f}, {0.f, 0.f},
                                                {20.f + kWidth * 0.5f + column * (kWidth + 10.f), 50.f + row * (kRow + 10.f)},
                                                {kWidth, kRow});
  r->gameObject()->AddComponent<Graphic>()->SetColor(Color(0.15f, 0.15f, 0.15f, 0.75f));
  // The Button has to be there before T: ButtonBase looks for it once, in Awake, and without it
  // never subscribes to the click.
  r->gameObject()->AddComponent<Button>();
  r->gameObject()->AddComponent<T>();
  Label(r, "Label", caption, 26.f);
}

// One text row across the panel's full width, counted down from its top edge: row 3 sits at -24 -
// 144 = -168. The height of 44 in a step of 48 leaves a gap of 4 between rows.
Text* Line(Transform* panel, const char* name, int row) {
  RectTransform* r =
      RectTransform::CreateChild(name, panel, {0.f, 1.f}, {1.f, 1.f}, {0.f, -24.f - row * 48.f}, {0.f, 44.f});
  Text* t = r->gameObject()->AddComponent<Text>().Get();
  t->SetFontSize(24.f);
  t->SetColor(Color::white());
  t->SetVerticalAlignment(VerticalAlignment::Middle);
  t->SetRaycastTarget(false);
  return t;
}

// Uses the same row step as Line, so texts and sliders share one row numbering; a slider is 20
// units narrower than the panel and 30 high.
Slider* SliderRow(Transform* panel, const char* name, int row, float min, float max) {
  RectTransform* r =
      RectTransform::CreateChild(name, panel, {0.f, 1.f}, {1.f, 1.f}, {0.f, -24.f - row * 48.f}, {-20.f, 30.f});
  r->gameObject()->AddComponent<Graphic>()->SetColor(Color(0.3f, 0.3f, 0.3f, 0.8f));
  RectTransform* fill = RectTransform::CreateChild("Fill", r, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
  fill->gameObject()->AddComponent<Graphic>()->SetColor(Color(0.3f, 0.6f, 0.9f, 1.f));
  RectTransform* handle = RectTransform::CreateChild("Handle", r, {0.f, 0.f}, {0.f, 1.f}, {0.f, 0.f}, {24.f, 10.f});
  handle->gameObject()->AddComponent<Graphic>()->SetColor(Color::white());
  Slider* s = r->gameObject()->AddComponent<Slider>().Get();
  // The slider moves these two rects itself, so both must exist before it is wired.
  s->fillRect = Ref<RectTransform>(fill);
  s->handleRect = Ref<RectTransform>(handle);
  s->SetMinValue(min);
  s->SetMaxValue(max);
  return s;
}

}  // namespace

RectTransform* TuningStrip::AttachTo(Transform* hud) {
  if (!hud) return nullptr;
  // A second call returns the first strip instead of stacking another on it. The cast relies on
  // the name belonging only to the rect created below.
  if (Transform* existing = hud->Find(kName)) return static_cast<RectTransform*>(existing);
  RectTransform* strip = RectTransform::CreateChild(kName, hud, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
  TuningButton<Add10FireRangeBtn>(strip, "Add10FireRangeBtn", "Range +10", 0, 1);
  TuningButton<Remove10FireRangeBtn>(strip, "Remove10FireRangeBtn", "Range -10", 1, 1);
  TuningButton<Add10SpeedBtn>(strip, "Add10SpeedBtn", "Rate +10", 2, 1);
  TuningButton<Remove10SpeedBtn>(strip, "Remove10SpeedBtn", "Rate -10", 3, 1);
  TuningButton<Add1CardBtn>(strip, "Add1CardBtn", "Cards +10", 0, 0);
  TuningButton<Remove1CardBtn>(strip, "Remove1CardBtn", "Card -1", 1, 0);
  TuningButton<UnlockAchievementBtn>(strip, "UnlockAchievementBtn", "Achievement", 2, 0);

  // The variable panel, bottom right above the buttons, below the wheel.
  RectTransform* panel = RectTransform::CreateChild("WheelVariables", strip, {1.f, 0.f}, {1.f, 0.f},
                                                    {-240.f, 420.f}, {460.f, 440.f});
  panel->gameObject()->AddComponent<Graphic>()->SetColor(Color(0.f, 0.f, 0.f, 0.45f));
  panel->gameObject()->SetActive(false);  // wired before it wakes
  ConfigWheelVariableUI* ui = panel->gameObject()->AddComponent<ConfigWheelVariableUI>().Get();
  // The pointers are shared with the config, so the panel edits the same assets the game holds.
  // Without a holder or its variables they stay null and the panel is still built.
  if (ConfigHolder* holder = ConfigHolder::Instance(); holder && holder->GamePlayVariable) {
    ui->wheelVariable = holder->GamePlayVariable->WheelVariable;
    if (holder->GamePlayVariable->CharacterVariable)
      ui->moveVariable = holder->GamePlayVariable->CharacterVariable->MoveVariable;
  }
  ui->fireRateText = Ref<Text>(Line(panel, "FireRate", 0));
  ui->fireRangeText = Ref<Text>(Line(panel, "FireRange", 1));
  ui->forwardSpeedText = Ref<Text>(Line(panel, "ForwardSpeed", 2));
  // From here each value takes two rows, its text and then its slider: 3 and 4, 5 and 6, 7 and 8.
  // The last is centred at -24 - 384 = -408, still inside the panel's height of 440; a further
  // pair would need a taller panel.
  ui->moveSmoothnessText = Ref<Text>(Line(panel, "MoveSmoothness", 3));
  ui->moveSmoothnessSlider = Ref<Slider>(SliderRow(panel, "MoveSmoothnessSlider", 4, 0.f, 1.f));
  ui->strafeMultiplierText = Ref<Text>(Line(panel, "StrafeMultiplier", 5));
  ui->strafeMultiplier = Ref<Slider>(SliderRow(panel, "StrafeMultiplierSlider", 6, 0.f, 2.f));
  ui->vibrationStrengthText = Ref<Text>(Line(panel, "VibrationStrength", 7));
  // The upper limit equals ConfigWheelVariableUI::kVibrationMax, so change both together.
  ui->vibrationStrengthSlider = Ref<Slider>(SliderRow(panel, "VibrationStrengthSlider", 8, 0.f, 50.f));
  panel->gameObject()->SetActive(true);
  return strip;
}
