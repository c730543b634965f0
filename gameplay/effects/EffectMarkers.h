#pragma once
// Where an effect module is meant to be used: on a hit, on death, as a dissolve, as a shatter
// or as a particle burst. Each module takes exactly one of these.
#include "gameplay/components/IEffect.h"

class IHitEffect : public IEffect {};
class IDeathEffect : public IEffect {};
class IDissolveEffect : public IEffect {};
class IShatterEffect : public IEffect {};
class IParticleEffect : public IEffect {};
