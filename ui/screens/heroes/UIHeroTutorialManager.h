#pragma once
// The hero-shop tutorial over the main menu: three steps (the unlock flight, a hand on the
// hero tab, a hand on the hero upgrade button) that the first upgrade or a confirmed skip ends.
// It resumes at the hand on the hero tab once the flight was saved.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/UIEvent.h"
#include "ui/framework/LayerBase.h"
#include "ui/screens/endgame/TutorialStepBase.h"

namespace eng {
class Button;
}

class UIHeroTutorialManager : public LayerBase {
 public:
  static constexpr std::int32_t kSortingOrder = 200;
  std::vector<eng::Ref<TutorialStepBase>> tutorialSteps;
  eng::Ref<eng::Button> skipTutorialButton;

  // True while the tutorial runs (the squad screen's panel and detail display read it).
  static bool IsInTutorial();

  static void Fields(eng::FieldTable<UIHeroTutorialManager>& t);
  void Awake() override;
  void OnDestroy() override;

  using LayerBase::InitData;
  void InitData() override;
  void ShowLayerAsync() override;
  void PlayTutStep(std::int32_t step);
  void OnCompleteTutorial();
  void OnSkipClicked();

 private:
  bool subscribed_ = false;
  eng::UIEvent<>::Handle skipHandle_ = 0;
};
