/*
 * Runs one popup's flight as a set of tweens: a sideways drift over the whole flight, a short
 * scale pop and a rise, whose completion starts the fall and the fade. The tweens are kept in
 * motions_ so that Cancel, also called by the destructor and at the start of Run, can stop them
 * together. The end is reported once through a flag shared by the callbacks.
 */
#include "gameplay/effects/HitTextController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/core/PoolManager.h"
#include "framework/core/ReturnToMyPool.h"

void HitTextController::Cancel() {
  for (eng::Tween& t : motions_) t.Kill();
  motions_.clear();
}

void HitTextController::Run(DamagePopup3D* popupTemplate, const HitTextFlight& f, std::function<void()> onFinished) {
  Cancel();
  PoolManager* pool = PoolManager::Instance();
  DamagePopup3D* popup = pool && popupTemplate ? pool->Get(popupTemplate) : nullptr;
  // With no pool, template or popup the end is still reported, so a caller waiting to reuse this
  // controller gets it back.
  if (popup == nullptr) {
    if (onFinished) onFinished();
    return;
  }
  popup_ = popup;
  // A copy made fresh from an inactive template comes out inactive.
  if (!popup->gameObject()->activeSelf()) popup->gameObject()->SetActive(true);
  eng::Transform* t = popup->transform();
  // A pooled popup may still carry the scale, style and zero alpha of its last flight, so each is
  // set again, including the default style when none is given.
  t->SetPosition(f.start);
  t->SetLocalScale(eng::Vector3(1.f));
  t->SetRotation(eng::kIdentityRotation);
  popup->SetText(f.text);
  if (f.style != nullptr)
    popup->SetStyle(f.style->TextColor, f.style->FontSize, f.style->Icon.Get(), f.style->IconScale);
  else
    popup->SetDefaultStyle();
  popup->SetAlpha(1.f);

  // Finishes once, whether the flight lands or the popup dies on the way.
  auto finished = std::make_shared<bool>(false);
  // Completion and kill callbacks hold copies of this lambda; the flag is shared between the
  // copies, so whichever runs first reports and the rest do nothing.
  auto finish = [finished, onFinished = std::move(onFinished)] {
    if (*finished) return;
    *finished = true;
    if (onFinished) onFinished();
  };
  auto falling = std::make_shared<bool>(false);

  // Lasts for rise and fall together, 0.75 seconds with the default 0.25 and 0.5. It changes only
  // x of the current position, as the rise and fall change only y, so the two motions combine
  // without overwriting each other.
  motions_.push_back(eng::Tween::FromTo<float>(popup, f.start.x, f.start.x + f.horizontalOffset,
                                               f.flyUpDuration + f.fallDuration,
                                               [t](float x) {
                                                 eng::Vector3 p = t->position();
                                                 p.x = x;
                                                 t->SetPosition(p);
                                               })
                         .SetEase(eng::Ease::OutQuad));
  motions_.push_back(eng::Tween::FromTo<eng::Vector3>(popup, eng::Vector3(0.f), eng::Vector3(1.f), kPopDuration,
                                                      [t](eng::Vector3 s) { t->SetLocalScale(s); })
                         .SetEase(eng::Ease::OutBack));
  eng::Ref<DamagePopup3D> ref(popup);
  const float fallDistance = f.fallDownDistance, fallDuration = f.fallDuration;
  eng::Tween rise =
      eng::Tween::FromTo<float>(popup, f.start.y, f.start.y + f.flyUpDistance, f.flyUpDuration, [t](float y) {
        eng::Vector3 p = t->position();
        p.y = y;
        t->SetPosition(p);
      }).SetEase(eng::Ease::OutBack);
  // Captures this to add the fall to motions_, so the rise must not outlive the controller; the
  // destructor's Cancel kills it.
  rise.OnComplete([this, ref, t, falling, finish, fallDistance, fallDuration] {
    DamagePopup3D* p = ref.Get();
    // The falling flag stays false here, which leaves the report to the kill callback of the rise.
    if (p == nullptr) return;
    *falling = true;
    // The fall starts from the height reached: by default 1.5 up and then 2.5 down, ending 1 below
    // the start.
    const float y = t->position().y;
    motions_.push_back(eng::Tween::FromTo<float>(p, y, y - fallDistance, fallDuration,
                                                 [t](float v) {
                                                   eng::Vector3 pos = t->position();
                                                   pos.y = v;
                                                   t->SetPosition(pos);
                                                 })
                           .SetEase(eng::Ease::InQuad)
                           .OnComplete([ref, finish] {
                             if (DamagePopup3D* done = ref.Get())
                               if (done->gameObject()->activeSelf()) done->gameObject()->SetActive(false);
                             finish();
                           })
                           .OnKill(finish));
    motions_.push_back(eng::Tween::FromTo<float>(p, 1.f, 0.f, fallDuration, [ref](float a) {
                         if (DamagePopup3D* q = ref.Get()) q->SetAlpha(a);
                       }).SetEase(eng::Ease::InQuad));
  });
  rise.OnKill([falling, finish] {
    // Once the fall has begun, the end of the rise is not the end of the flight; the fall tween
    // reports instead.
    if (!*falling) finish();
  });
  motions_.push_back(rise);
}
