#pragma once
// A particle burst in the entity's own colour: the colour is read from a renderer of the
// source (found by name when asked), and a pooled tinted effect is spawned at the source with
// that colour.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/reflect/ColorCodec.h"
#include "engine/reflect/FieldTable.h"
#include "engine/render/Renderer.h"
#include "gameplay/effects/EffectMarkers.h"
#include "gameplay/effects/VFX_SyncParticleColor.h"

class SyncParticleColorEffect : public IParticleEffect {
 public:
  eng::Ref<eng::Transform> sourceTransform;
  eng::Ref<eng::Renderer> sourceRenderer;
  bool customSourceRenderer = false;
  bool useNameDirectly = false;
  bool ignoreCaseName = false;
  std::string sourceTransformName;
  eng::Ref<VFX_SyncParticleColor> visualEffect;
  bool isSetParent = false;
  eng::Vector3 effectOffset{0.f};
  eng::Vector3 effectOffsetEuler{0.f};
  std::string sourcePropertyName = "_Color";
  bool updateCacheRealtime = false;

  static void Fields(eng::FieldTable<SyncParticleColorEffect>& t) {
    ENG_FIELD_LIST(t, sourceTransform, sourceRenderer, customSourceRenderer, useNameDirectly, ignoreCaseName,
                   sourceTransformName, visualEffect, isSetParent, effectOffset, effectOffsetEuler, sourcePropertyName,
                   updateCacheRealtime);
  }

  void Initialize(eng::Transform* ownerTransform) override;
  void Dispose() override {}
  void Apply() override;
  void Cancel() override {}

  const eng::Color& sourceColor() const { return _sourceColor; }

 private:
  void ReadSourceColor();
  eng::Color _sourceColor = eng::Color::white();
  bool _isInitialized = false;
};
