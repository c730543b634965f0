#pragma once
// Plays a layer's parts from state 0 to state 1 every time the layer is shown.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"

class AnimationStateBase;
class LayerBase;

class ShowLayerAnimator : public eng::Component {
 public:
  eng::Ref<LayerBase> layerBase;
  std::vector<eng::Ref<AnimationStateBase>> animationStateBases;

  static void Fields(eng::FieldTable<ShowLayerAnimator>& t);
  void OnValidate() override;
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void PlayAnim();

 private:
  eng::Ref<LayerBase> subscribed_;
};
