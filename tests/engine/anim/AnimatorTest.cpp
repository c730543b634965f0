/*
 * Runs an animator over small controllers and checks which state it is in, which clip events it
 * raises and how far playback has gone. The first fixture parses a controller from JSON text, puts
 * an animator and an event recorder on one object, and moves time by hand with Advance or by whole
 * frames with Step. The second fixture gets its controllers by name through templates, so it also
 * covers cloning, waking and load errors. Expected values follow from clip time, which is elapsed
 * time multiplied by the state's speed and the animator's own speed.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "support/HeadlessWorld.h"
#include "support/ReflectTestTypes.h"

namespace {

// Times in the tests come from these numbers. Attack is a 0.5 s clip played at speed 2, so it ends
// after 0.25 s of game time and its event at 0.25 falls due after 0.125 s. Idle loops with its
// event at 0.5. An exitTime of 1.0 is in normalised time, meaning one full pass of the clip.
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

// Sits on the same object as the animator and writes each event down as "string:int", for example
// "Hit:1", so a test can compare order and parameters at once.
class Receiver : public eng::Component, public eng::IAnimationEventReceiver {
 public:
  std::vector<std::string> got;
  void OnAnimationEvent(const eng::AnimationEvent& e) override { got.push_back(e.stringParameter + ":" + std::to_string(e.intParameter)); }
};

class AnimatorTest : public testing_support::HeadlessWorld {
 protected:
  // The World must be up before objects are created, so the base SetUp goes first. A failed ASSERT
  // here keeps the test body from running with null pointers.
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
  // The expected value has its top bit set and would not fit a signed 32-bit int, hence the cast
  // to unsigned before comparing.
  EXPECT_EQ(static_cast<std::uint32_t>(eng::Animator::StringToHash("123456789")), 0xCBF43926u);  // CRC-32 check value
}

TEST_F(AnimatorTest, PlaysDefaultStateLoopsAndRaisesClipEventsEachCycle) {
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  EXPECT_EQ(animator->GetFloat("Speed"), 1.5f);
  // Clip time goes 0.4, 0.6, 1.6, then 2.6 in this test. The event points lie at 0.5, 1.5 and 2.5,
  // so the advances cross none, one, one and one of them.
  animator->Advance(0.4f);
  EXPECT_TRUE(receiver->got.empty());
  animator->Advance(0.2f);
  EXPECT_EQ(receiver->got, std::vector<std::string>{"Blink:0"});
  animator->Advance(1.0f);
  EXPECT_EQ(receiver->got.size(), 2u);
  // Normalised time keeps the count of finished loops: 1.6 means one whole pass plus 0.6, and it
  // is not wrapped back to 0.6.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.6f, 1e-5);
  animator->speed = 0.5f;
  animator->Advance(2.0f);  // one more second at half speed
  EXPECT_EQ(receiver->got.size(), 3u);
}

TEST_F(AnimatorTest, TriggerTransitionAndExitTimeCrossFade) {
  animator->SetTrigger("Fire");
  EXPECT_TRUE(animator->GetTrigger("Fire"));
  // An advance of zero seconds still evaluates transitions. It uses up the trigger, and since that
  // transition has duration 0 the state changes at once with no fade.
  animator->Advance(0.f);
  EXPECT_FALSE(animator->GetTrigger("Fire"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Attack"));
  animator->Advance(0.15f);  // speed 2: 0.3 s into a 0.5 s clip
  EXPECT_EQ(receiver->got, std::vector<std::string>{"Hit:1"});
  animator->Advance(0.15f);  // normalised 1.2: the exit-time transition starts a 0.1 s fade
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Attack"));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo().IsName("Idle"));
  // While a fade runs, the source state stays the current one and the target is the next one.
  // These 0.1 s complete the fade, and Idle takes over as current. Idle is still well short of its
  // own event at 0.5, so the recorder gains nothing.
  animator->Advance(0.1f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  EXPECT_EQ(receiver->got.size(), 1u);  // a finished non-looping clip raises nothing more
}

TEST_F(AnimatorTest, SteppedByTheFrameAndUnknownStatesIgnored) {
  animator->Play("Attack");
  // An unknown name must leave the playing state as it was, so Attack is still current below.
  animator->Play("Nope");
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Attack"));
  // No Advance call here: the World's frame drives the animator. Clip time reaches 0.3, past the
  // event at 0.25 but short of the clip's end, so the exit transition has not begun.
  Step(9);  // 0.15 s at speed 2
  EXPECT_EQ(receiver->got, std::vector<std::string>{"Hit:1"});
  EXPECT_FALSE(animator->HasState(0, eng::Animator::StringToHash("Nope")));
  std::string error;
  // A state that refers to an undefined clip makes the whole load fail, and the error has to name
  // that clip.
  EXPECT_FALSE(eng::AnimatorController::FromJson(nlohmann::json::parse(R"({"states":[{"name":"A","clip":"Missing"}]})"), error));
  EXPECT_NE(error.find("Missing"), std::string::npos);
}

}  // namespace

namespace {
// Controllers named by templates, from the test assets' anim folder.
class AnimatorAssetTest : public testing_support::AssetsWorld {
 protected:
  void SetUp() override {
    AssetsWorld::SetUp();
    // SetUp runs again for each test of the fixture, so the type is registered only when the
    // registry does not hold it yet.
    if (!eng::ComponentRegistry::Find(std::type_index(typeid(eng::Animator))))
      eng::RegisterComponent<eng::Animator>("Animator");
  }
  // The argument is pasted in as raw JSON, so a string must bring its own quotes. This also lets a
  // test pass a value of the wrong type, such as 42.
  static eng::OrderedJson Icon(const std::string& controllerField) {
    return eng::OrderedJson::parse(R"({"name": "Icon", "components": [{"type": "Animator", "speed": 2, "controller": )" +
                                   controllerField + "}]}");
  }
};
}  // namespace

// The controller is read once, set up when the animator wakes (its default state playing), and
// shared by every clone of the template; the speed comes with it.
TEST_F(AnimatorAssetTest, ATemplateNamesItsControllerAndEveryCloneSharesIt) {
  std::string error;
  auto t = eng::Template::FromJson(Icon(R"("Pop")"), "test", &error);
  ASSERT_TRUE(t) << error;
  eng::GameObject* a = eng::Instantiate(*t).Get();
  // Cloned from the live object a, not from the template, so sharing has to survive both ways of
  // making a copy.
  eng::GameObject* b = eng::Instantiate(a).Get();
  auto* first = a->GetComponent<eng::Animator>();
  auto* second = b->GetComponent<eng::Animator>();
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(first->runtimeAnimatorController());
  EXPECT_EQ(first->runtimeAnimatorController(), second->runtimeAnimatorController());
  EXPECT_EQ(first->runtimeAnimatorController()->name, "Pop");
  EXPECT_TRUE(first->GetCurrentAnimatorStateInfo().IsName("Rest"));
  EXPECT_FLOAT_EQ(second->speed, 2.f);
  second->Play("Pop");
  second->Advance(0.125f);  // at speed 2: half the clip
  EXPECT_NEAR(b->transform()->localScale().x, 0.5f, 1e-4f);
  // A controller set by code before the animator wakes is kept.
  std::string parseError;
  auto own = eng::AnimatorController::FromJson(nlohmann::json::parse(kController), parseError);
  ASSERT_TRUE(own) << parseError;
  eng::GameObject* holder = eng::GameObject::Create("Holder");
  // The parent is made inactive before anything is instantiated under it. The clones therefore do
  // not wake yet, which leaves room to act on them first.
  holder->SetActive(false);
  eng::GameObject* c = eng::Instantiate(*t, holder->transform()).Get();
  c->GetComponent<eng::Animator>()->SetController(own);
  // One asked to play before it woke plays from its named controller.
  auto* early = eng::Instantiate(*t, holder->transform())->GetComponent<eng::Animator>();
  early->Play("Pop");
  EXPECT_TRUE(early->GetCurrentAnimatorStateInfo().IsName("Pop"));
  // Activating the parent wakes both clones. Waking must neither replace the controller set by
  // code nor send the early player back to the default state "Rest".
  holder->SetActive(true);
  EXPECT_EQ(c->GetComponent<eng::Animator>()->runtimeAnimatorController(), own);
  EXPECT_TRUE(early->GetCurrentAnimatorStateInfo().IsName("Pop"));
}

TEST_F(AnimatorAssetTest, ABadControllerFailsTheTemplateNamingTheField) {
  struct Case {
    const char* field;
    const char* expected;
  };
  // The cases fail at different stages: no such file, a name that is really a path, a file whose
  // content does not hold together, and a value that is not a string. Each message must also
  // mention the field, which is checked in the loop.
  const Case cases[] = {
      {R"("Missing")", "Missing.json"},
      {R"("../anim/Pop")", "not an animator controller name"},
      {R"("/etc/passwd")", "not an animator controller name"},
      {R"("Broken")", "unknown clip"},
      {"42", "expected the name of an animator controller"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    std::string error;
    EXPECT_FALSE(eng::Template::FromJson(Icon(c.field), "test", &error));
    EXPECT_NE(error.find("controller"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  // No controller named: an animator without one, as code sets up.
  std::string error;
  auto t = eng::Template::FromJson(Icon(R"("")"), "test", &error);
  ASSERT_TRUE(t) << error;
  EXPECT_FALSE(eng::Instantiate(*t)->GetComponent<eng::Animator>()->runtimeAnimatorController());
}
