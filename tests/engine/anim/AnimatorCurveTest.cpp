/*
 * Plays small animation clips given as JSON on a two-object hierarchy and checks the sampled
 * values. Time moves only through explicit Advance calls, so each expected number follows from the
 * keys and the sum of the steps. Loading is covered too: an unsupported curve must be reported
 * instead of being ignored.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "support/HeadlessWorld.h"

namespace {

using namespace eng;

// Holds the animated pair: the animator sits on root, and the clips reach ring through the path
// "Ring" below it.
class AnimatorCurveTest : public testing_support::HeadlessWorld {
 protected:
  // Creates the objects before the controller is attached, so the curve paths have something to
  // resolve to. The controller is checked with EXPECT because the ASSERT macros cannot be used in
  // a function that returns a value.
  Animator* Make(const char* json) {
    std::string error;
    auto c = AnimatorController::FromJson(nlohmann::json::parse(json), error);
    EXPECT_TRUE(c) << error;
    root = GameObject::Create("Wheel");
    ring = GameObject::Create("Ring");
    ring->transform()->SetParent(root->transform(), false);
    // No clip moves the position, so this value must still be there after advancing.
    ring->transform()->SetLocalPosition({0, 2, 0});
    ring->AddComponent<MeshRenderer>();
    Animator* a = root->AddComponent<Animator>();
    a->SetController(c);
    return a;
  }
  GameObject* root = nullptr;
  GameObject* ring = nullptr;
};

// Each key is a time and a value. Both clips drive the ring's z angle, which gives a cross-fade
// one shared channel; the scale and the active flag belong to Pop alone, the brightness to Spin
// alone.
constexpr const char* kClips = R"({
  "clips": [
    {"name": "Spin", "length": 1, "loop": true, "curves": [
      {"path": "Ring", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 360]]},
      {"path": "Ring", "property": "material._Brightness", "keys": [[0, 1], [1, 3]]}]},
    {"name": "Pop", "length": 0.5, "curves": [
      {"path": "Ring", "property": "localEulerAngles.z", "keys": [[0, 90], [0.5, 90]]},
      {"path": "Ring", "property": "localScale.y", "keys": [[0, 1], [0.5, 2]]},
      {"path": "Ring", "property": "active", "keys": [[0, 1], [0.4, 1], [0.45, 0]]}]}],
  "states": [{"name": "Spin", "clip": "Spin"}, {"name": "Pop", "clip": "Pop"}],
  "defaultState": "Spin"})";

// At 0.25 s Spin has turned 0.25 * 360 = 90 degrees, and brightness is 1 + 0.25 * 2 = 1.5.
TEST_F(AnimatorCurveTest, CurvesDriveTransformsMaterialsAndActiveFlagsAndBlendInCrossFades) {
  Animator* a = Make(kClips);
  a->Advance(0.25f);
  EXPECT_NEAR(ring->transform()->localEulerAngles().z, 90.f, 1e-3f);
  // Unanimated channels keep the pose they had.
  EXPECT_EQ(ring->transform()->localPosition(), Vector3(0, 2, 0));
  // The brightness is read from the renderer's property block, which is where the animated
  // material value is expected.
  MaterialPropertyBlock block;
  ring->GetComponent<MeshRenderer>()->GetPropertyBlock(block);
  EXPECT_NEAR(block.GetFloat(ShaderProperty::PropertyToID("_Brightness")), 1.5f, 1e-4f);
  // Looping wraps.
  a->Advance(1.f);
  // 0.25 + 1 = 1.25 s wraps to 0.25 s in the one-second loop, so the angle is 90 again.
  EXPECT_NEAR(ring->transform()->localEulerAngles().z, 90.f, 1e-3f);

  // Half-way through a cross-fade: the shared channel is the average; a channel only the
  // next clip drives takes its value.
  a->Play("Spin", 0.f);
  a->CrossFadeInFixedTime("Pop", 0.2f);
  a->Advance(0.1f);  // Spin at 0.1 (36 deg), Pop at 0.1 (90 deg), half faded
  EXPECT_NEAR(ring->transform()->localEulerAngles().z, (36.f + 90.f) / 2.f, 1e-2f);
  // Pop at 0.1 s is 1 + 0.1 / 0.5 = 1.2. The half-finished fade does not weaken it; blending with
  // the resting scale of 1 would give 1.1.
  EXPECT_NEAR(ring->transform()->localScale().y, 1.2f, 1e-4f);
  a->Advance(0.35f);  // faded; Pop at 0.45
  // The flag's last key, at 0.45 s, is 0, and Pop has reached 0.1 + 0.35 = 0.45 s.
  EXPECT_FALSE(ring->activeSelf());
}

// A refused controller comes back null with the reason in error. The message must name the clip
// and the property, so that the bad curve can be found in a larger set of clips.
TEST_F(AnimatorCurveTest, BadCurvesAreRefusedWithTheClipNamed) {
  std::string error;
  auto bad = AnimatorController::FromJson(nlohmann::json::parse(R"({"clips": [{"name": "Bob", "curves": [
      {"property": "localRotation.w", "keys": [[0, 1]]}]}]})"), error);
  EXPECT_FALSE(bad);
  EXPECT_NE(error.find("Bob"), std::string::npos);
  EXPECT_NE(error.find("localRotation.w"), std::string::npos);
}

}  // namespace
