#pragma once
// The warning's motion: pulsing notices, skull and label, and two hazard bands whose width
// scrolls for ever. Every running tween belongs to one group that a stop cancels whole.
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"

namespace eng {
class CanvasGroup;
class RectTransform;
}  // namespace eng

class DifficultWarningAnimation : public eng::Component {
 public:
  eng::Ref<eng::CanvasGroup> canvasGroup;
  std::vector<eng::Ref<eng::RectTransform>> notifyTrans;
  eng::Ref<eng::RectTransform> skullTrans;
  eng::Ref<eng::RectTransform> hardTextTrans;
  eng::Ref<eng::RectTransform> barrierTrans1;
  eng::Ref<eng::RectTransform> barrierTrans2;
  float _notifyScale = 1.15f;
  float _notifyDuration = 0.3f;
  float _skullScale = 1.12f;
  float _skullDuration = 0.4f;
  float _hardTextScale = 1.12f;
  float _hardTextDuration = 0.4f;
  float _barrierDuration = 30.f;

  static void Fields(eng::FieldTable<DifficultWarningAnimation>& t);
  void Awake() override;
  void OnDestroy() override { CancelMotions(); }
  bool WantsUpdate() const override { return false; }

  // One frame later: stops, then starts every pulse, the fade-in and the band scroll.
  void PlayAnim();
  // At once: alpha 0 and the bands stretched to 100 times their width.
  void StopAnim();
  // Fades out over 0.2 s.
  void StopAnimAsync();

  bool IsAnimating() const;
  float barrier1Width = 0.f;
  float barrier2Width = 0.f;

 private:
  void SaveWidths();
  void CancelMotions();
  void StartMotions();
  eng::Task<void> PlayAfterFrame(int generation);
  std::vector<eng::Tween> motions_;
  // Bumped by every stop, so a PlayAnim whose frame has not come yet does not start after it.
  int generation_ = 0;
  bool widthsSaved_ = false;
};
