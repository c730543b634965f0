#pragma once
// A dissolve: switches the dissolve on in every target renderer's property block and runs the
// amount from 0 to 1. Cancelling puts the amount back to 0 and leaves the switch on. Blocks are
// read, changed in one value and written back, so other per-renderer values survive.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldTable.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "gameplay/effects/EffectMarkers.h"

class MeshDissolveEffect : public IDissolveEffect {
 public:
  std::vector<eng::Ref<eng::Renderer>> targetRenderers;
  float duration = 1.f;

  static void Fields(eng::FieldTable<MeshDissolveEffect>& t) { ENG_FIELD_LIST(t, targetRenderers, duration); }

  ~MeshDissolveEffect() override { _handle.Kill(); }
  void Initialize(eng::Transform* ownerTransform) override;
  void Dispose() override {}
  void Apply() override;
  void Cancel() override;

  bool IsPlaying() const { return _handle.IsActive(); }

 private:
  void SetOnAll(int id, float value);
  eng::MaterialPropertyBlock _mpb;
  eng::Tween _handle;
  eng::Ref<eng::Transform> _owner;
};
