/*
 * Runs AnimationComponent against animators that a headless world advances frame by frame. The
 * first test fills the component's animation map by hand, plays a kind, then swaps the animator
 * under the same set and plays again. The second lets a JSON template fill the map and checks what
 * a copy of the resulting object ends up with. Both rest on one rule: an Animation holds the
 * animator it plays on, so that binding must follow a swap and must not be shared between copies.
 */
#include "gameplay/components/AnimationComponent.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "framework/core/AnimatorExtensions.h"
#include "gameplay/GameplayTypes.h"
#include "support/HeadlessWorld.h"

namespace {

std::int32_t H(const char* n) { return eng::Animator::StringToHash(n); }

class AnimationComponentTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    GameplayTypes::Register();
    // Registers the animator under a type name that the JSON of the second test uses, so it has to
    // run before that template is read.
    eng::RegisterComponent<eng::Animator>("AnimationComponentTestAnimator");
    std::string error;
    controller = eng::AnimatorController::FromJson(nlohmann::json::parse(R"({
      "clips": [{"name": "Swing", "length": 1.0}, {"name": "Fall", "length": 1.0}],
      "states": [{"name": "Swing", "clip": "Swing"}, {"name": "Fall", "clip": "Fall"}]})"),
                                                   error);
    ASSERT_TRUE(controller) << error;
  }
  std::shared_ptr<eng::AnimatorController> controller;
};

TEST_F(AnimationComponentTest, PlaysTheFirstClipOfTheKindAndRebindsOnASwap) {
  eng::GameObject* unit = eng::GameObject::Create("Unit");
  eng::Animator* body = unit->AddComponent<eng::Animator>();
  body->SetController(controller);
  AnimationComponent* anim = unit->AddComponent<AnimationComponent>();
  EXPECT_EQ(anim->s_HASH_MultiplierSpeed, H("AnimMultiplierSpeed"));
  auto attack = std::make_shared<Animation>();
  // The order matters: the component plays the first hash, so Swing is expected below and Fall
  // never is.
  attack->config().animHashes = {H("Swing"), H("Fall")};
  attack->SetAnimator(body);
  anim->animations.insert(AnimationType::Attack, attack);

  int done = 0;
  anim->PlayAnimation(AnimationType::Attack, 0.2f, [&] { ++done; });
  Step();
  EXPECT_TRUE(AnimatorExtensions::IsPlayingAnimation(body, H("Swing")));
  anim->PlayAnimation(AnimationType::Death, 0.f, nullptr);  // no set for it: nothing
  // The wait is 0.2 s, or 12 frames at 60 a second. One frame has already passed, so these 12
  // bring the total to 13 and the completion has run exactly once.
  Step(12);
  EXPECT_EQ(done, 1);

  eng::Animator* gun = eng::GameObject::Create("Gun", unit->transform())->AddComponent<eng::Animator>();
  gun->SetController(controller);
  anim->UpdateAnimator(AnimationType::Attack, gun);
  anim->UpdateAnimator(AnimationType::Jump, body);  // no set: ignored
  // The swap changes the existing Animation object in place, so the pointer held here sees the new
  // animator without another lookup.
  EXPECT_EQ(attack->Animator(), gun);
  anim->PlayAnimation(AnimationType::Attack, 0.f, nullptr);
  Step();
  EXPECT_TRUE(AnimatorExtensions::IsPlayingAnimation(gun, H("Swing")));
}

TEST_F(AnimationComponentTest, ATemplateSetBindsToItsOwnCopysAnimator) {
  const char* json = R"({"name": "Unit", "components": [
      {"type": "AnimationComponentTestAnimator"},
      {"type": "AnimationComponent", "animations": {"Attack": {"animator": ".", "animHashes": [7, 8], "speed": 2}}}]})";
  std::string error;
  auto tmpl = eng::Template::FromJson(eng::OrderedJson::parse(json), "unit", &error);
  ASSERT_TRUE(tmpl) << error;
  eng::GameObject* a = eng::Instantiate(*tmpl).Get();
  // Copies the live object rather than the template, which makes the binding go through the
  // cloning path as well as the loading path.
  eng::GameObject* b = eng::Instantiate(a).Get();
  ASSERT_TRUE(a && b);
  const auto& sa = a->GetComponent<AnimationComponent>()->animations.at(AnimationType::Attack);
  const auto& sb = b->GetComponent<AnimationComponent>()->animations.at(AnimationType::Attack);
  ASSERT_TRUE(sa && sb);
  // A set shared by both units could hold only one animator, and one unit's attack would then play
  // on the other's body.
  EXPECT_NE(sa, sb);
  EXPECT_EQ(sa->Animator(), a->GetComponent<eng::Animator>());
  EXPECT_EQ(sb->Animator(), b->GetComponent<eng::Animator>());
  EXPECT_EQ(sb->config().animHashes, (std::vector<std::int32_t>{7, 8}));
  EXPECT_FLOAT_EQ(sb->config().speed, 2.f);
}

}  // namespace
