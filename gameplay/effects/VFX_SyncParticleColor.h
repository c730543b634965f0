#pragma once
// A pooled effect tinted with a colour taken from another object: one property block, set on
// the renderer of each of its particle systems.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/effects/VisualEffect.h"

class VFX_SyncParticleColor : public VisualEffect {
 public:
  std::string targetPropertyName = "_Color";

  static void Fields(eng::FieldTable<VFX_SyncParticleColor>& t) {
    t.Base<VisualEffect>();
    ENG_FIELD_LIST(t, targetPropertyName);
  }

  void Awake() override;

  // The colour `targetPropertyName` of the renderer's shared material, when it has one.
  void SyncColorFrom(const eng::Renderer* source);
  void SyncColorDirectly(const eng::Color& color);

  const std::vector<eng::Ref<eng::ParticleSystemRenderer>>& particleRenderers() const { return renderers_; }

 private:
  eng::MaterialPropertyBlock block_;
  std::vector<eng::Ref<eng::ParticleSystemRenderer>> renderers_;
};
