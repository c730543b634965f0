/*
 * Awake gathers the renderers that the sync calls later write to, so a colour synced before it
 * reaches nothing.
 */
#include "gameplay/effects/VFX_SyncParticleColor.h"

#include "engine/core/GameObject.h"

void VFX_SyncParticleColor::Awake() {
  renderers_.clear();
  for (const auto& ref : particles) {
    eng::ParticleSystem* ps = ref.Get();
    if (ps == nullptr) continue;
    if (auto* r = ps->GetComponent<eng::ParticleSystemRenderer>()) renderers_.emplace_back(r);
  }
}

void VFX_SyncParticleColor::SyncColorFrom(const eng::Renderer* source) {
  if (source == nullptr) return;
  std::shared_ptr<eng::Material> m = source->sharedMaterial();
  // A source without the property leaves the present tint in place.
  if (!m || !m->HasProperty(targetPropertyName)) return;
  SyncColorDirectly(m->GetColor(targetPropertyName));
}

void VFX_SyncParticleColor::SyncColorDirectly(const eng::Color& color) {
  // The block is reused between calls, so it is emptied to carry just this colour.
  block_.Clear();
  block_.SetColor(targetPropertyName, color);
  for (const auto& ref : renderers_)
    if (eng::ParticleSystemRenderer* r = ref.Get()) r->SetPropertyBlock(block_);
}
