#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/HeadlessWorld.h"

namespace {

const char* kController = R"({
  "clips": [
    {"name": "Idle", "length": 1.0, "loop": true,
     "events": [{"time": 0.5, "function": "OnAnimNotify", "string": "Blink", "int": 0}]},
    {"name": "Attack", "length": 0.5,
     "events": [{"time": 0.25, "function": "OnAnimNotify", "string": "Hit", "int": 1}]}
  ],
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Attack", "clip": "Attack", "speed": 2}],
  "parameters": [{"name": "Fire", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1.5}],
  "transitions": [{"from": "Idle", "to": "Attack", "trigger": "Fire", "duration": 0},
                  {"from": "Attack", "to": "Idle", "exitTime": 1.0, "duration": 0.1}]
})";

class Receiver : public eng::Component, public eng::IAnimationEventReceiver {
 public:
  std::vector<std::string> got;
  void OnAnimationEvent(const eng::AnimationEvent& e) override { got.push_back(e.stringParameter + ":" + std::to_string(e.intParameter)); }
};

class AnimatorTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    std::string error;
    controller = eng::AnimatorController::FromJson(nlohmann::json::parse(kController), error);
    ASSERT_TRUE(controller) << error;
    go = eng::GameObject::Create("Model");
    animator = go->AddComponent<eng::Animator>();
    receiver = go->AddComponent<Receiver>();
    animator->SetController(controller);
  }
  std::shared_ptr<eng::AnimatorController> controller;
  eng::GameObject* go = nullptr;
  eng::Animator* animator = nullptr;
  Receiver* receiver = nullptr;
};

TEST_F(AnimatorTest, HashIsStableAndDistinguishesNames) {
  EXPECT_EQ(eng::Animator::StringToHash("Idle"), eng::Animator::StringToHash(std::string("Idle")));
  EXPECT_NE(eng::Animator::StringToHash("Idle"), eng::Animator::StringToHash("idle"));
  EXPECT_EQ(eng::Animator::StringToHash(""), 0);
  EXPECT_EQ(static_cast<std::uint32_t>(eng::Animator::StringToHash("123456789")), 0xCBF43926u);  // CRC-32 check value
}

TEST_F(AnimatorTest, PlaysDefaultStateLoopsAndRaisesClipEventsEachCycle) {
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  EXPECT_EQ(animator->GetFloat("Speed"), 1.5f);
  animator->Advance(0.4f);
  EXPECT_TRUE(receiver->got.empty());
  animator->Advance(0.2f);
  EXPECT_EQ(receiver->got, std::vector<std::string>{"Blink:0"});
  animator->Advance(1.0f);
  EXPECT_EQ(receiver->got.size(), 2u);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.6f, 1e-5);
  animator->speed = 0.5f;
  animator->Advance(2.0f);  // one more second at half speed
  EXPECT_EQ(receiver->got.size(), 3u);
}

TEST_F(AnimatorTest, TriggerTransitionAndExitTimeCrossFade) {
  animator->SetTrigger("Fire");
  EXPECT_TRUE(animator->GetTrigger("Fire"));
  animator->Advance(0.f);
  EXPECT_FALSE(animator->GetTrigger("Fire"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Attack"));
  animator->Advance(0.15f);  // speed 2: 0.3 s into a 0.5 s clip
  EXPECT_EQ(receiver->got, std::vector<std::string>{"Hit:1"});
  animator->Advance(0.15f);  // normalised 1.2: the exit-time transition starts a 0.1 s fade
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Attack"));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo().IsName("Idle"));
  animator->Advance(0.1f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  EXPECT_EQ(receiver->got.size(), 1u);  // a finished non-looping clip raises nothing more
}

TEST_F(AnimatorTest, SteppedByTheFrameAndUnknownStatesIgnored) {
  animator->Play("Attack");
  animator->Play("Nope");
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Attack"));
  Step(9);  // 0.15 s at speed 2
  EXPECT_EQ(receiver->got, std::vector<std::string>{"Hit:1"});
  EXPECT_FALSE(animator->HasState(0, eng::Animator::StringToHash("Nope")));
  std::string error;
  EXPECT_FALSE(eng::AnimatorController::FromJson(nlohmann::json::parse(R"({"states":[{"name":"A","clip":"Missing"}]})"), error));
  EXPECT_NE(error.find("Missing"), std::string::npos);
}

}  // namespace
