/*
 * Emits one burst from every listed particle system, passing over references that are empty.
 */
#include "ui/framework/ButtonClickEffect.h"

void ButtonClickEffect::PlayParticles() {
  for (const auto& ref : particles) {
    eng::ParticleSystem* ps = ref.Get();
    if (ps == nullptr) continue;
    const auto& bursts = ps->emission.bursts;
    ps->Emit(bursts.empty() ? kCountWithoutBurst : bursts.front().maxCount);
  }
}
