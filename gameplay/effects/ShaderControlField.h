#pragma once
// Drives one shader float from Value1 to Value2 over each second that a particle system plays,
// starting again every second and from the start whenever the system stops.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/effects/ShaderField.h"

class ShaderControlField : public eng::Component {
 public:
  ShaderField _shaderField;
  std::shared_ptr<eng::Material> _material;
  eng::Ref<eng::ParticleSystem> Particle;

  // The material is set in code or found at start; it is not template data.
  static void Fields(eng::FieldTable<ShaderControlField>& t) { ENG_FIELD_LIST(t, _shaderField, Particle); }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  float elapsed() const { return elapsed_; }

 private:
  void Unsubscribe();
  float elapsed_ = 0.f;
  eng::Ref<eng::ParticleSystem> subscribed_;
  eng::Event<eng::ParticleSystem*>::Id stoppedId_ = 0;
};
