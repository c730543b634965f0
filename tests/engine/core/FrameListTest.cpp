#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/Template.h"
#include "support/HeadlessWorld.h"

using namespace eng;

namespace {

std::vector<std::string>* gLog = nullptr;

class Journal : public Component {
 protected:
  void Note(const char* hook) {
    if (gLog) gLog->push_back(gameObject()->name() + "." + hook);
  }
};

struct Plain : Component {};
struct FixedOnly : Journal {
  void FixedUpdate() override { Note("Fixed"); }
};
struct UpdateOnly : Journal {
  void Update() override { Note("Update"); }
};
struct LateOnly : Journal {
  void LateUpdate() override { Note("Late"); }
};
struct Every : Journal {
  void FixedUpdate() override { Note("Fixed"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("Late"); }
};
// The override sits in a base the component inherits.
template <typename Self>
struct Ticking : Journal {
  void Update() override { Note("Update"); }
};
struct ViaBase : Ticking<ViaBase> {};
// A private override cannot be named from outside: it must still be called.
class PrivateHook : public Journal {
  void LateUpdate() override { Note("Late"); }
};
struct Silent : UpdateOnly {
  bool WantsUpdate() const override { return false; }
};
// `Update` names two members (Component's hook and the interface's): reads as overridden.
struct Ticker {
  virtual ~Ticker() = default;
  virtual void Update() {}
};
struct TwoUpdates : Component, Ticker {};

TEST(FrameHooksOf, NamesTheHooksEachTypeOverrides) {
  struct Case {
    const char* type;
    std::uint8_t hooks;
    std::uint8_t expected;
  };
  const Case cases[] = {
      {"Plain", FrameHooksOf<Plain>(), 0},
      {"FixedOnly", FrameHooksOf<FixedOnly>(), kFixedUpdateHook},
      {"UpdateOnly", FrameHooksOf<UpdateOnly>(), kUpdateHook},
      {"LateOnly", FrameHooksOf<LateOnly>(), kLateUpdateHook},
      {"Every", FrameHooksOf<Every>(), kEveryFrameHook},
      {"ViaBase", FrameHooksOf<ViaBase>(), kUpdateHook},
      {"PrivateHook", FrameHooksOf<PrivateHook>(), kLateUpdateHook},
      {"TwoUpdates", FrameHooksOf<TwoUpdates>(), kUpdateHook},
  };
  for (const Case& c : cases) EXPECT_EQ(c.hooks, c.expected) << c.type;
}

class FrameListTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    // One fixed step in every frame.
    Time::SetFixedDeltaTime(1.f / 60.f);
    gLog = &log;
  }
  void TearDown() override {
    HeadlessWorld::TearDown();
    gLog = nullptr;
  }
  template <typename T>
  Component* Add(const char* name) {
    return GameObject::Create(name)->AddComponent<T>().Get();
  }
  std::vector<std::string> Frame() {
    log.clear();
    Step();
    return log;
  }
  std::vector<std::string> log;
};

TEST_F(FrameListTest, EachHookCallsItsComponentsInTheOrderTheyWereEnabled) {
  RegisterComponent<Every>("FrameListEvery");
  auto every = Template::FromJson(OrderedJson::parse(R"({"name": "T", "components": [{"type": "FrameListEvery"}]})"), "mem");
  ASSERT_TRUE(every);

  Add<FixedOnly>("A");
  Add<UpdateOnly>("B");
  Add<LateOnly>("C");
  Instantiate(*every)->SetName("D");  // made from data
  Add<ViaBase>("E");
  Add<PrivateHook>("F");
  Add<Plain>("G");
  Add<Silent>("H");
  // Built by hand, its type unknown to the World: listed for every hook.
  GameObject::Create("I")->AddComponentPtr(std::make_unique<UpdateOnly>());

  const std::vector<std::string> frame = {"A.Fixed", "D.Fixed",  "B.Update", "D.Update", "E.Update",
                                          "I.Update", "C.Late", "D.Late",   "F.Late"};
  EXPECT_EQ(Frame(), frame);
  EXPECT_EQ(Frame(), frame);
}

TEST_F(FrameListTest, ComponentsComingAndGoingWhileTimeStandsStillKeepEveryListRight) {
  Component* a = Add<Every>("A");
  Component* b = Add<Every>("B");
  Component* c = Add<Every>("C");
  Component* d = Add<FixedOnly>("D");
  Frame();
  // No fixed step runs while time stands still; the other passes close the gaps that A leaves.
  Time::SetTimeScale(0.f);
  for (int i = 0; i < 5; ++i) {
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"B.Update", "C.Update", "A.Update", "B.Late", "C.Late", "A.Late"}));
  }
  // Each removal must find its own entry after the gaps closed.
  c->SetEnabled(false);
  b->SetEnabled(false);
  Time::SetTimeScale(1.f);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"D.Fixed", "A.Fixed", "A.Update", "A.Late"}));
  b->SetEnabled(true);
  d->gameObject()->SetActive(false);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"A.Fixed", "B.Fixed", "A.Update", "B.Update", "A.Late", "B.Late"}));
}

}  // namespace
