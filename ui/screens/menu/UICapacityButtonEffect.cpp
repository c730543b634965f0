/*
 * Plays a timed sequence on four icons, built from delayed tweens that are all scheduled at once.
 * PlayEffect records the request time and starts a single waiting task; when requests have been
 * quiet long enough, the task calls PlayNow. isPlaying covers both the wait and the show, and the
 * last delayed call clears it. Awake has to record the resting poses first, because ResetState
 * restores them before each show.
 */
#include "ui/screens/menu/UICapacityButtonEffect.h"

#include <algorithm>

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/NotifyScaleAnim.h"

void UICapacityButtonEffect::Fields(eng::FieldTable<UICapacityButtonEffect>& t) {
  ENG_FIELD_LIST(t, leftIcon, rightIcon, middleIcon, plusTransform, plusAnim, middleScaleAmount, middleMoveUpAmount,
                 scaleUpDuration, plusFadeDuration, squishScaleY, squishDuration, bounceDuration, resetDelay);
}

void UICapacityButtonEffect::Awake() {
  if (middleIcon) {
    middleIcon->SetLocalScale(eng::Vector3(1.f));
    const eng::Vector2 p = middleIcon->anchoredPosition();
    middleStartPosition = eng::Vector3(p.x, p.y, 0.f);
  }
  middleStartScale = eng::Vector3(1.f);
  plusStartScale = eng::Vector3(1.f);
  // The side icons keep the scale set in the scene, unlike the middle icon, which is forced to
  // one. They must be read before ResetState, which writes the remembered scales back.
  if (leftIcon) leftStartScale = leftIcon->localScale();
  if (rightIcon) rightStartScale = rightIcon->localScale();
  ResetState();
}

void UICapacityButtonEffect::OnDestroy() { KillMotions(); }

void UICapacityButtonEffect::KillMotions() {
  for (eng::Tween* t : {&middleScaleMotion, &middleMoveMotion, &plusScaleMotion, &leftScaleMotion, &rightScaleMotion})
    if (t->IsActive()) t->Kill();
}

namespace {
void ShowRect(eng::RectTransform* r, bool on) {
  if (r && r->gameObject()->activeSelf() != on) r->gameObject()->SetActive(on);
}
}  // namespace

void UICapacityButtonEffect::ResetState() {
  if (eng::RectTransform* m = middleIcon.Get()) {
    ShowRect(m, true);
    m->SetAnchoredPosition(eng::Vector2(middleStartPosition.x, middleStartPosition.y));
    m->SetLocalScale(middleStartScale);
  }
  if (eng::RectTransform* p = plusTransform.Get()) {
    ShowRect(p, true);
    p->SetLocalScale(plusStartScale);
  }
  if (eng::RectTransform* l = leftIcon.Get()) {
    ShowRect(l, false);
    l->SetLocalScale(leftStartScale);
  }
  if (eng::RectTransform* r = rightIcon.Get()) {
    ShowRect(r, false);
    r->SetLocalScale(rightStartScale);
  }
}

void UICapacityButtonEffect::PlayEffect() {
  // Recorded even when a show is pending, because the waiting task compares this time to decide
  // whether to wait longer. Only the first request starts a task, so two never run together.
  lastRequestTime = static_cast<float>(eng::Time::time());
  if (isPlaying) return;
  isPlaying = true;
  eng::StartTask(this, DebounceThenPlay());
}

eng::Task<void> UICapacityButtonEffect::DebounceThenPlay() {
  // Until the debounce has passed since the latest request.
  float seen = 0.f;
  // Requests at 0 and 0.2 seconds: the first wait ends at 0.3 and finds the newer time, so the
  // loop waits the remaining 0.2 and the show starts at 0.5. The clamp covers a wait that resumes
  // late, when the time left would be negative.
  do {
    seen = lastRequestTime;
    const float left = seen + DebounceDelay - static_cast<float>(eng::Time::time());
    auto wait = eng::Delay(std::max(left, 0.f));
    co_await wait;
  } while (lastRequestTime > seen);
  PlayNow();
}

