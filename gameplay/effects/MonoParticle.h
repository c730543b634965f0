#pragma once
// Scene particles that start over whenever their object is switched on and stop when it is off.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/render/ParticleSystem.h"

class MonoParticle : public eng::Component {
 public:
  std::vector<eng::Ref<eng::ParticleSystem>> ParticleSystems;

  static void Fields(eng::FieldTable<MonoParticle>& t) { ENG_FIELD_LIST(t, ParticleSystems); }
  bool WantsUpdate() const override { return false; }

  void OnEnable() override {
    for (const auto& ref : ParticleSystems)
      if (eng::ParticleSystem* ps = ref.Get()) {
        ps->Stop();
        ps->Play();
      }
  }
  void OnDisable() override {
    for (const auto& ref : ParticleSystems)
      if (eng::ParticleSystem* ps = ref.Get()) ps->Stop();
  }
};
