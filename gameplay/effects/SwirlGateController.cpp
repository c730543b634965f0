/*
 * Start looks up a renderer when none is assigned, keeps its material and starts the tween that
 * writes the property; without a renderer nothing runs.
 */
#include "gameplay/effects/SwirlGateController.h"

#include "engine/core/GameObject.h"

void SwirlGateController::Start() {
  if (!gateRenderer) gateRenderer = gameObject()->GetComponent<eng::Renderer>();
  eng::Renderer* r = gateRenderer.Get();
  if (r == nullptr) return;
  material = r->material();
  // The callback holds the material weakly, so once it is gone the tween writes nothing.
  std::weak_ptr<eng::Material> target = material;
  const std::string property = propertyName;
  pulse = eng::Tween::FromTo<float>(this, minVal, maxVal, duration,
                                    [target, property](float v) {
                                      if (auto m = target.lock()) m->SetFloat(property, v);
                                    })
              .SetEase(easeType)
              .SetLoops(-1, eng::LoopType::Yoyo);
}
