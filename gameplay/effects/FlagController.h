/*
 * Groups the material's settings with the runtime state needed to vary the wind. The settings are
 * read from the field table, while the material and the base wind are filled in by Awake, which
 * therefore has to run before the values can reach the shader.
 */
#pragma once
// Feeds a flag-waving material its wave and wind settings; with dynamic wind on, the wind's
// strength and direction wander over time on smooth noise.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

class FlagController : public eng::Component {
 public:
  eng::Ref<eng::Renderer> flagRenderer;
  float waveSpeed = 2.f;
  float waveAmplitude = 0.15f;
  float waveFrequency = 5.f;
  eng::Vector3 waveDirection{1.f, 0.5f, 0.f};
  float secondaryWaveSpeed = 3.5f;
  float secondaryWaveAmplitude = 0.08f;
  float secondaryWaveFrequency = 8.f;
  float windStrength = 0.5f;
  eng::Vector3 windDirection{1.f, 0.f, 0.3f};
  float windTurbulence = 0.3f;
  float edgeFlutterStrength = 1.f;
  float edgeFlutterSpeed = 4.f;
  bool enableDynamicWind = false;
  float windChangeSpeed = 1.f;
  float windVariation = 0.3f;

  std::shared_ptr<eng::Material> flagMaterial;
  // The centre of the dynamic wind. Awake overwrites both base values from the configured wind and
  // the wind setters change them; Update only reads them, since it overwrites windStrength and
  // windDirection itself.
  float baseWindStrength = 0.5f;
  eng::Vector3 baseWindDirection{1.f, 0.f, 0.3f};

  static void Fields(eng::FieldTable<FlagController>& t) {
    ENG_FIELD_LIST(t, flagRenderer, waveSpeed, waveAmplitude, waveFrequency, waveDirection, secondaryWaveSpeed,
                   secondaryWaveAmplitude, secondaryWaveFrequency, windStrength, windDirection, windTurbulence,
                   edgeFlutterStrength, edgeFlutterSpeed, enableDynamicWind, windChangeSpeed, windVariation);
  }

  void Awake() override;
  void Start() override { UpdateAllProperties(); }
  void Update() override;
  void OnDestroy() override { flagMaterial.reset(); }
  // Settings changed while playing reach the material again.
  void OnValidate() override {
    // Before Awake has found a material there is nothing to refresh.
    if (flagMaterial) UpdateAllProperties();
  }

  void SetWindStrength(float strength);
  void SetWindDirection(const eng::Vector3& direction);
  void SetWaveSpeed(float speed);
  void SetWaveAmplitude(float amplitude);
  // Switching off stops the wandering where it is: the last strength and direction stay in the
  // fields and in the material until a setter changes them.
  void SetDynamicWind(bool enabled) { enableDynamicWind = enabled; }
  void UpdateAllProperties();

 private:
  void Write(const char* property, const eng::Vector3& v);
  void Write(const char* property, float v);
};
