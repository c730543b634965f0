// The particle system's settings as data, so templates can author effects.
#include "engine/reflect/ColorCodec.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/FieldTable.h"
#include "engine/render/ParticleSystem.h"

namespace eng {

// A picked value: a number for a constant, [min, max] or {"min": .., "max": ..} for a range.
template <>
struct FieldCodec<MinMaxFloat> {
  // A bare number or a pair both end up as a MinMaxFloat, so the reader covers each form that
  // Write produces.
  template <typename J>
  static void Read(const J& j, MinMaxFloat& v, ReadContext& ctx) {
    if (j.is_number()) {
      v = MinMaxFloat(j.template get<float>());
      return;
    }
    static const char* const kNames[] = {"min", "max"};
    // The bounds start from the present range, so one that ReadComponents leaves unwritten keeps
    // its value: with 1 to 3 and only the second written as 5, the result is 1 to 5.
    float bounds[2] = {v.min, v.max};
    detail::ReadComponents(j, bounds, 2, kNames, ctx);
    v = MinMaxFloat(bounds[0], bounds[1]);
  }
  static OrderedJson Write(const MinMaxFloat& v, const WriteContext&) {
    // Equal bounds go out as one number and others as a pair: 2 to 2 writes 2, 2 to 5 writes [2,
    // 5]. The object form is accepted on reading but never written.
    if (v.min == v.max) return v.min;
    return OrderedJson::array({v.min, v.max});
  }
  static void Copy(const MinMaxFloat& from, MinMaxFloat& to, const CopyContext&) { to = from; }
};

void GradientKey::Fields(FieldTable<GradientKey>& t) {
  ENG_FIELD_LIST(t, time, color);
  // These names are plain strings, so renaming a member in the list above calls for the same
  // change here.
  t.Require("time", "color");
}

void CurveKey::Fields(FieldTable<CurveKey>& t) {
  ENG_FIELD_LIST(t, time, value);
  t.Require("time", "value");
}

void ParticleBurst::Fields(FieldTable<ParticleBurst>& t) {
  ENG_FIELD_LIST(t, time, minCount, maxCount, cycles, repeatInterval);
}

void ParticleSystem::MainModule::Fields(FieldTable<MainModule>& t) {
  ENG_FIELD_LIST(t, duration, loop, startDelay, startLifetime, startLifetimeMultiplier, startSpeed, startSize,
                 startColor, gravityModifier, simulationSpace, maxParticles, playOnAwake, stopAction,
                 useUnscaledTime);
}

void ParticleSystem::EmissionModule::Fields(FieldTable<EmissionModule>& t) {
  ENG_FIELD_LIST(t, enabled, rateOverTime, bursts);
}

void ParticleSystem::ShapeModule::Fields(FieldTable<ShapeModule>& t) {
  ENG_FIELD_LIST(t, enabled, shapeType, radius, angle, scale);
}

void ParticleSystem::ColorOverLifetimeModule::Fields(FieldTable<ColorOverLifetimeModule>& t) {
  ENG_FIELD_LIST(t, enabled, color);
}

void ParticleSystem::SizeOverLifetimeModule::Fields(FieldTable<SizeOverLifetimeModule>& t) {
  ENG_FIELD_LIST(t, enabled, size);
}

// Of these entries, randomSeed is the only one without a field list of its own above.
void ParticleSystem::Fields(FieldTable<ParticleSystem>& t) {
  ENG_FIELD_LIST(t, main, emission, shape, colorOverLifetime, sizeOverLifetime, randomSeed);
}

}  // namespace eng
