/*
 * ReadSourceColor finds a renderer and caches its colour, and Apply hands the cached value to a
 * freshly spawned effect. Initialize comes first, since it supplies the fallback source without
 * which Apply spawns nothing.
 */
#include "gameplay/effects/SyncParticleColorEffect.h"

#include "engine/core/GameObject.h"
#include "engine/math/QuaternionMath.h"
#include "framework/core/PoolExtensions.h"
#include "framework/core/TransformExtensions.h"

void SyncParticleColorEffect::Initialize(eng::Transform* ownerTransform) {
  if (!sourceTransform) sourceTransform = ownerTransform;
  if (!sourceRenderer && !_isInitialized) ReadSourceColor();
  _isInitialized = true;
}

void SyncParticleColorEffect::ReadSourceColor() {
  if (!sourceRenderer) {
    eng::Transform* source = sourceTransform.Get();
    if (source == nullptr) return;
    eng::Transform* holder = source;
    if (customSourceRenderer) {
      holder = useNameDirectly ? TransformExtensions::FindChildDirectly(source, sourceTransformName)
                               : TransformExtensions::FindChildContains(source, sourceTransformName, ignoreCaseName);
    }
    if (holder == nullptr) return;
    // The renderer found is kept, so later reads skip the search and only sample the material
    // again.
    sourceRenderer = holder->gameObject()->GetComponentInChildren<eng::Renderer>(true);
  }
  eng::Renderer* r = sourceRenderer.Get();
  if (r == nullptr) return;
  std::shared_ptr<eng::Material> m = r->sharedMaterial();
  // Without the property the last colour stands, which is white until a read succeeds.
  if (m && m->HasProperty(sourcePropertyName)) _sourceColor = m->GetColor(sourcePropertyName);
}

void SyncParticleColorEffect::Apply() {
  if (updateCacheRealtime) ReadSourceColor();
  const VFX_SyncParticleColor* tmpl = visualEffect.Get();
  eng::Transform* source = sourceTransform.Get();
  if (tmpl == nullptr || source == nullptr) return;
  const eng::Quaternion rotation = eng::QuatFromEuler(effectOffsetEuler);
  VFX_SyncParticleColor* fx = nullptr;
  // Parented, the offset goes to the spawn along with the parent; otherwise it is added to the
  // source's position unrotated, so turning the source does not swing it.
  if (isSetParent)
    fx = Pools::PoolExtensions::Spawn(tmpl, std::nullopt, std::nullopt, source, effectOffset, rotation);
  else
    fx = Pools::PoolExtensions::Spawn(tmpl, source->position() + effectOffset, rotation);
  if (fx != nullptr) fx->SyncColorDirectly(_sourceColor);
}
