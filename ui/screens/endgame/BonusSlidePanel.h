#pragma once
// The reward-multiplier picker of the victory panel: ranges side by side, each with its
// label, and an arrow that sweeps back and forth across them until the player claims. The
// range under the arrow is reported on every step of a sweep and its label is enlarged.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "ui/screens/endgame/BonusRangeItem.h"

namespace eng {
class RectTransform;
}  // namespace eng
class ItemChooseBonus;

class BonusSlidePanel : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> arrowTrans;
  // Left to right; never empty in a shipped template.
  std::vector<BonusRangeItem> bonusRangeItems;
  // Seconds of one full sweep.
  float speed = 1.3f;
  eng::Ease ease = eng::Ease::InOutSine;
  std::vector<eng::Ref<eng::RectTransform>> itemRects;
  // The labels, in the order of the ranges.
  std::vector<eng::Ref<ItemChooseBonus>> textItems;

  // Called on every step of the arrow.
  std::function<void(const BonusRangeItem&)> OnChooseBonus;

  static void Fields(eng::FieldTable<BonusSlidePanel>& t);
  bool WantsUpdate() const override { return false; }
  void Start() override { ComputeEnds(); }

  void PlayAnimation();
  // The arrow stays where it is.
  void StopAnimation();
  // The first range whose right edge is at least the arrow's x; the last one past the end.
  BonusRangeItem GetCurrentItem() const;
  // Authoring: each range's right edge becomes the running sum of the label widths.
  void ValidateData();

  float nearEndX = 0.f;
  float farEndX = 0.f;
  eng::Tween arrowMotion;
  std::int32_t _currentIndex = 0;

  bool IsSweeping() const { return arrowMotion.IsActive(); }
  // A multiplier in the invariant short form: 1.5 gives "1.5", 2 gives "2".
  static std::string BonusText(float bonus);
  // How long the first sweep from x takes: proportional to the distance left.
  float FirstSweepSeconds(float from) const;

 private:
  void ComputeEnds();
  void Step(float x);
  std::int32_t IndexAt(float x) const;
  void PingPong();

  bool endsKnown_ = false;
  std::int32_t lastIndex_ = -1;
};
