/*
 * Plays the looping pulses and barrier scroll of the difficulty warning and fades the whole in and
 * out. PlayAnim waits one frame, then resets the view through StopAnim and starts the tweens,
 * which are kept in motions_ so they can be killed together. generation_ changes on each play or
 * stop, which cancels a play still waiting for its frame.
 */
#include "ui/screens/endgame/DifficultWarningAnimation.h"

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float kFadeDuration = 0.2f;

float Width(const eng::Ref<eng::RectTransform>& r) { return r ? r->sizeDelta().x : 0.f; }

void SetWidth(eng::RectTransform* r, float w) {
  auto size = r->sizeDelta();
  size.x = w;
  r->SetSizeDelta(size);
}
}  // namespace

void DifficultWarningAnimation::Fields(eng::FieldTable<DifficultWarningAnimation>& t) {
  ENG_FIELD_LIST(t, canvasGroup, notifyTrans, skullTrans, hardTextTrans, barrierTrans1, barrierTrans2, _notifyScale,
                 _notifyDuration, _skullScale, _skullDuration, _hardTextScale, _hardTextDuration, _barrierDuration);
}

void DifficultWarningAnimation::Awake() { SaveWidths(); }

// The widths must be read before StopAnim stretches the barriers, or the stretched size would be
// taken for the original. The flag keeps later calls from reading them again.
void DifficultWarningAnimation::SaveWidths() {
  // The layer may play this before its object was ever active (data comes before the show).
  if (widthsSaved_) return;
  widthsSaved_ = true;
  barrier1Width = Width(barrierTrans1);
  barrier2Width = Width(barrierTrans2);
}

void DifficultWarningAnimation::CancelMotions() {
  for (auto& m : motions_) m.Kill();
  motions_.clear();
}

// Still false during the frame PlayAnim waits, because no tween exists yet.
bool DifficultWarningAnimation::IsAnimating() const {
  for (auto& m : motions_)
    if (m.IsActive()) return true;
  return false;
}

void DifficultWarningAnimation::PlayAnim() {
  SaveWidths();
  // Two quick calls may get 1 and 2; the first task wakes, finds 2 and quits, so only the last one
  // plays.
  eng::StartTask(this, PlayAfterFrame(++generation_));
}

eng::Task<void> DifficultWarningAnimation::PlayAfterFrame(int generation) {
  auto wait = eng::NextFrame();
  co_await wait;
  if (generation != generation_) co_return;
  // Must come after the generation check, since it raises generation_ itself. It also sets the
  // alpha to 0 and stretches the barriers, which are the start values StartMotions reads.
  StopAnim();
  StartMotions();
}

void DifficultWarningAnimation::StartMotions() {
  auto pulse = [this](const eng::Ref<eng::RectTransform>& r, float scale, float duration) {
    if (!r) return;
    // A killed pulse can stop partway, and the new one swings between its starting scale and the
    // target, so it has to start from 1.
    r->SetLocalScale(eng::Vector3(1.f));
    motions_.push_back(eng::Tween::Scale(r.Get(), scale, duration).SetLoops(-1, eng::LoopType::Yoyo).SetLink(this));
  };
  for (auto& n : notifyTrans) pulse(n, _notifyScale, _notifyDuration);
  pulse(skullTrans, _skullScale, _skullDuration);
  pulse(hardTextTrans, _hardTextScale, _hardTextDuration);
  if (canvasGroup) {
    eng::CanvasGroup* group = canvasGroup.Get();
    motions_.push_back(eng::Tween::FromTo<float>(this, group->alpha(), 1.f, kFadeDuration,
                                                 [group](float a) { group->SetAlpha(a); }));
  }
  // Shrinks the barrier from its present width to the saved one, then starts over. With a saved
  // width of 50, each round runs from 5000 to 50 at constant speed.
  auto scroll = [this](const eng::Ref<eng::RectTransform>& r, float saved) {
    if (!r) return;
    eng::RectTransform* rect = r.Get();
    motions_.push_back(eng::Tween::FromTo<float>(this, Width(r), saved, _barrierDuration,
                                                 [rect](float w) { SetWidth(rect, w); })
                           .SetEase(eng::Ease::Linear)
                           .SetLoops(-1, eng::LoopType::Restart));
  };
  scroll(barrierTrans1, barrier1Width);
  scroll(barrierTrans2, barrier2Width);
}

// Hides the warning at once, without a fade, and leaves the barriers at 100 times their saved
// width, ready for the next play.
void DifficultWarningAnimation::StopAnim() {
  SaveWidths();
  ++generation_;
  CancelMotions();
  if (canvasGroup) canvasGroup->SetAlpha(0.f);
  if (barrierTrans1) SetWidth(barrierTrans1.Get(), barrier1Width * 100.f);
  if (barrierTrans2) SetWidth(barrierTrans2.Get(), barrier2Width * 100.f);
}

// Returns at once while the group fades from its present alpha over 0.2 seconds; pulses and
// barriers freeze where they are. The fade is kept in motions_, so IsAnimating counts it and a new
// play or stop can kill it.
void DifficultWarningAnimation::StopAnimAsync() {
  ++generation_;
  CancelMotions();
  if (!canvasGroup) return;
  eng::CanvasGroup* group = canvasGroup.Get();
  motions_.push_back(eng::Tween::FromTo<float>(this, group->alpha(), 0.f, kFadeDuration,
                                               [group](float a) { group->SetAlpha(a); }));
}