void UICapacityButtonEffect::PlayNow() {
  KillMotions();
  ResetState();
  const float U = scaleUpDuration, F = plusFadeDuration, S = squishDuration, B = bounceDuration, R = resetDelay;
  const float A = middleScaleAmount, M = middleMoveUpAmount;
  // Milestones in seconds from the start. D1 ends the longer of the rise and the plus fade; the
  // 0.3 after it holds the 0.2 descent and the 0.1 return to normal scale, then the squish ends at
  // D2. D3 follows the bounce and the pause. The defaults give 0.3, 0.75 and 1.65.
  const float D1 = std::max(U, F);
  const float D2 = D1 + 0.3f + S;
  const float D3 = D2 + B + R;
  const float Y0 = middleStartPosition.y;
  const eng::Vector3 one(1.f), up = middleStartScale * A, squished(1.f, squishScaleY, 1.f);
  eng::Ref<eng::RectTransform> middle = middleIcon, plus = plusTransform, left = leftIcon, right = rightIcon;
  const auto scaleOf = [](eng::Ref<eng::RectTransform> r) {
    return [r](eng::Vector3 s) {
      if (eng::RectTransform* t = r.Get()) t->SetLocalScale(s);
    };
  };
  // Changes only y and keeps the current x. The icon is looked up at each step, so one that has
  // gone is skipped.
  const auto heightOf = [](eng::Ref<eng::RectTransform> r) {
    return [r](float y) {
      if (eng::RectTransform* t = r.Get()) {
        eng::Vector2 p = t->anchoredPosition();
        p.y = y;
        t->SetAnchoredPosition(p);
      }
    };
  };
  const float startHeight = middle ? middle->anchoredPosition().y : Y0;
  if (middle) {
    middleScaleMotion = eng::Tween::FromTo<eng::Vector3>(this, one, up, U, scaleOf(middle)).SetEase(eng::Ease::OutQuad);
    middleMoveMotion = eng::Tween::FromTo<float>(this, startHeight, Y0 + M, U, heightOf(middle)).SetEase(eng::Ease::OutQuad);
    middleMoveMotion =
        eng::Tween::FromTo<float>(this, Y0 + M, Y0, 0.2f, heightOf(middle)).SetDelay(D1).SetEase(eng::Ease::InOutQuad);
    middleScaleMotion =
        eng::Tween::FromTo<eng::Vector3>(this, up, one, 0.1f, scaleOf(middle)).SetDelay(D1 + 0.2f).SetEase(eng::Ease::Linear);
    middleScaleMotion = eng::Tween::FromTo<eng::Vector3>(this, one, squished, S, scaleOf(middle))
                            .SetDelay(D1 + 0.3f)
                            .SetEase(eng::Ease::InOutQuad);
  }
  if (plus)
    plusScaleMotion = eng::Tween::FromTo<eng::Vector3>(this, plusStartScale, eng::Vector3(0.f), F, scaleOf(plus))
                          .SetEase(eng::Ease::InQuad)
                          .OnComplete([plus] { ShowRect(plus.Get(), false); });
  eng::Tween::DelayedCall(this, D2 + 0.01f, [left, right] {
    for (eng::RectTransform* side : {left.Get(), right.Get()}) {
      if (!side) continue;
      // ResetState leaves the hidden side icons at their full scale, so they are shrunk to zero
      // before being shown; the other order could flash them at full size.
      side->SetLocalScale(eng::Vector3(0.f));
      ShowRect(side, true);
    }
  });
  if (left)
    leftScaleMotion = eng::Tween::FromTo<eng::Vector3>(this, eng::Vector3(0.f), leftStartScale, B, scaleOf(left))
                          .SetDelay(D2)
                          .SetEase(eng::Ease::OutBounce);
  if (right)
    rightScaleMotion = eng::Tween::FromTo<eng::Vector3>(this, eng::Vector3(0.f), rightStartScale, B, scaleOf(right))
                           .SetDelay(D2)
                           .SetEase(eng::Ease::OutBounce);
  if (middle) {
    middleScaleMotion = eng::Tween::FromTo<eng::Vector3>(this, squished, one, B, scaleOf(middle))
                            .SetDelay(D2)
                            .SetEase(eng::Ease::OutBounce);
  }
  eng::Tween::DelayedCall(this, D3 + 0.01f, [left, right] {
    ShowRect(left.Get(), false);
    ShowRect(right.Get(), false);
  });
  if (middle)
    middleMoveMotion =
        eng::Tween::FromTo<float>(this, startHeight, Y0, 0.2f, heightOf(middle)).SetDelay(D3).SetEase(eng::Ease::InOutQuad);
  eng::Ref<UICapacityButtonEffect> self(this);
  // Ends the show: the plus, shrunk and hidden earlier, returns at full scale, and new requests
  // are accepted. The middle icon's last tween still has about 0.2 seconds to run, but a new
  // request first waits out the 0.3 debounce, so the next show starts after it.
  eng::Tween::DelayedCall(this, D3 + 0.01f, [self, plus] {
    UICapacityButtonEffect* e = self.Get();
    if (!e) return;
    if (eng::RectTransform* p = plus.Get()) {
      p->SetLocalScale(eng::Vector3(1.f));
      ShowRect(p, true);
    }
    if (NotifyScaleAnim* pulse = e->plusAnim.Get()) pulse->StartScaleAnim();
    e->isPlaying = false;
  });
}
