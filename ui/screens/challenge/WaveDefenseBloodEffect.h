#pragma once
// The blood marks of a challenge kill: from the fallen enemy a handful of marks fly along an
// arc to the end of the HUD's enemy bar, one after another. When the last mark lands the
// flight's completion runs and the effect switches itself off. A new flight, or the effect
// being switched off (back to its pool), cancels every running flight: a cut-short flight
// never completes.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace eng {
class Transform;
}

class WaveDefenseBloodEffect : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Transform>> bloodTransforms;
  float duration = 0.5f;
  float curveOffset = 2.f;
  float curveCenter = 0.35f;
  float bloodDelay = 0.05f;
  eng::Ease easeType = eng::Ease::InQuad;

  std::optional<eng::Vector3> targetPoint;
  eng::Ref<eng::Transform> startTransform;
  std::vector<eng::Tween> motions;
  std::function<void()> onComplete;

  static void Fields(eng::FieldTable<WaveDefenseBloodEffect>& t);
  bool WantsUpdate() const override { return false; }
  void OnDisable() override { CancelAllMotions(); }

  void FlyToTarget(eng::Vector3 targetPos, eng::Transform* startPos, std::function<void()> complete);
  void CancelAllMotions();
  static eng::Vector3 EvaluateBezier(eng::Vector3 p0, eng::Vector3 p1, eng::Vector3 p2, float t);

 private:
  void Fly(eng::Transform* target, eng::Vector3 from, float delay, std::function<void()> done);
};
