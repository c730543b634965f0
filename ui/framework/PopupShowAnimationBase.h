#pragma once
// The opening animation of a popup layer: the panel scales up from nothing while the dim
// background fades in; it restarts from zero on every show. PopupAnimation runs on game
// time; AnimShowPopup on unscaled time with an extra wait before its completion.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ConfiguredEvent.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/UIEvent.h"
#include "ui/framework/LayerBase.h"

class PopupShowAnimationBase : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> panelRect;
  eng::Ref<eng::CanvasGroup> dimCanvasGroup;
  float duration = 0.4f;
  eng::Ease easeType = eng::Ease::OutBack;
  // Raised at the start and `duration` seconds later: listeners from code, then the calls
  // configured in the template.
  eng::UIEvent<> OnStartAnim;
  eng::UIEvent<> OnCompleteAnim;
  eng::ConfiguredEvent<> onStartAnimCalls;
  eng::ConfiguredEvent<> onCompleteAnimCalls;

  // Bound to the layer's show event; may also be called directly.
  void PlayAnim();
  bool IsPlaying() const { return completeTimer_.IsActive(); }

  // Authoring defaults: the layer on this object, the child "Panel" and the first child's
  // canvas group.
  void Reset();
  void OnValidate() override { Reset(); }
  void Awake() override;
  void OnDestroy() override;

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<PopupShowAnimationBase>& t);

 protected:
  // The layer whose showing starts the animation ("m_uiCoreLayer" or "layerBase" in data).
  eng::Ref<LayerBase> layer_;
  // Time after `duration` before the completion event.
  virtual float ExtraTime() const { return 0.f; }
  virtual bool Unscaled() const { return false; }

 private:
  void KillAll();
  eng::Tween scaleMotion_;
  eng::Tween dimMotion_;
  eng::Tween completeTimer_;
};
