/*
 * Animates a dissolve amount through the renderers' property blocks. Initialize fills an empty
 * target list from the owner's hierarchy, then calls Cancel to start from amount 0; Apply switches
 * the dissolve on and tweens the amount, and Cancel stops the tween and resets it.
 */
#include "gameplay/effects/MeshDissolveEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ShaderProperty.h"

namespace {
int DissolveEnabled() {
  // The name is looked up on the first call only; later calls reuse the id.
  static const int id = eng::ShaderProperty::PropertyToID("_DissolveEnabled");
  return id;
}
int DissolveAmount() {
  static const int id = eng::ShaderProperty::PropertyToID("_DissolveAmount");
  return id;
}
}  // namespace

void MeshDissolveEffect::Initialize(eng::Transform* ownerTransform) {
  _owner = ownerTransform;
  _mpb = eng::MaterialPropertyBlock();
  if (targetRenderers.empty() && ownerTransform != nullptr)
    for (eng::Renderer* r : ownerTransform->gameObject()->GetComponentsInChildren<eng::Renderer>(true))
      targetRenderers.emplace_back(r);
  Cancel();
}

void MeshDissolveEffect::SetOnAll(int id, float value) {
  for (const auto& ref : targetRenderers) {
    eng::Renderer* r = ref.Get();
    if (r == nullptr) continue;
    r->GetPropertyBlock(_mpb);
    _mpb.SetFloat(id, value);
    r->SetPropertyBlock(_mpb);
  }
}

void MeshDissolveEffect::Apply() {
  // A repeated Apply must end the running tween, or two would write different amounts to the same
  // blocks.
  _handle.Kill();
  SetOnAll(DissolveEnabled(), 1.f);
  // Bound to the owner: the dissolve ends with the object it dissolves.
  _handle = eng::Tween::FromTo<float>(_owner.Get(), 0.f, 1.f, duration, [this](float v) { SetOnAll(DissolveAmount(), v); })
                .SetEase(eng::Ease::Linear);
}

void MeshDissolveEffect::Cancel() {
  _handle.Kill();
  SetOnAll(DissolveAmount(), 0.f);
}
