/*
 * Drives the icon's scale from its layer's show and hide events. Showing starts the intro tween,
 * whose completion starts the loop tween; hiding kills both and puts the icon back to
 * DefaultScale. Starting always stops first, so repeated show events do not stack tweens.
 */
#include "ui/screens/currency/HeartAnimation.h"

#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/UiTweens.h"
#include "ui/framework/LayerBase.h"

void HeartAnimation::Fields(eng::FieldTable<HeartAnimation>& t) {
  ENG_FIELD_LIST(t, layerBase, HeartAnimIntroEaseType, HeartAnimLoopEaseType, HeartAnimLoopType, HeartIconTransform,
                 DefaultScale, StartScale, EndScale, PulseScale, FirstDuration, PulseDuration);
}

void HeartAnimation::Awake() {
  // Without a layer nothing is subscribed, and the animation runs only when its methods are called
  // directly.
  if (!layerBase) return;
  showListener_ = layerBase->OnShowLayer.Add(this, [this] { StartHeartAnimation(); });
  hideListener_ = layerBase->OnHideLayer.Add(this, [this] { StopHeartAnimation(); });
}

void HeartAnimation::OnDestroy() {
  if (layerBase) {
    layerBase->OnShowLayer.Remove(showListener_);
    layerBase->OnHideLayer.Remove(hideListener_);
  }
  StopHeartAnimation();
}

void HeartAnimation::StartHeartAnimation() {
  StopHeartAnimation();
  eng::Transform* icon = HeartIconTransform.Get();
  if (!icon) return;
  icon->SetLocalScale(StartScale);
  introTween_ = eng::UiTween::LocalScale(icon, EndScale, FirstDuration)
                    .SetEase(HeartAnimIntroEaseType)
                    .SetLink(this)
                    .OnComplete([this] {
                      // Looked up again because the icon may have gone during the intro.
                      eng::Transform* t = HeartIconTransform.Get();
                      if (!t) return;
                      t->SetLocalScale(EndScale);
                      // With the defaults each pass takes 0.35 s, so one swing from EndScale to
                      // PulseScale and back takes 0.7 s, repeated until the tween is killed.
                      loopTween_ = eng::UiTween::LocalScale(t, PulseScale, PulseDuration)
                                       .SetEase(HeartAnimLoopEaseType)
                                       .SetLoops(-1, HeartAnimLoopType)
                                       .SetLink(this);
                    });
}

void HeartAnimation::StopHeartAnimation() {
  introTween_.Kill();
  loopTween_.Kill();
  if (eng::Transform* icon = HeartIconTransform.Get()) icon->SetLocalScale(DefaultScale);
}

void HeartAnimation::RestartHeartAnimation() {
  StopHeartAnimation();
  StartHeartAnimation();
}
