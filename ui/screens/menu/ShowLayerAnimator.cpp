/*
 * Replays a layer's part animations on its show event, subscribing in Awake and unsubscribing in
 * OnDestroy.
 */
#include "ui/screens/menu/ShowLayerAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "ui/framework/AnimationStateBase.h"
#include "ui/framework/LayerBase.h"

void ShowLayerAnimator::Fields(eng::FieldTable<ShowLayerAnimator>& t) { ENG_FIELD_LIST(t, layerBase, animationStateBases); }

void ShowLayerAnimator::OnValidate() {
  if (!layerBase) layerBase = gameObject()->GetComponent<LayerBase>();
}

void ShowLayerAnimator::Awake() {
  // Remembers the layer subscribed to, so OnDestroy removes the handler from that one even if
  // layerBase is reassigned.
  subscribed_ = layerBase;
  if (LayerBase* layer = subscribed_.Get()) layer->OnShowLayer.Add(this, &ShowLayerAnimator::PlayAnim);
}

void ShowLayerAnimator::OnDestroy() {
  if (LayerBase* layer = subscribed_.Get()) layer->OnShowLayer.Remove(this, &ShowLayerAnimator::PlayAnim);
}

void ShowLayerAnimator::PlayAnim() {
  for (const auto& s : animationStateBases) {
    if (!s) continue;
    // Back to the start first, so a repeated show replays the move.
    s->SetupState(0);
    s->SetupStateSmooth(1);
  }
}
