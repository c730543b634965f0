/*
 * Sweeps an arrow over a strip of multiplier ranges and reports the range beneath it.
 * PlayAnimation runs a first sweep from the arrow's present place to the far end, then PingPong
 * loops between both ends. Both feed their x to Step, which moves the arrow, calls OnChooseBonus
 * and swaps the enlarged label. GetCurrentItem applies the same IndexAt rule to the arrow's
 * position.
 */
#include "ui/screens/endgame/BonusSlidePanel.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/screens/endgame/ItemChooseBonus.h"

void BonusSlidePanel::Fields(eng::FieldTable<BonusSlidePanel>& t) {
  ENG_FIELD_LIST(t, arrowTrans, bonusRangeItems, speed, ease, itemRects, textItems);
}

// The ends are inset by the part of the arrow to the right of its pivot. An arrow 40 wide with
// pivot 0.5 on a strip ending at 600 travels from 20 to 580. Start and PlayAnimation both call
// this, in either order; once known, the ends are not recomputed when the ranges change.
void BonusSlidePanel::ComputeEnds() {
  if (endsKnown_ || !arrowTrans) return;
  const eng::RectTransform* arrow = arrowTrans.Get();
  nearEndX = arrow->rect().width * (1.f - arrow->pivot().x);
  farEndX = bonusRangeItems.empty() ? nearEndX : static_cast<float>(bonusRangeItems.back().maxX) - nearEndX;
  endsKnown_ = true;
}

// A right edge belongs to its own range: with edges 100 and 200, x = 100 gives 0, 101 gives 1 and
// 250 also gives 1. No ranges gives -1, so callers must rule that out before indexing.
std::int32_t BonusSlidePanel::IndexAt(float x) const {
  for (std::size_t i = 0; i < bonusRangeItems.size(); ++i)
    if (static_cast<float>(bonusRangeItems[i].maxX) >= x) return static_cast<std::int32_t>(i);
  return static_cast<std::int32_t>(bonusRangeItems.size()) - 1;
}

BonusRangeItem BonusSlidePanel::GetCurrentItem() const {
  if (bonusRangeItems.empty()) return {};
  const float x = arrowTrans ? arrowTrans->anchoredPosition().x : 0.f;
  return bonusRangeItems[static_cast<std::size_t>(IndexAt(x))];
}

std::string BonusSlidePanel::BonusText(float bonus) {
  return eng::TextFormat::Number(bonus, "", eng::Culture::Invariant());
}

// With speed 1.3 and ends 20 and 580, starting at 300 takes 1.3 * 280 / 560 = 0.65 seconds. A zero
// span returns 0 instead of dividing by it, and a start beyond the far end is clamped to 0.
float BonusSlidePanel::FirstSweepSeconds(float from) const {
  const float full = farEndX - nearEndX;
  if (!(std::fabs(full) > 0.f)) return 0.f;
  return std::max(0.f, speed * (farEndX - from) / full);
}

void BonusSlidePanel::PlayAnimation() {
  arrowMotion.Kill();
  ComputeEnds();
  // A sweep stopped earlier can leave its label enlarged, so all labels start again from normal
  // size.
  for (auto& label : textItems)
    if (label) label->transform()->SetLocalScale(eng::Vector3(1.f));
  for (std::size_t i = 0; i < bonusRangeItems.size() && i < textItems.size(); ++i) {
    ItemChooseBonus* label = textItems[i].Get();
    if (label != nullptr && label->scaleValue)
      label->scaleValue->SetText("X" + BonusText(bonusRangeItems[i].bonusValue));
  }
  if (!arrowTrans || bonusRangeItems.empty()) return;
  const float from = arrowTrans->anchoredPosition().x;
  // No previous range, so the first step enlarges its label even if the arrow has not left the
  // range it stopped in.
  lastIndex_ = -1;
  arrowMotion = eng::Tween::FromTo<float>(this, from, farEndX, FirstSweepSeconds(from), [this](float x) { Step(x); })
                    .SetEase(ease)
                    .OnComplete([this] { PingPong(); });
}

// Starts where the first sweep ended, so the arrow does not jump. It then runs back and forth
// without end, taking speed seconds each way.
void BonusSlidePanel::PingPong() {
  arrowMotion = eng::Tween::FromTo<float>(this, farEndX, nearEndX, speed, [this](float x) { Step(x); })
                    .SetEase(ease)
                    .SetLoops(-1, eng::LoopType::Yoyo);
}

void BonusSlidePanel::StopAnimation() { arrowMotion.Kill(); }

void BonusSlidePanel::Step(float x) {
  eng::RectTransform* arrow = arrowTrans.Get();
  if (arrow == nullptr) return;
  arrow->SetAnchoredPosition({x, arrow->anchoredPosition().y});
  const std::int32_t index = IndexAt(x);
  if (OnChooseBonus) OnChooseBonus(bonusRangeItems[static_cast<std::size_t>(index)]);
  _currentIndex = index;
  // Labels are scaled only when the range changes; otherwise ScaleText would be called again on
  // each step.
  if (index != lastIndex_) {
    const auto labels = static_cast<std::int32_t>(textItems.size());
    if (index >= 0 && index < labels && textItems[index]) textItems[index]->ScaleText(true);
    if (lastIndex_ >= 0 && lastIndex_ < labels && textItems[lastIndex_]) textItems[lastIndex_]->ScaleText(false);
  }
  lastIndex_ = index;
}

// The sum keeps its fraction and only the stored edge is cut to a whole number: widths 100.5 and
// 100.5 give edges 100 and 201. A missing label adds no width, so its range gets the same edge as
// the one before.
void BonusSlidePanel::ValidateData() {
  float sum = 0.f;
  for (std::size_t i = 0; i < textItems.size(); ++i) {
    const ItemChooseBonus* label = textItems[i].Get();
    const eng::RectTransform* rect = label ? label->RectTrans() : nullptr;
    if (rect != nullptr) sum += rect->rect().width;
    if (i < bonusRangeItems.size()) bonusRangeItems[i].maxX = static_cast<std::int32_t>(sum);
  }
}
