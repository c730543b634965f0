// The flag's wave and wind settings reach its own material (the wind wandering on noise), and
// the gate's swirl value pulses between its bounds forever.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/VectorMath.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/GameplayAssetsWorld.h"
#include "gameplay/effects/FlagController.h"
#include "gameplay/effects/SwirlGateController.h"
#include "support/VectorExpect.h"

namespace {

class ShaderDriversTest : public GameplayAssetsWorld {
 protected:
  // Returns the object switched off, so a test can add its component and set the fields before
  // anything starts. The material is a shared one, which lets the tests see whether a driver makes
  // its own copy.
  eng::Ref<eng::GameObject> Drawn(const char* shader) {
    auto go = eng::GameObject::Create("Drawn");
    go->SetActive(false);
    go->AddComponent<eng::MeshFilter>();
    go->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(eng::Material::Create(shader, "shared"));
    return go;
  }
};

TEST_F(ShaderDriversTest, TheFlagWritesEverySettingToItsOwnMaterial) {
  auto go = Drawn("Dovaleth/FlagWave");
  auto flag = go->AddComponent<FlagController>();
  // Set before the object is switched on; these values have to reach the material through the
  // component's start.
  flag->waveSpeed = 3.f;
  flag->edgeFlutterSpeed = 7.f;
  go->SetActive(true);
  Step();
  auto* renderer = go->GetComponent<eng::MeshRenderer>();
  ASSERT_EQ(flag->flagMaterial, renderer->sharedMaterial());
  EXPECT_TRUE(renderer->HasOwnMaterial());
  // The same reference is read to the end of the test, so the setters below must write into this
  // material and not replace it.
  const auto& m = *flag->flagMaterial;
  EXPECT_FLOAT_EQ(m.GetFloat("_WaveSpeed"), 3.f);
  EXPECT_FLOAT_EQ(m.GetFloat("_EdgeFlutterSpeed"), 7.f);
  EXPECT_FLOAT_EQ(m.GetFloat("_SecondaryWaveFrequency"), 8.f);
  // The direction goes to the shader as it is set, not normalised, with 0 in the last place.
  EXPECT_EQ(m.GetVector("_WindDirection"), eng::Vector4(1.f, 0.f, 0.3f, 0.f));

  // Each pair is the value passed in and the value expected: strength is held between 0 and 2,
  // speed to at most 10 and amplitude to at most 1, while 0.4 passes unchanged.
  const struct {
    const char* what;
    float in, out;
  } clamps[] = {{"strength", 3.f, 2.f}, {"strength", -1.f, 0.f}, {"speed", 12.f, 10.f}, {"amplitude", 1.5f, 1.f},
                {"amplitude", 0.4f, 0.4f}};
  for (const auto& c : clamps) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) == "strength") {
      flag->SetWindStrength(c.in);
      EXPECT_FLOAT_EQ(m.GetFloat("_WindStrength"), c.out);
      EXPECT_FLOAT_EQ(flag->baseWindStrength, c.out);
    } else if (std::string(c.what) == "speed") {
      flag->SetWaveSpeed(c.in);
      EXPECT_FLOAT_EQ(m.GetFloat("_WaveSpeed"), c.out);
    } else {
      flag->SetWaveAmplitude(c.in);
      EXPECT_FLOAT_EQ(m.GetFloat("_WaveAmplitude"), c.out);
    }
  }
  flag->SetWindDirection({0.f, 0.f, 4.f});
  testing_support::ExpectNear(flag->baseWindDirection, {0.f, 0.f, 1.f});
  // A vector one millionth long is too short to normalise and gives zero, not a unit direction.
  flag->SetWindDirection({0.f, 0.f, 0.000001f});
  testing_support::ExpectNear(flag->windDirection, {0.f, 0.f, 0.f});
}

TEST_F(ShaderDriversTest, DynamicWindWandersAroundItsBaseOnNoise) {
  auto go = Drawn("Dovaleth/FlagWave");
  auto flag = go->AddComponent<FlagController>();
  flag->enableDynamicWind = true;
  flag->windChangeSpeed = 0.7f;
  go->SetActive(true);
  bool changed = false;
  for (int i = 0; i < 90; ++i) {
    Step();
    const float t = static_cast<float>(eng::Time::time()) * 0.7f;
    // Noise from 0 to 1 moves the strength around its base of 0.5: 0 gives 0.2, 0.5 gives the base
    // and 1 gives 0.8. A negative result would be cut to 0.
    const float expected = std::max(0.5f + (eng::Mathf::PerlinNoise(t, 0.f) - 0.5f) * 0.6f, 0.f);
    ASSERT_NEAR(flag->windStrength, expected, 1e-5f);
    ASSERT_NEAR(flag->flagMaterial->GetFloat("_WindStrength"), expected, 1e-5f);
    ASSERT_NEAR(eng::Vec3::Magnitude(flag->windDirection), 1.f, 1e-4f);
    // Perlin noise is 0.5 at whole coordinates, so a strength stuck at its base could look right
    // for a moment; at least one frame must differ.
    changed = changed || std::fabs(flag->windStrength - 0.5f) > 1e-3f;
  }
  EXPECT_TRUE(changed);
  // The base stays what the designer set.
  EXPECT_FLOAT_EQ(flag->baseWindStrength, 0.5f);
  flag->SetDynamicWind(false);
  // Switching the wind off keeps the last strength and does not go back to the base.
  const float held = flag->windStrength;
  Step(10);
  EXPECT_EQ(flag->windStrength, held);
}

TEST_F(ShaderDriversTest, TheSwirlPulsesBackAndForthUntilTheGateGoes) {
  auto go = Drawn("Dovaleth/Swirl");
  auto swirl = go->AddComponent<SwirlGateController>();
  // Linear and short, so the value moves evenly: 2 units in 30 frames is about 0.067 a frame, and
  // the sampled extremes fall within 0.1 of the bounds 4 and 6.
  swirl->duration = 0.5f;
  swirl->easeType = eng::Ease::Linear;
  go->SetActive(true);
  Step();
  ASSERT_TRUE(swirl->material);
  auto value = [&] { return swirl->material->GetFloat("_SwirlStrength"); };
  float lowest = 100.f;
  float highest = 0.f;
  for (int i = 0; i < 240; ++i) {  // four seconds: several loops each way
    Step();
    lowest = std::min(lowest, value());
    highest = std::max(highest, value());
  }
  EXPECT_NEAR(lowest, 4.f, 0.1f);
  EXPECT_NEAR(highest, 6.f, 0.1f);
  EXPECT_TRUE(swirl->pulse.IsActive());
  // A copy of the handle, because the component is destroyed with its object and its field can't
  // be read afterwards.
  eng::Tween pulse = swirl->pulse;
  eng::Object::DestroyImmediate(go.Get());
  EXPECT_FALSE(pulse.IsActive());

  // Without a renderer there is nothing to pulse.
  auto bare = eng::GameObject::Create("Bare")->AddComponent<SwirlGateController>();
  Step();
  EXPECT_FALSE(bare->material);
}

}  // namespace
