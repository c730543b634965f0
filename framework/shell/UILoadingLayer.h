#pragma once
// The boot scene's loading bar. While it lives, the class-wide SetProgress moves its slider;
// once it is destroyed (the boot scene unloads) progress calls do nothing. It also carries the
// start-up error panel: a clear message and a retry button, so a failed step never leaves a
// bar that just stops.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/SliderValidator.h"

class UILoadingLayer : public eng::Component {
 public:
  eng::Ref<SliderValidator> progressSlider;
  // Optional: the error panel (hidden until a step fails), its message and its retry button.
  eng::Ref<eng::GameObject> errorPanel;
  eng::Ref<eng::Text> errorText;
  eng::Ref<eng::Button> retryButton;

  // Set by the live layer at creation, cleared when it is destroyed.
  static inline std::function<void(float)> SetProgress;
  static inline std::function<void(std::string, std::function<void()>)> ShowError;

  // 0 sets the slider at once; any other value moves it there over 0.2 s.
  void SetProgressValue(float v);
  // Shows the message; the retry button hides the panel and runs `retry` once.
  void ShowErrorPanel(std::string message, std::function<void()> retry);
  bool ErrorShown() const;

  static constexpr float kSmoothSeconds = 0.2f;

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<UILoadingLayer>& t) {
    ENG_FIELD_LIST(t, progressSlider, errorPanel, errorText, retryButton);
  }

 private:
  std::function<void()> retry_;
};
