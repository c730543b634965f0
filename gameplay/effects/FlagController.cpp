/*
 * Sends wave and wind settings to a material by property name. Awake takes the material and
 * remembers the configured wind as the base, Start sends everything once, and Update then moves
 * the wind around that base. The wind setters replace the base too, so the wandering centres on
 * the new value. Without a material, writes do nothing.
 */
#include "gameplay/effects/FlagController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/VectorMath.h"

namespace {
constexpr float kTwoPi = 6.28318530718f;

// A vector too short to have a usable direction gives zero instead of being divided by a tiny
// length.
eng::Vector3 UnitOrZero(const eng::Vector3& v) {
  const float len = eng::Vec3::Magnitude(v);
  return len > 0.00001f ? v / len : eng::Vec3::zero;
}
}  // namespace

void FlagController::Awake() {
  if (!flagRenderer) flagRenderer = gameObject()->GetComponent<eng::Renderer>();
  if (eng::Renderer* r = flagRenderer.Get()) flagMaterial = r->material();
  baseWindStrength = windStrength;
  baseWindDirection = windDirection;
}

void FlagController::Write(const char* property, float v) {
  if (flagMaterial) flagMaterial->SetFloat(property, v);
}

void FlagController::Write(const char* property, const eng::Vector3& v) {
  if (flagMaterial) flagMaterial->SetVector(property, eng::Vector4(v, 0.f));
}

void FlagController::UpdateAllProperties() {
  Write("_WaveSpeed", waveSpeed);
  Write("_WaveAmplitude", waveAmplitude);
  Write("_WaveFrequency", waveFrequency);
  Write("_WaveDirection", waveDirection);
  Write("_SecondaryWaveSpeed", secondaryWaveSpeed);
  Write("_SecondaryWaveAmplitude", secondaryWaveAmplitude);
  Write("_SecondaryWaveFrequency", secondaryWaveFrequency);
  Write("_WindStrength", windStrength);
  Write("_WindDirection", windDirection);
  Write("_WindTurbulence", windTurbulence);
  Write("_EdgeFlutterStrength", edgeFlutterStrength);
  Write("_EdgeFlutterSpeed", edgeFlutterSpeed);
}

void FlagController::Update() {
  if (!enableDynamicWind) return;
  const float t = static_cast<float>(eng::Time::time()) * windChangeSpeed;
  // For noise between 0 and 1 the swing is plus or minus windVariation: base 0.5 with variation
  // 0.3 gives 0.2 to 0.8. The floor at 0 matters when the variation exceeds the base.
  windStrength = std::max(baseWindStrength + (eng::Mathf::PerlinNoise(t, 0.f) - 0.5f) * windVariation * 2.f, 0.f);
  const float angle = eng::Mathf::PerlinNoise(0.f, t) * kTwoPi;
  // The offset is added to the base, not to last frame's direction, so the wind never drifts away
  // from it. A variation of 0.3 pushes the base sideways by 0.15 before normalizing.
  windDirection = UnitOrZero(baseWindDirection + eng::Vector3(std::sin(angle), 0.f, std::cos(angle)) * windVariation * 0.5f);
  Write("_WindStrength", windStrength);
  Write("_WindDirection", windDirection);
}

void FlagController::SetWindStrength(float strength) {
  windStrength = baseWindStrength = std::clamp(strength, 0.f, 2.f);
  Write("_WindStrength", windStrength);
}

void FlagController::SetWindDirection(const eng::Vector3& direction) {
  windDirection = baseWindDirection = UnitOrZero(direction);
  Write("_WindDirection", windDirection);
}

void FlagController::SetWaveSpeed(float speed) {
  waveSpeed = std::clamp(speed, 0.f, 10.f);
  Write("_WaveSpeed", waveSpeed);
}

void FlagController::SetWaveAmplitude(float amplitude) {
  waveAmplitude = std::clamp(amplitude, 0.f, 1.f);
  Write("_WaveAmplitude", waveAmplitude);
}
