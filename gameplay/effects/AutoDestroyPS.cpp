/*
 * Works out the play time once in Awake, then adds up frame time and asks for destruction a single
 * time.
 */
#include "gameplay/effects/AutoDestroyPS.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

void AutoDestroyPS::Awake() {
  lifetime_ = 0.f;
  // Without a particle system the lifetime stays 0 and the first Update destroys the object.
  if (auto* ps = GetComponent<eng::ParticleSystem>()) lifetime_ = ps->main.startLifetimeMultiplier + ps->main.duration;
}

void AutoDestroyPS::Update() {
  if (asked_) return;
  elapsed_ += eng::Time::deltaTime();
  if (elapsed_ < lifetime_) return;
  asked_ = true;
  eng::Object::Destroy(gameObject());
}
