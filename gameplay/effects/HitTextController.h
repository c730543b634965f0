#pragma once
// One flying damage number at a time: it takes a popup from the simple pool, raises it with a
// pop, drifts it sideways, then drops and fades it, and reports when the popup is done (also
// when the popup is destroyed mid-flight, so the controller is never lost).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "gameplay/components/HitTextStyle.h"
#include "gameplay/effects/DamagePopup3D.h"

struct HitTextFlight {
  eng::Vector3 start{0.f};
  std::string text;
  const HitTextStyle* style = nullptr;
  float flyUpDistance = 1.5f;
  float flyUpDuration = 0.25f;
  float fallDownDistance = 2.5f;
  float fallDuration = 0.5f;
  float horizontalOffset = 0.f;
};

class HitTextController {
 public:
  static constexpr float kPopDuration = 0.2f;

  ~HitTextController() { Cancel(); }
  void Run(DamagePopup3D* popupTemplate, const HitTextFlight& flight, std::function<void()> onFinished);
  void Cancel();
  DamagePopup3D* popup() const { return popup_.Get(); }

 private:
  eng::Ref<DamagePopup3D> popup_;
  std::vector<eng::Tween> motions_;
};
