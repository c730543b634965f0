/*
 * Moves a material's float between two values while a particle system plays. Start finds the
 * material and subscribes to the system's stop event, Update advances the cycle, and OnDestroy
 * unsubscribes.
 */
#include "gameplay/effects/ShaderControlField.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

void ShaderControlField::Start() {
  if (!_material)
    if (auto* r = GetComponent<eng::Renderer>()) _material = r->material();
  if (eng::ParticleSystem* ps = Particle.Get()) {
    subscribed_ = ps;
    // The handler reaches this component only through a handle, so a late stop is harmless.
    eng::Ref<ShaderControlField> self(this);
    stoppedId_ = ps->stopped.Add([self](eng::ParticleSystem*) {
      if (ShaderControlField* s = self.Get()) s->elapsed_ = 0.f;
    });
  }
}

void ShaderControlField::Update() {
  eng::ParticleSystem* ps = Particle.Get();
  if (ps == nullptr || !ps->isPlaying() || !_material) return;
  elapsed_ += eng::Time::deltaTime();
  const ShaderField& f = _shaderField;
  // From 0.75 to 1, half a second in gives 0.875. The clamp holds a frame that runs past one
  // second at Value2.
  _material->SetFloat(f.FieldName, f.Value1 + std::clamp(elapsed_, 0.f, 1.f) * (f.Value2 - f.Value1));
  // Reset after the write, so Value2 is shown before the next cycle begins.
  if (elapsed_ > 1.f) elapsed_ = 0.f;
}

void ShaderControlField::OnDestroy() { Unsubscribe(); }

void ShaderControlField::Unsubscribe() {
  if (eng::ParticleSystem* ps = subscribed_.Get()) ps->stopped.Remove(stoppedId_);
  subscribed_.Reset();
  stoppedId_ = 0;
}
