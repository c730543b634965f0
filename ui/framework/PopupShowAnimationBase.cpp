/*
 * Plays a popup's opening with three tweens side by side: the panel's scale, the dim group's alpha
 * and a timer that alone decides when the opening counts as complete. Awake hooks PlayAnim to the
 * layer's show event and OnDestroy unhooks it, so the layer reference must be filled before Awake
 * runs. Each play first kills what the last one left running.
 */
#include "ui/framework/PopupShowAnimationBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodecs.h"

// The configured calls are stored under the names OnStartAnim and OnCompleteAnim, which in code
// belong to the event members; those events are not in the table.
void PopupShowAnimationBase::Fields(eng::FieldTable<PopupShowAnimationBase>& t) {
  ENG_FIELD_LIST(t, panelRect, dimCanvasGroup, duration, easeType);
  t.Field("OnStartAnim", &PopupShowAnimationBase::onStartAnimCalls);
  t.Field("OnCompleteAnim", &PopupShowAnimationBase::onCompleteAnimCalls);
}

// Fills only empty references, so it can run on every validation without replacing what an author
// assigned.
void PopupShowAnimationBase::Reset() {
  eng::Transform* self = transform();
  if (!layer_) layer_ = gameObject()->GetComponent<LayerBase>();
  if (!panelRect) panelRect = dynamic_cast<eng::RectTransform*>(self->FindChild("Panel"));
  if (!dimCanvasGroup && self->childCount() > 0)
    dimCanvasGroup = self->GetChild(0)->gameObject()->GetComponent<eng::CanvasGroup>();
}

void PopupShowAnimationBase::Awake() {
  if (LayerBase* layer = layer_.Get()) layer->OnShowLayer.Add(this, &PopupShowAnimationBase::PlayAnim);
  // Never flash at full size before the first show.
  if (eng::RectTransform* p = panelRect.Get()) p->SetLocalScale(eng::Vector3(0.f));
  if (eng::CanvasGroup* d = dimCanvasGroup.Get()) d->SetAlpha(0.f);
}

void PopupShowAnimationBase::OnDestroy() {
  if (LayerBase* layer = layer_.Get()) layer->OnShowLayer.Remove(this, &PopupShowAnimationBase::PlayAnim);
  KillAll();
}

void PopupShowAnimationBase::KillAll() {
  scaleMotion_.Kill();
  dimMotion_.Kill();
  completeTimer_.Kill();
}

void PopupShowAnimationBase::PlayAnim() {
  // Without this, the timer of an interrupted opening could raise its completion in the middle of
  // the new one.
  KillAll();
  // The tween callbacks keep their own copies of the references and test them at every step, so a
  // missing target is skipped.
  eng::Ref<eng::RectTransform> panel = panelRect;
  eng::Ref<eng::CanvasGroup> dim = dimCanvasGroup;
  if (panel) panel->SetLocalScale(eng::Vector3(0.f));
  if (dim) dim->SetAlpha(0.f);
  // Raised once panel and dim are back at zero and before the new tweens exist, so IsPlaying does
  // not yet report this run.
  OnStartAnim.Invoke();
  onStartAnimCalls.Invoke();
  if (panel)
    scaleMotion_ = eng::Tween::FromTo<eng::Vector3>(this, eng::Vector3(0.f), eng::Vector3(1.f), duration,
                                                    [panel](eng::Vector3 v) {
                                                      if (panel) panel->SetLocalScale(v);
                                                    })
                       .SetEase(easeType)
                       .SetIgnoreTimeScale(Unscaled());
  if (dim)
    dimMotion_ = eng::Tween::FromTo<float>(this, 0.f, 1.f, duration,
                                           [dim](float a) {
                                             if (dim) dim->SetAlpha(a);
                                           })
                     .SetEase(easeType)
                     .SetIgnoreTimeScale(Unscaled());
  // Created even when panel and dim are both missing, so a popup with nothing to animate still
  // reports completion.
  completeTimer_ = eng::Tween::Timer(this, duration + ExtraTime()).SetIgnoreTimeScale(Unscaled()).OnComplete([this] {
    OnCompleteAnim.Invoke();
    onCompleteAnimCalls.Invoke();
  });
}
